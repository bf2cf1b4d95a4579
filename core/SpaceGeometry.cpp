// Room lines, reference axis tips, arrow placement and axis label quads.

#include "SpaceModel.h"

#include "AppPaths.h"
#include "GlobalSettings.h"
#include "MakeGeo3D.h"
#include "ModelColors.h"
#include "Logging.h"

#include <QDebug>
#include <cmath>

namespace {

// Grid positions along one axis of half-extent h, measured from the chosen
// reference origin. `limit` bounds the count, so an absurd size read from a
// file cannot run away.
enum class GridSet { None, CentredHalves, WallHalves, CentredWhole, WallWhole };

// Positions come out unsorted, with one run for half metres and one for whole metres. A half
// extent of 4 gives 0, ±0.5 to ±3.5 and ±1 to ±3 for CentredHalves, and -3.5 to 3.5 followed by -3
// to 3 for WallHalves. The centred loops test the limit before adding a pair, so their result can
// end one entry above it.
QVector<float> gridPositions(GridSet set, float h, int limit)
{
    QVector<float> out;
    switch (set) {
    case GridSet::None:
        break;
    case GridSet::CentredHalves:
        out.append(0.0f);
        // A half-metre pair is added only when the whole metre cell around it fits. With h = 2.7
        // the pairs are ±0.5 and ±1.5, while ±2.5 is left out because 3 exceeds 2.7.
        for (int j = 0; float(j + 1) <= h && out.size() < limit; ++j) {
            out.append(-(float(j) + 0.5f));
            out.append(float(j) + 0.5f);
        }
        for (int k = 1; float(k) < h && out.size() < limit; ++k) {
            out.append(-float(k));
            out.append(float(k));
        }
        break;
    case GridSet::WallHalves:
        // Counting starts at the negative wall, so the spacing follows that wall and any remainder
        // falls at the positive one: h = 3.2 gives -2.7, -1.7 and so on up to 2.3.
        for (int i = 0; -h + 0.5f + float(i) < h && out.size() < limit; ++i)
            out.append(-h + 0.5f + float(i));
        for (int i = 1; -h + float(i) < h && out.size() < limit; ++i)
            out.append(-h + float(i));
        break;
    case GridSet::CentredWhole:
        out.append(0.0f);
        for (int k = 1; float(k) < h && out.size() < limit; ++k) {
            out.append(-float(k));
            out.append(float(k));
        }
        break;
    case GridSet::WallWhole:
        for (int i = 1; -h + float(i) < h && out.size() < limit; ++i)
            out.append(-h + float(i));
        break;
    }
    return out;
}

// The top itself is excluded: first = 1 gives 1 to 4 for a top of 4.5, but 1 to 3 for a top of 4.
QVector<float> heightPositions(int first, float top, int limit)
{
    QVector<float> out;
    for (int y = first; float(y) < top && out.size() < limit; ++y)
        out.append(float(y));
    return out;
}

GLVertex colouredVertex(const QVector3D &p, const QColor &c)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(c.redF()), float(c.greenF()), float(c.blueF()));
    return v;
}

// Appends straight into the caller's list through a reference, so it must not outlive that list.
// Each line takes exactly two vertices, which keeps the list length even.
struct LineList {
    QVector<GLVertex> &out;
    void add(const QVector3D &a, const QVector3D &b, const QColor &c)
    {
        out.append(colouredVertex(a, c));
        out.append(colouredVertex(b, c));
    }
};

} // namespace

// Both output lists are replaced, not extended. The normal with index t belongs to the points 3t
// to 3t + 2, an agreement buildAxisTips relies on.
void buildPyramidTriangles(float width, float depth, float height, QVector<QVector3D> &triangles,
                           QVector<QVector3D> &normals)
{
    triangles.clear();
    normals.clear();
    const float a = width / 2.0f;
    const float b = depth / 2.0f;
    const QVector3D base[4] = {
        QVector3D(-a, 0.0f, -b),
        QVector3D(-a, 0.0f, b),
        QVector3D(a, 0.0f, b),
        QVector3D(a, 0.0f, -b),
    };
    const QVector3D apex(0.0f, height, 0.0f);
    for (int t = 0; t < 4; ++t) {
        const QVector3D &p = base[t];
        const QVector3D &q = base[(t + 1) % 4];
        triangles << apex << p << q;
        // The base corners run in an order that makes this cross product point outwards. For the
        // first side it is proportional to (-height * depth, width * depth / 2, 0), towards -x and
        // up. Reversing the corners would turn the side normals inwards.
        normals << QVector3D::crossProduct(p - apex, q - apex).normalized();
    }
    // The base square is split along the diagonal from base[1] to base[3], and both halves get the
    // fixed downward normal.
    triangles << base[0] << base[1] << base[3];
    normals << QVector3D(0.0f, -1.0f, 0.0f);
    triangles << base[1] << base[3] << base[2];
    normals << QVector3D(0.0f, -1.0f, 0.0f);
}

// Rebuilds the whole list from the current size, origin and display options. The order of the
// blocks matters when the list is cut at the end: axis lines and floor outline come first and
// survive longest, the ceiling goes first.
void SpaceModel::buildRoomLines()
{
    lineVertices.clear();
    LineList lines{lineVertices};

    const float W = width / 2.0f;
    const float D = depth / 2.0f;
    const float H = height;
    // More positions than line pairs fit in the buffer would be cut anyway.
    const int limit = qMax(lineVertexCapacity / 2, 1);

    // Plain axis lines stand in for the arrow model until it has loaded. They lie 5 mm above the
    // floor, higher than the floor grid at 1 mm. Each ends at the 0.5 m offset where buildAxisTips
    // puts its pyramid.
    if (refAxisVisible && !arrowModelLoaded) {
        const QVector3D o = refPos + QVector3D(0.0f, 0.005f, 0.0f);
        lines.add(o, refPos + QVector3D(0.5f, 0.005f, 0.0f), axisColorX);
        lines.add(o, refPos + QVector3D(0.0f, 0.5f, 0.0f), axisColorY);
        lines.add(o, refPos + QVector3D(0.0f, 0.005f, 0.5f), axisColorZ);
    }

    lines.add({-W, 0, -D}, {-W, 0, D}, roomLineColor);
    lines.add({-W, 0, D}, {W, 0, D}, roomLineColor);
    lines.add({W, 0, D}, {W, 0, -D}, roomLineColor);
    lines.add({W, 0, -D}, {-W, 0, -D}, roomLineColor);

    // The sets with half metres serve the floor, the whole-metre sets the walls and ceiling. Type
    // 2 has its origin in the middle of one wall, so x counts from the centre and z from the wall.
    // An unknown type leaves the sets empty.
    GridSet zHalves = GridSet::None, xHalves = GridSet::None;
    GridSet zWhole = GridSet::None, xWhole = GridSet::None;
    switch (refCoordType) {
    case 0:
        zHalves = xHalves = GridSet::CentredHalves;
        zWhole = xWhole = GridSet::CentredWhole;
        break;
    case 1:
        zHalves = xHalves = GridSet::WallHalves;
        zWhole = xWhole = GridSet::WallWhole;
        break;
    case 2:
        zHalves = GridSet::WallHalves;
        xHalves = GridSet::CentredHalves;
        zWhole = GridSet::WallWhole;
        xWhole = GridSet::CentredWhole;
        break;
    default:
        break;
    }

    if (floorGridsVisible) {
        const float y = 0.001f;
        for (float z : gridPositions(zHalves, D, limit))
            lines.add({-W, y, z}, {W, y, z}, gridColor);
        for (float x : gridPositions(xHalves, W, limit))
            lines.add({x, y, -D}, {x, y, D}, gridColor);
    }

    // The top, side and front views draw the borders even when the option is off.
    const bool borders = wallBorderVisible || currentViewType == ViewTop
                         || currentViewType == ViewSide || currentViewType == ViewFront;
    const QVector<float> zWholeSet = gridPositions(zWhole, D, limit);
    const QVector<float> xWholeSet = gridPositions(xWhole, W, limit);
    // The walls at ±W start their horizontal lines at 1 m, while the walls at ±D also get one at
    // floor level.
    const QVector<float> sideHeights = heightPositions(1, H, limit);
    const QVector<float> frontHeights = heightPositions(0, H, limit);

    for (float x : {-W, W}) {
        if (borders) {
            lines.add({x, H, -D}, {x, 0, -D}, roomLineColor);
            lines.add({x, 0, -D}, {x, 0, D}, roomLineColor);
            lines.add({x, 0, D}, {x, H, D}, roomLineColor);
            lines.add({x, H, D}, {x, H, -D}, roomLineColor);
        }
        if (wallGridsVisible) {
            for (float y : sideHeights)
                lines.add({x, y, -D}, {x, y, D}, wallGridColor);
            for (float z : zWholeSet)
                lines.add({x, 0, z}, {x, H, z}, wallGridColor);
        }
    }

    for (float z : {-D, D}) {
        if (borders) {
            lines.add({-W, H, z}, {-W, 0, z}, roomLineColor);
            lines.add({-W, 0, z}, {W, 0, z}, roomLineColor);
            lines.add({W, 0, z}, {W, H, z}, roomLineColor);
            lines.add({W, H, z}, {-W, H, z}, roomLineColor);
        }
        if (wallGridsVisible) {
            for (float y : frontHeights)
                lines.add({-W, y, z}, {W, y, z}, wallGridColor);
            for (float x : xWholeSet)
                lines.add({x, 0, z}, {x, H, z}, wallGridColor);
        }
    }

    if (borders) {
        lines.add({-W, H, -D}, {-W, H, D}, roomLineColor);
        lines.add({-W, H, D}, {W, H, D}, roomLineColor);
        lines.add({W, H, D}, {W, H, -D}, roomLineColor);
        lines.add({W, H, -D}, {-W, H, -D}, roomLineColor);
    }
    if (wallGridsVisible) {
        for (float z : zWholeSet)
            lines.add({-W, H, z}, {W, H, z}, wallGridColor);
        for (float x : xWholeSet)
            lines.add({x, H, -D}, {x, H, D}, wallGridColor);
    }

    // The buffer is fixed in size and the view draws as many vertices as the
    // list holds, so the list itself must fit.
    const int cap = qMax(lineVertexCapacity, 0) & ~1;
    // Clearing the lowest bit keeps the cap even, so the cut removes whole lines: a capacity of 81
    // holds 80 vertices. An odd cap would leave a line with one end.
    if (lineVertices.size() > cap) {
        qCDebug(lcCore) << "buildRoomLines: room lines need" << lineVertices.size()
                 << "vertices, the buffer holds" << cap << "- cut";
        lineVertices.resize(cap);
    }
}

// Three tips of six triangles make 54 vertices, which fits the default axisVertexCapacity of 80.
// Hidden axes leave the list empty.
void SpaceModel::buildAxisTips()
{
    axisVertices.clear();
    if (!refAxisVisible)
        return;

    struct Tip {
        QColor color;
        QVector3D offset;
        QQuaternion rotation;
        float shade;
    };
    // The pyramid points along +y, so -90 degrees about z turns it to +x and 90 degrees about x
    // turns it to +z. The y tip keeps its direction and only has its sides turned.
    const Tip tips[3] = {
        {axisColorX, {0.5f, 0.0f, 0.0f}, QQuaternion::fromAxisAndAngle(0, 0, 1, -90.0f), 0.85f},
        {axisColorY, {0.0f, 0.5f, 0.0f}, QQuaternion::fromAxisAndAngle(0, 1, 0, 90.0f), 0.85f},
        {axisColorZ, {0.0f, 0.0f, 0.5f}, QQuaternion::fromAxisAndAngle(1, 0, 0, 90.0f), 0.9f},
    };

    QVector<QVector3D> points, normals;
    buildPyramidTriangles(0.05f, 0.05f, 0.2f, points, normals);

    for (const Tip &tip : tips) {
        QMatrix4x4 placement;
        placement.translate(tip.offset);
        placement.translate(refPos);
        placement.rotate(tip.rotation);
        float factor = 1.0f;
        for (int t = 0; t < normals.size(); ++t) {
            // Normals are directions, so they take the rotation alone; the full placement would
            // add the translation to them.
            const QVector3D n = tip.rotation.rotatedVector(normals.at(t));
            for (int k = 0; k < 3; ++k) {
                const QVector3D p = placement.map(points.at(t * 3 + k));
                GLVertex v(p.x(), p.y(), p.z());
                v.setColor(float(tip.color.redF()) * factor, float(tip.color.greenF()) * factor,
                           float(tip.color.blueF()) * factor);
                v.setNormal(n.x(), n.y(), n.z());
                axisVertices.append(v);
            }
            // Each triangle is darker than the one before, which sets the faces apart by colour
            // alone: with 0.85 the factors run 1, 0.85, 0.7225 and so on.
            factor *= tip.shade;
        }
    }
}

// The file is read until one load succeeds; after a failure the next call tries again with the
// same object. The matrices are rebuilt on each successful call because they contain refPos, which
// may have moved since.
void SpaceModel::loadArrowModel()
{
    if (!arrowModelLoaded) {
        if (!arrowModel)
            arrowModel = new MakeGeo3D;
        if (!arrowModel->load3DModelInQuiet(appFilePath(QStringLiteral("Models/arrow.obj")), 0.5f))
            return;
        arrowModelLoaded = true;
    }
    buildArrowMatrices();
}

void SpaceModel::buildArrowMatrices()
{
    arrowMatrices.clear();
    QVector3D s(1.0f, 1.0f, 1.0f);
    if (arrowModel)
        s = arrowModel->mScale;
    const QVector3D scale(1.2f * s.x(), 2.0f * s.y(), 2.0f * s.z());
    // These turns carry the model's -x direction to +x, +y and +z in that order, so the matrix
    // index equals the axis index.
    const struct {
        float angle;
        QVector3D axis;
    } turns[3] = {
        {180.0f, {0, 0, 1}},
        {-90.0f, {0, 0, 1}},
        {90.0f, {0, 1, 0}},
    };
    // The calls multiply from the right, so a point is scaled in the arrow's own axes first, then
    // turned, then moved to the origin. Scaling after the turn would stretch each arrow along
    // different directions.
    for (const auto &turn : turns) {
        QMatrix4x4 m;
        m.translate(refPos);
        m.rotate(turn.angle, turn.axis);
        m.scale(scale);
        arrowMatrices.append(m);
    }
}

// Builds and uploads the quad of a single glyph, replacing the previous one in both list and
// buffer, so a glyph has to be drawn before the next call. An unknown axis empties the list but
// leaves the buffer as it was.
void SpaceModel::buildGlyphQuad(double x, double y, double w, double h, int axisIndex, float size,
                                const QQuaternion &viewRotation)
{
    labelVertices.clear();

    const float u = 1.2f * size;
    QColor color;
    QVector3D offset;
    switch (axisIndex) {
    case 0:
        color = axisColorX;
        offset = QVector3D(0.9f, u + 0.025f, 0.025f);
        break;
    case 1:
        color = axisColorY;
        offset = QVector3D(-0.05f, u + 0.8f, 0.0f);
        break;
    case 2:
        color = axisColorZ;
        offset = QVector3D(-0.05f, u, 0.8f);
        break;
    default:
        qCDebug(lcCore) << "buildGlyphQuad: no axis" << axisIndex;
        return;
    }

    QQuaternion rotation;
    switch (currentViewType) {
    case ViewScene: {
        float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
        viewRotation.getEulerAngles(&pitch, &yaw, &roll);
        // The yaw decides how pitch and roll share the tilt about x: at yaw 0 it is 74 - pitch, at
        // yaw 90 it is 74 - roll. The negated yaw then turns the label against the view.
        const float rad = yaw * float(M_PI) / 180.0f;
        rotation = QQuaternion::fromEulerAngles(74.0f - pitch * std::cos(rad) - roll * std::sin(rad),
                                                -yaw, 0.0f);
        break;
    }
    // The quad starts flat with its normal along +y. This turn makes it face -x, and the front
    // view's turn makes it face +z; the remaining views leave it flat.
    case ViewSide:
        rotation = QQuaternion::fromEulerAngles(90.0f, -90.0f, 0.0f);
        break;
    case ViewFront:
        rotation = QQuaternion::fromAxisAndAngle(1.0f, 0.0f, 0.0f, 90.0f);
        break;
    default:
        break;
    }

    QMatrix4x4 placement;
    placement.translate(offset);
    placement.translate(refPos);
    placement.rotate(rotation);
    const QVector3D normal = rotation.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));

    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
    // The corners zigzag across the quad, so the first three and the last three each form a
    // triangle, as a triangle strip expects. The glyph's y runs along local z, and t grows with
    // it.
    const struct {
        QVector3D local;
        float s, t;
    } corners[4] = {
        {{fx, 0.0f, fy}, 0.0f, 0.0f},
        {{fx, 0.0f, fy + fh}, 0.0f, 1.0f},
        {{fx + fw, 0.0f, fy}, 1.0f, 0.0f},
        {{fx + fw, 0.0f, fy + fh}, 1.0f, 1.0f},
    };
    for (const auto &c : corners) {
        GLVertex v = colouredVertex(placement.map(c.local), color);
        v.setNormal(normal.x(), normal.y(), normal.z());
        v.setTexcoord(c.s, c.t);
        labelVertices.append(v);
    }

    // uploadVertices leaves labels out, so they must reach their buffer here.
    writeVertices(labelGLObj, labelVertices, labelVertexCapacity, "label");
}
