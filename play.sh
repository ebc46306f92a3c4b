#!/usr/bin/env bash
# Builds Snapfit and plays it: a window when there is a display, else the autoplay demo headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target snapfit
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/snapfit "$@"
else
  echo "No display found: playing the autoplay demo headless."
  exec build/app/snapfit --headless --autoplay --prefs "$(mktemp -d)" "$@"
fi
