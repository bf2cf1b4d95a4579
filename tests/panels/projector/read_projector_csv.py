#!/usr/bin/env python3
"""Reads the projector list's CSV back with the csv module and checks it:
the Chinese headers, every awkward name as written (formula-like names with
their leading apostrophe), 20 fields a record and CR LF line ends."""
import csv
import sys

HEADERS = ["名称", "型号", "分辨率", "亮度", "镜头", "安装方式", "x", "y", "z",
           "俯仰", "偏航", "横滚", "宽高比", "距离", "投射比", "变焦(%)",
           "水平位移(%)", "垂直位移(%)", "水平梯形校正", "垂直梯形校正"]
NAMES = ['Hall "A", left', "two\nlines", "'=1+1", "'+A", "'-B", "'@C", "投影机 1"]


def main(path):
    with open(path, "rb") as raw:
        data = raw.read()
    faults = []
    if not data.endswith(b"\r\n"):
        faults.append("the last line does not end in CR LF")
    # The one bare LF is the one inside the quoted two-line name.
    if data.replace(b"\r\n", b"").count(b"\n") != 1:
        faults.append("a line ends without CR LF")
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    if rows[0] != HEADERS:
        faults.append("headers: %r" % rows[0])
    if [r[0] for r in rows[1:]] != NAMES:
        faults.append("names: %r" % [r[0] for r in rows[1:]])
    for i, row in enumerate(rows):
        if len(row) != 20:
            faults.append("record %d has %d fields" % (i, len(row)))
    for row in rows[1:]:
        if row[1] != "QZ-T1" or row[4] != "-" or row[5] != "吊装" or row[7] != "1.50 m":
            faults.append("cells: %r" % row)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
