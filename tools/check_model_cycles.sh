#!/usr/bin/env bash
# Fails when folders of the game model include each other in a cycle. An area (src/model/<area>/) may
# include only areas below it, so that each can be read, tested and moved without the ones above it.
# Files directly in src/model/ (the installer, the error kinds) belong to no area and are not checked.
#
#   tools/check_model_cycles.sh [--graph] [model folder]
# --graph prints the areas' include graph ("area -> area it includes"); the folder defaults to src/model.
set -euo pipefail
cd "$(dirname "$0")/.."

graph=false
if [[ "${1:-}" == "--graph" ]]; then
    graph=true
    shift
fi
root=${1:-src/model}

edges=$(
    for dir in "$root"/*/; do
        area=$(basename "$dir")
        { grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"model/[^/"]+/' "$dir" || true; } |
            sed -E 's|.*"model/([^/"]+)/|\1|' | sort -u |
            while read -r used; do
                if [[ "$used" != "$area" && -d "$root/$used" ]]; then echo "$area $used"; fi
            done
    done
)

if $graph; then
    while read -r from to; do
        [[ -n "$from" ]] && echo "$from -> $to"
    done <<<"$edges"
fi

# tsort names the areas of every loop it finds and fails.
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null); then
    echo "Include cycle between model areas:" >&2
    sed -nE 's/^tsort: ([^ :]+)$/  \1/p' <<<"$loops" >&2
    echo "Edges among them (area -> area it includes):" >&2
    members=$(sed -nE 's/^tsort: ([^ :]+)$/\1/p' <<<"$loops" | sort -u)
    while read -r from to; do
        if grep -qx "$from" <<<"$members" && grep -qx "$to" <<<"$members"; then echo "  $from -> $to" >&2; fi
    done <<<"$edges"
    exit 1
fi
