#!/usr/bin/env bash
# Runs the layer check on a small tree that keeps the rules, then on copies of it with one wrong
# include planted each: the check must fail and name the planted file and line.
# Usage: check_layers_test.sh PATH/TO/check_layers.sh
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=planted_tree.sh
source "$(dirname "$0")/planted_tree.sh"

good=$work/good
plant "$good" src/platform/log/Log.h '#pragma once' '#include <string>'
plant "$good" src/platform/window/Loop.cpp '#include <SDL.h>' '#include "platform/log/Log.h"'
plant "$good" src/framework/Runner.h '#include "platform/log/Log.h"' '#include "framework/Other.h"'
plant "$good" src/ecs/World.h '#include "platform/log/Log.h"' '#include "ecs/Pool.h"'
plant "$good" src/model/Wallet.cpp '#include "framework/Runner.h"' '#include "model/Wallet.h"' '#include "Local.h"'
plant "$good" src/patrol/Day.cpp '#include "ecs/World.h"' '#include "model/Wallet.h"' '#include "patrol/Car.h"'
plant "$good" src/station/Rooms.h '#include "model/Wallet.h"'
plant "$good" src/startup/Game.cpp '#include "patrol/Day.h"' '#include "station/Rooms.h"'
plant "$good" src/app/main.cpp '#include <SDL_ttf.h>' '#include "startup/Game.h"' '#include "platform/window/Loop.h"'

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

out=$("$check" "$good" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "good tree: exit $rc, output: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "good tree: expected one summary line, got: $out"

# name | planted file | its lines | the broken rule the output must name
cases=(
    'upward|src/framework/save/Store.h|#pragma once|#include "platform/log/Log.h"|#include "model/Wallet.h"|framework may not include model'
    'sideways|src/patrol/Day.h|#include "model/Wallet.h"|#include "station/Rooms.h"|patrol may not include station'
    'sdl in model|src/model/Draw.cpp|#include "model/Wallet.h"|#include <SDL.h>|SDL headers only in'
    'ecs on framework|src/ecs/Log.cpp|#include "ecs/World.h"|#include "framework/Runner.h"|ecs may not include framework'
    'model on ecs|src/model/Day.cpp|#include "framework/Runner.h"|#include "ecs/World.h"|model may not include ecs'
    'platform upward|src/platform/ui/Widget.h|#include "platform/log/Log.h"|#include "framework/Runner.h"|platform may not include framework'
    'climbing out|src/framework/Up.cpp|#include "framework/Runner.h"|#include "../model/Wallet.h"|climbing out'
    'unknown folder|src/garage/Car.cpp|#include "platform/log/Log.h"|#include "model/Wallet.h"|no line in the layer rules'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -a f <<<"$entry"
    name=${f[0]} file=${f[1]} rule=${f[-1]}
    lines=("${f[@]:2:${#f[@]}-3}")
    root=$work/${name// /_}
    cp -r "$good" "$root"
    plant "$root" "$file" "${lines[@]}"
    out=$("$check" "$root" 2>&1)
    rc=$?
    [ "$rc" -eq 1 ] || fail "$name: exit $rc, output: $out"
    # The planted include is its last line; an unknown folder is named without a line.
    where="$file:${#lines[@]}:"
    [ "$name" = 'unknown folder' ] && where="$file:"
    grep -qF -- "$where" <<<"$out" || fail "$name: output does not name $where: $out"
    grep -qF -- "$rule" <<<"$out" || fail "$name: output does not name the rule '$rule': $out"
    # Only the planted file is reported.
    [ "$(grep -c '^src/' <<<"$out")" -eq 1 ] || fail "$name: expected exactly one report: $out"
done

[ "$failures" -eq 0 ] || exit 1
echo "check_layers: good tree passes, ${#cases[@]} planted faults caught"
