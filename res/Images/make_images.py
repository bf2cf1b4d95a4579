#!/usr/bin/env python3
"""Writes the program's own pictures (standard library only).

QZ_gradient.png: the 4000 x 21 colour strip at the top of the tool bar and
the dialogs, running from the interface blue to the accent orange.
Splash2_black_background.png: the 477 x 251 start-up picture: the product
name in stroked capitals, room for the start-up messages below it (drawn by
the program from the sixth text line on), and a projector throwing its beam
onto a screen, on black.
"""
import math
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


# Capital letters as strokes in a 10 x 14 box (origin top left).
STROKES = {
    "T": [[(0, 0), (10, 0)], [(5, 0), (5, 14)]],
    "R": [[(0, 14), (0, 0), (7, 0), (10, 2.5), (10, 4.5), (7, 7), (0, 7)], [(5, 7), (10, 14)]],
    "E": [[(10, 0), (0, 0), (0, 14), (10, 14)], [(0, 7), (8, 7)]],
    "L": [[(0, 0), (0, 14), (9, 14)]],
    "V": [[(0, 0), (5, 14), (10, 0)]],
    "O": [[(3, 0), (7, 0), (10, 3), (10, 11), (7, 14), (3, 14), (0, 11), (0, 3), (3, 0)]],
}


def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def coverage(d, half_width):
    # Anti-aliased edge one pixel wide.
    return min(max(half_width + 0.5 - d, 0.0), 1.0)


def mix(c0, c1, a):
    return tuple(p + (q - p) * a for p, q in zip(c0, c1))


def splash(w, h, stops):
    white = (240, 240, 240)
    orange = (255, 153, 40)
    grey = (70, 70, 70)
    scale, advance, half = 2.0, 15.0, 2.0
    text = "TRELVO"
    x0 = (w - (len(text) * advance - (advance - 10)) * scale) / 2
    segs = []
    for i, ch in enumerate(text):
        for stroke in STROKES[ch]:
            pts = [(x0 + (i * advance + px) * scale, 22 + py * scale) for px, py in stroke]
            segs += list(zip(pts, pts[1:]))
    strip = gradient(w, 1, stops)[0]
    lens = (112.0, 196.0)
    screen_x, screen_top, screen_bottom = 420.0, 128.0, 236.0
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            c = (0.0, 0.0, 0.0)
            # beam: a fan from the lens to the screen, fading towards the screen
            if lens[0] <= px <= screen_x:
                t = (px - lens[0]) / (screen_x - lens[0])
                top = lens[1] + (screen_top - lens[1]) * t
                bottom = lens[1] + (screen_bottom - lens[1]) * t
                if top <= py <= bottom:
                    c = mix(c, orange, 0.28 * (1.0 - 0.6 * t))
            # screen: a bar coloured like the strip, top to bottom
            if screen_x <= px <= screen_x + 6 and screen_top <= py <= screen_bottom:
                u = (py - screen_top) / (screen_bottom - screen_top)
                k = int(u * (w - 1))
                c = tuple(strip[3 * k:3 * k + 3])
            # projector body and lens
            if 46 <= px <= 104 and 182 <= py <= 210:
                c = grey
            if math.hypot(px - lens[0], py - lens[1]) <= 9:
                c = (150, 150, 150)
            if math.hypot(px - lens[0], py - lens[1]) <= 5:
                c = white
            if 54 <= px <= 64 and 210 < py <= 216:
                c = grey
            if 86 <= px <= 96 and 210 < py <= 216:
                c = grey
            # product name
            if 16 <= py <= 56:
                d = min(seg_dist(px, py, ax, ay, bx, by) for (ax, ay), (bx, by) in segs)
                c = mix(c, white, coverage(d, half))
            # the strip along the bottom edge
            if y >= h - 4:
                c = tuple(strip[3 * x:3 * x + 3])
            row.extend(int(round(v)) for v in c)
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    stops = [(0.0, (40, 110, 200)), (0.5, (174, 208, 238)), (1.0, (255, 153, 40))]
    write_png(os.path.join(here, "QZ_gradient.png"), 4000, 21, gradient(4000, 21, stops))
    write_png(os.path.join(here, "Splash2_black_background.png"), 477, 251, splash(477, 251, stops))


if __name__ == "__main__":
    main()
