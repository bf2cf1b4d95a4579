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

need=()
command -v librecad >/dev/null 2>&1 || need+=(librecad)
command -v pdftoppm >/dev/null 2>&1 || need+=(poppler-utils)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${need[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi

mkdir -p "$out"
rm -f "$out"/*.dxf "$out"/*.pdf "$out"/*.png
# The export test writes its files into TRELVO_DXF_SAMPLE_DIR when it is set.
TRELVO_DXF_SAMPLE_DIR="$out" TRELVO_TEST=1 QT_QPA_PLATFORM=offscreen HOME="$build/testhome" \
  "$tests" DxfExport readByEzdxf >/dev/null

# librecad keeps its settings in HOME; a fresh one skips its first-start dialog.
lc_home="$(mktemp -d)"
trap 'rm -rf "$lc_home"' EXIT
mkdir -p "$lc_home/.config/LibreCAD"
printf '[Startup]\nFirstLoad=0\n' >"$lc_home/.config/LibreCAD/LibreCAD.conf"
lc_bin="$(command -v librecad)"
run_librecad() { HOME="$lc_home" timeout 120 xvfb-run -a "$lc_bin" "$@"; }

# Newer versions render PNG themselves; 2.2 (Debian 12) has only the PDF
# console tool, whose fitted page pdftoppm turns into a picture. Opening
# the program and grabbing the screen shows the drawing unzoomed, too small
# to read, so that road is not taken.
if run_librecad --help 2>/dev/null | grep -q dxf2png; then
  for dxf in "$out"/*.dxf; do
    run_librecad dxf2png -o "${dxf%.dxf}.png" "$dxf" >/dev/null 2>&1 || true
  done
else
  run_librecad dxf2pdf -a "$out"/*.dxf >/dev/null 2>&1 || true
  for pdf in "$out"/*.pdf; do
    [ -s "$pdf" ] && pdftoppm -png -r 90 -singlefile "$pdf" "${pdf%.pdf}"
  done
fi

for dxf in "$out"/*.dxf; do
  png="${dxf%.dxf}.png"
  if [ -s "$png" ]; then echo "$png"; else echo "no picture for $dxf" >&2; fi
done
