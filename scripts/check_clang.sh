#!/usr/bin/env bash
# Builds the whole tree (program, companion, library, tests, benchmarks) with GCC and with
# clang, each in a folder of its own, and says for each whether it built and how many warnings
# and errors it gave: check_clang.sh [folder] (default build-compilers; JOBS sets the jobs).
# Each build starts clean, so the counts are the whole tree's (ccache, when there, keeps that
# quick); the compiler's full output stays in <folder>/<compiler>.log.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-compilers}
jobs=${JOBS:-3}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
mkdir -p "$out"
status=0
for pair in gcc:g++ clang:clang++; do
  cc=${pair%%:*}
  cxx=${pair##*:}
  log=$out/$cc.log
  if ! command -v "$cxx" >/dev/null; then
    echo "$cc: $cxx not found"
    status=1
    continue
  fi
  start=$(date +%s)
  if CC=$cc CXX=$cxx cmake -S "$root" -B "$out/$cc" "${launcher[@]}" >"$log" 2>&1 &&
     cmake --build "$out/$cc" -j "$jobs" --clean-first >>"$log" 2>&1; then
    result=built
  else
    result=FAILED
    status=1
  fi
  warnings=$(grep -c 'warning:' "$log")
  errors=$(grep -c 'error:' "$log")
  echo "$cc ($("$cxx" --version | head -1)): $result in $(( $(date +%s) - start )) s, $warnings warnings, $errors errors"
  grep -E 'warning:|error:' "$log" | sed -E 's/ \[-W[^]]*\]$//' | sort | uniq -c | sort -rn | head -20
done
exit $status
