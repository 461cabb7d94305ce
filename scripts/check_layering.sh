#!/usr/bin/env bash
# The shell sits on top: it creates the departments, which build on department/, controls/ and
# core/. Nothing below it may reach up into it, or the libraries would link in a circle.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
below="platform core graphlib controls department marketing production purchasing finance companion"
hits=""
for dir in $below; do
  [ -d "$dir" ] || continue
  found=$(grep -rnE '^\s*#\s*include\s*"shell/' --include='*.cpp' --include='*.h' "$dir")
  [ -n "$found" ] && hits+="$found"$'\n'
done
if [ -n "$hits" ]; then
  echo "Files below the shell include shell/:"
  printf '%s' "$hits"
  exit 1
fi
echo "nothing below the shell includes it"
