#!/usr/bin/env python3
"""Writes the small OBJ models the program loads from Models/.

Run from anywhere: python3 tools/make_models.py [output dir]
The output is deterministic, so re-running it leaves the committed files
unchanged unless this script changed.

What the code relies on (the loader centres each model on x and z, puts its
lowest point at y = 0 and scales its largest extent to the size it asks for):
  block.obj     unit cube, 1 x 1 x 1
  cylinder.obj  upright cylinder, diameter 1 = height 1
  Human.obj     standing figure 1.77 tall (y is its largest extent), facing +z
  arrow.obj     origin at the tail, pointing along -x, length exactly 1
                (the loader's translation is not applied to it)
  11_Lamp.obj   table lamp, parts in this mesh order: base, stem, shade, bulb
  12_camera.obj video camera, lens facing +z
  Car.obj       car in millimetres (the custom 3D screen's default unit),
                4200 long along z, front towards +z, wheels on y = 0
Vertex colours of loaded meshes are fixed by the loader and materials are not
read, so the files carry no materials; each part is its own named object.
"""
import math
import os
import sys


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    length = math.sqrt(_dot(a, a))
    if length == 0.0:
        return (0.0, 0.0, 0.0)
    return (a[0] / length, a[1] / length, a[2] / length)


# Local frame of a round part: axis direction and the two radial directions.
_FRAMES = {
    'y': ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
    'x': ((1, 0, 0), (0, 0, 1), (0, 1, 0)),
    'z': ((0, 0, 1), (0, 1, 0), (1, 0, 0)),
}


class ObjWriter:
    def __init__(self, title):
        self.title = title
        self.lines = []
        self.vertices = {}
        self.normals = {}

    def obj(self, name):
        self.lines.append('o %s' % name)

    # Shared corners and normals are written once.
    def _v(self, p):
        key = 'v %s %s %s' % tuple(_fmt(c) for c in p)
        if key not in self.vertices:
            self.vertices[key] = len(self.vertices) + 1
            self.lines.append(key)
        return self.vertices[key]

    def _n(self, n):
        key = 'vn %s %s %s' % tuple(_fmt(c) for c in _norm(n))
        if key not in self.normals:
            self.normals[key] = len(self.normals) + 1
            self.lines.append(key)
        return self.normals[key]

    def face(self, points, normals, outward):
        """One polygon; its winding is made counter-clockwise seen from outside."""
        geo = _cross(_sub(points[1], points[0]), _sub(points[-1], points[0]))
        if len(points) == 4 and _dot(geo, geo) < 1e-12:
            geo = _cross(_sub(points[2], points[1]), _sub(points[0], points[1]))
        if _dot(geo, outward) < 0:
            points = list(reversed(points))
            normals = list(reversed(normals))
        refs = []
        for p, n in zip(points, normals):
            refs.append('%d//%d' % (self._v(p), self._n(n)))
        self.lines.append('f ' + ' '.join(refs))

    def box(self, x0, x1, y0, y1, z0, z1):
        c = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        faces = [
            ((0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)]),
            ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
            ((1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)]),
            ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)]),
            ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]),
            ((0, 0, -1), [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]),
        ]
        for normal, pts in faces:
            self.face(pts, [normal] * 4, normal)
        return c

    def frustum(self, axis, centre, a, b, r0, r1, segments, caps=(True, True)):
        """Round part along an axis through centre, from a to b (r0 at a, r1 at b)."""
        ax, u, w = _FRAMES[axis]

        def point(h, r, t):
            cu, sw = math.cos(t) * r, math.sin(t) * r
            return tuple(centre[i] + ax[i] * h + u[i] * cu + w[i] * sw for i in range(3))

        def radial(t):
            return tuple(u[i] * math.cos(t) + w[i] * math.sin(t) for i in range(3))

        slope = (r0 - r1) / (b - a)
        steps = [2 * math.pi * k / segments for k in range(segments + 1)]
        for k in range(segments):
            t0, t1 = steps[k], steps[k + 1]
            n0 = tuple(radial(t0)[i] + ax[i] * slope for i in range(3))
            n1 = tuple(radial(t1)[i] + ax[i] * slope for i in range(3))
            mid = radial((t0 + t1) / 2)
            if r1 == 0.0:
                self.face([point(a, r0, t0), point(a, r0, t1), point(b, 0.0, t0)],
                          [n0, n1, ax], mid)
            elif r0 == 0.0:
                self.face([point(a, 0.0, t0), point(b, r1, t1), point(b, r1, t0)],
                          [tuple(-c for c in ax), n1, n0], mid)
            else:
                self.face([point(a, r0, t0), point(a, r0, t1), point(b, r1, t1), point(b, r1, t0)],
                          [n0, n1, n1, n0], mid)
        down = tuple(-c for c in ax)
        if caps[0] and r0 > 0.0:
            ring = [point(a, r0, t) for t in steps[:-1]]
            self.face(ring, [down] * len(ring), down)
        if caps[1] and r1 > 0.0:
            ring = [point(b, r1, t) for t in steps[:-1]]
            self.face(ring, [ax] * len(ring), ax)

    def prism(self, x0, x1, profile):
        """A convex side profile of (z, y) points extruded along x from x0 to x1."""
        cz = sum(p[0] for p in profile) / len(profile)
        cy = sum(p[1] for p in profile) / len(profile)
        left = [(x0, y, z) for z, y in profile]
        right = [(x1, y, z) for z, y in profile]
        self.face(left, [(-1, 0, 0)] * len(left), (-1, 0, 0))
        self.face(right, [(1, 0, 0)] * len(right), (1, 0, 0))
        for k in range(len(profile)):
            (za, ya), (zb, yb) = profile[k], profile[(k + 1) % len(profile)]
            # The edge's normal in the profile plane, turned away from the middle.
            normal = (0.0, zb - za, -(yb - ya))
            if _dot(normal, (0.0, (ya + yb) / 2 - cy, (za + zb) / 2 - cz)) < 0:
                normal = (0.0, -normal[1], -normal[2])
            self.face([(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)], [normal] * 4, normal)

    def sphere(self, centre, radius, rings, segments):
        for i in range(rings):
            p0 = math.pi * i / rings
            p1 = math.pi * (i + 1) / rings
            for k in range(segments):
                t0 = 2 * math.pi * k / segments
                t1 = 2 * math.pi * (k + 1) / segments

                def unit(p, t):
                    return (math.sin(p) * math.cos(t), math.cos(p), -math.sin(p) * math.sin(t))

                corners = [unit(p0, t0), unit(p1, t0), unit(p1, t1), unit(p0, t1)]
                if i == 0:
                    corners = corners[:3]
                elif i == rings - 1:
                    corners = [corners[0], corners[1], corners[3]]
                pts = [tuple(centre[j] + radius * c[j] for j in range(3)) for c in corners]
                mid = unit((p0 + p1) / 2, (t0 + t1) / 2)
                self.face(pts, corners, mid)

    def text(self):
        head = ['# %s' % line for line in self.title.splitlines()]
        head.append('# Generated by tools/make_models.py; edit the script, not this file.')
        return '\n'.join(head + self.lines) + '\n'


def _fmt(value):
    text = '%.6f' % value
    return '0.000000' if text == '-0.000000' else text


def make_block():
    obj = ObjWriter('Unit cube: x and z from -0.5 to 0.5, y from 0 to 1.')
    obj.obj('Block')
    obj.box(-0.5, 0.5, 0.0, 1.0, -0.5, 0.5)
    return obj


def make_cylinder():
    obj = ObjWriter('Upright cylinder: diameter 1, height 1, base on y = 0.')
    obj.obj('Cylinder')
    obj.frustum('y', (0, 0, 0), 0.0, 1.0, 0.5, 0.5, 32)
    return obj


def make_human():
    obj = ObjWriter('Standing human figure, 1.77 tall along y, facing +z.')
    obj.obj('Legs')
    obj.box(-0.17, -0.03, 0.08, 0.86, -0.07, 0.07)
    obj.box(0.03, 0.17, 0.08, 0.86, -0.07, 0.07)
    obj.obj('Feet')
    obj.box(-0.17, -0.03, 0.0, 0.08, -0.08, 0.16)
    obj.box(0.03, 0.17, 0.0, 0.08, -0.08, 0.16)
    obj.obj('Torso')
    obj.box(-0.2, 0.2, 0.86, 1.46, -0.11, 0.11)
    obj.obj('Arms')
    obj.box(-0.29, -0.21, 0.78, 1.44, -0.05, 0.05)
    obj.box(0.21, 0.29, 0.78, 1.44, -0.05, 0.05)
    obj.obj('Neck')
    obj.frustum('y', (0, 0, 0), 1.46, 1.55, 0.05, 0.05, 12)
    obj.obj('Head')
    obj.sphere((0.0, 1.66, 0.0), 0.11, 8, 12)
    return obj


def make_arrow():
    obj = ObjWriter('Arrow with its tail at the origin, pointing along -x, length 1.')
    obj.obj('Shaft')
    obj.frustum('x', (0, 0, 0), -0.75, 0.0, 0.025, 0.025, 16)
    obj.obj('Head')
    # The cone runs from its base at x = -0.75 to the tip at x = -1.
    obj.frustum('x', (0, 0, 0), -1.0, -0.75, 0.0, 0.08, 16, caps=(False, True))
    return obj


def make_lamp():
    obj = ObjWriter('Table lamp standing on y = 0. Mesh order: base, stem, shade, bulb.')
    obj.obj('LampBase')
    obj.frustum('y', (0, 0, 0), 0.0, 0.06, 0.3, 0.26, 24)
    obj.obj('LampStem')
    obj.frustum('y', (0, 0, 0), 0.06, 0.55, 0.03, 0.03, 12)
    obj.obj('LampShade')
    obj.frustum('y', (0, 0, 0), 0.45, 0.9, 0.38, 0.2, 24, caps=(False, False))
    obj.obj('LampBulb')
    obj.sphere((0.0, 0.58, 0.0), 0.09, 6, 12)
    return obj


def make_camera():
    obj = ObjWriter('Video camera standing on y = 0, lens facing +z.')
    obj.obj('CameraBody')
    obj.box(-0.2, 0.2, 0.0, 0.45, -0.45, 0.25)
    obj.obj('CameraLens')
    obj.frustum('z', (0.0, 0.24, 0.0), 0.25, 0.55, 0.12, 0.15, 20)
    obj.obj('CameraViewfinder')
    obj.box(-0.08, 0.08, 0.45, 0.55, -0.4, -0.15)
    return obj


def make_car():
    obj = ObjWriter('Car in millimetres: 4200 long along z (front towards +z), 1800 wide, '
                    '1450 high, wheels on y = 0.')
    obj.obj('CarBody')
    obj.prism(-900.0, 900.0, [(-2100.0, 280.0), (2100.0, 280.0), (2150.0, 560.0),
                              (2000.0, 820.0), (-2050.0, 880.0), (-2150.0, 600.0)])
    obj.obj('CarCabin')
    obj.prism(-780.0, 780.0, [(-1750.0, 860.0), (1050.0, 840.0), (350.0, 1450.0),
                              (-1350.0, 1450.0)])
    obj.obj('CarWheels')
    for z in (-1350.0, 1350.0):
        obj.frustum('x', (0.0, 330.0, z), -950.0, -700.0, 330.0, 330.0, 20)
        obj.frustum('x', (0.0, 330.0, z), 700.0, 950.0, 330.0, 330.0, 20)
    return obj



class _BodyWriter(ObjWriter):
    """Writes a projector body drawn in body space (metres; origin at the lens
    point, x right, y up, z backwards, lens at negative z) in the file frame
    that the body's placement turns back into body space: the placement is
    a turn about y by `turn` degrees (0, 90 or 180), then the offset `shift`
    (already turned), then the scale `size` applied to a file whose largest
    extent is 1. So the body's largest extent must be exactly `size`."""

    def __init__(self, title, turn, shift, size):
        super().__init__(title)
        self.turn = turn
        self.shift = shift
        self.size = size

    def _unturn(self, p):
        if self.turn == 180:
            return (-p[0], p[1], -p[2])
        if self.turn == 90:
            return (-p[2], p[1], p[0])
        return tuple(p)

    def face(self, points, normals, outward):
        moved = [self._unturn(tuple((p[i] - self.shift[i]) / self.size for i in range(3)))
                 for p in points]
        super().face(moved, [self._unturn(n) for n in normals], self._unturn(outward))


def _ust_head(obj, half_width, neck, length, bottom, top):
    """Folded short-throw lens in front of the body: a neck, then a mirror
    housing whose sloped top throws the image up."""
    obj.obj('UstNeck')
    obj.box(-half_width * 0.6, half_width * 0.6, bottom + 0.01, top - 0.1, -neck, 0.0)
    obj.obj('UstMirror')
    obj.prism(-half_width, half_width, [(-neck, bottom), (-length, bottom), (-length, top - 0.04),
                                        (-(neck + length) / 2, top), (-neck, top)])


def make_large_venue():
    obj = _BodyWriter('Large-venue projector body, depth 0.8 from the lens front to the back.',
                      180, (0.0, 0.0, 0.0), 0.8)
    obj.obj('Body')
    obj.box(-0.31, 0.31, -0.13, 0.13, 0.0, 0.72)
    obj.obj('Bezel')
    obj.box(-0.12, 0.12, -0.1, 0.1, -0.02, 0.0)
    obj.obj('Lens')
    obj.frustum('z', (0, 0, 0), -0.08, -0.02, 0.065, 0.075, 24)
    return obj


def make_large_venue_ust():
    # Its outline is the body box turned a quarter turn: the body lies across
    # the light, 0.309 of periscope lens plus the body depth long, and the
    # light leaves the lens sideways, towards -z. Drawn for a body 0.6 wide,
    # 0.24 high and 0.68 deep, whose outline spans x -0.899 ... 0.09.
    obj = _BodyWriter('Large-venue projector body with a periscope short-throw lens, lying across '
                      'the light; 0.989 long from the body end to the lens end.',
                      90, (-0.2, 0.0, 0.18), 0.989)
    obj.obj('Body')
    obj.box(-0.899, -0.219, -0.12, 0.12, -0.12, 0.48)
    obj.obj('UstBarrel')
    obj.frustum('x', (0, 0, 0), -0.219, -0.06, 0.07, 0.07, 20)
    obj.obj('UstMirror')
    obj.box(-0.06, 0.09, -0.1, 0.1, -0.09, 0.09)
    obj.obj('UstWindow')
    obj.frustum('z', (0, 0, 0), -0.11, -0.09, 0.065, 0.06, 20)
    return obj


def make_large_venue2():
    obj = _BodyWriter('Second large-venue projector body, lens left of centre, '
                      'depth 0.32 from the lens front to the back.',
                      180, (0.0, 0.0, 0.0), 0.32)
    obj.obj('Body')
    obj.box(-0.12, 0.18, -0.055, 0.055, 0.0, 0.29)
    obj.obj('Lens')
    obj.frustum('z', (0, 0, 0), -0.03, 0.0, 0.035, 0.04, 20)
    return obj


def make_large_venue2_ust():
    # The body stands in front of the lens point with its folded lens turned
    # back, inside its outline (the body box mirrored, lowered and scaled):
    # drawn for a body 0.505 wide, 0.18 high and 0.466 deep, whose outline
    # spans z -0.8219 ... 0.0375 and y -0.26 ... 0.0719.
    obj = _BodyWriter('Second large-venue projector body with a folded short-throw lens, '
                      '0.8594 from the body front to the back of the lens.',
                      0, (0.0, -0.051, -0.193), 0.8594)
    obj.obj('Body')
    obj.box(-0.2525, 0.2525, -0.2, -0.02, -0.8219, -0.3559)
    obj.obj('UstNeck')
    obj.box(-0.07, 0.07, -0.15, -0.05, -0.3559, -0.15)
    obj.obj('UstMirror')
    obj.prism(-0.11, 0.11, [(-0.15, -0.16), (0.0375, -0.16), (0.0375, 0.02), (-0.05, 0.06),
                            (-0.15, 0.06)])
    return obj


def make_conference():
    obj = _BodyWriter('Conference projector body, lens left of centre, '
                      'depth 0.3 from the lens front to the back.',
                      180, (0.08, -0.02, 0.0), 0.3)
    obj.obj('Body')
    obj.box(-0.06, 0.22, -0.075, 0.035, 0.0, 0.28)
    obj.obj('Lens')
    obj.frustum('z', (0, 0, 0), -0.02, 0.0, 0.028, 0.032, 20)
    return obj


def make_pj_head():
    obj = _BodyWriter('Projection head of a modular system, depth 0.64 from the lens front '
                      'to the back, lens centred in height.',
                      180, (0.0, -0.12, 0.32), 0.64)
    obj.obj('Head')
    obj.box(-0.27, 0.27, -0.12, 0.12, 0.0, 0.58)
    obj.obj('LensMount')
    obj.box(-0.11, 0.11, -0.1, 0.1, -0.015, 0.0)
    obj.obj('Lens')
    obj.frustum('z', (0, 0, 0), -0.06, -0.015, 0.07, 0.085, 24)
    return obj


def make_medium_venue():
    obj = _BodyWriter('Medium-venue projector body, lens left of centre, '
                      'depth 0.356 from the lens front to the back.',
                      180, (0.22, 0.0, 1.35), 0.356)
    obj.obj('Body')
    obj.box(-0.1, 0.22, -0.09, 0.05, 0.0, 0.326)
    obj.obj('Lens')
    obj.frustum('z', (0, 0, 0), -0.03, 0.0, 0.03, 0.036, 20)
    return obj


def make_pj_head_ust():
    # Like the large-venue periscope body: the head lies across the light
    # inside its quarter-turned outline. Drawn for a head 0.7 wide, 0.31 high
    # and 0.92 deep, whose outline spans x -0.92 ... 0 and z -0.21 ... 0.49.
    obj = _BodyWriter('Projection head of a modular system with a periscope short-throw lens, '
                      'lying across the light; 0.92 long.',
                      90, (-0.54, 0.0, 0.12), 0.92)
    obj.obj('Head')
    obj.box(-0.92, -0.2, -0.14, 0.14, -0.19, 0.47)
    obj.obj('UstBarrel')
    obj.frustum('x', (0, 0, 0), -0.2, -0.16, 0.07, 0.07, 20)
    obj.obj('UstMirror')
    obj.box(-0.16, 0.0, -0.1, 0.1, -0.19, 0.12)
    obj.obj('UstWindow')
    obj.frustum('z', (-0.08, 0, 0), -0.205, -0.19, 0.065, 0.06, 20)
    return obj

MODELS = {
    'block.obj': make_block,
    'cylinder.obj': make_cylinder,
    'Human.obj': make_human,
    'arrow.obj': make_arrow,
    '11_Lamp.obj': make_lamp,
    '12_camera.obj': make_camera,
    'Car.obj': make_car,
    '01_LargeVenue.obj': make_large_venue,
    '02_LargeVenue_UST.obj': make_large_venue_ust,
    '03_LargeVenue2.obj': make_large_venue2,
    '04_LargeVenue2_UST.obj': make_large_venue2_ust,
    '05_Conference.obj': make_conference,
    '09_PJ_Head.obj': make_pj_head,
    '10_MediumVenue.obj': make_medium_venue,
    '016_PJ_Head_UST.obj': make_pj_head_ust,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'Models')
    os.makedirs(out_dir, exist_ok=True)
    for name, build in MODELS.items():
        path = os.path.join(out_dir, name)
        with open(path, 'w', newline='\n') as f:
            f.write(build().text())
        print('wrote', os.path.normpath(path))


if __name__ == '__main__':
    main()
