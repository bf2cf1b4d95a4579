#!/usr/bin/env python3
"""Writes the built-in projector databases of both brands.

Run from anywhere:
  python3 tools/make_databases.py           write the six files, then check them
  python3 tools/make_databases.py --check   check that the committed files are
                                            what this script writes, and check them

Files (under res/, embedded by res/databases.qrc under the prefix "/res"):
  ProjectorTypes/klvProjectorTypes.json   ProjectorTypes/QZProjectorTypes.json
  Projectors/klvProjectorModels.json      Projectors/QZProjectorModels.json
  Lens/klvOptionalLens.json               Lens/QZOptionalLens.json

All products are invented. Conventions of the data:
- lengths carry a "unit" ("m" for model throw distances, "mm" for bodies, lens
  distances, lens extensions and pupils); "Image Size" is the image diagonal in
  inches and has no unit key, because it is never converted;
- a throw distance range is throw ratio min x image width at the smallest
  diagonal to throw ratio max x image width at the largest diagonal (model
  ranges with the panel's aspect, lens ranges with 16:10);
- models with interchangeable lenses have "Throw Ratio", "Distance" and
  "Image Size" null: their lens decides; their "Optional Lens" list starts
  with the standard zoom;
- "Offset" is the lens offset in percent of half the image height (0 centres
  the image on the lens axis, 100 puts its bottom edge on the axis);
- ultra-short-throw tables ("UST Data" rows, millimetres): "Distance" from the
  screen to the lens point, "PD3" from the screen to the rear of the mounting
  plate, "Image Width"/"Image Height" the image, "H" from the lens axis up to
  the image's bottom edge; their fitted throw ratio and offset agree with the
  lens's (or model's) "Throw Ratio" and "Offset".
- Vornal Imaging's types drive the body model of a projector: type 2 holds the
  two conference-class models QZ_CONFERENCE_MODELS, type 3 the medium-venue
  models whose names contain QZ_MEDIUM_VENUE_NAME, type 4 the projection heads.
"""
import json
import math
import os
import re
import sys

VERSION = "1.0.0"
INCH_MM = 25.4

QZ_CONFERENCE_MODELS = ("QZ-N5200U", "QZ-N5800U")
QZ_MEDIUM_VENUE_NAME = "QZ-M9000"
KLV_TYPE_LABELS = ("Portable", "Education", "Conference", "Large Venue")
QZ_TYPE_LABELS = ("Compact Series", "Installation Series", "Large Venue Series",
                  "Modular Head Series", "Education Series")

# width, height -> resolution text (the selection dialog filters by these texts)
RESOLUTION_DESCS = {
    (1024, 768): "XGA",
    (1280, 800): "WXGA",
    (1920, 1080): "1080p",
    (1920, 1200): "WUXGA",
    (2560, 1600): "WQXGA",
    (3840, 2160): "4K-UHD",
    (4096, 2160): "4K-DCI",
    (5120, 3200): "5K-WHXGA",
    (7680, 4320): "8K-UHD",
}
XGA, WXGA, FHD, WUXGA = (1024, 768), (1280, 800), (1920, 1080), (1920, 1200)
WQXGA, UHD, DCI = (2560, 1600), (3840, 2160), (4096, 2160)
WHXGA, UHD8K = (5120, 3200), (7680, 4320)

# width * 1000 // height -> aspect text (never read by the program)
ASPECT_TEXTS = {1333: "4:3", 1600: "16:10", 1777: "16:9", 1896: "17:9"}

# the largest panel the keystone warp grids cover
WARP_GRID_LIMIT = (4224, 2512)


def aspect_of(res):
    return res[0] / res[1]


def width_mm(diagonal_inch, aspect):
    return diagonal_inch * INCH_MM * aspect / math.hypot(aspect, 1.0)


def throw_distance_m(tr, img, aspect):
    """Throw-distance range in metres for a throw-ratio and a diagonal range."""
    return (round(tr[0] * width_mm(img[0], aspect) / 1000.0, 2),
            round(tr[1] * width_mm(img[1], aspect) / 1000.0, 2))


def span(a, b):
    return {"min": a, "max": b}


def length(obj, unit):
    out = dict(obj)
    out["unit"] = unit
    return out


def lens_shift(v=None, h=None):
    shift = {}
    if v is not None:
        shift["Vertical"] = span(*v)
    if h is not None:
        shift["Horizontal"] = span(*h)
    return shift


def ust_rows(diagonals, aspect, tr, k, pd3_gap):
    """Measured-style rows of an ultra-short-throw table, whole millimetres.

    The image width grows as distance / tr and the bottom edge sits k image
    heights above the lens axis.
    """
    rows = []
    for diag in diagonals:
        w = width_mm(diag, aspect)
        h = w / aspect
        d = tr * w
        rows.append({
            "Diagonal": diag,
            "Distance": round(d),
            "PD3": round(d + pd3_gap),
            "Image Width": round(w),
            "Image Height": round(h),
            "H": round(k * h),
        })
    return rows


def ust_offset(k):
    """Database "Offset" of an image whose bottom edge is k heights above the axis."""
    return round(2.0 * (100.0 * (1.0 + k)) - 100.0)


# ---------------------------------------------------------------- lenses

def lens(part, number, kind, tr, img, ext, pupil, bri, shift=None, ust=None):
    """One optional lens; ust = (tr, k, pd3 gap, diagonals) for a folded lens."""
    return {"part": part, "number": number, "kind": kind, "tr": tr, "img": img,
            "ext": ext, "pupil": pupil, "bri": bri, "shift": shift, "ust": ust}


QZ_LENSES = [
    lens("QZ-LZ13", "VI-LZ1320", "Zoom", (1.30, 1.95), (50, 600), 112, (98, 64),
         {"QZ-N": 100, "QZ-M": 100, "QZ-V": 100, "QZ-H": 100}),
    lens("QZ-LZ13%%4K", "VI-LZ1320K", "Zoom", (1.30, 1.95), (50, 600), 118, (102, 66),
         {"QZ-N": 100, "QZ-M": 100, "QZ-V": 100, "QZ-H": 100}),
    lens("QZ-LU03", "VI-LU0300", "Ultra Short throw", (0.30, 0.30), (100, 300), 305, (0, 0),
         {"QZ-N": 86, "QZ-M": 87, "QZ-V": 88, "QZ-H": 90},
         shift=lens_shift((-5, 5), (-3, 3)),
         ust=(0.30, 0.18, 92, (100, 120, 150, 180, 200, 250, 300))),
    lens("QZ-LF04", "VI-LF0400", "Fixed", (0.38, 0.38), (60, 400), 180, (150, 150),
         {"QZ-N": 95, "QZ-M": 95, "QZ-V": 96, "QZ-H": 96},
         shift=lens_shift((-12, 12), (-6, 6))),
    lens("QZ-LZ07", "VI-LZ0720", "Zoom", (0.65, 0.78), (60, 500), 165, (138, 121),
         {"QZ-N": 96, "QZ-M": 96, "QZ-V": 97, "QZ-H": 97}),
    lens("QZ-LZ09", "VI-LZ0910", "Zoom", (0.85, 1.10), (60, 600), 140, (120, 96),
         {"QZ-N": 98, "QZ-M": 98, "QZ-V": 98, "QZ-H": 99}),
    lens("QZ-LZ19", "VI-LZ1930", "Zoom", (1.90, 3.05), (60, 600), 125, (105, 55),
         {"QZ-N": 98, "QZ-M": 98, "QZ-V": 99, "QZ-H": 99}),
    lens("QZ-LZ30", "VI-LZ3048", "Zoom", (3.00, 4.85), (70, 600), 150, (118, 48),
         {"QZ-N": 95, "QZ-M": 95, "QZ-V": 96, "QZ-H": 97}),
    lens("QZ-LZ48", "VI-LZ4874", "Zoom", (4.80, 7.40), (80, 500), 190, (140, 42),
         {"QZ-N": 92, "QZ-M": 92, "QZ-V": 94, "QZ-H": 95}),
    lens("QZ-LZ72", "VI-LZ7211", "Zoom", (7.20, 11.00), (80, 300), 240, (176, 40),
         {"QZ-V": 90, "QZ-H": 92}),
]

KLV_LENSES = [
    lens("KN-LZ15", "KL-1523Z", "Zoom", (1.45, 2.30), (50, 600), 96, (84, 52),
         {"KN-L": 100, "KN-X": 100}),
    lens("KN-LU03", "KL-0290U", "Ultra Short throw", (0.29, 0.29), (90, 280), 298, (0, 0),
         {"KN-L": 85, "KN-X": 88},
         shift=lens_shift((-4, 4), (-2, 2)),
         ust=(0.29, 0.20, 86, (90, 100, 120, 150, 180, 220, 280))),
    lens("KN-LF03", "KL-0360F", "Fixed", (0.36, 0.36), (70, 400), 196, (162, 162),
         {"KN-X": 94}, shift=lens_shift((-10, 10), (-5, 5))),
    lens("KN-LF05", "KL-0550F", "Fixed", (0.55, 0.55), (60, 450), 150, (128, 128),
         {"KN-L": 96, "KN-X": 96}, shift=lens_shift((-20, 20), (-8, 8))),
    lens("KN-LZ08", "KL-0810Z", "Zoom", (0.78, 1.00), (60, 600), 148, (126, 104),
         {"KN-L": 97, "KN-X": 97}),
    lens("KN-LZ10", "KL-1014Z", "Zoom", (1.02, 1.44), (60, 600), 120, (104, 82),
         {"KN-L": 99, "KN-X": 99}),
    lens("KN-LZ23", "KL-2336Z", "Zoom", (2.28, 3.60), (60, 600), 128, (110, 58),
         {"KN-L": 98, "KN-X": 98}),
    lens("KN-LZ36", "KL-3654Z", "Zoom", (3.55, 5.40), (70, 500), 160, (130, 50),
         {"KN-L": 95, "KN-X": 96}),
    lens("KN-LZ54", "KL-5486Z", "Zoom", (5.35, 8.60), (80, 400), 210, (160, 44),
         {"KN-X": 93}),
]

# ---------------------------------------------------------------- models


def model(name, series, res, lm, dims, kg, contrast, own=None, lenses=None,
          shift=None, offset=0, aliases=(), ust=None):
    """One projector model.

    own = (throw ratio (min, max), image diagonals (min, max)) for a model with
    its own lens; lenses = the part names of its optional lenses; ust = (tr, k,
    pd3 gap, diagonals) for an ultra-short-throw model.
    """
    return {"name": name, "series": series, "res": res, "lm": lm, "dims": dims,
            "kg": kg, "contrast": contrast, "own": own, "lenses": lenses,
            "shift": shift if shift is not None else {}, "offset": offset,
            "aliases": list(aliases), "ust": ust}


QZ_SERIES_LENSES = {
    "QZ-N": ["QZ-LZ13", "QZ-LU03", "QZ-LF04", "QZ-LZ07", "QZ-LZ09", "QZ-LZ19",
             "QZ-LZ30", "QZ-LZ48"],
    "QZ-M": ["QZ-LZ13", "QZ-LU03", "QZ-LF04", "QZ-LZ07", "QZ-LZ09", "QZ-LZ19",
             "QZ-LZ30", "QZ-LZ48"],
    "QZ-V": ["QZ-LZ13", "QZ-LU03", "QZ-LF04", "QZ-LZ07", "QZ-LZ09", "QZ-LZ19",
             "QZ-LZ30", "QZ-LZ48", "QZ-LZ72"],
    "QZ-H": ["QZ-LZ13", "QZ-LU03", "QZ-LF04", "QZ-LZ07", "QZ-LZ09", "QZ-LZ19",
             "QZ-LZ30", "QZ-LZ48", "QZ-LZ72"],
}

KLV_SERIES_LENSES = {
    "KN-L": ["KN-LZ15", "KN-LU03", "KN-LF05", "KN-LZ08", "KN-LZ10", "KN-LZ23", "KN-LZ36"],
    "KN-X": ["KN-LZ15", "KN-LU03", "KN-LF03", "KN-LF05", "KN-LZ08", "KN-LZ10", "KN-LZ23",
             "KN-LZ36", "KN-LZ54"],
}


def qz_lenses(series, res):
    names = list(QZ_SERIES_LENSES[series])
    if res[1] >= 2160:
        # the 4K-optimised variant of the standard zoom
        names.insert(1, "QZ-LZ13%%4K")
    return names


def klv_lenses(series):
    return list(KLV_SERIES_LENSES[series])


QZ_USTM = (0.25, 0.25, 68, (70, 80, 90, 100, 110, 120, 130))
KLV_USTM = (0.26, 0.22, 74, (70, 80, 90, 100, 110, 120))

# type label -> models, in the order of the types file
QZ_MODELS = [
    ("Compact Series", [
        model("QZ-C3000X", "QZ-C", XGA, 3000, (302, 234, 96), 2.6, "15000:1",
              own=((1.48, 1.78), (30, 300)), offset=116, aliases=["QZ-C300X"]),
        model("QZ-C3400W", "QZ-C", WXGA, 3400, (302, 234, 96), 2.7, "15000:1",
              own=((1.40, 1.68), (30, 300)), offset=116),
        model("QZ-C3800U", "QZ-C", WUXGA, 3800, (336, 262, 104), 3.3, "20000:1",
              own=((1.36, 2.18), (40, 300)), offset=112, aliases=["QZ-C380U"]),
        model("QZ-C4300H", "QZ-C", FHD, 4300, (336, 262, 104), 3.4, "20000:1",
              own=((1.36, 2.18), (40, 300)), offset=112),
    ]),
    ("Installation Series", [
        model("QZ-N5200U", "QZ-N5", WUXGA, 5200, (442, 352, 138), 7.8, "500000:1",
              own=((1.32, 2.12), (40, 400)), shift=lens_shift((-40, 55), (-15, 15))),
        model("QZ-N5800U", "QZ-N5", WUXGA, 5800, (442, 352, 138), 7.9, "500000:1",
              own=((1.32, 2.12), (40, 400)), shift=lens_shift((-40, 55), (-15, 15))),
        model("QZ-N7000U", "QZ-N", WUXGA, 7000, (498, 452, 176), 16.5, "1000000:1",
              lenses=qz_lenses("QZ-N", WUXGA), shift=lens_shift((-55, 55), (-18, 18)),
              aliases=["QZ-N7KU"]),
        model("QZ-N8200U", "QZ-N", WUXGA, 8200, (498, 452, 176), 16.8, "1000000:1",
              lenses=qz_lenses("QZ-N", WUXGA), shift=lens_shift((-55, 55), (-18, 18))),
        model("QZ-N8500K", "QZ-N", UHD, 8500, (498, 470, 176), 18.2, "1000000:1",
              lenses=qz_lenses("QZ-N", UHD), shift=lens_shift((-50, 50), (-16, 16))),
        model("QZ-N10500U", "QZ-N", WUXGA, 10500, (520, 480, 190), 19.8, "1000000:1",
              lenses=qz_lenses("QZ-N", WUXGA), shift=lens_shift((-55, 55), (-18, 18))),
    ]),
    ("Large Venue Series", [
        model("QZ-M9000", "QZ-M", WUXGA, 9000, (530, 540, 205), 24.5, "2000000:1",
              lenses=qz_lenses("QZ-M", WUXGA), shift=lens_shift((-50, 60), (-20, 20)),
              aliases=["QZ-M9K"]),
        model("QZ-M9000K", "QZ-M", UHD, 9000, (530, 560, 205), 26.0, "2000000:1",
              lenses=qz_lenses("QZ-M", UHD), shift=lens_shift((-50, 60), (-20, 20))),
        model("QZ-V12000U", "QZ-V", WUXGA, 12000, (620, 760, 255), 42.0, "10000:1",
              lenses=qz_lenses("QZ-V", WUXGA), shift=lens_shift((-60, 60), (-25, 25)),
              aliases=["QZ-V12KU"]),
        model("QZ-V15000U", "QZ-V", WUXGA, 15000, (620, 760, 255), 47.0, "10000:1",
              lenses=qz_lenses("QZ-V", WUXGA), shift=lens_shift((-60, 60), (-25, 25))),
        model("QZ-V15000K", "QZ-V", DCI, 15000, (620, 790, 255), 49.0, "10000:1",
              lenses=qz_lenses("QZ-V", DCI), shift=lens_shift((-55, 55), (-22, 22))),
        model("QZ-V20000U", "QZ-V", WUXGA, 20000, (640, 800, 270), 56.0, "10000:1",
              lenses=qz_lenses("QZ-V", WUXGA), shift=lens_shift((-60, 60), (-25, 25))),
        model("QZ-V20000K", "QZ-V", UHD, 20000, (640, 820, 270), 58.0, "10000:1",
              lenses=qz_lenses("QZ-V", UHD), shift=lens_shift((-55, 55), (-22, 22))),
    ]),
    ("Modular Head Series", [
        model("QZ-H22K", "QZ-H", WQXGA, 22000, (680, 880, 300), 62.0, "12000:1",
              lenses=qz_lenses("QZ-H", WQXGA), shift=lens_shift((-60, 60), (-30, 30))),
        model("QZ-H26K", "QZ-H", DCI, 26000, (680, 900, 300), 66.0, "12000:1",
              lenses=qz_lenses("QZ-H", DCI), shift=lens_shift((-60, 60), (-30, 30))),
        model("QZ-H30K", "QZ-H", DCI, 30000, (700, 920, 310), 71.0, "12000:1",
              lenses=qz_lenses("QZ-H", DCI), shift=lens_shift((-60, 60), (-30, 30)),
              aliases=["QZ-H30", "QZ-H30KD"]),
        model("QZ-H30K8", "QZ-H", UHD8K, 30000, (720, 960, 330), 78.0, "12000:1",
              lenses=qz_lenses("QZ-H", UHD8K), shift=lens_shift((-50, 50), (-25, 25))),
    ]),
    ("Education Series", [
        model("QZ-E3300ST", "QZ-E", WXGA, 3300, (330, 276, 108), 3.9, "18000:1",
              own=((0.49, 0.49), (60, 120)), offset=130),
        model("QZ-E4000U", "QZ-E", WUXGA, 4000, (350, 290, 112), 4.4, "20000:1",
              own=((1.38, 2.22), (40, 300)), shift=lens_shift(v=(0, 15)), offset=100),
        model("QZ-E3600UST", "QZ-E", WXGA, 3600, (384, 370, 128), 5.8, "20000:1",
              ust=QZ_USTM, aliases=["QZ-E36UST"]),
        model("QZ-E4200UST", "QZ-E", WUXGA, 4200, (384, 370, 128), 6.0, "20000:1",
              ust=QZ_USTM),
    ]),
]

KLV_MODELS = [
    ("Portable", [
        model("KN-P3000X", "KN-P", XGA, 3000, (296, 220, 92), 2.4, "12000:1",
              own=((1.50, 1.80), (30, 300)), offset=118, aliases=["KN-P300X"]),
        model("KN-P3200W", "KN-P", WXGA, 3200, (296, 220, 92), 2.5, "12000:1",
              own=((1.45, 1.74), (30, 300)), offset=118),
        model("KN-P3500H", "KN-P", FHD, 3500, (310, 236, 98), 2.8, "16000:1",
              own=((1.40, 1.68), (30, 300)), offset=114),
        model("KN-P4000U", "KN-P", WUXGA, 4000, (320, 246, 102), 3.1, "16000:1",
              own=((1.39, 2.09), (40, 300)), offset=112),
    ]),
    ("Education", [
        model("KN-E3200ST", "KN-E", WXGA, 3200, (328, 268, 106), 3.8, "16000:1",
              own=((0.52, 0.52), (55, 130)), offset=126),
        model("KN-E3800UST", "KN-E", WXGA, 3800, (372, 352, 124), 5.4, "18000:1",
              ust=KLV_USTM, aliases=["KN-E38UST"]),
        model("KN-E4600UST", "KN-E", WUXGA, 4600, (372, 352, 124), 5.6, "18000:1",
              ust=KLV_USTM),
        model("KN-E4500U", "KN-E", WUXGA, 4500, (356, 296, 114), 4.6, "20000:1",
              own=((1.50, 2.40), (40, 300)), shift=lens_shift(v=(0, 12)), offset=100),
    ]),
    ("Conference", [
        model("KN-C5000U", "KN-C", WUXGA, 5000, (430, 340, 134), 7.2, "300000:1",
              own=((1.26, 2.05), (40, 400)), shift=lens_shift((-30, 60), (-12, 12))),
        model("KN-C6000U", "KN-C", WUXGA, 6000, (430, 340, 134), 7.4, "300000:1",
              own=((1.26, 2.05), (40, 400)), shift=lens_shift((-30, 60), (-12, 12))),
        model("KN-C6500H", "KN-C", FHD, 6500, (450, 356, 140), 8.1, "300000:1",
              own=((1.26, 2.05), (40, 400)), shift=lens_shift((-30, 60), (-12, 12))),
        model("KN-C7000K", "KN-C", UHD, 7000, (470, 372, 146), 9.3, "500000:1",
              own=((1.35, 2.16), (50, 400)), shift=lens_shift((-35, 50), (-10, 10))),
    ]),
    ("Large Venue", [
        model("KN-L8000U", "KN-L", WUXGA, 8000, (510, 470, 180), 17.5, "1000000:1",
              lenses=klv_lenses("KN-L"), shift=lens_shift((-55, 55), (-20, 20))),
        model("KN-L9000H", "KN-L", FHD, 9000, (510, 470, 180), 17.8, "1000000:1",
              lenses=klv_lenses("KN-L"), shift=lens_shift((-55, 55), (-20, 20))),
        model("KN-L10000U", "KN-L", WUXGA, 10000, (540, 500, 192), 21.0, "1000000:1",
              lenses=klv_lenses("KN-L"), shift=lens_shift((-55, 55), (-20, 20)),
              aliases=["KN-L10KU"]),
        model("KN-L12000K", "KN-L", UHD, 12000, (580, 640, 230), 33.0, "1000000:1",
              lenses=klv_lenses("KN-L"), shift=lens_shift((-50, 50), (-18, 18))),
        model("KN-L15000U", "KN-L", WUXGA, 15000, (600, 720, 250), 41.0, "2000000:1",
              lenses=klv_lenses("KN-L"), shift=lens_shift((-60, 60), (-22, 22))),
        model("KN-X20000U", "KN-X", WUXGA, 20000, (660, 830, 280), 58.0, "15000:1",
              lenses=klv_lenses("KN-X"), shift=lens_shift((-60, 60), (-28, 28))),
        model("KN-X22000Q", "KN-X", WQXGA, 22000, (660, 850, 280), 60.0, "15000:1",
              lenses=klv_lenses("KN-X"), shift=lens_shift((-60, 60), (-28, 28))),
        model("KN-X25000K", "KN-X", DCI, 25000, (690, 900, 300), 68.0, "15000:1",
              lenses=klv_lenses("KN-X"), shift=lens_shift((-55, 55), (-25, 25))),
        model("KN-X30000K5", "KN-X", WHXGA, 30000, (720, 960, 320), 79.0, "15000:1",
              lenses=klv_lenses("KN-X"), shift=lens_shift((-50, 50), (-22, 22)),
              aliases=["KN-X30K5"]),
    ]),
]

# models listed under a second type as well (type label -> extra model names)
KLV_EXTRA_TYPE_MEMBERS = {"Conference": ["KN-E4500U"]}

BRANDS = [
    {"code": "KLV", "prefix": "klv", "name": "Kelvane", "labels": KLV_TYPE_LABELS,
     "models": KLV_MODELS, "extra": KLV_EXTRA_TYPE_MEMBERS, "lenses": KLV_LENSES,
     "url": "https://www.kelvane.example/projectors/"},
    {"code": "QZ", "prefix": "QZ", "name": "Vornal Imaging", "labels": QZ_TYPE_LABELS,
     "models": QZ_MODELS, "extra": {}, "lenses": QZ_LENSES,
     "url": "https://www.vornal-imaging.example/projectors/"},
]


def all_models(brand):
    return [m for _, models in brand["models"] for m in models]


def ver_info(brand, what):
    return {"version": VERSION, "brand": brand["code"],
            "description": "%s %s (built-in)" % (brand["name"], what)}


def build_types(brand):
    types = []
    for label, models in brand["models"]:
        names = [m["name"] for m in models] + brand["extra"].get(label, [])
        types.append({"Type": label, "Models": names, "Picture": ""})
    return {"verInfo": ver_info(brand, "projector types"), "projectorTypes": types}


def build_model(brand, m):
    res = m["res"]
    aspect = aspect_of(res)
    rec = {
        "ModelName": m["name"],
        "Aliases": m["aliases"],
        "Series": m["series"],
        "Resolution": {"width": res[0], "height": res[1], "Desc": RESOLUTION_DESCS[res]},
        "AspectRatio": ASPECT_TEXTS[res[0] * 1000 // res[1]],
        "Brightness": {"value": m["lm"], "unit": "lm"},
        "Contrast Ratio": m["contrast"],
    }
    if m["ust"] is not None:
        tr, k, gap, diags = m["ust"]
        rows = ust_rows(diags, aspect, tr, k, gap)
        rec["Throw Ratio"] = span(tr, tr)
        rec["Distance"] = length(span(round(rows[0]["Distance"] / 1000.0, 3),
                                      round(rows[-1]["Distance"] / 1000.0, 3)), "m")
        rec["Image Size"] = span(diags[0], diags[-1])
        rec["isUST"] = True
        rec["ustTR"] = tr
        rec["Offset"] = ust_offset(k)
        rec["Optional Lens"] = None
        rec["UST Data"] = rows
    elif m["own"] is not None:
        tr, img = m["own"]
        dmin, dmax = throw_distance_m(tr, img, aspect)
        rec["Throw Ratio"] = span(*tr)
        rec["Distance"] = length(span(dmin, dmax), "m")
        rec["Image Size"] = span(*img)
        rec["isUST"] = False
        rec["Offset"] = m["offset"]
        rec["Optional Lens"] = None
    else:
        rec["Throw Ratio"] = None
        rec["Distance"] = None
        rec["Image Size"] = None
        rec["isUST"] = False
        rec["Offset"] = m["offset"]
        rec["Optional Lens"] = m["lenses"]
    rec["Lens Shift"] = m["shift"]
    w, d, h = m["dims"]
    rec["Dimensions"] = {"W": w, "D": d, "H": h, "unit": "mm"}
    rec["Weight"] = {"value": m["kg"], "unit": "kg"}
    rec["defaultDiagonal"] = 100
    rec["Picture"] = ""
    rec["URL"] = brand["url"] + m["name"].lower()
    return rec


def build_models(brand):
    return {"verInfo": ver_info(brand, "projector models"),
            "projectorModels": [build_model(brand, m) for m in all_models(brand)]}


def ust_tables(brand, ln):
    """One "UST Info2" table per panel aspect among the models that take the lens."""
    tr, k, gap, diags = ln["ust"]
    groups = {}
    for m in all_models(brand):
        if m["lenses"] and ln["part"] in m["lenses"]:
            groups.setdefault(m["res"][0] * 1000 // m["res"][1], []).append(m)
    tables = []
    for key in sorted(groups):
        models = groups[key]
        rows = ust_rows(diags, aspect_of(models[0]["res"]), tr, k, gap)
        tables.append({"Projectors": [m["name"] for m in models], "UST Data": rows})
    return tables


def build_lens(brand, ln):
    rec = {
        "Part Number": ln["number"],
        "Part Name": ln["part"],
        "Lens Type": ln["kind"],
        "Picture": "",
        "Throw Ratio": span(*ln["tr"]),
    }
    if ln["ust"] is not None:
        tables = ust_tables(brand, ln)
        dists = [r["Distance"] for t in tables for r in t["UST Data"]]
        rec["Distance"] = length(span(min(dists), max(dists)), "mm")
    else:
        dmin, dmax = throw_distance_m(ln["tr"], ln["img"], 1.6)
        rec["Distance"] = length(span(round(dmin * 1000), round(dmax * 1000)), "mm")
    rec["Image Size"] = span(*ln["img"])
    rec["Lens Ext"] = {"val": ln["ext"], "unit": "mm"}
    rec["Bri Ratio"] = [{"Series": s, "val": v} for s, v in ln["bri"].items()]
    rec["Pupil"] = {"wide": ln["pupil"][0], "tele": ln["pupil"][1], "unit": "mm"}
    if ln["shift"] is not None:
        rec["Lens Shift"] = ln["shift"]
    rec["isUST"] = ln["ust"] is not None
    rec["Offset"] = ust_offset(ln["ust"][1]) if ln["ust"] is not None else 0
    if ln["ust"] is not None:
        rec["UST Info2"] = ust_tables(brand, ln)
    return rec


def build_lenses(brand):
    return {"verInfo": ver_info(brand, "optional lenses"),
            "optionalLens": [build_lens(brand, ln) for ln in brand["lenses"]]}


def outputs():
    """(relative path, document) of the six files, second brand first."""
    files = []
    for brand in BRANDS:
        p = brand["prefix"]
        files.append(("ProjectorTypes/%sProjectorTypes.json" % p, build_types(brand)))
        files.append(("Projectors/%sProjectorModels.json" % p, build_models(brand)))
        files.append(("Lens/%sOptionalLens.json" % p, build_lenses(brand)))
    return files


def dump(doc):
    return json.dumps(doc, indent=4, ensure_ascii=False) + "\n"


# ---------------------------------------------------------------- checks

class UstFit:
    """The least-squares fit the program runs over an ultra-short-throw table."""

    def __init__(self, rows):
        r = [{k: row[k] / 1000.0 for k in ("Distance", "PD3", "Image Width",
                                            "Image Height", "H")} for row in rows]
        n = len(r)
        xs = [row["Distance"] for row in r]

        def line(key):
            ys = [row[key] for row in r]
            sx, sy = sum(xs), sum(ys)
            sxy = sum(x * y for x, y in zip(xs, ys))
            sxx = sum(x * x for x in xs)
            slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
            return slope, (sy - slope * sx) / n

        self.h_slope, self.h_icpt = line("H")
        self.height_slope, self.height_icpt = line("Image Height")
        self.width_slope, self.width_icpt = line("Image Width")
        x0, xl = xs[0], xs[-1]

        def w(x):
            return self.width_slope * x + self.width_icpt

        self.throw_ratio = (xl - x0) / (w(xl) - w(x0))
        self.offset_percent = sum((row["H"] + row["Image Height"]) / row["Image Height"] * 100.0
                                  for row in r) / n
        self.aspect = r[0]["Image Width"] / r[0]["Image Height"]
        self.distance_offset = w(x0) * self.throw_ratio - x0
        self.mean_pd3_gap = sum(row["PD3"] - row["Distance"] for row in r) / n


def check_ust_table(where, rows, tr, offset, aspect):
    assert len(rows) >= 2, where
    for row in rows:
        for key in ("Diagonal", "Distance", "PD3", "Image Width", "Image Height", "H"):
            assert isinstance(row[key], (int, float)) and row[key] > 0, (where, key)
    dists = [row["Distance"] for row in rows]
    assert dists == sorted(dists) and len(set(dists)) == len(dists), where
    fit = UstFit(rows)
    assert abs(fit.throw_ratio - tr) <= 0.01 * tr, (where, fit.throw_ratio, tr)
    assert abs(fit.distance_offset) < 0.02, (where, fit.distance_offset)
    assert abs(fit.offset_percent - ((offset - 100) * 0.5 + 100)) < 1.0, (where, fit.offset_percent)
    assert abs(fit.aspect - aspect) < 0.01, (where, fit.aspect, aspect)
    assert 0.0 < fit.mean_pd3_gap < 0.5, (where, fit.mean_pd3_gap)
    assert 0.2 <= tr <= 0.4, (where, tr)


def check_range(where, rng, lo, hi):
    assert isinstance(rng, dict), where
    a, b = rng["min"], rng["max"]
    assert isinstance(a, (int, float)) and isinstance(b, (int, float)), where
    assert lo <= a <= b <= hi, (where, a, b)


def check_shift(where, shift):
    assert isinstance(shift, dict) and set(shift) <= {"Vertical", "Horizontal"}, where
    if "Vertical" in shift:
        check_range(where + " V", shift["Vertical"], -70, 70)
        assert shift["Vertical"]["min"] < shift["Vertical"]["max"], where
    if "Horizontal" in shift:
        check_range(where + " H", shift["Horizontal"], -35, 35)
        assert shift["Horizontal"]["min"] < shift["Horizontal"]["max"], where


def check_distance(where, dist, tr, img, aspect, unit_scale):
    want = throw_distance_m((tr["min"], tr["max"]), (img["min"], img["max"]), aspect)
    got = (dist["min"] * unit_scale, dist["max"] * unit_scale)
    for g, w in zip(got, want):
        assert abs(g - w) <= 0.02 * w + 0.01, (where, got, want)


def check_brand(brand, types_doc, models_doc, lens_doc, other_names):
    code = brand["code"]
    for doc in (types_doc, models_doc, lens_doc):
        vi = doc["verInfo"]
        assert set(vi) == {"version", "brand", "description"}, code
        assert vi["brand"] == code and re.fullmatch(r"\d+(\.\d+)*", vi["version"]), code

    # types
    types = types_doc["projectorTypes"]
    assert tuple(t["Type"] for t in types) == brand["labels"], code
    records = models_doc["projectorModels"]
    names = [r["ModelName"] for r in records]
    assert len(names) == len(set(names)) >= 20, (code, len(names))
    typed = set()
    for t in types:
        assert t["Models"] and len(t["Models"]) == len(set(t["Models"])), t["Type"]
        for n in t["Models"]:
            assert n in names, (code, n)
            typed.add(n)
    assert typed == set(names), (code, set(names) - typed)

    # names and aliases
    assert not set(names) & other_names, code
    aliases = [a for r in records for a in r["Aliases"]]
    assert len(aliases) == len(set(aliases)) and aliases, code
    assert not set(aliases) & (set(names) | other_names), code
    for n in names + aliases:
        assert re.fullmatch(r"[A-Z0-9-]+", n), n

    # lenses
    lenses = lens_doc["optionalLens"]
    lens_by_name = {ln["Part Name"]: ln for ln in lenses}
    assert len(lens_by_name) == len(lenses) >= 8, code
    series_of_models = {r["Series"] for r in records}
    used_lenses = set()
    ust_lenses = [ln for ln in lenses if ln["Lens Type"] == "Ultra Short throw"]
    assert ust_lenses, code
    kinds = {"fixed": 0, "zoom": 0}

    for r in records:
        n = r["ModelName"]
        assert "HdrDimensions" not in r, n
        assert isinstance(r["Aliases"], list) and r["URL"].startswith("https://"), n
        res = (r["Resolution"]["width"], r["Resolution"]["height"])
        assert RESOLUTION_DESCS[res] == r["Resolution"]["Desc"], n
        assert 3000 <= r["Brightness"]["value"] <= 30000, n
        dims = r["Dimensions"]
        assert dims["unit"] == "mm" and all(80 <= dims[k] <= 1200 for k in "WDH"), n
        assert 1.0 <= r["Weight"]["value"] <= 150.0, n
        check_shift(n, r["Lens Shift"])
        assert isinstance(r["Offset"], (int, float)) and 0 <= r["Offset"] <= 200, n
        aspect = aspect_of(res)
        is_ust = "UST Data" in r
        assert ("UST" in n) == is_ust, n
        if r["Optional Lens"]:
            assert r["Throw Ratio"] is None and r["Distance"] is None and r["Image Size"] is None, n
            assert r["Offset"] == 0, n
            for part in r["Optional Lens"]:
                assert part in lens_by_name, (n, part)
                bri = [b["Series"] for b in lens_by_name[part]["Bri Ratio"]]
                assert r["Series"] in bri, (n, part)
                used_lenses.add(part)
            first = lens_by_name[r["Optional Lens"][0]]
            assert first["Lens Type"] == "Zoom", n
        else:
            assert "Optional Lens" not in r or r["Optional Lens"] is None, n
            tr, img = r["Throw Ratio"], r["Image Size"]
            check_range(n, tr, 0.2, 2.5)
            check_range(n, img, 20, 600)
            assert r["Distance"]["unit"] == "m", n
            assert tr["max"] / tr["min"] <= 1.7, n
            kinds["fixed" if tr["min"] == tr["max"] else "zoom"] += 1
            if is_ust:
                assert r["isUST"] is True and tr["min"] == tr["max"] < 0.4, n
                check_ust_table(n, r["UST Data"], tr["min"], r["Offset"], aspect)
                rows = r["UST Data"]
                assert abs(r["Distance"]["min"] - rows[0]["Distance"] / 1000.0) < 0.002, n
                assert abs(r["Distance"]["max"] - rows[-1]["Distance"] / 1000.0) < 0.002, n
            else:
                check_distance(n, r["Distance"], tr, img, aspect, 1.0)
                if tr["min"] < 0.7:
                    assert r["Offset"] >= 100, n
    assert kinds["fixed"] and kinds["zoom"], (code, kinds)

    lens_kinds = {"fixed": 0, "zoom": 0}
    for ln in lenses:
        p = ln["Part Name"]
        assert p in used_lenses, (code, "unused lens", p)
        for b in ln["Bri Ratio"]:
            assert b["Series"] in series_of_models, (p, b["Series"])
            assert 50 <= b["val"] <= 100, p
        tr = ln["Throw Ratio"]
        check_range(p, tr, 0.2, 12.0)
        assert tr["max"] / tr["min"] <= 1.7, p
        lens_kinds["fixed" if tr["min"] == tr["max"] else "zoom"] += 1
        assert ln["Distance"]["unit"] == "mm" and ln["Pupil"]["unit"] == "mm", p
        assert ln["Lens Ext"]["unit"] == "mm" and 0 < ln["Lens Ext"]["val"] <= 400, p
        check_range(p, ln["Image Size"], 40, 1000)
        if "Lens Shift" in ln:
            check_shift(p, ln["Lens Shift"])
        if ln["Lens Type"] == "Ultra Short throw":
            assert ln["isUST"] is True and tr["min"] == tr["max"], p
            tables = ln["UST Info2"]
            assert tables, p
            takers = [r for r in records if r["Optional Lens"] and p in r["Optional Lens"]]
            listed = [m for t in tables for m in t["Projectors"]]
            assert sorted(listed) == sorted(r["ModelName"] for r in takers), p
            by_name = {r["ModelName"]: r for r in records}
            for t in tables:
                aspects = {aspect_of((by_name[m]["Resolution"]["width"],
                                      by_name[m]["Resolution"]["height"]))
                           for m in t["Projectors"]}
                assert max(aspects) - min(aspects) < 0.01, (p, aspects)
                check_ust_table(p, t["UST Data"], tr["min"], ln["Offset"], min(aspects))
                dists = [row["Distance"] for row in t["UST Data"]]
                assert ln["Distance"]["min"] <= min(dists) and max(dists) <= ln["Distance"]["max"], p
        else:
            assert ln["isUST"] is False and "UST Info2" not in ln, p
            check_distance(p, ln["Distance"], tr, ln["Image Size"], 1.6, 0.001)
            assert 0 < ln["Pupil"]["wide"] <= ln["Lens Ext"]["val"], p
            assert 0 < ln["Pupil"]["tele"] <= ln["Lens Ext"]["val"], p
    assert lens_kinds["fixed"] >= 2 and lens_kinds["zoom"] >= 2, (code, lens_kinds)

    # brightness and resolution spans
    lms = [r["Brightness"]["value"] for r in records]
    assert min(lms) == 3000 and max(lms) == 30000, (code, min(lms), max(lms))
    resolutions = {(r["Resolution"]["width"], r["Resolution"]["height"]) for r in records}
    assert XGA in resolutions and DCI in resolutions, code
    assert any(w > WARP_GRID_LIMIT[0] or h > WARP_GRID_LIMIT[1] for w, h in resolutions), code
    assert all(w <= 7680 and h <= 4320 for w, h in resolutions), code
    return names + aliases


def check_first_brand_body_types(types_doc):
    """The body model of a first-brand projector is chosen by its type number."""
    types = [t["Models"] for t in types_doc["projectorTypes"]]
    assert len(types) == 5
    for name in QZ_CONFERENCE_MODELS:
        assert name in types[1], name
    assert len(types[1]) > len(QZ_CONFERENCE_MODELS)
    medium = [n for n in types[2] if QZ_MEDIUM_VENUE_NAME in n]
    assert medium and len(medium) < len(types[2])
    assert QZ_MEDIUM_VENUE_NAME in types[2]
    assert types[3] and all(n.startswith("QZ-H") for n in types[3])
    every = [n for t in types for n in t]
    assert len(every) == len(set(every)), "a first-brand model is under two types"


def check_all(docs):
    """docs: relative path -> parsed document."""
    seen = set()
    for brand in BRANDS:
        p = brand["prefix"]
        seen |= set(check_brand(
            brand,
            docs["ProjectorTypes/%sProjectorTypes.json" % p],
            docs["Projectors/%sProjectorModels.json" % p],
            docs["Lens/%sOptionalLens.json" % p],
            seen))
    check_first_brand_body_types(docs["ProjectorTypes/QZProjectorTypes.json"])


def main(argv):
    res_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    check_only = "--check" in argv[1:]
    files = outputs()
    docs = {path: json.loads(dump(doc)) for path, doc in files}
    check_all(docs)
    stale = []
    for path, doc in files:
        full = os.path.join(res_dir, path)
        text = dump(doc)
        if check_only:
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/make_databases.py)")
        return 1
    print("%s %d database files" % ("checked" if check_only else "wrote", len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
