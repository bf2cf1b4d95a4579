// Position gizmo of a selected projector (arrows, plane handles, pick boxes),
// the window-space pick quads the view stores for it, and the point lists
// from which the drawing export draws the projector.
#include "ProjectorModel.h"

#include "MeshCache.h"
#include "core/MakeGeo3D.h"
#include "core/Logging.h"

#include <QDebug>
#include <QQuaternion>

namespace {

// Serves both as the name asked of the cache and as the path for loading without one.
const QString arrowModelFile = QStringLiteral("Models/arrow.obj");

// Qt multiplies each new step on the right, so a vertex is turned about the origin first and then
// moved to t. In the other order the arrow tips would swing away from their shafts.
QMatrix4x4 placement(const QVector3D &t, float angle = 0.0f, const QVector3D &axis = QVector3D(0, 0, 1))
{
    QMatrix4x4 m;
    m.translate(t);
    if (angle != 0.0f)
        m.rotate(angle, axis);
    return m;
}

// Appends the part's vertices moved by m; normals and colours stay as built.
void appendPlaced(GLVertexList &out, const GLVertexList &part, const QMatrix4x4 &m)
{
    for (GLVertex v : part) {
        const QVector3D p = m.map(QVector3D(v.position[0], v.position[1], v.position[2]));
        v.setPosition(p.x(), p.y(), p.z());
        out.append(v);
    }
}

void appendBox(GLVertexList &out, float w, float h, float d, const QColor &color, const QMatrix4x4 &m)
{
    GLVertexList part;
    buildShadedBoxVertices(w, h, d, color, part);
    appendPlaced(out, part, m);
}

void appendCone(GLVertexList &out, const QColor &color, const QMatrix4x4 &m)
{
    GLVertexList part;
    buildShadedPyramidVertices(0.04f, 0.08f, 0.04f, color, part);
    appendPlaced(out, part, m);
}

// Pick boxes are never drawn: only the bounds of their placed corners count.
void placePickBox(BoundingBox &box, float w, float h, float d, const QVector3D &t)
{
    // Uses the same builder as the drawn boxes, so t means the same corner here as in placement.
    // The reset keeps the bounds of an earlier build from widening the new ones.
    GLVertexList part;
    buildShadedBoxVertices(w, h, d, Qt::white, part);
    box.reset();
    for (const GLVertex &v : part)
        box.extend(v.position[0] + t.x(), v.position[1] + t.y(), v.position[2] + t.z());
}

bool pickedByAny(const QList<Quadrangle> &quads, const QPointF &point)
{
    for (const Quadrangle &quad : quads) {
        if (quad.isPointInside(point))
            return true;
    }
    return false;
}

} // namespace

void ProjectorModel::createPositionGizmo()
{
    // Starts from empty lists so it can run again on each change of highlight. Values 1, 2 and 3
    // light a plane and its two axes (XY, YZ, XZ), and 4, 5 and 6 light x, y or z alone.
    mGizmoVertices.clear();
    mGizmoPickBoxX.reset();
    mGizmoPickBoxY.reset();
    mGizmoPickBoxZ.reset();
    const int hl = mGizmoHighlight;
    const bool procedural = !mHasArrowModel;
    const QVector3D zAxis(0, 0, 1), xAxis(1, 0, 0);

    // x arrow
    const QColor xColor = (hl == 1 || hl == 3 || hl == 4) ? prjGizmoColorHover : prjGizmoColorX;
    // Shaft and tip of the positive half are left out once the arrow model is loaded, as the model
    // takes their place; the tip on the negative side is built either way.
    if (procedural) {
        appendBox(mGizmoVertices, 0.5f, 0.01f, 0.01f, xColor, placement({0.0f, -0.005f, -0.005f}));
        appendCone(mGizmoVertices, xColor, placement({0.5f, -0.005f, -0.005f}, -90.0f, zAxis));
    }
    appendCone(mGizmoVertices, xColor, placement({-0.5f, -0.005f, -0.005f}, 90.0f, zAxis));
    // Half the length is the 0.5 shaft plus the 0.08 tip, 0.58, so both halves make 1.16. The box
    // is wider than the 0.01 shaft to make it easier to hit.
    placePickBox(mGizmoPickBoxX, 1.16f, 0.08f, 0.08f, {-0.58f, -0.04f, -0.04f});

    // y arrow
    const QColor yColor = (hl == 1 || hl == 2 || hl == 5) ? prjGizmoColorHover : prjGizmoColorY;
    if (procedural) {
        appendBox(mGizmoVertices, 0.01f, 0.5f, 0.01f, yColor, placement({-0.005f, 0.0f, 0.005f}));
        appendCone(mGizmoVertices, yColor, placement({-0.005f, 0.5f, 0.005f}));
    }
    appendCone(mGizmoVertices, yColor, placement({-0.005f, -0.5f, 0.005f}, 180.0f, zAxis));
    placePickBox(mGizmoPickBoxY, 0.08f, 1.16f, 0.08f, {-0.04f, -0.58f, -0.04f});

    // z arrow
    const QColor zColor = (hl == 2 || hl == 3 || hl == 6) ? prjGizmoColorHover : prjGizmoColorZ;
    if (procedural) {
        appendBox(mGizmoVertices, 0.01f, 0.01f, 0.5f, zColor, placement({0.005f, -0.005f, 0.5f}));
        appendCone(mGizmoVertices, zColor, placement({0.005f, -0.005f, 0.5f}, 90.0f, xAxis));
    }
    appendCone(mGizmoVertices, zColor, placement({0.005f, -0.005f, -0.5f}, -90.0f, xAxis));
    placePickBox(mGizmoPickBoxZ, 0.04f, 0.04f, 1.16f, {-0.04f, -0.04f, 0.58f});

    // plane handles: XZ, XY, YZ
    appendBox(mGizmoVertices, 0.15f, 0.01f, 0.15f, hl == 3 ? prjGizmoColorHover : prjGizmoColorY,
              placement({0.1f, 0.0f, 0.25f}));
    // The corners repeat the handle's place and size by hand: x from 0.1 to 0.25 and z from 0.25
    // back to 0.1. Move or resize the box and the quad must follow, or clicks will miss what is
    // drawn. The same holds for the other two handles.
    mGizmoPlaneXZ = {{0.1f, 0, 0.25f}, {0.25f, 0, 0.25f}, {0.25f, 0, 0.1f}, {0.1f, 0, 0.1f}};
    appendBox(mGizmoVertices, 0.15f, 0.15f, 0.01f, hl == 1 ? prjGizmoColorHover : prjGizmoColorZ,
              placement({0.1f, 0.1f, 0.0f}));
    mGizmoPlaneXY = {{0.1f, 0.1f, 0}, {0.25f, 0.1f, 0}, {0.25f, 0.25f, 0}, {0.1f, 0.25f, 0}};
    appendBox(mGizmoVertices, 0.01f, 0.15f, 0.15f, hl == 2 ? prjGizmoColorHover : prjGizmoColorX,
              placement({0.0f, 0.1f, 0.25f}));
    mGizmoPlaneYZ = {{0, 0.1f, 0.25f}, {0, 0.1f, 0.1f}, {0, 0.25f, 0.1f}, {0, 0.25f, 0.25f}};
}

void ProjectorModel::loadArrowModel()
{
    if (!mHasArrowModel) {
        // a failed load is not cached, so the next call tries again
        mArrowModel = mMeshCache ? mMeshCache->getPrjMesh(arrowModelFile) : getPrjMesh(arrowModelFile);
        // createPositionGizmo reads this flag, so a gizmo built before the load keeps its plain
        // arrows until it is built again.
        mHasArrowModel = mArrowModel != nullptr;
        if (!mHasArrowModel) {
            qCDebug(lcProjection) << "loadArrowModel: no arrow model, drawing plain arrows";
            return;
        }
    }
    updateArrowMatrices();
}

void ProjectorModel::updateArrowMatrices()
{
    if (!mHasArrowModel || !mArrowModel)
        return;
    const QVector3D s = mArrowModel->mScale;
    // Scaling is applied before the turn, so 1.2 stretches the model along its own x and 2
    // thickens it across, whichever way it ends up pointing.
    const QVector3D scale(1.2f * s.x(), 2.0f * s.y(), 2.0f * s.z());
    QList<QMatrix4x4> matrices;
    const struct {
        float angle;
        QVector3D axis;
    } turns[3] = {{180.0f, {0, 0, 1}}, {-90.0f, {0, 0, 1}}, {90.0f, {0, 1, 0}}};
    // The matrices come out in the order x, y, z: a point on the model's negative x axis lands on
    // positive x, then positive y, then positive z.
    for (const auto &turn : turns) {
        QMatrix4x4 m;
        m.rotate(turn.angle, turn.axis);
        m.scale(scale);
        matrices.append(m);
    }
    mArrowMatrices = matrices;
}

void ProjectorModel::addGizmoPickQuadX(const Quadrangle &quad)
{
    // Quads add up, so the list has to be emptied before those of a new view are stored, or the
    // old places would still pick.
    mGizmoPickQuadsX.append(quad);
}

void ProjectorModel::addGizmoPickQuadY(const Quadrangle &quad)
{
    mGizmoPickQuadsY.append(quad);
}

void ProjectorModel::addGizmoPickQuadZ(const Quadrangle &quad)
{
    mGizmoPickQuadsZ.append(quad);
}

bool ProjectorModel::isGizmoXPicked(const QPointF &point) const
{
    // The point must be in the same window coordinates as the stored quads; with no quads stored
    // the answer is false.
    return pickedByAny(mGizmoPickQuadsX, point);
}

bool ProjectorModel::isGizmoYPicked(const QPointF &point) const
{
    return pickedByAny(mGizmoPickQuadsY, point);
}

bool ProjectorModel::isGizmoZPicked(const QPointF &point) const
{
    return pickedByAny(mGizmoPickQuadsZ, point);
}

void ProjectorModel::updateOutlinePoints()
{
    // Copies from the vertex lists, so those must be up to date first. The points are read in
    // pairs, two per line, and every block added here has to keep to that.
    mOutlinePoints.clear();
    for (const GLVertex &v : qAsConst(mBodyBorderVertices))
        mOutlinePoints.append(QVector3D(v.position[0], v.position[1], v.position[2]));
    // the light trace replaces the frustum lines
    if (mShowLightFrustum && !mShowLightTrace) {
        for (const GLVertex &v : qAsConst(mFrustumVertices))
            mOutlinePoints.append(QVector3D(v.position[0], v.position[1], v.position[2]));
    }
    // Twelve edges of two points: four around the top, four around the bottom and four joining
    // them. The walk goes 0, 1, 3, 2 because the corners are stored row by row; 0, 1, 2, 3 would
    // draw diagonals.
    const auto &t = mLensHeadTop;
    const auto &b = mLensHeadBottom;
    const QVector3D edges[24] = {t[0], t[1], t[1], t[3], t[3], t[2], t[2], t[0], b[0], b[1], b[1], b[3],
                                 b[3], b[2], b[2], b[0], t[0], b[0], t[1], b[1], t[2], b[2], t[3], b[3]};
    for (const QVector3D &p : edges)
        mOutlinePoints.append(p);
    mOutlinePoints += mBodyMarkPoints;
}

void ProjectorModel::updatePjnBorderPoints()
{
    // Holds positions alone, in the order of the border's vertices; call it again after the border
    // is rebuilt or the export draws the old one.
    mProjBorderPoints.clear();
    mProjBorderPoints.reserve(mProjBorderVertices.size());
    for (const GLVertex &v : qAsConst(mProjBorderVertices))
        mProjBorderPoints.append(QVector3D(v.position[0], v.position[1], v.position[2]));
}
