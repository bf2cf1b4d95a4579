#!/usr/bin/env bash
# Installs what is missing, builds Trelvo with its tests and runs the whole
# suite with CTest. GL tests need a display: the suite runs under Xvfb, where
# Mesa's llvmpipe gives a real OpenGL core context.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh"
build=${TRELVO_BUILD_DIR:-$root/build}
cd "$build"
# -noreset: the X server would otherwise reset whenever its last client
# leaves, and a test connecting during that reset fails to start.
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
  ctest --output-on-failure -j "$(nproc)" "$@"
