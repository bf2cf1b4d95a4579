#!/usr/bin/env bash
# Runs the layout_bench of two build directories in turn (old, new, old, new,
# ...) under one Xvfb, so both see the same load, and prints per scene the
# median time of each, the ratio new / old and the analysed frames.
#
#     bash bench/layout_compare.sh OLD_BUILD NEW_BUILD [ROUNDS] [SCENE...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [ROUNDS] [SCENE...]" >&2; exit 2; }
old=$1/bin/layout_bench
new=$2/bin/layout_bench
rounds=${3:-3}
shift $(( $# >= 3 ? 3 : 2 ))
for b in "$old" "$new"; do
  [ -x "$b" ] || { echo "no $b (build the target layout_bench there)" >&2; exit 2; }
done
out=$(mktemp -d)
for ((i = 1; i <= rounds; ++i)); do
  for side in old new; do
    bin=$old; [ $side = new ] && bin=$new
    echo "round $i: $side" >&2
    xvfb-run -a -s "-screen 0 1920x1200x24" "$bin" --runs 1 "$@" 2>/dev/null | tee -a "$out/$side.txt" >&2
  done
done
python3 - "$out/old.txt" "$out/new.txt" <<'EOF'
import statistics, sys
def read(path):
    rows = {}
    for line in open(path):
        parts = [p.strip() for p in line.split('|')]
        if len(parts) == 5 and parts[1].isdigit():
            rows.setdefault(parts[0], []).append((int(parts[1]), int(parts[2]), int(parts[4])))
    return rows
old, new = read(sys.argv[1]), read(sys.argv[2])
print("scene | old ms | new ms | new / old | old frames | new frames | old laid out | new laid out")
for name in old:
    if name not in new:
        continue
    o, n = old[name], new[name]
    om = statistics.median(r[0] for r in o)
    nm = statistics.median(r[0] for r in n)
    print(f"{name} | {om:.0f} | {nm:.0f} | {nm / om if om else 0:.2f} | "
          f"{statistics.median(r[1] for r in o):.0f} | {statistics.median(r[1] for r in n):.0f} | "
          f"{o[-1][2]} | {n[-1][2]}")
EOF
rm -rf "$out"
