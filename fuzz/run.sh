#!/usr/bin/env bash
# Runs one fuzz target for a given time and keeps what it learns:
#   fuzz/run.sh TARGET SECONDS     (TARGET: model_file, legacy_file, preferences, data_entry, batch_arguments)
# Builds the targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in their own build folder. The corpus grows in WORK/corpus/TARGET across
# runs, inputs that crash land in WORK/findings/TARGET, and each run's log in
# WORK/logs. WORK is KORVANE_FUZZ_DIR, else the fuzz build folder's work/.
# Run one target at a time: each takes a core.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KORVANE_FUZZ_BUILD_DIR:-${KORVANE_BUILD_DIR:-$here/build}-fuzz}
work=${KORVANE_FUZZ_DIR:-$build/work}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++ \
  -DKORVANE_SANITIZE=address,undefined -DKORVANE_BUILD_FUZZERS=ON \
  -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCHMARKS=OFF \
  -DKORVANE_SKIP="shell;install;archive" >/dev/null
cmake --build "$build" -j 2 --target "fuzz_$target" korvane_fuzz_seeds

rm -rf "$work/seeds"
"$build/fuzz/korvane_fuzz_seeds" "$work/seeds"
mkdir -p "$work/corpus/$target" "$work/findings/$target" "$work/logs"
options=()
[ -f "$here/fuzz/$target.dict" ] && options+=("-dict=$here/fuzz/$target.dict")
log="$work/logs/$target-$(date +%Y%m%d-%H%M%S).log"
# No input needs one allocation of more than this: the largest model file,
# and grids and pictures of the largest mesh, stay well below it. A reader
# that trusts a size from its input before checking it goes beyond.
malloc_limit=64

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
set +e
"$build/fuzz/fuzz_$target" "$work/corpus/$target" "$work/seeds/$target" \
  -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -malloc_limit_mb="$malloc_limit" -print_final_stats=1 \
  -artifact_prefix="$work/findings/$target/" "${options[@]}" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
echo "corpus: $(ls "$work/corpus/$target" | wc -l) inputs; findings: $(ls "$work/findings/$target" | wc -l); log: $log"
exit "$status"
