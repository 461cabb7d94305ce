#!/usr/bin/env bash
# Qt is an implementation detail of the platform layer: nothing else may include it.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
hits=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*|q[a-z]+\.h)[>"]' \
         --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' . \
       | grep -vE '^\./(platform/src/|tests/platform/|build[^/]*/)' )
if [ -n "$hits" ]; then
  echo "Qt headers included outside platform/src and tests/platform:"
  echo "$hits"
  exit 1
fi
# The layer's public headers must not show Qt types either.
pub=$(grep -rnE '\bQ[A-Z][A-Za-z]+\b|#\s*include\s*<Q' platform/include 2>/dev/null)
if [ -n "$pub" ]; then
  echo "Qt names in the platform layer's public headers:"
  echo "$pub"
  exit 1
fi
echo "no Qt outside the platform layer"
