#!/usr/bin/env bash
# Runs the model-cycle check on a small model tree whose areas include each other one way only, then
# on a copy with one include planted that closes a cycle of three areas: the check must pass the first,
# fail the second and name the areas of the cycle.
# Usage: check_model_cycles_test.sh PATH/TO/check_model_cycles.sh
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=planted_tree.sh
source "$(dirname "$0")/planted_tree.sh"

good=$work/good/model
plant "$good" wallet/Wallet.h '#pragma once' '#include "model/ModelErrors.h"'
plant "$good" officers/Cop.h '#include "model/wallet/Wallet.h"' '#include "model/officers/Guid.h"'
plant "$good" labor/Hire.cpp '#include "model/officers/Cop.h"' '#include "model/labor/Hire.h"'
# Files of the model folder itself belong to no area: the installer may include every area.
plant "$good" ModelInstaller.cpp '#include "model/labor/Hire.h"'
plant "$good" ModelErrors.h '#pragma once'

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

out=$("$check" --graph "$good" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "good tree: exit $rc, output: $out"
expected=$'labor -> officers\nofficers -> wallet'
[ "$out" = "$expected" ] || fail "good tree: expected the graph"$'\n'"$expected"$'\n'"got"$'\n'"$out"

bad=$work/bad/model
mkdir -p "$(dirname "$bad")"
cp -r "$good" "$bad"
plant "$bad" wallet/Refund.cpp '#include "model/wallet/Wallet.h"' '#  include "model/labor/Hire.h"'
out=$("$check" "$bad" 2>&1)
rc=$?
[ "$rc" -eq 1 ] || fail "cycle: exit $rc, output: $out"
for area in wallet officers labor; do
    grep -q "^  $area\$" <<<"$out" || fail "cycle: $area not named in: $out"
done
grep -q '^  wallet -> labor$' <<<"$out" || fail "cycle: the planted edge not named in: $out"

[ "$failures" -eq 0 ] && echo "model-cycle check: both trees judged right"
exit $((failures > 0))
