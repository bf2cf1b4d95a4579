#!/usr/bin/env python3
"""Writes the program's own pictures (standard library only).

QZ_gradient.png: the 4000 x 21 colour strip at the top of the tool bar and
the dialogs, running from the interface blue to the accent orange.
"""
import os
import struct
import zlib


def write_png(path, w, h, rows):
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def gradient(w, h, stops):
    row = []
    for x in range(w):
        t = x / (w - 1)
        for i in range(len(stops) - 1):
            t0, c0 = stops[i]
            t1, c1 = stops[i + 1]
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0)
                row.extend(round(a + (b - a) * u) for a, b in zip(c0, c1))
                break
    return [row] * h


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    stops = [(0.0, (40, 110, 200)), (0.5, (174, 208, 238)), (1.0, (255, 153, 40))]
    write_png(os.path.join(here, "QZ_gradient.png"), 4000, 21, gradient(4000, 21, stops))


if __name__ == "__main__":
    main()
