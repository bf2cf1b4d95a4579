#!/usr/bin/python3
"""Reads DXF files with ezdxf and prints what it found, one JSON object per
file: version, LINE/TEXT counts and colour indexes per layer, extents,
the audit's errors and fixes, and the texts as the recovering reader
decodes them."""
import json
import sys

import ezdxf
from ezdxf import recover


def summary(path):
    doc = ezdxf.readfile(path)
    counts = {}
    colors = {}
    xs, ys = [], []
    for e in doc.modelspace():
        key = "%s %s" % (e.dxftype(), e.dxf.layer)
        counts[key] = counts.get(key, 0) + 1
        colors.setdefault(key, set()).add(e.dxf.color)
        if e.dxftype() == "LINE":
            points = [e.dxf.start, e.dxf.end]
        else:
            points = [e.dxf.insert]
        for p in points:
            xs.append(p[0])
            ys.append(p[1])
    auditor = doc.audit()
    recovered, _ = recover.readfile(path)
    return {
        "file": path,
        "version": doc.dxfversion,
        "counts": counts,
        "colors": {k: sorted(v) for k, v in colors.items()},
        "extents": [min(xs), min(ys), max(xs), max(ys)] if xs else [],
        "errors": [m.message for m in auditor.errors],
        "fixes": [[int(m.code), m.message] for m in auditor.fixes],
        "texts": [e.dxf.text for e in recovered.modelspace().query("TEXT")],
    }


print(json.dumps([summary(p) for p in sys.argv[1:]], ensure_ascii=False))
