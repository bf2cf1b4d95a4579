/*
 * Keeps the geometry of the move handles around the origin, in the gizmo's own coordinates, and
 * the reference lines in room coordinates. prepare() tries the arrow model and then builds the
 * handles, which fall back to drawn arrows when the model is absent; uploadVertices() afterwards
 * sends both vertex lists to their buffers. The current mode decides the highlight colours and
 * which lines exist, so a new mode needs both rebuilt and uploaded again. Picking works on quads
 * that are handed in from outside, one list per axis, tested against a 2-D point.
 */
#include "MoveGizmo.h"

#include "AppPaths.h"
#include "GlobalSettings.h"
#include "MakeGeo3D.h"
#include "OrvixScene.h"
#include "SceneObjectModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QQuaternion>

namespace {

// Shared by all gizmos. A gizmo that has loaded its arrow does not read the path again.
QString gArrowModelPath = QStringLiteral("Models/arrow.obj");

QMatrix4x4 placed(const QVector3D &t, float angle = 0.0f, const QVector3D &axis = QVector3D(0, 0, 1))
{
    // The later call acts first on a vertex: the part is turned about its own origin and then
    // moved to t.
    QMatrix4x4 m;
    m.translate(t);
    if (angle != 0.0f)
        m.rotate(angle, axis);
    return m;
}

// Appends a part moved by m; rotated parts turn their normals with them.
void appendPlaced(QVector<GLVertex> &out, const QVector<GLVertex> &part, const QMatrix4x4 &m)
{
    // The normal matrix leaves out the translation, and for the pure rotations used here it keeps
    // the normals at unit length.
    const QMatrix3x3 nm = m.normalMatrix();
    for (GLVertex v : part) {
        const QVector3D p = m.map(QVector3D(v.position[0], v.position[1], v.position[2]));
        const QVector3D n(nm(0, 0) * v.normal[0] + nm(0, 1) * v.normal[1] + nm(0, 2) * v.normal[2],
                          nm(1, 0) * v.normal[0] + nm(1, 1) * v.normal[1] + nm(1, 2) * v.normal[2],
                          nm(2, 0) * v.normal[0] + nm(2, 1) * v.normal[1] + nm(2, 2) * v.normal[2]);
        // v is a copy, so the colour and the other attributes of the part carry over unchanged.
        v.setPosition(p.x(), p.y(), p.z());
        v.setNormal(n.x(), n.y(), n.z());
        out.append(v);
    }
}

// A box spanning [x0, x0 + w] x [y0, y0 + h] x [z0, z0 + d].
void appendBox(QVector<GLVertex> &out, float x0, float y0, float z0, float w, float h, float d, const QColor &c)
{
    QVector<GLVertex> part;
    buildShadedBoxVertices(w, h, d, c, part);
    // the shaded box spans z from -d to 0
    appendPlaced(out, part, placed(QVector3D(x0, y0, z0 + d)));
}

// A cone of base 0.04 x 0.04 and length 0.08 whose base is centred at m's
// origin and whose apex lies along m's +y.
void appendCone(QVector<GLVertex> &out, const QColor &c, const QMatrix4x4 &m)
{
    QVector<GLVertex> part;
    buildShadedPyramidVertices(0.04f, 0.08f, 0.04f, c, part);
    appendPlaced(out, part, m);
}

// An empty list picks nothing.
bool pickedByAny(const QList<Quadrangle> &quads, const QPointF &point)
{
    for (const Quadrangle &quad : quads) {
        if (quad.isPointInside(point))
            return true;
    }
    return false;
}

GLVertex lineVertex(const QVector3D &p)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(1.0f, 1.0f, 1.0f);
    v.setNormal(0.0f, 0.0f, 1.0f);
    v.setTexcoord(-1.0f, -1.0f);
    return v;
}

} // namespace

MoveGizmo::MoveGizmo()
{
    mPickBoxX.reset();
    mPickBoxY.reset();
    mPickBoxZ.reset();
}

// The target is not deleted; the gizmo merely points at it.
MoveGizmo::~MoveGizmo()
{
    delete mHandleObj;
    delete mLineObj;
    delete mArrowModel;
}

QString MoveGizmo::arrowModelPath()
{
    return gArrowModelPath;
}

void MoveGizmo::setArrowModelPath(const QString &path)
{
    gArrowModelPath = path;
}

// A plane mode moves two axes and an axis mode one: GizmoPlaneXZ is true here and in movesZ() but
// not in movesY(). GizmoNone moves none.
bool MoveGizmo::movesX(int mode)
{
    return mode == GizmoPlaneXY || mode == GizmoPlaneXZ || mode == GizmoAxisX;
}

bool MoveGizmo::movesY(int mode)
{
    return mode == GizmoPlaneXY || mode == GizmoPlaneYZ || mode == GizmoAxisY;
}

bool MoveGizmo::movesZ(int mode)
{
    return mode == GizmoPlaneYZ || mode == GizmoPlaneXZ || mode == GizmoAxisZ;
}

void MoveGizmo::initGL(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    mProgram = program;
    recreateGLObj(mHandleObj, program, glWidget, mHandleCapacity);
    recreateGLObj(mLineObj, program, glWidget, mLineCapacity);
}

// The order matters: rebuildHandles() looks at mArrowLoaded to decide whether to draw the positive
// arrows itself.
void MoveGizmo::prepare()
{
    loadArrowModel();
    rebuildHandles();
}

// The file is read until it succeeds once; after a failure the next call tries again with the same
// model object. The matrices are recomputed on every call that has a model.
void MoveGizmo::loadArrowModel()
{
    if (!mArrowLoaded) {
        if (!mArrowModel)
            mArrowModel = new MakeGeo3D;
        if (!mArrowModel->load3DModelInQuiet(appFilePath(gArrowModelPath), 0.5f)) {
            mArrowLoaded = false;
            qCDebug(lcView3d) << "loadArrowModel: no arrow model, drawing plain arrows";
            return;
        }
        mArrowLoaded = true;
    }
    // The arrow file points along -x; the scale stretches its length.
    const QVector3D s = mArrowModel->mScale;
    // Applied before the turn, so the factor 1.2 acts along the file's own x, the arrow's length,
    // and 2.0 on its thickness.
    const QVector3D scale(1.2f * s.x(), 2.0f * s.y(), 2.0f * s.z());
    const struct {
        float angle;
        // In the order x, y, z, these turn the file's -x direction to +x, +y and +z. For y, -90
        // degrees about z takes (-1, 0, 0) to (0, 1, 0).
        QVector3D axis;
    } turns[3] = {{180.0f, {0, 0, 1}}, {-90.0f, {0, 0, 1}}, {90.0f, {0, 1, 0}}};
    mArrowMatrices.clear();
    for (const auto &turn : turns) {
        QMatrix4x4 m;
        m.rotate(QQuaternion::fromAxisAndAngle(turn.axis, turn.angle));
        m.scale(scale);
        mArrowMatrices.append(m);
    }
}

void MoveGizmo::rebuildHandles()
{
    mHandleVertices.clear();
    mPickBoxX.reset();
    mPickBoxY.reset();
    mPickBoxZ.reset();
    // Shafts and positive cones are drawn here just when no model stands in for them; the negative
    // cones are needed either way.
    const bool drawn = !mArrowLoaded;
    const QVector3D xAxis(1, 0, 0), zAxis(0, 0, 1);

    // x axis
    const QColor xColor = movesX(mMode) ? gizmoHighlight : gizmoRed;
    if (drawn) {
        appendBox(mHandleVertices, 0.0f, -0.005f, -0.005f, 0.5f, 0.01f, 0.01f, xColor);
        // The cone points along +y by itself; -90 degrees about z lays it along +x, and +90
        // degrees below points the opposite one along -x.
        appendCone(mHandleVertices, xColor, placed({0.5f, 0, 0}, -90.0f, zAxis));
    }
    appendCone(mHandleVertices, xColor, placed({-0.5f, 0, 0}, 90.0f, zAxis));
    // The box covers both directions: 0.5 of shaft plus 0.08 of cone make 0.58. Its half width of
    // 0.04 is twice that of the cone, which makes the thin arrow easier to hit.
    mPickBoxX.extend(-0.58f, -0.04f, -0.04f);
    mPickBoxX.extend(0.58f, 0.04f, 0.04f);

    // y axis
    const QColor yColor = movesY(mMode) ? gizmoHighlight : gizmoGreen;
    if (drawn) {
        appendBox(mHandleVertices, -0.005f, 0.0f, -0.005f, 0.01f, 0.5f, 0.01f, yColor);
        appendCone(mHandleVertices, yColor, placed({0, 0.5f, 0}));
    }
    appendCone(mHandleVertices, yColor, placed({0, -0.5f, 0}, 180.0f, zAxis));
    mPickBoxY.extend(-0.04f, -0.58f, -0.04f);
    mPickBoxY.extend(0.04f, 0.58f, 0.04f);

    // z axis
    const QColor zColor = movesZ(mMode) ? gizmoHighlight : gizmoCyan;
    if (drawn) {
        appendBox(mHandleVertices, -0.005f, -0.005f, 0.0f, 0.01f, 0.01f, 0.5f, zColor);
        // About x, +90 degrees takes the cone's +y to +z and -90 degrees takes it to -z.
        appendCone(mHandleVertices, zColor, placed({0, 0, 0.5f}, 90.0f, xAxis));
    }
    appendCone(mHandleVertices, zColor, placed({0, 0, -0.5f}, -90.0f, xAxis));
    mPickBoxZ.extend(-0.04f, -0.04f, -0.58f);
    mPickBoxZ.extend(0.04f, 0.04f, 0.58f);

    // plane squares, each in the colour of the axis normal to it
    appendBox(mHandleVertices, 0.1f, 0.0f, 0.1f, 0.15f, 0.01f, 0.15f,
              mMode == GizmoPlaneXZ ? gizmoHighlight : gizmoGreen);
    // The pick corners lie in the plane through the origin and leave out the slab's thickness: 0.1
    // to 0.25 is the slab's start plus its 0.15 side. They run round the square, so consecutive
    // corners form an edge and never a diagonal.
    mPlaneCornersXZ = {{0.1f, 0, 0.25f}, {0.25f, 0, 0.25f}, {0.25f, 0, 0.1f}, {0.1f, 0, 0.1f}};
    appendBox(mHandleVertices, 0.1f, 0.1f, -0.01f, 0.15f, 0.15f, 0.01f,
              mMode == GizmoPlaneXY ? gizmoHighlight : gizmoCyan);
    mPlaneCornersXY = {{0.1f, 0.1f, 0}, {0.25f, 0.1f, 0}, {0.25f, 0.25f, 0}, {0.1f, 0.25f, 0}};
    appendBox(mHandleVertices, 0.0f, 0.1f, 0.1f, 0.01f, 0.15f, 0.15f,
              mMode == GizmoPlaneYZ ? gizmoHighlight : gizmoRed);
    mPlaneCornersYZ = {{0, 0.1f, 0.25f}, {0, 0.1f, 0.1f}, {0, 0.25f, 0.1f}, {0, 0.25f, 0.25f}};
}

// Without a target the previous lines stay as they are; with a target but no valid mode the list
// ends up empty.
void MoveGizmo::rebuildLines()
{
    if (!mTarget)
        return;
    QVector3D s = mTarget->dragStartPosition;
    QVector3D p = mTarget->position;
    // The positions of an object that follows its parent are relative to it. Both get the same
    // parent position, so the line between them still shows just the object's own movement.
    if (mTarget->followsParent) {
        const QVector3D parent = mTarget->getParentPosition();
        s += parent;
        p += parent;
    }
    mLineVertices.clear();
    // Relies on the handle codes being the unbroken range 1 to 6.
    if (mMode < GizmoPlaneXY || mMode > GizmoAxisZ)
        return;

    // The room is centred on the origin in x and z, hence the halves, while y runs from the floor
    // at 0 up to the full height.
    const float w = globalSettings.roomWidth / 2.0f;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth / 2.0f;
    // Every segment adds its own two vertices, so the list is drawn as separate lines and not as a
    // connected strip.
    auto segment = [this](const QVector3D &a, const QVector3D &b) {
        mLineVertices.append(lineVertex(a));
        mLineVertices.append(lineVertex(b));
    };
    // Each moved axis gets two segments that meet at the drag's start point and reach the room's
    // limits. An axis mode ends with 3 segments and 6 vertices, a plane mode with 5 segments and
    // 10 vertices.
    if (movesZ(mMode)) {
        segment(QVector3D(s.x(), s.y(), -d), s);
        segment(s, QVector3D(s.x(), s.y(), d));
    }
    if (movesX(mMode)) {
        segment(QVector3D(-w, s.y(), s.z()), s);
        segment(s, QVector3D(w, s.y(), s.z()));
    }
    if (movesY(mMode)) {
        segment(QVector3D(s.x(), h, s.z()), s);
        segment(QVector3D(s.x(), 0.0f, s.z()), s);
    }
    // Joins the current position to the start; it has no length until the object has moved.
    segment(p, s);
}

void MoveGizmo::uploadVertices()
{
    uploadVertexList(mHandleObj, mHandleVertices, mHandleCapacity, "MoveGizmo", "handles");
    // An empty list is not sent and the buffer keeps its earlier lines, so whether there are lines
    // to draw is told by mLineVertices, not by the buffer.
    if (!mLineVertices.isEmpty())
        uploadVertexList(mLineObj, mLineVertices, mLineCapacity, "MoveGizmo", "lines");
}

void MoveGizmo::bindHandleVao()
{
    bindVAO(mHandleObj);
}

void MoveGizmo::releaseHandleVao()
{
    releaseVAO(mHandleObj);
}

void MoveGizmo::bindLineVao()
{
    bindVAO(mLineObj);
}

void MoveGizmo::releaseLineVao()
{
    releaseVAO(mLineObj);
}

// Quads accumulate, as nothing in this class empties the lists; regions from an earlier view keep
// counting until the owner clears them.
void MoveGizmo::addXPickQuad(const Quadrangle &quad)
{
    mPickQuadsX.append(quad);
}

void MoveGizmo::addYPickQuad(const Quadrangle &quad)
{
    mPickQuadsY.append(quad);
}

void MoveGizmo::addZPickQuad(const Quadrangle &quad)
{
    mPickQuadsZ.append(quad);
}

// The three axis tests are independent, and where regions overlap several can be true for one
// point, so the caller settles which axis wins.
bool MoveGizmo::isXPicked(const QPointF &point) const
{
    return pickedByAny(mPickQuadsX, point);
}

bool MoveGizmo::isYPicked(const QPointF &point) const
{
    return pickedByAny(mPickQuadsY, point);
}

bool MoveGizmo::isZPicked(const QPointF &point) const
{
    return pickedByAny(mPickQuadsZ, point);
}
