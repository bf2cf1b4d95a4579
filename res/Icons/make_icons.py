#!/usr/bin/env python3
"""Draws the interface icons named by the style sheets and the forms (tool bar,
view bar, dock title bars) and the maker's mark as small PNG files.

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
                    if colour is not None and len(colour) == 3:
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


def ellipse_ring(cx, cy, rx, ry, w):
    def f(x, y):
        u = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        v = ((x - cx) / (rx - w)) ** 2 + ((y - cy) / (ry - w)) ** 2
        return u <= 1.0 <= v
    return f


def polyline(points, half_width, colour):
    return [(segment(ax, ay, bx, by, half_width), colour)
            for (ax, ay), (bx, by) in zip(points, points[1:])]


def outline(points, half_width, colour):
    return polyline(list(points) + [points[0]], half_width, colour)


def shifted(points, dx, dy, scale=1.0):
    return [(dx + x * scale, dy + y * scale) for x, y in points]


# Capital letters as strokes in a 10 x 14 box (origin top left).
STROKES = {
    "V": [[(0, 0), (5, 14), (10, 0)]],
    "O": [[(3, 0), (7, 0), (10, 3), (10, 11), (7, 14), (3, 14), (0, 11), (0, 3), (3, 0)]],
    "R": [[(0, 14), (0, 0), (7, 0), (10, 2.5), (10, 4.5), (7, 7), (0, 7)], [(5, 7), (10, 14)]],
    "N": [[(0, 14), (0, 0), (10, 14), (10, 0)]],
    "A": [[(0, 14), (5, 0), (10, 14)], [(2.2, 8.5), (7.8, 8.5)]],
    "L": [[(0, 0), (0, 14), (9, 14)]],
    "T": [[(0, 0), (10, 0)], [(5, 0), (5, 14)]],
    "E": [[(10, 0), (0, 0), (0, 14), (10, 14)], [(0, 7), (8, 7)]],
    "I": [[(5, 0), (5, 14)]],
    "M": [[(0, 14), (0, 0), (5, 8), (10, 0), (10, 14)]],
    "G": [[(10, 2), (8, 0), (3, 0), (0, 3), (0, 11), (3, 14), (8, 14), (10, 12), (10, 8), (6, 8)]],
}


def word(text, x, y, scale, advance, half_width, colour):
    """Stroked capitals; returns layers and the x after the last letter."""
    layers = []
    for ch in text:
        if ch != " ":
            for stroke in STROKES[ch]:
                layers += polyline(shifted(stroke, x, y, scale), half_width, colour)
        x += advance * scale
    return layers, x


def gear(colour):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append((segment(14 + 7.5 * math.cos(a), 14 + 7.5 * math.sin(a),
                              14 + 10 * math.cos(a), 14 + 10 * math.sin(a), 1.7), colour))
    return [(ring(14, 14, 8, 3.2), colour)] + teeth


def folder(colour):
    return (outline([(4, 8), (11, 8), (13, 10), (24, 10), (24, 22), (4, 22)], 0.9, colour)
            + polyline([(4, 13), (24, 13)], 0.9, colour))


def circular_arrow(colour, cx, cy, r, w, head, clockwise):
    # Arc of 300 degrees with an arrow head at its open end.
    if clockwise:
        arc = ring(cx, cy, r + w, r - w, 120, 60)
        hx, hy = cx + r * math.cos(math.radians(60)), cy - r * math.sin(math.radians(60))
        tip = [(hx - head, hy - head * 0.9), (hx + head * 1.1, hy - head * 0.2), (hx - head * 0.1, hy + head * 1.2)]
    else:
        arc = ring(cx, cy, r + w, r - w, 120, 60)
        hx, hy = cx + r * math.cos(math.radians(120)), cy - r * math.sin(math.radians(120))
        tip = [(hx + head, hy - head * 0.9), (hx - head * 1.1, hy - head * 0.2), (hx + head * 0.1, hy + head * 1.2)]
    return [(arc, colour), (polygon(tip), colour)]


def export_file(colour):
    return (outline([(6, 4), (16, 4), (21, 9), (21, 24), (6, 24)], 0.9, colour)
            + polyline([(16, 4), (16, 9), (21, 9)], 0.9, colour)
            + [(segment(9, 16.5, 22, 16.5, 1.1), colour),
               (polygon([(19, 12.5), (25.5, 16.5), (19, 20.5)]), colour)])


def download(colour):
    return ([(segment(14, 4, 14, 16, 1.2), colour),
             (polygon([(8.5, 12), (19.5, 12), (14, 18.5)]), colour)]
            + polyline([(5, 17), (5, 23), (23, 23), (23, 17)], 1.0, colour))


def globe(colour):
    return [(ring(14, 14, 10, 8.4), colour),
            (ellipse_ring(14, 14, 4.8, 10, 1.4), colour),
            (segment(4.5, 14, 23.5, 14, 0.8), colour),
            (segment(6.5, 9, 21.5, 9, 0.7), colour),
            (segment(6.5, 19, 21.5, 19, 0.7), colour)]


def info(colour):
    return [(ring(14, 14, 10, 8.4), colour), (circle(14, 8.8, 1.5), colour),
            (rect(12.9, 11.8, 15.1, 19.5), colour)]


# Cube in oblique view: front square and the back square shifted up right.
FRONT = [(4, 9), (15, 9), (15, 20), (4, 20)]
BACK = [(9, 4), (20, 4), (20, 15), (9, 15)]
FACES = {
    "front": FRONT,
    "back": BACK,
    "top": [FRONT[0], FRONT[1], BACK[1], BACK[0]],
    "bottom": [FRONT[3], FRONT[2], BACK[2], BACK[3]],
    "left": [FRONT[0], BACK[0], BACK[3], FRONT[3]],
    "right": [FRONT[1], BACK[1], BACK[2], FRONT[2]],
}


def cube(colour, face=None, fill=ORANGE):
    layers = []
    if face:
        layers.append((polygon(FACES[face]), fill))
    layers += outline(BACK, 0.55, GREY if face == "back" or face is None else colour)
    for a, b in zip(FRONT, BACK):
        layers += polyline([a, b], 0.55, colour)
    layers += outline(FRONT, 0.75, colour)
    if face == "back":
        layers = [(polygon(BACK), fill)] + outline(BACK, 0.55, colour) + layers[2:]
    return layers


def magnifier(colour, plus):
    layers = [(ring(10, 10, 7, 5.4), colour), (segment(15, 15, 21, 21, 1.5), colour),
              (segment(7, 10, 13, 10, 0.9), colour)]
    if plus:
        layers.append((segment(10, 7, 10, 13, 0.9), colour))
    return layers


def search_glass(colour):
    return [(ring(8.5, 8.5, 6, 4.6), colour), (segment(13, 13, 18, 18, 1.4), colour)]


def target(colour):
    return [(ring(12, 12, 7, 5.7), colour), (circle(12, 12, 1.8), colour),
            (segment(12, 2, 12, 6, 0.8), colour), (segment(12, 18, 12, 22, 0.8), colour),
            (segment(2, 12, 6, 12, 0.8), colour), (segment(18, 12, 22, 12, 0.8), colour)]


def camera(colour):
    return (outline([(3, 8), (8, 8), (10, 5.5), (14, 5.5), (16, 8), (21, 8), (21, 19), (3, 19)], 0.8, colour)
            + [(ring(12, 13.3, 3.8, 2.6), colour)])


def flat_and_cube(active_flat):
    flat_c, cube_c = (ORANGE, GREY) if active_flat else (GREY, WHITE)
    flat = outline([(2, 11), (13, 11), (13, 22), (2, 22)], 0.8, flat_c) + [(rect(4.5, 13.5, 10.5, 19.5), flat_c)]
    front = [(17, 13), (26, 13), (26, 22), (17, 22)]
    back = [(21, 9), (30, 9), (30, 18), (21, 18)]
    box = outline(back, 0.6, cube_c) + outline(front, 0.8, cube_c)
    for a, b in zip(front, back):
        box += polyline([a, b], 0.6, cube_c)
    return flat + box


def float_window(colour):
    return (outline([(4, 9), (15, 9), (15, 20), (4, 20)], 0.8, colour)
            + polyline([(9, 9), (9, 4), (20, 4), (20, 15), (15, 15)], 0.8, colour))


def cross(colour):
    return [(segment(7, 7, 17, 17, 1.1), colour), (segment(17, 7, 7, 17, 1.1), colour)]


def logo():
    # Lens mark with a beam, then the maker's name in stroked capitals.
    layers = [(ring(10, 10, 9, 6.8), WHITE), (circle(10, 10, 3.2), WHITE),
              (polygon([(20, 7), (34, 2), (34, 18), (20, 13)]), WHITE),
              (polygon([(22, 8.2), (32, 4.6), (32, 15.4), (22, 11.8)]), (0, 0, 0, 0))]
    text, _ = word("VORNAL", 42, 2, 1.14, 14.2, 1.15, WHITE)
    return layers + text


# Scene tree rows: one small drawing per object kind (24 x 24).
def room_box(colour):
    return (outline([(6, 5), (18, 5), (18, 15), (6, 15)], 0.7, colour)
            + polyline([(6, 15), (2, 21)], 0.7, colour) + polyline([(18, 15), (22, 21)], 0.7, colour)
            + polyline([(6, 5), (2, 2)], 0.7, colour) + polyline([(18, 5), (22, 2)], 0.7, colour))


def solid_block(colour):
    return [(polygon(FRONT), colour)] + cube(colour)


def projector_body(colour):
    return (outline([(3, 9), (15, 9), (15, 18), (3, 18)], 0.8, colour)
            + [(ring(9, 13.5, 3, 1.8), colour),
               (polygon([(15.5, 11), (22, 7), (22, 20), (15.5, 16)]), ORANGE)])


def bulb(colour):
    return [(ring(12, 10, 5.5, 4.2), colour), (rect(9.5, 15.5, 14.5, 19), colour),
            (rect(10.5, 19.8, 13.5, 21), colour),
            (segment(12, 1.2, 12, 2.8, 0.6), colour), (segment(3.5, 10, 5, 10, 0.6), colour),
            (segment(19, 10, 20.5, 10, 0.6), colour)]


def tag(colour):
    return (outline([(3, 7), (15, 7), (21, 12), (15, 17), (3, 17)], 0.8, colour)
            + [(circle(15, 12, 1.4), colour)])


def flat_screen(colour):
    return outline([(3, 6), (21, 6), (21, 17), (3, 17)], 0.8, colour) + [(segment(12, 17, 12, 21, 0.7), colour)]


def curved_screen(colour):
    return (
        [(ring(12, 26, 19, 17.6, 55, 125), colour), (ring(12, 34, 19, 17.6, 60, 120), colour),
         (segment(1.5, 10.5, 2.8, 18, 0.7), colour), (segment(22.5, 10.5, 21.2, 18, 0.7), colour)])


def dome(colour, a0, a1):
    return [(ring(12, 17, 9.5, 8.2, a0, a1), colour), (segment(2, 17, 22, 17, 0.7), colour)]


def partial_dome(colour):
    return [(ring(12, 20, 10, 8.6, 40, 140), colour), (ring(12, 20, 5, 3.8, 40, 140), colour)]


def horseshoe(colour):
    return [(ring(12, 11, 8.5, 7.1, 0, 180), colour), (rect(3.5, 11, 4.9, 20), colour),
            (rect(19.1, 11, 20.5, 20), colour)]


def cylinder(colour):
    return ([(ellipse_ring(12, 6, 8, 3, 1.2), colour), (ellipse_ring(12, 18, 8, 3, 1.2), colour)]
            + polyline([(4.6, 6), (4.6, 18)], 0.6, colour) + polyline([(19.4, 6), (19.4, 18)], 0.6, colour))


def round_cave(colour):
    return [(ring(12, 12, 9, 7.6, 300, 240), colour), (circle(12, 12, 1.6), colour)]


def add_badge():
    return [(circle(12, 12, 9), ORANGE), (rect(11, 6.5, 13, 17.5), WHITE), (rect(6.5, 11, 17.5, 13), WHITE)]


ICONS = {
    # slider handles
    "Left_icon_bar_round.png": (10, 10, [(circle(5, 5, 5), WHITE), (circle(5, 5, 2), ORANGE)]),
    "Left_icon_bar_round_gray.png": (10, 10, [(circle(5, 5, 5), LIGHT), (circle(5, 5, 2), GREY)]),
    # the default-colour buttons of the panels: an orange dot
    "slider_handle.png": (16, 16, [(circle(8, 8, 6), ORANGE)]),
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
    # search boxes: search and clear
    "Left_icon_magnifier.png": (20, 20, search_glass(GREY)),
    "Left_icon_magnifier_down.png": (20, 20, search_glass(ORANGE)),
    "Left_icon_cancel.png": (20, 20, [(segment(5, 5, 15, 15, 1.1), GREY), (segment(15, 5, 5, 15, 1.1), GREY)]),
    "Left_icon_cancel_down.png": (20, 20, [(segment(5, 5, 15, 15, 1.1), ORANGE),
                                           (segment(15, 5, 5, 15, 1.1), ORANGE)]),
    # projector panel: product facts, lens settings, and the warning beside the lens
    "Left_icon_information.png": (28, 28, info(WHITE)),
    "Left_icon_information_down.png": (28, 28, info(ORANGE)),
    "Left_icon_settings.png": (28, 28, gear(WHITE)),
    "Left_icon_settings_down.png": (28, 28, gear(ORANGE)),
    "Warning.png": (20, 20, [(polygon([(10, 1.5), (19, 18), (1, 18)]), ORANGE),
                             (rect(9, 6.5, 11, 13), (40, 40, 40)), (circle(10, 15.4, 1.2), (40, 40, 40))]),
    # accept and undo
    "Right_icon_tick.png": (20, 20, tick(WHITE, 20)),
    "Right_icon_tick_down.png": (20, 20, tick(ORANGE, 20)),
    "Right_icon_tick_gray.png": (20, 20, tick(GREY, 20)),
    "Right_icon_return.png": (20, 20, return_arrow(WHITE)),
    "Right_icon_return_down.png": (20, 20, return_arrow(ORANGE)),
    "Right_icon_return_gray.png": (20, 20, return_arrow(GREY)),
    # tool bar: settings, project, reset, export, update, language, about
    "Top_icon_2.png": (28, 28, gear(WHITE)),
    "Top_icon_3.png": (28, 28, folder(WHITE)),
    "Top_icon_4.png": (28, 28, circular_arrow(WHITE, 14, 14.5, 8.5, 1.1, 4.2, False)),
    "Top_icon_5.png": (28, 28, export_file(WHITE)),
    "Top_icon_6.png": (28, 28, download(WHITE)),
    "Top_icon_7.png": (28, 28, globe(WHITE)),
    "Top_icon_8.png": (28, 28, info(WHITE)),
    # view bar: presets, zoom, centre, camera, 2D/3D, undo/redo, divider
    "middle_icon_1_1.png": (24, 24, cube(WHITE)),
    "middle_icon_1_2.png": (24, 24, cube(WHITE, "top")),
    "middle_icon_1_3.png": (24, 24, cube(WHITE, "front")),
    "middle_icon_1_4.png": (24, 24, cube(WHITE, "right")),
    "middle_icon_1_5.png": (24, 24, cube(WHITE, "bottom")),
    "middle_icon_1_6.png": (24, 24, cube(WHITE, "back")),
    "middle_icon_1_7.png": (24, 24, cube(WHITE, "left")),
    "middle_icon_2_1.png": (24, 24, magnifier(WHITE, True)),
    "middle_icon_2_2.png": (24, 24, magnifier(WHITE, False)),
    "middle_icon_2_3.png": (24, 24, target(WHITE)),
    "middle_icon_3.png": (24, 24, camera(WHITE)),
    "middle_icon_4_1.png": (32, 32, flat_and_cube(True)),
    "middle_icon_4_2.png": (32, 32, flat_and_cube(False)),
    "middle_icon_5_1.png": (24, 24, circular_arrow(WHITE, 12, 13, 6.5, 1.0, 3.6, False)),
    "middle_icon_5_2.png": (24, 24, circular_arrow(WHITE, 12, 13, 6.5, 1.0, 3.6, True)),
    "middle_icon_All.png": (3, 24, [(rect(1, 2, 2, 22), GREY)]),
    # dock title bar: float and close
    "Left_icon_zoom_out_a.png": (24, 24, float_window(WHITE)),
    "Left_icon_close_a.png": (24, 24, cross(WHITE)),
    # scene tree rows
    "Left_Scene_Type_Space.png": (24, 24, room_box(WHITE)),
    "Left_Scene_Type_Block.png": (24, 24, solid_block(WHITE)),
    "Left_Scene_Type_Projector_Name.png": (24, 24, projector_body(WHITE)),
    "Left_Scene_Type_Lighting.png": (24, 24, bulb(WHITE)),
    "Left_Scene_Type_Camera.png": (24, 24, camera(WHITE)),
    "Left_icon_Label.png": (24, 24, tag(WHITE)),
    "Left_Scene_Type_Screen_1.png": (24, 24, flat_screen(WHITE)),
    "Left_Scene_Type_Screen_2.png": (24, 24, curved_screen(WHITE)),
    "Left_Scene_Type_Screen_3.png": (24, 24, partial_dome(WHITE)),
    "Left_Scene_Type_Screen_4.png": (24, 24, round_cave(WHITE)),
    "Left_Scene_Type_Screen_5.png": (24, 24, dome(WHITE, 0, 180)),
    "Left_Scene_Type_Screen_6.png": (24, 24, dome(WHITE, 90, 180)),
    "Left_Scene_Type_Screen_7.png": (24, 24, horseshoe(WHITE)),
    "Left_Scene_Type_Screen_8.png": (24, 24, cylinder(WHITE)),
    "Left_Scene_Type_Screen_9.png": (24, 24, cube(WHITE, "front")),
    "Left_Scene_Type_MyScreen_MyProjector_Add.png": (24, 24, add_badge()),
    # maker's mark on the tool bar
    "QZ_Logo_white.png": (158, 20, logo()),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, layers) in sorted(ICONS.items()):
        write_png(os.path.join(here, name), w, h, render(w, h, layers))


if __name__ == "__main__":
    main()
