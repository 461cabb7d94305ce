#!/usr/bin/env bash
# A run must repeat from its seed on any machine: the C library's generator is never used,
# only the platform layer's own rand/srand.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
hits=$(grep -rnE '(^|[^A-Za-z0-9_:.>])(std::|::)?(rand|srand|random|srandom|rand_r|drand48|srand48)\s*\(' \
         --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' . \
       | grep -vE '^\./build[^/]*/' \
       | grep -vE 'plat::(rand|srand)|//.*\b(rand|srand)\b' )
# The layer's own generator is declared and defined under those names; everywhere else a call
# must say plat:: so that it cannot silently bind to the C library's.
hits=$(printf '%s\n' "$hits" | grep -vE '^\./platform/(src/random\.cpp|include/plat/random\.h):' | grep -v '^$')
if [ -n "$hits" ]; then
  echo "Calls to the C library's random generator:"
  echo "$hits"
  exit 1
fi
echo "no C library random generator calls"
