#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Korvane and then either starts the
# simulator (run) or builds and runs every test (test), twice: with the
# normal build, then with the sanitizers.
set -euo pipefail

mode=${1:-test}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$here/build}

packages=(
  build-essential cmake
  clang libclang-rt-14-dev llvm
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils
  fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream shared-mime-info dpkg-dev
  pybind11-dev python3-dev python3-numpy python3-pytest python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=
cmake --build "$build" -j "$(nproc)"

case "$mode" in
  run)
    exec "$build/bin/Korvane1"
    ;;
  test)
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
    # The same tests again, built by clang with AddressSanitizer and
    # UndefinedBehaviorSanitizer: any finding ends its test with a failure.
    # Leaks that Qt's system libraries keep until exit are suppressed by
    # name in tools/lsan.supp; none of ours is.
    sanitized="$build-asan"
    cmake -S "$here" -B "$sanitized" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++ \
      -DKORVANE_SANITIZE=address,undefined -DKORVANE_BUILD_FUZZERS=OFF -DKORVANE_BUILD_BENCHMARKS=OFF
    cmake --build "$sanitized" -j "$(nproc)"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
