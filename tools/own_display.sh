#!/usr/bin/env bash
# Runs a GL test program on an X server of its own: GL tests then run side by
# side, and no window of one test covers another's on the screen it grabs.
# Xvfb picks a free display itself (-displayfd), so parallel starts never race
# for one number.
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/own-display.XXXXXX")
Xvfb -displayfd 3 -screen 0 1920x1200x24 -noreset -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
test=
cleanup() {
  [ -n "$test" ] && kill "$test" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
for _ in $(seq 1 400); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own_display: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "own_display: Xvfb gave no display within 20 s" >&2
  exit 1
fi
# In the background, so that a stop signal cleans up at once, not after the test.
DISPLAY=":$(head -n1 "$dir/display")" "$@" &
test=$!
wait "$test"
