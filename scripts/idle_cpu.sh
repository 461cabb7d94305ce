#!/usr/bin/env bash
# The simulator's loop at rest and at work, in one run: bench_idle drives the real application
# object and its loop on the offscreen platform (ten seconds with no session, ten seconds with the
# demo paused, then months of the demo with the Marketing view current); bench_company steps the
# same month without the loop. Prints both, each resting phase's processor share against the
# 2% goal, and the loop's best month speed against bench_company's best of three runs.
#   scripts/idle_cpu.sh [BUILD_DIR]    (default build-rel; configured Release with benchmarks on)
# Exits 1 when a resting phase costs 2% of a core or more.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-rel}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOSK_BUILD_BENCH=ON -DVOSK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target bench_idle bench_company >/dev/null
export QT_QPA_PLATFORM=offscreen

loop=$("$build/bin/bench_idle") || { echo "$loop"; echo "bench_idle failed" >&2; exit 2; }
echo "$loop"
# Three runs, the best counted: the machine's other work only ever slows one down.
direct=""
for run in 1 2 3; do direct+=$("$build/bin/bench_company")$'\n'; done
echo "$direct"

# The best figure before "minutes per second" on the lines naming the Marketing view.
speed() { grep 'Marketing view' | sed -n 's/.* \([0-9][0-9.]*\) minutes per second.*/\1/p' | sort -g | tail -n 1; }
share() { grep -m1 "^$1," | sed -n 's/.* \([0-9][0-9.]*\)% of a core.*/\1/p'; }

status=0
for phase in "no session" "demo paused"; do
  pct=$(echo "$loop" | share "$phase")
  if awk -v p="$pct" 'BEGIN { exit !(p < 2) }'; then verdict="below 2%"; else verdict="NOT below 2%"; status=1; fi
  echo "$phase: $pct% of a core, $verdict"
done
loop_speed=$(echo "$loop" | speed)
direct_speed=$(echo "$direct" | speed)
awk -v l="$loop_speed" -v d="$direct_speed" \
  'BEGIN { if (d > 0) printf "a month through the loop: %.0f against %.0f minutes per second stepped alone, ratio %.3f\n", l, d, l / d }'
exit $status
