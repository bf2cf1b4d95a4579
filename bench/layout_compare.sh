#!/usr/bin/env bash
# Runs the layout_bench of two build directories in turn (old, new, old, new,
# ...) under one Xvfb, so both see the same load, and prints per scene the
# median time of each, the ratio new / old, the analysed frames and the depth
# arrays made. A round whose analysed frames differ between the two sides is
# flagged: the two took different roads, and their times do not compare.
# Options of layout_bench (--stall MS) go with the scene names.
#
#     bash bench/layout_compare.sh OLD_BUILD NEW_BUILD [ROUNDS] [--stall MS] [SCENE...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [ROUNDS] [--stall MS] [SCENE...]" >&2; exit 2; }
old=$1/bin/layout_bench
new=$2/bin/layout_bench
rounds=3
if [ $# -ge 3 ] && [[ $3 =~ ^[0-9]+$ ]]; then
  rounds=$3
  shift 3
else
  shift 2
fi
for b in "$old" "$new"; do
  [ -x "$b" ] || { echo "no $b (build the target layout_bench there)" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 1; i <= rounds; ++i)); do
  for side in old new; do
    bin=$old; [ $side = new ] && bin=$new
    echo "round $i: $side" >&2
    xvfb-run -a -s "-screen 0 1920x1200x24" "$bin" --runs 1 "$@" 2>/dev/null | tee -a "$out/$side.txt" >&2
  done
done
python3 - "$out/old.txt" "$out/new.txt" <<'EOF'
import re, statistics, sys

def read(path):
    # scene -> one (ms, analysed frames, laid out, arrays) per round, in order;
    # arrays is None where the bench did not print them.
    rows = {}
    for line in open(path):
        parts = [p.strip() for p in line.split('|')]
        if len(parts) < 5 or not parts[1].isdigit() or not re.fullmatch(r'-?\d+', parts[2]):
            continue
        arrays = int(parts[5]) if len(parts) > 5 and re.fullmatch(r'-?\d+', parts[5]) else None
        rows.setdefault(parts[0], []).append((int(parts[1]), int(parts[2]), int(parts[4]), arrays))
    return rows

def med(values):
    values = [v for v in values if v is not None and v >= 0]
    return f"{statistics.median(values):.0f}" if values else "-"

old, new = read(sys.argv[1]), read(sys.argv[2])
print("scene | old ms | new ms | new / old | old frames | new frames | old laid out | new laid out"
      " | old arrays | new arrays | rounds whose frames differ")
flags = []
for name in old:
    if name not in new:
        continue
    o, n = old[name], new[name]
    om = statistics.median(r[0] for r in o)
    nm = statistics.median(r[0] for r in n)
    differ = [i + 1 for i, (a, b) in enumerate(zip(o, n)) if a[1] != b[1]]
    for i in differ:
        flags.append(f"! {name}, round {i}: old {o[i - 1][1]}, new {n[i - 1][1]} analysed frames")
    print(f"{name} | {om:.0f} | {nm:.0f} | {nm / om if om else 0:.2f} | "
          f"{statistics.median(r[1] for r in o):.0f} | {statistics.median(r[1] for r in n):.0f} | "
          f"{o[-1][2]} | {n[-1][2]} | {med(r[3] for r in o)} | {med(r[3] for r in n)} | "
          f"{', '.join(map(str, differ)) if differ else '-'}")
if flags:
    print()
    print("Rounds whose two sides analysed different numbers of frames (their times do not compare):")
    for line in flags:
        print(line)
EOF
