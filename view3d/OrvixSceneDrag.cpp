// Dragging objects with the move gizmo, dragging projectors with their own
// position gizmo, the arrow-key nudge and the position limits they share.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GlobalSettings.h"
#include "HalfdomeModel.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MeasureObjectModel.h"
#include "MoveGizmo.h"
#include "ProjectorModel.h"
#include "ScreenShapeModel.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound first, then the lower one: an empty range gives the lower bound.
float limitTo(float v, float lo, float hi)
{
    v = std::min(v, hi);
    return std::max(v, lo);
}

void limitX(QVector3D &p, float lo, float hi) { p.setX(limitTo(p.x(), lo, hi)); }
void limitY(QVector3D &p, float lo, float hi) { p.setY(limitTo(p.y(), lo, hi)); }
void limitZ(QVector3D &p, float lo, float hi) { p.setZ(limitTo(p.z(), lo, hi)); }

// With b a unit screen direction this gives the signed length of the motion (ax, ay) along it. For
// b = (0, 1) the motion (10, -4) yields -4, four pixels against that direction.
double dot2(double ax, double ay, const QPointF &b) { return ax * b.x() + ay * b.y(); }

// Orientation of a projector: rotation only, from (pitch, -yaw, -roll).
QMatrix4x4 projectorOrientation(const ProjectorModel *prj)
{
    QMatrix4x4 m;
    m.rotate(prj->turn());
    return m;
}

// Gives a unit vector, or zero when the input is too short to have a direction. An axis seen
// end-on projects to almost nothing, so it ends up as zero here and its dot product with a drag is
// zero too, instead of a division by a tiny length.
QPointF normalisedDrag(const QPointF &v)
{
    const double len = std::hypot(v.x(), v.y());
    if (len < 1e-12)
        return QPointF(0.0, 0.0);
    return v / len;
}

// Screen directions filled in by projectorScreenAxes, each of unit length, or zero when that axis
// shows no length on screen. Comparing the dot products of a drag with them tells which axis the
// drag follows.
struct ScreenAxes {
    QPointF x; // the projector's +X
    QPointF y; // its +Y
    QPointF f; // its forward direction, -Z
};

// Screen directions of the projector's own axes at its position. A short
// segment keeps both ends in front of the eye for a projector near it.
ScreenAxes projectorScreenAxes(const OrvixScene *scene, const ProjectorModel *prj)
{
    const QMatrix4x4 o = projectorOrientation(prj);
    const QVector3D p = prj->position;
    auto dir = [&](const QVector3D &axis) {
        // Half a unit either way makes a segment one unit long, centred on the projector.
        const QVector3D half = o.mapVector(axis) * 0.5f;
        QPointF a, b;
        // Both ends are already turned and placed in the room, hence the identity matrix.
        scene->worldToScreen(p - half, QMatrix4x4(), a);
        scene->worldToScreen(p + half, QMatrix4x4(), b);
        return normalisedDrag(b - a);
    };
    return {dir(QVector3D(1, 0, 0)), dir(QVector3D(0, 1, 0)), dir(QVector3D(0, 0, -1))};
}

// Cap half width and cap height of a dome screen.
void domeCap(const ScreenShapeModel *screen, float *halfWidth, float *height)
{
    if (auto *half = dynamic_cast<const HalfdomeModel *>(screen)) {
        *halfWidth = half->calcCapHalfWidth();
        *height = half->calcCapHeight();
        return;
    }
    // mCapSize is a percentage of a quarter turn. At 100 the angle is 90 degrees, so half width
    // and height both equal the radius; at 50 it is 45 degrees, giving about 0.71 and 0.29 of the
    // radius.
    const float angle = screen->mCapSize / 100.0f * float(M_PI_2);
    *halfWidth = screen->mRadius * std::sin(angle);
    *height = screen->mRadius * (1.0f - std::cos(angle));
}

} // namespace

// Speeds up a held arrow or zoom key in steps: counts up to 3 give 1, 4 to 10 give 3, 11 to 30
// give 5, 31 to 49 give 10, and 50 upwards gives 20. keyPressEvent caps its count at 50, so that
// cap must stay above 49 for the last step to be reached.
float OrvixScene::keyRepeatFactor(int repeatCount)
{
    if (repeatCount > 49)
        return 20.0f;
    if (repeatCount > 30)
        return 10.0f;
    if (repeatCount > 10)
        return 5.0f;
    if (repeatCount > 3)
        return 3.0f;
    return 1.0f;
}

QVector3D OrvixScene::calcDragPosition(SceneObjectModel *model, double dx, double dy)
{
    // Without a move gizmo the mode is GizmoNone, which the overload below treats as a drag in the
    // XZ plane.
    return calcDragPosition(model, dx, dy, mMoveGizmo ? mMoveGizmo->mMode : int(GizmoNone));
}

// Turns a mouse motion in pixels into a new position and returns it, leaving model->position as it
// was. No limits are applied here, so a caller that needs the object kept in the room has to clamp
// the result before storing it.
QVector3D OrvixScene::calcDragPosition(SceneObjectModel *model, double dx, double dy, int gizmoMode)
{
    // This refreshes the three mMetresPerPixel members for this model, so it has to run before
    // they are read below.
    updateMetresPerPixel(model);
    const double sx = mMetresPerPixelX;
    const double sy = mMetresPerPixelY;
    const double sz = mMetresPerPixelZ;
    // These are the room axes as seen in the view: x is the part pointing right on screen, y the
    // part pointing up. Mouse dy grows downwards, which is why the y parts enter with a minus
    // sign. Seen straight from above, ez is (0, -1, 0), so dragging down by 10 pixels at 0.01 per
    // pixel adds 0.1 to Z.
    const QVector3D ex = mViewRotation.rotatedVector(QVector3D(1, 0, 0));
    const QVector3D ey = mViewRotation.rotatedVector(QVector3D(0, 1, 0));
    const QVector3D ez = mViewRotation.rotatedVector(QVector3D(0, 0, 1));
    QVector3D p = model->position;

    const int mode = gizmoMode == GizmoNone ? int(GizmoPlaneXZ) : gizmoMode;
    if (mode == GizmoPlaneXY || mode == GizmoPlaneXZ || mode == GizmoAxisX)
        p.setX(float(p.x() + sx * (dx * ex.x() + dy * ex.z())));
    if (mode == GizmoPlaneXY || mode == GizmoPlaneYZ || mode == GizmoAxisY)
        p.setY(float(p.y() - sy * (dx * ey.x() + dy * ey.y())));
    // The two branches use vertical motion differently. With an unturned view ez is (0, 0, 1): dy
    // then has no effect on Z in the XZ plane and Z axis modes, while in the YZ plane mode it
    // shifts Z by dy * sz.
    if (mode == GizmoPlaneXZ || mode == GizmoAxisZ)
        p.setZ(float(p.z() + sz * (dx * ez.x() - dy * ez.y())));
    else if (mode == GizmoPlaneYZ)
        p.setZ(float(p.z() + sz * (dx * ez.x() + dy * ez.z())));
    return p;
}

// The room is centred on the origin in X and Z and its floor lies at Y = 0. A width of 10
// therefore allows X from -5 to 5.
void OrvixScene::limitPointToRoom(QVector3D &point) const
{
    const float w = globalSettings.roomWidth, h = globalSettings.roomHeight, d = globalSettings.roomDepth;
    limitX(point, -w / 2.0f, w / 2.0f);
    limitY(point, 0.0f, h);
    limitZ(point, -d / 2.0f, d / 2.0f);
}

// A box is kept inside the room with its whole volume, while other block types, and a null block,
// have just their position point limited. In a room 10 wide and 10 deep, a box 2 wide and 2 deep
// may have X from -5 to 3 and Z from -3 to 5. A box 12 wide leaves an empty range, and X becomes
// the lower bound, -5.
void OrvixScene::limitBlockPosition(BlockModel *block, QVector3D &point) const
{
    if (!block || block->blockType != BlockBox) {
        limitPointToRoom(point);
        return;
    }
    const float w = globalSettings.roomWidth, h = globalSettings.roomHeight, d = globalSettings.roomDepth;
    // The box extends from its position towards +x, +y and -z.
    limitX(point, -w / 2.0f, w / 2.0f - block->boxWidth);
    limitY(point, 0.0f, h - block->boxHeight);
    limitZ(point, block->boxDepth - d / 2.0f, d / 2.0f);
}

// Clamps the point by the screen's shape and the wall it sticks to. Coordinates that a branch does
// not mention pass through unchanged, such as Y for a flat screen on the floor or ceiling. A null
// screen leaves the whole point as it is.
void OrvixScene::limitScreenPosition(ScreenShapeModel *screen, QVector3D &point) const
{
    if (!screen)
        return;
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    const int shape = screen->mShapeType;
    const int wall = screen->mStickToWall;
    const float w = screen->getWidth();
    const float h = screen->getHeight();
    const float t = qDegreesToRadians(screen->rotation.y());
    // cx and cz are the reach of half the screen width along X and Z after the yaw turn. A screen
    // 4 wide gives cx = 2 and cz = 0 at yaw 0, and nearly 0 and 2 at 90 degrees.
    const float cx = (w / 2.0f) * std::cos(t);
    const float cz = std::fabs((w / 2.0f) * std::sin(t));
    const float R = screen->mRadius;
    const bool freeOrFloorOrCeiling = wall == WallFree || wall == WallFloor || wall == WallCeiling;

    switch (shape) {
    case ShapeFlat:
    case ShapeCurved:
        if (wall == WallFree) {
            // A free screen may go past the walls by half its width: in a room 10 wide, a screen 4
            // wide can have X from -7 to 7.
            limitX(point, -(W + w) / 2.0f, (W + w) / 2.0f);
            limitY(point, 0.0f, H);
            limitZ(point, -(D + w) / 2.0f, (D + w) / 2.0f);
        } else if (shape == ShapeFlat && wall == WallFloor) {
            // The screen height lies along Z here. On the floor it takes up room towards -Z, so
            // the lower bound is raised by h; on the ceiling it reaches towards +Z and the upper
            // bound drops by h instead.
            limitX(point, cx - W / 2.0f, W / 2.0f - cx);
            limitZ(point, h - D / 2.0f, D / 2.0f);
        } else if (shape == ShapeFlat && wall == WallCeiling) {
            limitX(point, cx - W / 2.0f, W / 2.0f - cx);
            limitZ(point, -D / 2.0f, D / 2.0f - h);
        } else if (freeOrFloorOrCeiling) { // curved on the floor or ceiling
            // The free case was taken by the first branch, so just floor and ceiling get here. The
            // height now counts along X and the width along Z, and the yaw plays no part.
            limitX(point, h - W / 2.0f, W / 2.0f);
            limitZ(point, w / 2.0f - D / 2.0f, D / 2.0f - w / 2.0f);
        } else {
            limitX(point, cx - W / 2.0f, W / 2.0f - cx);
            limitY(point, 0.0f, H - h);
            limitZ(point, cz - D / 2.0f, D / 2.0f - cz);
        }
        break;
    case ShapeFulldome:
    case ShapeHalfdome: {
        float a = 0.0f, c = 0.0f;
        domeCap(screen, &a, &c);
        limitX(point, a - W / 2.0f, W / 2.0f - a);
        limitY(point, 0.0f, H - c);
        // The full cap width is reserved on the +Z side and nothing on the -Z side, whereas X
        // reserves half of it on both sides.
        limitZ(point, -D / 2.0f, D / 2.0f - 2.0f * a);
        break;
    }
    case ShapePartialdome:
        // The position may lie up to one radius outside the walls. With a width of 10 and a radius
        // of 3, X runs from -8 to 8.
        limitX(point, -W / 2.0f - R, W / 2.0f + R);
        limitY(point, 0.0f, H);
        limitZ(point, -D / 2.0f - R, D / 2.0f + R);
        break;
    case ShapeHorseshoe: {
        const float L = screen->mLegLength;
        limitY(point, 0.0f, H);
        // On a wall the horseshoe keeps one coordinate pinned to that wall and slides along the
        // other with a radius of slack. Off those four walls both coordinates are free, and Z
        // gains the leg length on top of the radius.
        if (wall == WallFront || wall == WallBack) {
            limitX(point, -W / 2.0f - R, W / 2.0f + R);
            point.setZ(wall == WallFront ? -D / 2.0f : D / 2.0f);
        } else if (wall == WallLeft || wall == WallRight) {
            point.setX(wall == WallLeft ? -W / 2.0f : W / 2.0f);
            limitZ(point, -D / 2.0f - R, D / 2.0f + R);
        } else {
            limitX(point, -W / 2.0f - R, W / 2.0f + R);
            limitZ(point, -D / 2.0f - (R + L), D / 2.0f + R + L);
        }
        break;
    }
    case ShapeCylinder:
        // X reserves mRadius2 on both sides, while Z reserves the full 2 * mRadius1 towards +Z, so
        // the position counts as the -Z end of the cylinder.
        limitX(point, screen->mRadius2 - W / 2.0f, W / 2.0f - screen->mRadius2);
        limitY(point, 0.0f, H - h);
        limitZ(point, -D / 2.0f, D / 2.0f - 2.0f * screen->mRadius1);
        break;
    case ShapeRoundcave:
        limitX(point, w / 2.0f - W / 2.0f, W / 2.0f - w / 2.0f);
        limitY(point, 0.0f, H - h);
        limitZ(point, -D / 2.0f, D / 2.0f - screen->mDepth);
        break;
    case ShapeCustom3D: {
        QPair<float, float> rx, ry, rz;
        // The custom shape supplies its own ranges, lower bound first, and the room size is not
        // applied on top of them here.
        screen->getMoveRange(&rx, &ry, &rz);
        limitX(point, rx.first, rx.second);
        limitY(point, ry.first, ry.second);
        limitZ(point, rz.first, rz.second);
        break;
    }
    default: // no shape or an unknown code: kept in the room by its width
        limitX(point, cx - W / 2.0f, W / 2.0f - cx);
        limitY(point, 0.0f, H - h);
        limitZ(point, cz - D / 2.0f, D / 2.0f - cz);
        break;
    }
}

// The order matters and the other drags follow it: store the position, rebuild the matrix, then
// update the view quads and gizmo that depend on it, and emit the signal last so that listeners
// see the finished state. Lights and cameras are not held inside the room.
void OrvixScene::dragLighting(LightingSourceModel *model, double dx, double dy)
{
    if (!model || !mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
        return;
    model->position = calcDragPosition(model, dx, dy);
    model->updateModelMatrix();
    updateLightingViewQuads(model);
    updateGizmoSteps();
    requestRebuild();
    if (mMainPage)
        emit mMainPage->sigLightingPositionChangedByView(model);
}

void OrvixScene::dragCamera(CameraModel *model, double dx, double dy)
{
    if (!model || !mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
        return;
    model->position = calcDragPosition(model, dx, dy);
    model->updateModelMatrix();
    updateCameraViewQuads(model);
    updateGizmoSteps();
    requestRebuild();
    if (mMainPage)
        emit mMainPage->sigCameraPositionChangedByView(model);
}

void OrvixScene::dragMeasure(MeasureModel *measure, double dx, double dy)
{
    // mSelectedMeasureEnd indexes endPoints below, so a value other than 0 or 1 has to be turned
    // away first.
    if (!measure || mSelectedMeasureEnd < 0 || mSelectedMeasureEnd > 1)
        return;
    MeasureObjectModel *end = measure->endPoints[mSelectedMeasureEnd];
    if (!end || !mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
        return;
    QVector3D p = calcDragPosition(end, dx, dy);
    limitPointToRoom(p);
    end->position = p;
    // The measure depends on both ends, so its transform is refreshed after the moved end has its
    // new position.
    measure->updateTransform();
    updateMeasureViewQuads(measure);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
    if (mMainPage)
        emit mMainPage->sigMeasurePositionChangedByView(measure);
}

void OrvixScene::dragBlock(BlockModel *model, double dx, double dy)
{
    if (!model || !mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
        return;
    // The block is marked while it still has its old position, and the request at the end of the
    // drag deals with what was marked.
    markGeometryChanged(model);
    QVector3D p = calcDragPosition(model, dx, dy);
    limitBlockPosition(model, p);
    model->position = p;
    model->updateModelMatrix();
    updateBlockViewQuads(model);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
    if (mMainPage)
        emit mMainPage->sigBlockPositionChangedByView(model->owner);
}

void OrvixScene::dragLabel(LabelModel *model, double dx, double dy)
{
    if (!model || !mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
        return;
    // A label that follows its parent moves in its stored, relative coordinates.
    model->position = calcDragPosition(model, dx, dy);
    model->updateModelMatrix();
    updateLabelViewQuads(model);
    updateGizmoSteps();
    requestRebuild();
    if (mMainPage)
        emit mMainPage->sigLabelPositionChangedByView(model);
}

void OrvixScene::dragScreen(ScreenShapeModel *model, double dx, double dy)
{
    // A screen held in the room centre cannot be dragged.
    if (!model || model->mInRoomCenter)
        return;
    markGeometryChanged(model);
    QVector3D p = model->position;
    if (mCurrentView == ViewTop || mCurrentView == ViewSide || mCurrentView == ViewFront) {
        // The orthographic views move the screen in their own plane, whatever handle.
        updateMetresPerPixel(model);
        const double sx = mMetresPerPixelX, sy = mMetresPerPixelY, sz = mMetresPerPixelZ;
        // From above, right is +X and down is +Z; from the side, right is +Z and down lowers Y.
        // With scales of 0.01, a side view drag of (20, 10) adds 0.2 to Z and takes 0.1 from Y.
        if (mCurrentView == ViewTop) {
            p.setX(float(p.x() + dx * sx));
            p.setZ(float(p.z() + dy * sz));
        } else if (mCurrentView == ViewSide) {
            p.setY(float(p.y() - dy * sy));
            p.setZ(float(p.z() + dx * sz));
        } else {
            p.setX(float(p.x() + dx * sx));
            p.setY(float(p.y() - dy * sy));
        }
    } else {
        if (!mMoveGizmo || mMoveGizmo->mMode == GizmoNone)
            return;
        p = calcDragPosition(model, dx, dy);
    }
    // Both ways of computing p meet here, so the shape limits hold for the flat views as well as
    // for the gizmo.
    limitScreenPosition(model, p);
    model->position = p;
    model->updateModelMatrix();
    updateScreenViewQuads(model);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
    if (mMainPage)
        emit mMainPage->sigScreenPositionChangedByView(model);
}

void OrvixScene::limitProjectorPosition(ProjectorModel *prj, QVector3D &point) const
{
    if (!prj)
        return;
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    float wb = 0.0f, hb = 0.0f, db = 0.0f, front = 0.0f;
    prj->getDimensions(&wb, &hb, &db);
    // Just the third value is wanted, the length of the part in front of the position.
    prj->getHdrDimensions(nullptr, nullptr, &front);
    // The body is taken unturned: half its width and height about the
    // position, its depth behind it and the lens part in front of it.
    limitZ(point, front - D / 2.0f, D / 2.0f - db);
    limitX(point, wb / 2.0f - W / 2.0f, W / 2.0f - wb / 2.0f);
    limitY(point, hb / 2.0f, H - hb / 2.0f);
}

// Applies one mouse motion to several projectors, handling them one by one with their own scales,
// orientation and lock state. Unlocked projectors get a limited new position; for locked ones the
// motion is handed to the main page as offsets and the position is not written.
void OrvixScene::dragProjectors(const QList<ProjectorModel *> &projectors, double dx, double dy, int gizmoMode)
{
    const double toRad = 0.017453292;
    for (ProjectorModel *prj : projectors) {
        if (!prj)
            continue;
        updateMetresPerPixel(prj);
        if (gizmoMode == GizmoNone)
            continue;
        const double sx = mMetresPerPixelX, sy = mMetresPerPixelY, sz = mMetresPerPixelZ;
        const bool alignedToProjector = prj->mGuideLineAlign != 0;
        QVector3D newPos = prj->position;

        if (!alignedToProjector) {
            newPos = calcDragPosition(prj, dx, dy, gizmoMode);
        } else {
            // The motion is measured along the projector's own axes as they appear on screen. If
            // +X shows as (1, 0) and forward as (0, -1), a drag of (10, 2) gives tx = 10 and tf =
            // -2.
            const ScreenAxes axes = projectorScreenAxes(this, prj);
            const double tx = dot2(dx, dy, axes.x);
            const double ty = dot2(dx, dy, axes.y);
            const double tf = dot2(dx, dy, axes.f);
            // Only the axis whose screen direction the motion follows most moves.
            int axis = -1; // 0 X, 1 Y, 2 forward
            double amount = 0.0;
            // A single-axis handle moves nothing when the axis it is compared with wins. On a tie
            // the X handle still moves, while Y and Z do not. A plane handle picks one of its two
            // axes in every case, and a tie goes to X, or to forward in the YZ plane.
            switch (gizmoMode) {
            case GizmoAxisX:
                if (!(std::fabs(tf) > std::fabs(tx)))
                    axis = 0, amount = tx;
                break;
            case GizmoAxisY:
                if (std::fabs(ty) > std::fabs(tx))
                    axis = 1, amount = ty;
                break;
            case GizmoAxisZ:
                if (std::fabs(tf) > std::fabs(tx))
                    axis = 2, amount = tf;
                break;
            case GizmoPlaneXY:
                if (std::fabs(ty) > std::fabs(tx))
                    axis = 1, amount = ty;
                else
                    axis = 0, amount = tx;
                break;
            case GizmoPlaneYZ:
                if (std::fabs(ty) > std::fabs(tf))
                    axis = 1, amount = ty;
                else
                    axis = 2, amount = tf;
                break;
            case GizmoPlaneXZ:
                if (std::fabs(tf) > std::fabs(tx))
                    axis = 2, amount = tf;
                else
                    axis = 0, amount = tx;
                break;
            default:
                break;
            }
            if (axis >= 0) {
                // The order matches the axis codes above. Entry 2 is -Z like ScreenAxes::f, so a
                // positive tf moves the projector forward.
                static const QVector3D localAxes[3] = {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, -1)};
                const QVector3D w = projectorOrientation(prj).mapVector(localAxes[axis]);
                newPos = QVector3D(float(newPos.x() + amount * w.x() * sx), float(newPos.y() + amount * w.y() * sy),
                                   float(newPos.z() + amount * w.z() * sz));
            }
        }

        if (prj->mLockPjn) {
            // A locked projector stays put: the drag becomes new lock offsets,
            // which live in the projector's own (turned) frame.
            QVector3D offsets;
            if (alignedToProjector && gizmoMode == GizmoAxisX) {
                // At yaw 0 just dx counts, at 90 degrees just dy. The motion is added to the
                // current X offset and the other two offsets are kept.
                const double yaw = double(prj->rotation.y()) * toRad;
                offsets = prj->mLockOffset;
                offsets.setX(float(prj->mLockOffset.x() + sx * (dx * std::cos(yaw) + dy * std::sin(yaw))));
            } else {
                // These offsets are measured from mLockBase rather than from the current position,
                // so they replace the old ones instead of adding to them. Each dot product reads
                // off how far delta reaches along one offset direction of the lock frame.
                const QVector3D delta = newPos - prj->mLockBase;
                const QVector3D cx = prj->calcLockPjnOffsetVector(1.0f, 0.0f, 0.0f);
                const QVector3D cy = prj->calcLockPjnOffsetVector(0.0f, 1.0f, 0.0f);
                const QVector3D cz = prj->calcLockPjnOffsetVector(0.0f, 0.0f, 1.0f);
                offsets = QVector3D(QVector3D::dotProduct(delta, cx), QVector3D::dotProduct(delta, cy),
                                    QVector3D::dotProduct(delta, cz));
            }
            if (mMainPage)
                mMainPage->emitPrjLockPositionChangedByView(prj, offsets);
            continue;
        }

        // Limiting comes before storing, so that prjMovedByView and the signal work with the final
        // position.
        limitProjectorPosition(prj, newPos);
        prj->position = newPos;
        prjMovedByView(prj);
        if (mMainPage)
            emit mMainPage->sigPrjPositionChangedByView(prj);
    }
}

// Moves the first projector of the list by one arrow step, where kx and ky act like a mouse motion
// in pixels with ky positive downwards. An empty list gives a null pointer from value(0) and
// nothing happens.
void OrvixScene::nudgeProjector(const QList<ProjectorModel *> &projectors, double kx, double ky)
{
    ProjectorModel *prj = projectors.value(0);
    if (!prj)
        return;
    updateMetresPerPixel(prj);
    const double sx = mMetresPerPixelX, sy = mMetresPerPixelY, sz = mMetresPerPixelZ;
    const ScreenAxes axes = projectorScreenAxes(this, prj);
    const double tx = dot2(kx, ky, axes.x);
    const double ty = dot2(kx, ky, axes.y);
    // axes.f points along -Z, so the sign is turned to get the motion along +Z.
    const double tz = -dot2(kx, ky, axes.f);

    QVector3D p = prj->position;
    // The picked face selects the two coordinates that can change: X and Z for 1 and 2, Y and Z
    // for 3 and 4, X and Y for 5 and 6. The one the key direction follows more closely on screen
    // is moved. Without such a face the projector stays where it is and no signal is sent.
    switch (pickedBodyFace(prj)) {
    case 1:
    case 2:
        if (std::fabs(tz) > std::fabs(tx))
            p.setZ(float(p.z() + tz * sz));
        else
            p.setX(float(p.x() + tx * sx));
        break;
    case 3:
    case 4:
        if (std::fabs(ty) > std::fabs(tz))
            p.setY(float(p.y() + ty * sy));
        else
            p.setZ(float(p.z() + tz * sz));
        break;
    case 5:
    case 6:
        if (std::fabs(ty) > std::fabs(tx))
            p.setY(float(p.y() + ty * sy));
        else
            p.setX(float(p.x() + tx * sx));
        break;
    default:
        return;
    }
    limitProjectorPosition(prj, p);
    prj->position = p;
    prjMovedByView(prj);
    if (mMainPage)
        emit mMainPage->sigPrjPositionChangedByView(prj);
}
