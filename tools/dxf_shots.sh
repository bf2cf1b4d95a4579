#!/usr/bin/env bash
# Writes the top, side and front drawings of a sample scene (room, human
# block, flat screen, two projectors, one keystoned with its light trace on)
# and renders each with Debian's librecad into build/dxf-shots/*.png for a
# person to look at. librecad is installed here, on demand, not by deps.sh.
#
#   tools/dxf_shots.sh            (TRELVO_BUILD_DIR selects another build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TRELVO_BUILD_DIR:-$root/build}"
out="$build/dxf-shots"
tests="$build/bin/tst_dxf"

[ -x "$tests" ] || { echo "build the tests first: $tests is missing" >&2; exit 1; }

if ! command -v librecad >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing librecad"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends librecad
fi

mkdir -p "$out"
rm -f "$out"/*.dxf "$out"/*.png
# The export test writes its files into TRELVO_DXF_SAMPLE_DIR when it is set.
TRELVO_DXF_SAMPLE_DIR="$out" TRELVO_TEST=1 QT_QPA_PLATFORM=offscreen HOME="$build/testhome" \
  "$tests" DxfExport readByEzdxf >/dev/null

has_dxf2png=0
if timeout 60 xvfb-run -a librecad dxf2png --help >/dev/null 2>&1; then
  has_dxf2png=1
fi

for dxf in "$out"/sample_*.dxf "$out"/room_*.dxf; do
  png="${dxf%.dxf}.png"
  if [ "$has_dxf2png" -eq 1 ]; then
    timeout 120 xvfb-run -a librecad dxf2png -o "$png" "$dxf" >/dev/null 2>&1 || true
  fi
  if [ ! -s "$png" ]; then
    # No console renderer: open the drawing and grab the screen.
    command -v import >/dev/null 2>&1 || {
      echo "needs ImageMagick's import for the screen grab (apt-get install imagemagick)" >&2; exit 1; }
    timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" sh -c \
      "librecad '$dxf' >/dev/null 2>&1 & pid=\$!; sleep 12; import -window root '$png'; kill \$pid" || true
  fi
  if [ -s "$png" ]; then echo "$png"; else echo "no picture for $dxf" >&2; fi
done
