#!/usr/bin/env bash
# Runs the random-use test of the window for a given time, one seed after
# another, and reports the steps taken. A failure stops the run and keeps its
# log. Usage: tools/random_use.sh [SECONDS] [FIRST_SEED]  (default one hour)
set -euo pipefail

seconds=${1:-3600}
seed=${2:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$here/build}
tests="$build/tests/shell_tests"
steps_per_run=${KORVANE_RANDOM_STEPS:-4000}
logs=${KORVANE_RANDOM_LOGS:-$build/random-use}
mkdir -p "$logs"

[ -x "$tests" ] || { echo "build the tests first: $tests is missing" >&2; exit 2; }
end=$(( $(date +%s) + seconds ))
runs=0
total=0
while [ "$(date +%s)" -lt "$end" ]; do
  log="$logs/seed-$seed.log"
  if ! KORVANE_RANDOM_SEED=$seed KORVANE_RANDOM_STEPS=$steps_per_run KORVANE_RANDOM_TRACE=1 \
       QT_QPA_PLATFORM=offscreen timeout 1800 "$tests" --gtest_filter='RandomUse.*' >"$log" 2>&1; then
    echo "seed $seed failed after $total steps in $runs runs; see $log" >&2
    grep -A20 'Failure' "$log" >&2 || tail -20 "$log" >&2
    exit 1
  fi
  total=$(( total + steps_per_run ))
  runs=$(( runs + 1 ))
  rm -f "$log"
  seed=$(( seed + 1 ))
done
echo "random use: $total steps in $runs runs (seeds up to $(( seed - 1 ))), no failure"
