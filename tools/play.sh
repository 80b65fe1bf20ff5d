#!/usr/bin/env bash
# Builds the optimised game and starts it in its window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh

cmake --preset release >/dev/null
# Only the game and the resources it reads; tests and benchmarks are built by tools/check.sh.
cmake --build --preset release -j "$(nproc)" --target precinct
exec build/release/src/app/precinct "$@"
