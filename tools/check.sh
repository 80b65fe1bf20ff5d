#!/usr/bin/env bash
# Builds everything with sanitizers and runs every test. The one command CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh

jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# A short fuzzing run of the readers of outside data (save map, configuration bundle), with clang.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPRECINCT_FUZZ=ON -DPRECINCT_TESTS=OFF -DPRECINCT_BENCH=OFF -DPRECINCT_DESKTOP=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_save_map fuzz_config_bundle
ctest --test-dir build/fuzz -L fuzz -j 2 --output-on-failure
