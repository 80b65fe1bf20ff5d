#!/usr/bin/env bash
# Measures what the game costs while the player does nothing: the release game in a window under a
# virtual display, left alone on its first screen (the station with the questionnaire), then its CPU
# share over a few seconds and its resident memory. Usage: tools/idle_cost.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}

measure() {
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  SDL_AUDIODRIVER=dummy build/release/src/app/precinct --data-dir "$data" >"$data/out.txt" 2>&1 &
  local pid=$! ticks=$(getconf CLK_TCK)
  sleep 4  # start-up and the first screen
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local rss
  rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "idle station: $(( (t1 - t0) * 100 / (seconds * ticks) ))% of a core, ${rss} MB resident"
}
# Run again under the virtual display for the measurement itself.
if [ "${PRECINCT_IDLE_INNER:-}" = 1 ]; then
  measure
  exit 0
fi
cmake --preset release >/dev/null
cmake --build --preset release --target precinct >/dev/null
PRECINCT_IDLE_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$seconds"
