#!/usr/bin/env python3
"""Generate the heat-map colour tables (1024 rows each, scalar k/1023).

bent-cool-warm: diverging blue-to-red map. The ends are the classic cool-warm
colours; the path runs through a light neutral middle, linear in CIELAB on
each half (the "bent" form keeps the middle brighter than the smooth Msh
version while lightness stays symmetric).

black-body: black -> red -> orange -> yellow -> white. Control colours follow
the black-body radiator's path; each sits at the scalar equal to its CIELAB
lightness / 100, and the map interpolates linearly in CIELAB between them, so
lightness rises linearly (monotonic) from 0 to 100.

Standard library only. Run from anywhere; writes next to this script.
With --fallback it also prints the 16-entry tables sampled at k/15.
"""
import math
import os
import sys

ROWS = 1024
HEADER = "scalar,RGB_r,RGB_g,RGB_b"

# D65 reference white
XN, YN, ZN = 0.95047, 1.0, 1.08883


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_to_srgb(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def rgb_to_lab(rgb):
    r, g, b = (srgb_to_linear(c) for c in rgb)
    x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x / XN), f(y / YN), f(z / ZN)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def lab_to_rgb(lab):
    L, a, b = lab
    fy = (L + 16) / 116
    fx = fy + a / 500
    fz = fy - b / 200

    def finv(t):
        return t ** 3 if t ** 3 > 216 / 24389 else (116 * t - 16) * 27 / 24389

    x, y, z = XN * finv(fx), YN * finv(fy), ZN * finv(fz)
    r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z
    g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z
    bl = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z
    return tuple(linear_to_srgb(max(0.0, c)) for c in (r, g, bl))


def lerp(p, q, t):
    return tuple(a + (b - a) * t for a, b in zip(p, q))


def piecewise_lab(controls, s):
    """controls: list of (scalar, lab) sorted by scalar."""
    for (s0, c0), (s1, c1) in zip(controls, controls[1:]):
        if s <= s1:
            return lerp(c0, c1, (s - s0) / (s1 - s0))
    return controls[-1][1]


def clamp01(c):
    return min(1.0, max(0.0, c))


COOL = (0.230, 0.299, 0.754)
WARM = (0.706, 0.016, 0.150)
# Light middle where the two halves meet, a hair warm so that the table
# sampled at 8/15 lands on (0.9395, 0.8997, 0.8771).
MID_LAB = (95.58, -1.79, 1.90)


def bent_cool_warm(s):
    controls = [(0.0, rgb_to_lab(COOL)), (0.5, MID_LAB), (1.0, rgb_to_lab(WARM))]
    return lab_to_rgb(piecewise_lab(controls, s))


BB_COLOURS = [
    (0.0, 0.0, 0.0),
    (0.70, 0.05, 0.02),   # red
    (0.92, 0.42, 0.04),   # orange
    (0.95, 0.85, 0.20),   # yellow
    (1.0, 1.0, 1.0),
]


def black_body(s):
    controls = []
    for c in BB_COLOURS:
        lab = rgb_to_lab(c)
        controls.append((lab[0] / 100.0, lab))
    controls[0] = (0.0, (0.0, 0.0, 0.0))
    controls[-1] = (1.0, (100.0, 0.0, 0.0))
    return lab_to_rgb(piecewise_lab(controls, s))


def table(fn):
    rows = []
    for k in range(ROWS):
        s = k / (ROWS - 1)
        raw = fn(s)
        # Lab lines between in-gamut colours may leave sRGB by a hair.
        assert all(-0.02 <= c <= 1.02 for c in raw), (s, raw)
        rows.append((s,) + tuple(clamp01(c) for c in raw))
    return rows


def check(rows, first, last):
    assert len(rows) == ROWS
    for row in rows:
        assert all(0.0 <= v <= 1.0 for v in row), row
    assert rows[0][0] == 0.0 and rows[-1][0] == 1.0
    for got, want in ((rows[0][1:], first), (rows[-1][1:], last)):
        assert all(abs(g - w) < 5e-4 for g, w in zip(got, want)), (got, want)


def sample(rows, s):
    """Linear interpolation of a table at scalar s, as the built-in 16-entry
    fallback tables are made."""
    x = s * (len(rows) - 1)
    i = min(int(x), len(rows) - 2)
    f = x - i
    return tuple(a + (b - a) * f for a, b in zip(rows[i][1:], rows[i + 1][1:]))


def fallback(rows):
    return [(k / 15,) + sample(rows, k / 15) for k in range(16)]


def write(path, rows):
    with open(path, "w", newline="\n") as f:
        f.write(HEADER + "\n")
        for row in rows:
            f.write(",".join("%.6f" % v for v in row) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    cw = table(bent_cool_warm)
    check(cw, COOL, WARM)
    mid = sample(cw, 8 / 15)
    assert all(abs(g - w) < 0.002 for g, w in zip(mid, (0.9395, 0.8997, 0.8771))), mid
    write(os.path.join(here, "bent-cool-warm-table-float-1024.csv"), cw)

    bb = table(black_body)
    check(bb, (0.0, 0.0, 0.0), (1.0, 1.0, 1.0))
    lightness = [rgb_to_lab(r[1:])[0] for r in bb]
    assert all(b > a for a, b in zip(lightness, lightness[1:])), "lightness not monotonic"
    write(os.path.join(here, "black-body-table-float-1024.csv"), bb)

    if "--fallback" in sys.argv:
        for name, rows in (("depth", cw), ("brightness", bb)):
            print("// %s" % name)
            for row in fallback(rows):
                print("    {%s}," % ", ".join("%.6ff" % v for v in row))


if __name__ == "__main__":
    main()
