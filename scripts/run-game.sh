#!/usr/bin/env bash
# Builds the game and starts it: in a window when a display is there, else headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bubble "$@"
else
  echo "No display: running headless for 10 s of game time (use xvfb-run for a window)."
  exec build/bubble --headless --seconds 10 "$@"
fi
