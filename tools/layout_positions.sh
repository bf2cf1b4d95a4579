#!/usr/bin/env bash
# Lays out every row of the coverage table (panels/screens.LayoutCoverage,
# the real window) in two builds and compares where their projectors stand:
# the same rows, the same projectors, places within 1 mm and turns within
# 0.01 degrees. Meant for changes that must not move anything.
#
#     bash tools/layout_positions.sh OLD_BUILD NEW_BUILD [ROW...]
#
# ROW as in bench/layout_coverage.sh; none runs them all. Exits 1 when a
# layout differs, listing each difference. OLD_BUILD may instead be a
# layout-positions.txt kept from an earlier run, so that several changes can
# be compared with one run of the old build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [ROW...]" >&2; exit 2; }
old=$1 new=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in old new; do
  build=${!side}
  if [ -f "$build" ]; then
    cp "$build" "$work/$side.txt"
    continue
  fi
  rm -f "$build/bin/test-frames/layout-positions.txt"
  bash "$root/bench/layout_coverage.sh" "$build" "$@" >/dev/null 2>&1 || true
  [ -s "$build/bin/test-frames/layout-positions.txt" ] \
    || { echo "$build: no layout-positions.txt (does its test write one?)" >&2; exit 2; }
  cp "$build/bin/test-frames/layout-positions.txt" "$work/$side.txt"
done
python3 - "$work/old.txt" "$work/new.txt" <<'PY'
import sys

def read(path):
    places = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = [p.strip() for p in line.rstrip("\n").split("|")]
            if len(parts) != 4:
                continue
            places[(parts[0], parts[1])] = ([float(v) for v in parts[2].split()],
                                            [float(v) for v in parts[3].split()])
    return places

old, new = read(sys.argv[1]), read(sys.argv[2])
differences = []
for key in sorted(set(old) | set(new)):
    if key not in new:
        differences.append("%s / %s: only in the old build" % key)
    elif key not in old:
        differences.append("%s / %s: only in the new build" % key)
    else:
        (p0, r0), (p1, r1) = old[key], new[key]
        moved = max(abs(a - b) for a, b in zip(p0, p1))
        turned = max(abs(a - b) for a, b in zip(r0, r1))
        if moved > 0.001 or turned > 0.01:
            differences.append("%s / %s: moved %.4f m, turned %.3f deg" % (key + (moved, turned)))
print("%d projectors compared in %d rows" % (len(old), len({k[0] for k in old})))
for d in differences:
    print(d)
sys.exit(1 if differences else 0)
PY
