#!/usr/bin/env python3
"""Draws the interface icons named by the style sheets as small PNG files.

Run from any folder: python3 make_icons.py  (writes next to this script).
Only the standard library is used; shapes are rasterised with 4x4
supersampling so that edges are anti-aliased.
"""
import math
import os
import struct
import zlib

WHITE = (240, 240, 240)
ORANGE = (255, 153, 40)
GREY = (110, 110, 110)
LIGHT = (200, 200, 200)
DARK = (60, 60, 60)
SS = 4  # samples per pixel along each axis


def write_png(path, w, h, pixels):
    """pixels: list of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


# Shapes: functions (x, y) -> bool in pixel coordinates (0..w, 0..h).
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in, a0=None, a1=None):
    def f(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_in * r_in <= d2 <= r_out * r_out):
            return False
        if a0 is None:
            return True
        a = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
        return a0 <= a <= a1 if a0 <= a1 else (a >= a0 or a <= a1)
    return f


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def round_rect(x0, y0, x1, y1, r):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def segment(ax, ay, bx, by, half_width):
    def f(x, y):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
        t = min(max(t, 0.0), 1.0)
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return f


def polygon(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y):
                if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    inside = not inside
        return inside
    return f


def render(w, h, layers):
    """layers: list of (shape, (r, g, b)); later layers paint over earlier ones."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row.append((round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                            round(255 * n / (SS * SS))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def tick(colour, size):
    s = size / 20.0
    return [(segment(4 * s, 10.5 * s, 8.5 * s, 15 * s, 1.4 * s), colour),
            (segment(8.5 * s, 15 * s, 16 * s, 5.5 * s, 1.4 * s), colour)]


def pencil(colour):
    return [(segment(6.5, 13.5, 14, 6, 2.2), colour),
            (polygon([(3.5, 16.5), (4.6, 12.2), (7.8, 15.4)]), colour)]


def return_arrow(colour):
    # Three-quarter arc with an arrow head at its upper end (undo).
    return [(ring(10, 11, 6.5, 4.5, 200, 120), colour),
            (polygon([(4.8, 3.5), (11.5, 4.5), (6.5, 9.5)]), colour)]


ICONS = {
    # slider handles
    "Left_icon_bar_round.png": (10, 10, [(circle(5, 5, 5), WHITE), (circle(5, 5, 2), ORANGE)]),
    "Left_icon_bar_round_gray.png": (10, 10, [(circle(5, 5, 5), LIGHT), (circle(5, 5, 2), GREY)]),
    # check boxes
    "Left_icon_block.png": (14, 14, [(round_rect(0.5, 0.5, 13.5, 13.5, 2), LIGHT),
                                     (round_rect(2, 2, 12, 12, 1), DARK)]),
    "Left_icon_block_tick.png": (14, 14, [(round_rect(0.5, 0.5, 13.5, 13.5, 2), ORANGE)]
                                 + tick(WHITE, 14)),
    # on/off switches
    "Left_icon_open.png": (28, 14, [(round_rect(0.5, 0.5, 27.5, 13.5, 6.5), ORANGE),
                                    (circle(20.5, 7, 5), WHITE)]),
    "Left_icon_close.png": (28, 14, [(round_rect(0.5, 0.5, 27.5, 13.5, 6.5), GREY),
                                     (circle(7.5, 7, 5), LIGHT)]),
    # arrows: down (closed section, combo box) and up (open section)
    "Left_icon_arrow.png": (16, 16, [(segment(4, 6, 8, 10, 1.1), WHITE),
                                     (segment(8, 10, 12, 6, 1.1), WHITE)]),
    "Left_icon_arrow_2.png": (16, 16, [(segment(4, 10, 8, 6, 1.1), ORANGE),
                                       (segment(8, 6, 12, 10, 1.1), ORANGE)]),
    # spin box buttons
    "Left_icon_button_up_1.png": (10, 6, [(polygon([(1, 5.5), (5, 0.5), (9, 5.5)]), LIGHT)]),
    "Left_icon_button_down_1.png": (10, 6, [(polygon([(1, 0.5), (9, 0.5), (5, 5.5)]), LIGHT)]),
    # radio buttons
    "Left_icon_selected.png": (15, 15, [(ring(7.5, 7.5, 7, 5.6), ORANGE), (circle(7.5, 7.5, 3.5), ORANGE)]),
    "Left_iconNot selected.png": (15, 15, [(ring(7.5, 7.5, 7, 5.6), LIGHT)]),
    # item buttons: add, delete, edit
    "Left_icon_add.png": (20, 20, [(rect(9, 3, 11, 17), WHITE), (rect(3, 9, 17, 11), WHITE)]),
    "Left_icon_add_down.png": (20, 20, [(rect(9, 3, 11, 17), ORANGE), (rect(3, 9, 17, 11), ORANGE)]),
    "Left_icon_delete.png": (20, 20, [(rect(3, 9, 17, 11), WHITE)]),
    "Left_icon_delete_down.png": (20, 20, [(rect(3, 9, 17, 11), ORANGE)]),
    "Left_icon_Edit.png": (20, 20, pencil(WHITE)),
    "Left_icon_Edit_down.png": (20, 20, pencil(ORANGE)),
    # accept and undo
    "Right_icon_tick.png": (20, 20, tick(WHITE, 20)),
    "Right_icon_tick_down.png": (20, 20, tick(ORANGE, 20)),
    "Right_icon_tick_gray.png": (20, 20, tick(GREY, 20)),
    "Right_icon_return.png": (20, 20, return_arrow(WHITE)),
    "Right_icon_return_down.png": (20, 20, return_arrow(ORANGE)),
    "Right_icon_return_gray.png": (20, 20, return_arrow(GREY)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, layers) in sorted(ICONS.items()):
        write_png(os.path.join(here, name), w, h, render(w, h, layers))


if __name__ == "__main__":
    main()
