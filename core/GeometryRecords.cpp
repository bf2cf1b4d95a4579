/*
 * Measures and hit-tests simple shapes: four-corner polygons in a plane, boxes that gather min/max
 * extents in their own frame, and 3-D faces. A box is reset, extended point by point and seen in
 * the world through its placement, so the collision and containment tests map first and then
 * compare along the world axes. The builders turn extents or plain sizes into face quads and
 * coloured triangles, and clear their output lists before filling them.
 */
#include "GeometryRecords.h"

#include "LayoutMath.h"
#include "OpenGLObj.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- Quadrangle

Quadrangle::Quadrangle()
    : corners(4)
{
}

// Fills corners only. cornerPoints stays empty, so isInsideRect answers false until one of the
// setters has run.
Quadrangle::Quadrangle(const QPointF *points)
    : corners(4)
{
    for (int i = 0; i < 4; ++i)
        corners[i] = points[i];
}

void Quadrangle::setCorners(const QPolygonF &polygon)
{
    // A polygon with fewer than four points replaces only the leading corners and leaves the
    // others as they were; points past the fourth are ignored.
    for (int i = 0; i < 4 && i < polygon.size(); ++i)
        corners[i] = polygon.at(i);
    // Rebuilt from the full set of corners, so both lists hold the same four points afterwards.
    cornerPoints.clear();
    for (int i = 0; i < 4; ++i)
        cornerPoints.append(corners.at(i));
}

void Quadrangle::setCornerPoints(const QPointF *points)
{
    cornerPoints.clear();
    for (int i = 0; i < 4; ++i) {
        corners[i] = points[i];
        cornerPoints.append(points[i]);
    }
}

bool Quadrangle::isInsideRect(const QRectF &rect) const
{
    // Without points the loop below would find nothing outside and report true.
    if (cornerPoints.isEmpty())
        return false;
    for (const QPointF &p : cornerPoints) {
        if (!rect.contains(p))
            return false;
    }
    return true;
}

namespace {
// z of the 2-D cross product (x - a) x (b - a)
float crossZ(const QPointF &x, const QPointF &a, const QPointF &b)
{
    // The subtraction runs in qreal and is narrowed afterwards, which keeps precision for points
    // that lie close together but far from the origin.
    const float dx = float(x.x() - a.x());
    const float dy = float(x.y() - a.y());
    const float ex = float(b.x() - a.x());
    const float ey = float(b.y() - a.y());
    return dx * ey - dy * ex;
}
} // namespace

bool Quadrangle::isPointInside(const QPointF &point) const
{
    qreal left = corners.at(0).x(), right = left;
    qreal top = corners.at(0).y(), bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = qMin(left, corners.at(i).x());
        right = qMax(right, corners.at(i).x());
        top = qMin(top, corners.at(i).y());
        bottom = qMax(bottom, corners.at(i).y());
    }
    // Cheap rejection by the bounding rectangle before any cross product is computed.
    if (point.x() < left || point.x() > right || point.y() < top || point.y() > bottom)
        return false;

    const QPointF &p1 = corners.at(0), &p2 = corners.at(1), &p3 = corners.at(2), &p4 = corners.at(3);
    // A point within a convex quadrangle lies on the same side of its four edges, but the sign
    // depends on the winding, so the edges are walked both ways. For corners (0,0), (2,0), (2,2),
    // (0,2) and the point (1,1) the first edge gives -2 and this test fails, while the reversed
    // walk below gives 2 for each edge. A point exactly on an edge gives 0 and counts as outside.
    if (crossZ(point, p1, p2) > 0 && crossZ(point, p2, p3) > 0 && crossZ(point, p3, p4) > 0
        && crossZ(point, p4, p1) > 0)
        return true;
    return crossZ(point, p4, p3) > 0 && crossZ(point, p3, p2) > 0 && crossZ(point, p2, p1) > 0
           && crossZ(point, p1, p4) > 0;
}

QString Quadrangle::toString() const
{
    return QStringLiteral("P1(%1, %2) P2(%3, %4) P3(%5, %6) P4(%7, %8)")
        .arg(QString::number(corners.at(0).x()), QString::number(corners.at(0).y()),
             QString::number(corners.at(1).x()), QString::number(corners.at(1).y()),
             QString::number(corners.at(2).x()), QString::number(corners.at(2).y()),
             QString::number(corners.at(3).x()), QString::number(corners.at(3).y()));
}

// --------------------------------------------------------------- BoundingBox

BoundingBox::BoundingBox()
{
    reset();
}

void BoundingBox::reset()
{
    // The extremes start inverted, so the first point passed to extend becomes both minimum and
    // maximum. Placement, rotation and margins keep their values.
    minX = minY = minZ = FLT_MAX;
    maxX = maxY = maxZ = -FLT_MAX;
}

void BoundingBox::extend(float x, float y, float z)
{
    // Separate tests instead of else-if, because the first point after reset must set both ends of
    // each axis.
    if (x > maxX)
        maxX = x;
    if (x < minX)
        minX = x;
    if (y > maxY)
        maxY = y;
    if (y < minY)
        minY = y;
    if (z > maxZ)
        maxZ = z;
    if (z < minZ)
        minZ = z;
}

QString BoundingBox::toString() const
{
    return QStringLiteral("x(%1, %2) y(%3, %4) z(%5, %6)")
        .arg(QString::number(minX, 'f', 3), QString::number(maxX, 'f', 3),
             QString::number(minY, 'f', 3), QString::number(maxY, 'f', 3),
             QString::number(minZ, 'f', 3), QString::number(maxZ, 'f', 3));
}

QVector3D BoundingBox::center() const
{
    return placement.map(QVector3D((minX + maxX) / 2, (minY + maxY) / 2, (minZ + maxZ) / 2));
}

// The corner is picked in the box's own axes and mapped afterwards, so for a turned box it need
// not be the highest or leftmost point in the world.
QVector3D BoundingBox::topLeftCorner() const
{
    return placement.map(QVector3D(minX, maxY, maxZ));
}

QVector3D BoundingBox::halfSize() const
{
    // The world-axis half extents of the turned box: |R| applied to the local
    // half extents. The translation must stay out, and a signed rotation
    // would shrink the extents of a turned box down to nothing.
    const float h[3] = {std::fabs(maxX - minX) / 2, std::fabs(maxY - minY) / 2,
                        std::fabs(maxZ - minZ) / 2};
    // Half extents (2, 1, 0.5) turned 90 degrees about y become (0.5, 1, 2).
    float out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = 0.0f;
        for (int col = 0; col < 3; ++col)
            out[row] += std::fabs(rotationMatrix(row, col)) * h[col];
    }
    return QVector3D(out[0], out[1], out[2]);
}

// Compares world-aligned hulls, so a box turned by 45 degrees is measured by its wider hull and
// can collide before its real faces meet. rotationMatrix has to agree with the turn held in
// placement: the centres come from placement, the half sizes from rotationMatrix.
bool BoundingBox::intersects(const BoundingBox &other) const
{
    const QVector3D c1 = center();
    const QVector3D c2 = other.center();
    const QVector3D h1 = halfSize();
    const QVector3D h2 = other.halfSize();
    const float marginThis[3] = {marginX, marginY, marginZ};
    const float marginOther[3] = {other.marginX, other.marginY, other.marginZ};
    for (int axis = 0; axis < 3; ++axis) {
        // Each box contributes half its margin. Half sizes of 1 and 1 with margins of 0.2 reach
        // 2.2, so centres 2.1 apart overlap on this axis and centres 2.5 apart do not.
        const float reach = marginThis[axis] / 2 + h1[axis] + h2[axis] + marginOther[axis] / 2;
        // One separated axis rules out a collision. Equality counts as separated, so boxes that
        // just touch do not collide.
        if (!(reach > std::fabs(c1[axis] - c2[axis])))
            return false;
    }
    return true;
}

namespace {
// World extremes of a placed box: the eight corners mapped and compared, so
// a turned box (a projector yawed 90 degrees) is measured along the world's
// axes, not along its own.
void placedExtremes(const BoundingBox &box, float mins[3], float maxs[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        mins[axis] = std::numeric_limits<float>::max();
        maxs[axis] = std::numeric_limits<float>::lowest();
    }
    // Bits 0, 1 and 2 of the counter choose max or min for x, y and z; corner 5 is maxX, minY,
    // maxZ.
    for (int corner = 0; corner < 8; ++corner) {
        const QVector3D p = box.placement.map(QVector3D(corner & 1 ? box.maxX : box.minX,
                                                        corner & 2 ? box.maxY : box.minY,
                                                        corner & 4 ? box.maxZ : box.minZ));
        for (int axis = 0; axis < 3; ++axis) {
            mins[axis] = std::min(mins[axis], p[axis]);
            maxs[axis] = std::max(maxs[axis], p[axis]);
        }
    }
}
} // namespace

// Only the margins of the inner box count here, and in full, unlike the halves used by intersects.
bool BoundingBox::contains(const BoundingBox &other) const
{
    float mins[3], maxs[3], otherMins[3], otherMaxs[3];
    placedExtremes(*this, mins, maxs);
    placedExtremes(other, otherMins, otherMaxs);
    const float margins[3] = {other.marginX, other.marginY, other.marginZ};
    for (int axis = 0; axis < 3; ++axis) {
        // Reaching the limit exactly is allowed: an outer box starting at 0 holds an inner one
        // that starts at 0.5 with margin 0.5, but not with margin 0.6.
        if (mins[axis] > otherMins[axis] - margins[axis])
            return false;
        if (maxs[axis] < otherMaxs[axis] + margins[axis])
            return false;
    }
    return true;
}

// -------------------------------------------------------------------- Quad3D

Quad3D::Quad3D(const QVector3D &c0, const QVector3D &c1, const QVector3D &c2, const QVector3D &c3,
               const QMatrix4x4 &m)
    : corners{c0, c1, c2, c3}
    , matrix(m)
{
}

QVector3D Quad3D::corner(int index) const
{
    // A bad index yields the origin, which a caller cannot tell from a real corner lying there.
    if (index < 0 || index > 3)
        return QVector3D(0, 0, 0);
    return corners[index];
}

// Treats the face as a thin box spanned from corner 2 towards corner 3, corner 0 and through the
// thickness. Corner 1 is not read, so the face has to be a rectangle, and thinAlongZ must name the
// axis it is flat in.
bool Quad3D::isPointOnQuad(float x, float y, float z, bool thinAlongZ) const
{
    // Applied on both sides before the matrix, so a scaling matrix scales the tolerance as well.
    const float tolerance = 0.03f;
    const QVector3D thin = thinAlongZ ? QVector3D(0, 0, tolerance) : QVector3D(tolerance, 0, 0);
    const QVector3D o = matrix.map(corners[2] - thin);
    const QVector3D u = matrix.map(corners[3] - thin);
    const QVector3D v = matrix.map(corners[2] + thin);
    const QVector3D w = matrix.map(corners[0] - thin);
    const QVector3D d = QVector3D(x, y, z) - o;
    // The point is inside when its projection on each edge lies between 0 and the squared edge
    // length. Through the thickness the edge is 0.06 long: a point 0.02 off the face gives 0.05 *
    // 0.06 = 0.003, within 0.0036, while one 0.04 off gives 0.0042 and fails.
    for (const QVector3D &e : {u - o, v - o, w - o}) {
        if (!isInRange(0.0f, QVector3D::dotProduct(e, e), QVector3D::dotProduct(d, e)))
            return false;
    }
    return true;
}

QString Quad3D::toString() const
{
    QString text;
    for (int i = 0; i < 4; ++i) {
        const QVector3D p = matrix.map(corners[i]);
        if (i > 0)
            text += QLatin1Char(' ');
        text += QStringLiteral("P%1(%2, %3, %4)")
                    .arg(i + 1)
                    .arg(QString::number(p.x(), 'f', 3), QString::number(p.y(), 'f', 3),
                         QString::number(p.z(), 'f', 3));
    }
    return text;
}

// ------------------------------------------------------------------ builders

namespace {
// Both arrays must run (minX, minZ), (maxX, minZ), (minX, maxZ), (maxX, maxZ). The faces come out
// as -x, +x, -z, +z, each with its upper edge as corners 0-1 and its lower edge as 2-3.
void appendSideFaces(const QVector3D t[4], const QVector3D b[4], QVector<Quad3D> &quads)
{
    quads.append(Quad3D(t[0], t[2], b[0], b[2]));
    quads.append(Quad3D(t[3], t[1], b[3], b[1]));
    quads.append(Quad3D(t[1], t[0], b[1], b[0]));
    quads.append(Quad3D(t[2], t[3], b[2], b[3]));
}
} // namespace

// The quads stay in the box's own frame with an identity matrix; placement is not applied.
void buildBoxFaceQuads(const BoundingBox &box, QVector<Quad3D> &quads)
{
    quads.clear();
    const QVector3D t[4] = {{box.minX, box.maxY, box.minZ}, {box.maxX, box.maxY, box.minZ},
                            {box.minX, box.maxY, box.maxZ}, {box.maxX, box.maxY, box.maxZ}};
    const QVector3D b[4] = {{box.minX, box.minY, box.minZ}, {box.maxX, box.minY, box.minZ},
                            {box.minX, box.minY, box.maxZ}, {box.maxX, box.minY, box.maxZ}};
    quads.append(Quad3D(t[0], t[1], t[2], t[3]));
    quads.append(Quad3D(b[0], b[1], b[2], b[3]));
    appendSideFaces(t, b, quads);
}

void buildFaceQuadsFromTopBottom(const Quad3D &top, const Quad3D &bottom, QVector<Quad3D> &quads,
                                 QVector<QVector3D> &normals)
{
    quads.clear();
    normals.clear();
    quads.append(top);
    quads.append(bottom);
    appendSideFaces(top.corners, bottom.corners, quads);
    // Entry i belongs to quad i, so this order has to follow the appends above and those in
    // appendSideFaces.
    normals << QVector3D(0, 1, 0) << QVector3D(0, -1, 0) << QVector3D(-1, 0, 0)
            << QVector3D(1, 0, 0) << QVector3D(0, 0, -1) << QVector3D(0, 0, 1);
}

namespace {
// The shading is baked into the colour: a channel of 0.5 on a face with factor 0.846 is stored as
// 0.423.
GLVertex shadedVertex(const QVector3D &p, const QVector3D &normal, const QColor &color, float factor)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(color.redF()) * factor, float(color.greenF()) * factor,
               float(color.blueF()) * factor);
    v.setNormal(normal.x(), normal.y(), normal.z());
    v.setTexcoord(-1.0f, -1.0f);
    return v;
}
} // namespace

// The box has one corner at the origin and spans 0..width, 0..height and -depth..0. bounds may be
// null; otherwise it is reset and ends up with exactly these extents.
void buildShadedBoxVertices(float width, float height, float depth, const QColor &color,
                            QVector<GLVertex> &vertices, BoundingBox *bounds)
{
    const float w = width, h = height, d = depth;
    struct Face {
        QVector3D normal;
        float factor;
        QVector3D a, b, c, e;
    };
    const Face faces[6] = {
        {{0, 1, 0}, 1.0f, {0, h, -d}, {0, h, 0}, {w, h, -d}, {w, h, 0}},
        {{1, 0, 0}, 0.846f, {w, h, 0}, {w, h, -d}, {w, 0, 0}, {w, 0, -d}},
        {{0, 0, -1}, 0.769f, {w, 0, -d}, {w, h, -d}, {0, 0, -d}, {0, h, -d}},
        {{-1, 0, 0}, 0.846f, {0, h, -d}, {0, 0, -d}, {0, h, 0}, {0, 0, 0}},
        {{0, 0, 1}, 0.769f, {0, 0, 0}, {0, h, 0}, {w, 0, 0}, {w, h, 0}},
        {{0, -1, 0}, 1.0f, {w, 0, 0}, {0, 0, 0}, {w, 0, -d}, {0, 0, -d}},
    };
    vertices.clear();
    if (bounds)
        bounds->reset();
    for (const Face &f : faces) {
        // Two triangles share the diagonal b-c, giving 36 vertices for the box. They wind in
        // opposite directions, so the facing must be taken from the normal and not from the vertex
        // order.
        for (const QVector3D &p : {f.a, f.b, f.c, f.b, f.c, f.e}) {
            vertices.append(shadedVertex(p, f.normal, color, f.factor));
            if (bounds)
                bounds->extend(p.x(), p.y(), p.z());
        }
    }
}

void buildShadedPyramidVertices(float width, float height, float depth, const QColor &color,
                                QVector<GLVertex> &vertices)
{
    // Unlike the box, the pyramid is centred on the origin in x and z, with its base at y = 0.
    const float w = width / 2, d = depth / 2;
    const QVector3D apex(0, height, 0);
    const QVector3D down(0, -1, 0);
    vertices.clear();
    for (const QVector3D &p : {QVector3D(-w, 0, -d), QVector3D(-w, 0, d), QVector3D(w, 0, -d),
                               QVector3D(-w, 0, d), QVector3D(w, 0, -d), QVector3D(w, 0, d)})
        vertices.append(shadedVertex(p, down, color, 1.0f));
    struct Side {
        QVector3D normal;
        float factor;
        QVector3D a, b;
    };
    // The side normals are horizontal and do not lean with the slope, so they are the same for any
    // height.
    const Side sides[4] = {
        {{1, 0, 0}, 0.846f, {w, 0, d}, {w, 0, -d}},
        {{0, 0, -1}, 0.769f, {-w, 0, -d}, {w, 0, -d}},
        {{-1, 0, 0}, 0.846f, {-w, 0, -d}, {-w, 0, d}},
        {{0, 0, 1}, 0.769f, {-w, 0, d}, {w, 0, d}},
    };
    for (const Side &s : sides) {
        for (const QVector3D &p : {s.a, s.b, apex})
            vertices.append(shadedVertex(p, s.normal, color, s.factor));
    }
}

void BoundingBox::copyExtentsFrom(const BoundingBox &other)
{
    minX = other.minX;
    maxX = other.maxX;
    minY = other.minY;
    maxY = other.maxY;
    minZ = other.minZ;
    maxZ = other.maxZ;
}

// Clips the ray against the three pairs of planes in turn; what remains of [enter, leave] is the
// part inside the box. The result counts in lengths of d: from x = -2 towards a box starting at x
// = 0, d = (1,0,0) gives 2 and d = (2,0,0) gives 1.
float rayEntersBox(const QVector3D &o, const QVector3D &d, const QVector3D &lo, const QVector3D &hi, float tMax)
{
    // Starting at 0 discards what lies behind the origin and makes a start inside the box return
    // 0.
    float enter = 0.0f, leave = tMax;
    for (int axis = 0; axis < 3; ++axis) {
        // a ray along the slab misses it or never leaves it
        if (std::fabs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return -1.0f;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
        // A ray running towards lower values meets the hi plane first: from 3 with direction -1
        // and a box 0..1, a is 3 and b is 2.
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        // Equality passes, so a ray that only grazes an edge still counts as a hit.
        if (enter > leave)
            return -1.0f;
    }
    return enter;
}
