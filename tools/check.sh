#!/usr/bin/env bash
# The one command CI runs: the layer and format checks, then everything built with sanitizers and
# every test run, a build without the desktop front end, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Includes point down or into their own folder (cheap, so first).
tools/check_layers.sh

tools/deps.sh

# The tree stays formatted to .clang-format.
format=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$format" ]; then
    echo "check: neither clang-format nor clang-format-14 is installed" >&2
    exit 1
fi
if ! format_out=$(git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror 2>&1); then
    echo "check: these files deviate from .clang-format (run clang-format -i on them):" >&2
    grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$format_out" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2 ||
        echo "$format_out" >&2
    exit 1
fi

jobs=${JOBS:-$(nproc)}  # JOBS=8 on a shared machine
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# The release build ships no cheat menu: its game binary holds no symbol of the cheat registry, the
# panel or any cheat class (the start-up chain's InitializeCheatsCommand step stays, with nothing to do).
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target precinct
if cheat_symbols=$(nm -C build/release/src/app/precinct | grep -i 'cheat' | grep -v 'InitializeCheatsCommand'); then
    echo "check: the release binary contains cheat code:" >&2
    head -20 <<<"$cheat_symbols" >&2
    exit 1
fi

# Ten days played from a new player with two seeds (the first one twice, at once): each run fails on an
# error line, a window left open, a missing sprite or key, a save that does not reload equal, or a
# picture of days 1, 5 and 10 (run "a" in English, seed 9 in Russian; kept in build/release/shots/) that is
# one flat colour or has a text outside its frame; the same seed must end in the same model. Alongside,
# when a virtual display is at hand, a one-day run drawn in the window for its memory figure (printed, as
# the headless runs' are; neither the figures nor the window run's outcome fail the check).
playthrough_dir=$(mktemp -d)
shots_dir=build/release/shots
rm -rf "$shots_dir"
pids=()
for run in 5a 5b 9; do
    extra=()
    [ "$run" = 5a ] && extra=(--language en --shots "$shots_dir/en")
    [ "$run" = 9 ] && extra=(--language ru --shots "$shots_dir/ru")
    build/release/src/app/precinct --headless --data-dir "$playthrough_dir/$run" --scenario playthrough \
        --days 10 --seed "${run%[ab]}" --report "$playthrough_dir/$run.json" "${extra[@]}" \
        >"$playthrough_dir/$run.txt" 2>/dev/null &
    pids+=($!)
done
window_pid=
if command -v xvfb-run >/dev/null; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/release/src/app/precinct \
        --data-dir "$playthrough_dir/window" --scenario playthrough --days 1 --seed 5 \
        >"$playthrough_dir/window.txt" 2>/dev/null &
    window_pid=$!
fi
playthrough_failed=0
for pid in "${pids[@]}"; do wait "$pid" || playthrough_failed=1; done
if [ -n "$window_pid" ] && ! wait "$window_pid"; then
    echo "check: warning: the window run did not finish (see the line below)" >&2
fi
for run in 5a 9; do
    grep -E '^(scenario|playthrough|picture|peak)' "$playthrough_dir/$run.txt" | sed "s/^/seed ${run%[ab]}: /"
done
grep -E '^peak' "$playthrough_dir/5b.txt" | sed "s/^/seed 5 without pictures: /" || true
if [ -f "$playthrough_dir/window.txt" ]; then
    grep -E '^(scenario|window|peak)' "$playthrough_dir/window.txt" | sed "s/^/window, one day: /"
fi
if [ "$playthrough_failed" != 0 ]; then
    echo "check: the playthrough failed" >&2
    exit 1
fi
if [ "$(grep checksum "$playthrough_dir/5a.txt")" != "$(grep checksum "$playthrough_dir/5b.txt")" ]; then
    echo "check: the playthrough with seed 5 ended in two different models" >&2
    exit 1
fi
rm -rf "$playthrough_dir"

# The headless core and its tests build without SDL: no desktop front end, no sanitizers, no
# optimisation (it only has to compile and link).
cmake -S . -B build/headless -G Ninja -DCMAKE_BUILD_TYPE= -DPRECINCT_DESKTOP=OFF -DPRECINCT_TESTS=ON \
    -DPRECINCT_BENCH=OFF -DPRECINCT_SANITIZE=OFF -DPRECINCT_CHEATS=ON >/dev/null
cmake --build build/headless -j "$jobs"

# A short fuzzing run of the readers of outside data (save map, configuration bundle, city map, station map,
# investigation rule texts), with clang.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPRECINCT_FUZZ=ON -DPRECINCT_TESTS=OFF -DPRECINCT_BENCH=OFF -DPRECINCT_DESKTOP=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_save_map fuzz_config_bundle fuzz_city_map fuzz_station_map \
    fuzz_investigation_rules
ctest --test-dir build/fuzz -L fuzz -j 2 --output-on-failure
