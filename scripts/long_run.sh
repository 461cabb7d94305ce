#!/usr/bin/env bash
# Twenty simulated years of the demo under the address and undefined-behaviour sanitizers, with
# the resident memory and the heap in use at each year's end. Not part of the tests: it takes a
# long while. Usage: scripts/long_run.sh [build folder] (default build-longrun); with
# LONG_RUN_HEAP_PROFILE=1 it also shows where the heap is held after the second and the last year.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-longrun}
launcher=$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache || true)
cmake -S "$root" -B "$build" $launcher -DCMAKE_BUILD_TYPE=Debug -DVOSK_SANITIZE=ON -DVOSK_BUILD_TESTS=OFF \
      -DVOSK_LONG_RUN=ON >/dev/null
cmake --build "$build" -j"${JOBS:-3}" --target long_run copy_data >"$build/long_run_build.log" 2>&1 ||
  { tail -30 "$build/long_run_build.log"; exit 1; }
# A small quarantine lets freed memory come back, so that a list which only grows shows as
# growth and the rest stays flat.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/long_run_lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
start=$(date +%s)
"$build/bin/long_run"
echo "twenty years in $(( $(date +%s) - start )) s"
