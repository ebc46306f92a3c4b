#!/usr/bin/env bash
# Runs the monkey (snapfit --headless --monkey SEED --events N) from seed 1 upwards, each run
# on a store of its own, until the time is up; a sanitizer report, a crash or a game state the
# monkey finds unsound ends the campaign with the seed and the log to replay it.
#   SNAPFIT_MONKEY_EXE      the executable (default build-asan/app/snapfit)
#   SNAPFIT_MONKEY_SECONDS  how long to keep starting runs (default 120)
#   SNAPFIT_MONKEY_EVENTS   events a run (default 800)
#   SNAPFIT_MONKEY_FIRST    first seed (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${SNAPFIT_MONKEY_EXE:-build-asan/app/snapfit}
seconds=${SNAPFIT_MONKEY_SECONDS:-120}
events=${SNAPFIT_MONKEY_EVENTS:-800}
seed=${SNAPFIT_MONKEY_FIRST:-1}
work=$(mktemp -d "${TMPDIR:-/tmp}/snapfit-monkey.XXXXXX")
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
end=$((SECONDS + seconds))
runs=0
total=0
while [ $SECONDS -lt $end ]; do
  log="$work/seed-$seed.log"
  if ! env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --monkey "$seed" --events "$events" --prefs "$work/prefs-$seed" \
      >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "monkey: seed $seed failed; replay with: $exe --headless --monkey $seed --events $events" >&2
    cp "$log" "monkey-seed-$seed.log"
    exit 1
  fi
  grep -q "; the game is sound" "$log" || { tail -n 20 "$log"; echo "monkey: seed $seed gave no verdict" >&2; exit 1; }
  rm -rf "$work/prefs-$seed" "$log"
  runs=$((runs + 1))
  total=$((total + events))
  seed=$((seed + 1))
done
echo "monkey: $runs runs, $total events, no fault (seeds ${SNAPFIT_MONKEY_FIRST:-1} to $((seed - 1)))"
