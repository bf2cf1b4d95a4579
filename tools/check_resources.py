#!/usr/bin/env python3
"""Every resource path the sources name (":/res/..." and "url(:res/...)" in
forms and style sheets) is listed in res/resources.qrc and its file exists.
Paths built at run time (with %1 or by concatenation) are not seen here."""
import os
import re
import sys
import xml.etree.ElementTree as ET

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
qrc_dir = os.path.join(root, "res")
listed = {}
for qresource in ET.parse(os.path.join(qrc_dir, "resources.qrc")).getroot():
    prefix = qresource.get("prefix", "/").strip("/")
    for f in qresource.findall("file"):
        name = f.get("alias") or f.text.strip()
        listed["/".join(p for p in (prefix, name) if p)] = os.path.join(qrc_dir, f.text.strip())

pattern = re.compile(r':/?(res/[A-Za-z0-9_ ./-]+?\.(?:png|svg|jpg|ico|gif|ttf|qm|json))')
missing = []
for dirpath, dirnames, filenames in os.walk(root):
    dirnames[:] = [d for d in dirnames if d not in {".git", "tests", "fuzz", "res"} and not d.startswith("build")]
    for fn in filenames:
        if not fn.endswith((".cpp", ".h", ".ui")):
            continue
        path = os.path.join(dirpath, fn)
        with open(path, encoding="utf-8", errors="replace") as fh:
            for lineno, line in enumerate(fh, 1):
                for m in pattern.finditer(line):
                    ref = m.group(1)
                    if ref not in listed or not os.path.isfile(listed[ref]):
                        missing.append(f"{os.path.relpath(path, root)}:{lineno}: {ref}")
for line in missing:
    print(line)
print(f"{len(missing)} resource references missing from res/resources.qrc")
sys.exit(1 if missing else 0)
