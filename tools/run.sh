#!/usr/bin/env bash
# Installs what is missing, builds Trelvo and starts it (under Xvfb when no
# display). Only the program, its models and its font are built: the test
# programs wait for tools/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh" trelvo trelvo_models
build=${TRELVO_BUILD_DIR:-$root/build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/trelvo" "$@"
else
  exec xvfb-run -a -s "-screen 0 1920x1200x24" "$build/bin/trelvo" "$@"
fi
