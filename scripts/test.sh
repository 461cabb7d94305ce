#!/usr/bin/env bash
# Installs what is missing, builds everything under the sanitizers and runs all tests.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DVOSK_SANITIZE=ON -DVOSK_BUILD_BENCH=OFF
cd "$root/build-test"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
ctest --output-on-failure -j "$(nproc)" "$@"
