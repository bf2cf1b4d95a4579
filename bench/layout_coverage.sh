#!/usr/bin/env bash
# Prints the layout coverage table without failing on its figures: every
# shape's layouts in the real window (panels/screens.LayoutCoverage) with
# only their set-up checked, then the table of all rows.
#
#     bash bench/layout_coverage.sh [BUILD] [ROW...]
#
# ROW: a row's name, e.g. "FullDome QZ-N5200U desktop quantity default-room";
# none runs them all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
bin=$build/bin/tst_panels_screens
[ -x "$bin" ] || { echo "no $bin (build the target tst_panels_screens there)" >&2; exit 2; }
args=()
for row in "$@"; do
  args+=("coverage:$row")
done
export TRELVO_COVERAGE_REPORT=1 HOME=$build/testhome XDG_DATA_HOME=$build/testhome/data \
  XDG_CONFIG_HOME=$build/testhome/config TMPDIR=$build/testtmp
mkdir -p "$TMPDIR"
rm -f "$build/bin/test-frames/layout-coverage.txt"
# The rows' figures and hole maps go to the error stream, the table last.
xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" "$bin" LayoutCoverage "${args[@]}" | grep -v '^QDEBUG' >&2 || true
cat "$build/bin/test-frames/layout-coverage.txt"
