#!/usr/bin/env bash
# Installs what is missing, builds the simulator and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSK_BUILD_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Vosk32 needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set); to start it on a virtual display instead: apt-get install xvfb && xvfb-run -a $root/build/bin/Vosk32" >&2
  exit 1
fi
cd "$root/build/bin"
exec ./Vosk32 "$@"
