// Mouse handling of the 3D view: a press picks and sets the interaction
// mode, a move orbits, pans, drags or stretches the rubber band, a release
// selects by band or records what was moved.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "MoveGizmo.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QOpenGLWidget>
#include <QtMath>

#include <cmath>

namespace {

// The kinds come in pairs, Picked and then Moved one higher. Picked means the press hit the
// object's body, and mouseMoveEvent does nothing with it; Moved means a gizmo handle is held, and
// the model follows the pointer. mouseReleaseEvent treats both halves of a pair alike.
enum Mode : int {
    ModeNone = 0,
    ModeProjectorPicked = 1,
    ModeProjectorMoved = 2,
    ModeLabelPicked = 3,
    ModeLabelMoved = 4,
    ModeBlockPicked = 5,
    ModeBlockMoved = 6,
    ModeLightingPicked = 7,
    ModeLightingMoved = 8,
    ModeCameraPicked = 9,
    ModeCameraMoved = 10,
    ModeScreenPicked = 11,
    ModeScreenMoved = 12,
    ModeOrbitArmed = 15,
    ModeOrbiting = 16,
    ModePan = 17,
    ModeMeasure = 27,
};

// The root and the group nodes are excluded, so the move gizmo is tested only for single objects.
// Null gives false.
bool isPlainObject(const SceneObject *obj)
{
    return obj && obj->type != ObjRoot && !isGroupObjectType(obj->type);
}

// The static cast relies on a node of type ObjProjector holding a ProjectorModel or null; the node
// type is the only check made. Callers must expect null.
ProjectorModel *currentProjector()
{
    if (!currentObject || currentObject->type != ObjProjector)
        return nullptr;
    return static_cast<ProjectorModel *>(currentObject->model);
}

void rebuildGizmo(MoveGizmo *gizmo)
{
    if (!gizmo)
        return;
    gizmo->rebuildHandles();
    gizmo->rebuildLines();
}

// qFuzzyCompare measures relative to the smaller value, so against exactly 0 even a tiny
// difference counts. Adding 1 avoids that: 0 and 0.000001 are compared as 1 and 1.000001 and pass
// as equal, while 0 and 0.001 still differ.
bool poseDiffers(const QVector3D &a, const QVector3D &b)
{
    return !qFuzzyCompare(a.x() + 1.0f, b.x() + 1.0f) || !qFuzzyCompare(a.y() + 1.0f, b.y() + 1.0f)
        || !qFuzzyCompare(a.z() + 1.0f, b.z() + 1.0f);
}

} // namespace

// Takes the pose that recordMoveIfChanged later compares with. Each press that selects or grabs a
// model has to call it, or the release would compare with the pose of an older edit.
void OrvixScene::saveBeforeState(SceneObjectModel *model)
{
    if (!model)
        return;
    model->prevPosition = model->position;
    model->prevRotation = model->rotation;
}

void OrvixScene::recordMoveIfChanged(SceneObjectModel *model)
{
    if (!model || !mMainPage)
        return;
    // A click or a drag back to the start is no edit.
    if (!poseDiffers(model->position, model->prevPosition) && !poseDiffers(model->rotation, model->prevRotation))
        return;
    // Runs while prevPosition and prevRotation still hold the start of the drag. The save after it
    // makes the new pose the start of the next edit, so swapping the two lines would lose the old
    // pose.
    mMainPage->setUndoMoveByView(model);
    saveBeforeState(model);
}

void OrvixScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Presses before GL is ready are dropped, so no mode is set and no picking runs without it.
    if (mGLInitialized)
        handleMousePress(event);
}

// Sorts the press by button. Right picks and then pans, middle or Alt with left orbits, and plain
// left tries the gizmo handles first, then the objects, and otherwise leaves the rubber band
// armed.
void OrvixScene::handleMousePress(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    // The modifiers of this very event: a key state remembered from before a
    // focus change would be stale.
    mAltDown = event->modifiers().testFlag(Qt::AltModifier);
    mCtrlDown = event->modifiers().testFlag(Qt::ControlModifier);
    // mPressPos stays put until the release, which compares against it; mLastMousePos moves on
    // with each event to give the step of a drag.
    mPressPos = p;
    mLastMousePos = p;

    if (event->button() == Qt::RightButton) {
        ProjectorModel *under = projectorAtPoint(p);
        // A right click on a projector that is already selected keeps the whole selection, so a
        // group of three stays a group. On an unselected one keep is false. The left button passes
        // the Ctrl state in the same place.
        const bool keep = under && mSelectedProjectors.contains(under);
        if (under && pickProjector(p, mSelectedProjectors, keep)) {
            clearProjectorHighlights();
            // last() needs a filled list, so this relies on a successful pick leaving at least one
            // projector in it.
            selectProjectorByView(mSelectedProjectors.last());
            for (ProjectorModel *prj : qAsConst(mSelectedProjectors))
                saveBeforeState(prj);
        } else if (pickLabel(p)) {
            selectLabelByClick(mSelectedLabel);
            saveBeforeState(mSelectedLabel);
        } else if (pickLighting(p)) {
            selectLightingByClick(mSelectedLighting);
            saveBeforeState(mSelectedLighting);
        } else if (pickCamera(p)) {
            selectCameraByClick(mSelectedCamera);
            saveBeforeState(mSelectedCamera);
        } else if (pickBlock(p)) {
            selectBlockByClick(mSelectedBlock);
            saveBeforeState(mSelectedBlock);
        } else if (pickScreen(p)) {
            selectScreenByClick(mSelectedScreen);
            saveBeforeState(mSelectedScreen);
        } else if (!mSelectedProjectors.isEmpty()) {
            // Reached when the right click hit nothing while projectors were selected; it drops
            // the selection.
            clearGizmoTarget();
            mSelectedScreen = nullptr;
            if (mMainPage)
                mMainPage->clearSelectionByView();
            requestRepaint();
        }
        // Set whether or not something was picked, so a single right press can select an object
        // and then pan. A release in ModePan keeps the selection.
        if (mCurrentView != ViewThroughCamera)
            mInteractionMode = ModePan;
        return;
    }

    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && mAltDown)) {
        // Only armed: the first move turns it into ModeOrbiting. The return comes before
        // mBandArmed is set, so orbiting never stretches a band.
        mInteractionMode = ModeOrbitArmed;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    // Armed in advance and taken back by a grabbed handle or a picked projector. A press on the
    // body of a label, block or screen leaves it armed, so dragging from there stretches the band.
    mBandArmed = true;
    SceneObject *cur = currentObject;
    bool grabbed = false;
    if (ProjectorModel *prj = currentProjector()) {
        // While a projector is current, its own handles are tested and the general move gizmo is
        // not.
        if (pickProjectorGizmoHandle(p, prj)) {
            mBandArmed = false;
            mInteractionMode = ModeProjectorMoved;
            prj->dragStartPosition = prj->position;
            prj->createPositionGizmo();
            selectProjectorByView(prj);
            // All selected projectors are saved, not just the current one, because the drag moves
            // them together.
            for (ProjectorModel *sel : qAsConst(mSelectedProjectors))
                saveBeforeState(sel);
            grabbed = true;
        }
    } else if (cur && cur->type == ObjSpace && mSelectedMeasure) {
        if (pickMoveGizmoHandle(p)) {
            mBandArmed = false;
            mInteractionMode = ModeMeasure;
            // The index goes straight into endPoints, which is used here with 0 and 1; -1 stands
            // for no selected end and must not reach it.
            if (mSelectedMeasureEnd == 0 || mSelectedMeasureEnd == 1) {
                if (SceneObjectModel *end = mSelectedMeasure->endPoints[mSelectedMeasureEnd]) {
                    end->dragStartPosition = end->position;
                    saveBeforeState(end);
                }
            }
            rebuildGizmo(mMoveGizmo);
            grabbed = true;
        }
    } else if (isPlainObject(cur) && pickMoveGizmoHandle(p)) {
        mBandArmed = false;
        mInteractionMode = dragModeForObject(cur);
        // ModeNone means this object has no drag mode, so there is no start pose to save. The
        // press still counts as grabbed and does not pick anything behind the handle.
        if (mInteractionMode != ModeNone)
            saveBeforeState(cur->model);
        if (cur->model) {
            cur->model->dragStartPosition = cur->model->position;
            rebuildGizmo(mMoveGizmo);
        }
        grabbed = true;
    }

    // A held handle ends the press here. Otherwise the picks below could select an object lying
    // under the handle and overwrite the drag mode.
    if (grabbed) {
        requestRebuild();
        return;
    }

    bool pointRequest = false;
    // The order of these tests is the priority when objects overlap: measurement points,
    // projectors, labels, lightings, cameras, blocks, screens. The first hit ends the chain, so an
    // object further down is not picked through one above it.
    if (pickMeasurePoint(p)) {
        selectMeasurePointByClick(mSelectedMeasure, mSelectedMeasureIndex);
        mInteractionMode = ModeMeasure;
    } else if (pickProjector(p, mSelectedProjectors, mCtrlDown)) {
        // A drag that starts on a projector must not become a band, which would replace the
        // selection on release.
        mBandArmed = false;
        clearProjectorHighlights();
        selectProjectorByView(mSelectedProjectors.last());
        // Saved now so that a later drag's undo entry starts from here.
        for (ProjectorModel *prj : qAsConst(mSelectedProjectors))
            saveBeforeState(prj);
        mInteractionMode = ModeProjectorPicked;
    } else if (pickLabel(p)) {
        selectLabelByClick(mSelectedLabel);
        saveBeforeState(mSelectedLabel);
        mInteractionMode = ModeLabelPicked;
    } else if (pickLighting(p)) {
        selectLightingByClick(mSelectedLighting);
        saveBeforeState(mSelectedLighting);
        mInteractionMode = ModeLightingPicked;
    } else if (pickCamera(p)) {
        selectCameraByClick(mSelectedCamera);
        saveBeforeState(mSelectedCamera);
        mInteractionMode = ModeCameraPicked;
    } else if (pickBlock(p)) {
        selectBlockByClick(mSelectedBlock);
        saveBeforeState(mSelectedBlock);
        mInteractionMode = ModeBlockPicked;
    } else if (pickScreen(p)) {
        selectScreenByClick(mSelectedScreen);
        saveBeforeState(mSelectedScreen);
        mInteractionMode = ModeScreenPicked;
        // With point analysis on, a click on a screen or on empty space asks for a probe, while a
        // click on another kind of object only selects it.
        if (isPointAnalysisOn()) {
            mSelectedScreen->updateViewFacing(mViewRotation);
            pointRequest = true;
        }
    } else if (isPointAnalysisOn()) {
        pointRequest = true;
    }

    // The press only sets flags and asks for an update. The projectors found by an earlier probe
    // are dropped so they do not mix with the new result.
    if (pointRequest && mGLInitialized) {
        mAnalysisRequested = true;
        mProbeRequested = true;
        probeProjectors.clear();
        update();
    }
    if (mBandArmed) {
        // The size is reset too, because the release passes it to selectProjectorsInRect and would
        // otherwise use that of the previous band.
        mBandAnchor = p;
        mBandSize = QPointF(0.0, 0.0);
    }
}

void OrvixScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!mGLInitialized)
        return;
    const QPointF pos = event->scenePos();
    // The step since the last event, not since the press: from x 100 to 103 gives 3. The drag and
    // view methods add such steps up, so mLastMousePos has to be updated on every path.
    const float dx = float(pos.x() - mLastMousePos.x());
    const float dy = float(pos.y() - mLastMousePos.y());
    mAltDown = event->modifiers().testFlag(Qt::AltModifier);
    mCtrlDown = event->modifiers().testFlag(Qt::ControlModifier);
    const Qt::MouseButtons buttons = event->buttons();

    if (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) {
        mLastMousePos = pos;
        switch (mInteractionMode) {
        case ModeOrbitArmed:
        case ModeOrbiting:
            // Records that the orbit really moved. The release keeps the selection in this mode
            // but clears it if the orbit was still only armed.
            mInteractionMode = ModeOrbiting;
            orbitView(dx, dy);
            break;
        case ModePan:
            panView(dx, dy);
            break;
        case ModeProjectorMoved:
            // The handle held on the current projector decides the drag for every selected one.
            if (ProjectorModel *prj = currentProjector())
                dragProjectors(mSelectedProjectors, dx, dy, prj->mGizmoHighlight);
            break;
        case ModeLabelMoved:
            if (mSelectedLabel)
                dragLabel(mSelectedLabel, dx, dy);
            break;
        case ModeBlockMoved:
            if (mSelectedBlock)
                dragBlock(mSelectedBlock, dx, dy);
            break;
        case ModeLightingMoved:
            if (mSelectedLighting)
                dragLighting(mSelectedLighting, dx, dy);
            break;
        case ModeCameraMoved:
            if (mSelectedCamera)
                dragCamera(mSelectedCamera, dx, dy);
            break;
        case ModeScreenMoved:
            if (mSelectedScreen)
                dragScreen(mSelectedScreen, dx, dy);
            break;
        case ModeMeasure:
            if (mSelectedMeasure)
                dragMeasure(mSelectedMeasure, dx, dy);
            break;
        // The Picked modes end up here, so dragging an object by its body leaves it where it is.
        default:
            break;
        }
        if ((buttons & Qt::LeftButton) && mBandArmed) {
            mBandVisible = true;
            // The size keeps its sign: from (200, 200) to (150, 260) it is (-50, 60).
            // updateRubberBand takes the absolute values, and the release hands the signed ones to
            // the selection.
            mBandSize = pos - mBandAnchor;
            updateRubberBand(mBandAnchor.x(), mBandAnchor.y(), mBandSize.x(), mBandSize.y());
            requestRepaint();
        }
        return;
    }

    // Hover: highlight the handle under the pointer, else the projectors.
    bool handled = false;
    SceneObject *cur = currentObject;
    if (ProjectorModel *prj = currentProjector()) {
        // Read before the pick, which can change it. A value other than 0 with no hit now means
        // the pointer has just left a handle, so the gizmo is rebuilt once more to lose its
        // highlight.
        const int h0 = prj->mGizmoHighlight;
        if (pickProjectorGizmoHandle(pos, prj)) {
            prj->dragStartPosition = prj->position;
            prj->createPositionGizmo();
            selectProjectorByView(prj);
            prj->setHighlighted(true);
            handled = true;
        } else if (h0 != 0) {
            prj->createPositionGizmo();
            selectProjectorByView(prj);
            handled = true;
        }
    } else if (isPlainObject(cur) && mMoveGizmo) {
        // Same idea as for the projector: the earlier state tells whether a highlight has to be
        // taken away.
        const int g0 = mMoveGizmo->mMode;
        if (pickMoveGizmoHandle(pos) && mMoveGizmo->mTarget) {
            mMoveGizmo->mTarget->dragStartPosition = mMoveGizmo->mTarget->position;
            rebuildGizmo(mMoveGizmo);
            handled = true;
        } else if (g0 != 0) {
            rebuildGizmo(mMoveGizmo);
            handled = true;
        }
    }
    // A lit or just left handle takes the whole event, and the projectors behind it are not
    // highlighted.
    if (handled) {
        mLastMousePos = pos;
        requestRebuild();
        return;
    }
    mLastMousePos = pos;
    bool changed = false;
    updateProjectorHover(pos, changed);
    // Most pointer moves change no highlight, so the repaint is limited to those that do.
    if (changed)
        requestRepaint();
}

void OrvixScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    mReleasePos = event->scenePos();
    const bool wasVisible = mBandVisible;
    mBandVisible = false;
    // Compares only press and release, so a drag that ends on its starting point counts as a
    // click. The limit is so small that practically any difference is movement.
    const bool moved = std::abs(mPressPos.x() - mReleasePos.x()) > 1e-12
        || std::abs(mPressPos.y() - mReleasePos.y()) > 1e-12;

    // The band decides only if it was armed, moved and caught a projector. If it caught none, the
    // switch below runs: an empty band in ModeNone clears the selection, while one begun on a
    // label keeps that label selected.
    if (mBandArmed && moved
        && selectProjectorsInRect(mBandAnchor.x(), mBandAnchor.y(), mBandSize.x(), mBandSize.y(),
                                  mSelectedProjectors)) {
        clearProjectorHighlights();
        selectProjectorByView(mSelectedProjectors.last());
        for (ProjectorModel *prj : qAsConst(mSelectedProjectors))
            saveBeforeState(prj);
        mBandArmed = false;
        requestRepaint();
        mInteractionMode = ModeNone;
        return;
    }

    switch (mInteractionMode) {
    case ModeBlockPicked:
    case ModeBlockMoved:
        // After a mere pick the pose still equals the one saved at the press, so
        // recordMoveIfChanged finds no difference and makes no undo entry.
        if (moved)
            recordMoveIfChanged(mSelectedBlock);
        break;
    case ModeMeasure:
        // Measurements do not go through recordMoveIfChanged; the main page is told by signal
        // instead.
        if (moved && mSelectedMeasure && mMainPage)
            emit mMainPage->sigMeasurePositionChangedByView(mSelectedMeasure);
        break;
    case ModeProjectorPicked:
    case ModeProjectorMoved:
        if (moved) {
            // Each changed projector gets its own undo call, from the last selected to the first.
            for (int i = mSelectedProjectors.size() - 1; i >= 0; --i)
                recordMoveIfChanged(mSelectedProjectors.at(i));
        }
        break;
    case ModeLabelPicked:
    case ModeLabelMoved:
        if (moved)
            recordMoveIfChanged(mSelectedLabel);
        break;
    case ModeCameraPicked:
    case ModeCameraMoved:
        if (moved)
            recordMoveIfChanged(mSelectedCamera);
        break;
    case ModeLightingPicked:
    case ModeLightingMoved:
        if (moved)
            recordMoveIfChanged(mSelectedLighting);
        break;
    case ModeScreenPicked:
    case ModeScreenMoved:
        if (moved)
            recordMoveIfChanged(mSelectedScreen);
        break;
    // A finished orbit or pan changed only the view, so the selection stays and nothing is
    // recorded.
    case ModeOrbiting:
    case ModePan:
        break;
    default:
        // An empty click (or an orbit that never moved) clears the selection.
        clearGizmoTarget();
        mSelectedScreen = nullptr;
        mSelectedMeasure = nullptr;
        mSelectedMeasureIndex = -1;
        mSelectedMeasureEnd = -1;
        if (mMainPage)
            mMainPage->clearSelectionByView();
        mBandArmed = false;
        requestRepaint();
        mInteractionMode = ModeNone;
        return;
    }
    mBandArmed = false;
    // The band flag is already off, so one more repaint takes the band off the screen.
    if (wasVisible)
        requestRepaint();
    mInteractionMode = ModeNone;
}

void OrvixScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!mGLInitialized)
        return;
    // Qt gives the delta in eighths of a degree, so a usual wheel notch of 15 degrees arrives as
    // 120.
    applyZoom(event->delta());
    event->accept();
}

// Turns the whole scene in the scene view and the current camera in the view through a camera;
// other views do not orbit. Both branches try the turn, check that the room still fits the depth
// range, and put everything back if it does not.
void OrvixScene::orbitView(float dx, float dy)
{
    if (mCurrentView == ViewScene) {
        const QQuaternion keptRotation = mViewRotation;
        const double keptSpeed = mOrbitSpeed;
        const QVector3D keptAxis = mOrbitAxis;

        // The axis lies across the drag: a purely horizontal step gives (0, 1, 0) and a vertical
        // one (1, 0, 0). With Alt the horizontal part turns about z instead. A zero step stays a
        // zero vector, since Qt's normalized() returns that unchanged.
        const QVector3D n = (mAltDown ? QVector3D(dy, 0.0f, -dx) : QVector3D(dy, dx, 0.0f)).normalized();
        // The angle in degrees, from the length of the step: dx 3 and dy 4 give 5 * 0.125 = 0.625.
        const float acc = std::sqrt(dx * dx + dy * dy) * 0.125f;
        // Blends in the previous axis, weighted by the previous angle, to smooth changes of
        // direction. With (1, 0, 0) at 1 and a new (0, 1, 0) at 1 the result is about (0.71, 0.71,
        // 0).
        QVector3D axis = (mOrbitAxis * float(mOrbitSpeed) + n * acc).normalized();
        // Removes what an earlier Alt drag left in z, so a plain orbit does not roll the scene.
        if (!mAltDown)
            axis.setZ(0.0f);
        mOrbitAxis = axis;
        mOrbitSpeed = acc;
        // Multiplied from the left, so the new turn applies after the existing rotation and
        // follows the screen's axes, not the already turned scene's.
        mViewRotation = QQuaternion::fromAxisAndAngle(mOrbitAxis, acc) * mViewRotation;
        // The depth check below has to see the new rotation, hence the matrix update first and a
        // second one after a rollback.
        updateViewMatrix();
        if (!isRoomInDepthRange()) {
            mViewRotation = keptRotation;
            mOrbitSpeed = keptSpeed;
            mOrbitAxis = keptAxis;
            updateViewMatrix();
        }
        if (mSelectedScreen)
            mSelectedScreen->updateViewFacing(mViewRotation);
        updateAllViewQuads();
        requestRepaint();
        return;
    }
    if (mCurrentView != ViewThroughCamera)
        return;
    CameraModel *camera = modelRegistry.cameras.currentModel();
    if (!camera)
        return;
    const QVector3D keptAxis = camera->navAxis;
    const QQuaternion keptOrientation = camera->orientation;
    const double keptSpeed = camera->navAngle;
    const QVector3D keptRotation = camera->rotation;

    // With navFlag set the vertical part is dropped, and the drag turns the camera about y only.
    if (camera->navFlag)
        dy = 0.0f;
    const QVector3D n = QVector3D(dy, dx, 0.0f).normalized();
    // A step of 10 gives 0.05. Because the orientation stores scaled angles, that comes out as
    // 0.05 * 57.29578, about 2.9 degrees, in camera->rotation.
    const float acc = std::sqrt(dx * dx + dy * dy) / 200.0f;
    camera->navAxis = (camera->navAxis * float(camera->navAngle) + n * acc).normalized();
    camera->navAngle = acc;
    camera->orientation = QQuaternion::fromAxisAndAngle(camera->navAxis, acc) * camera->orientation;
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    camera->orientation.getEulerAngles(&pitch, &yaw, &roll);
    // The orientation holds the angles scaled by pi/180 (see updateOrientation).
    pitch *= 57.29578f;
    yaw *= 57.29578f;
    roll *= 57.29578f;
    // Brings the yaw into -180 to 180 in two steps: 370 becomes 10, 190 becomes -170 and -200
    // becomes 160.
    if (yaw > 360.0f)
        yaw -= 360.0f;
    else if (yaw < -360.0f)
        yaw += 360.0f;
    if (yaw < -180.0f)
        yaw += 360.0f;
    else if (yaw > 180.0f)
        yaw -= 360.0f;
    camera->rotation = QVector3D(pitch, yaw, roll);
    updateViewMatrix();
    if (!isRoomInDepthRange()) {
        // All four values go back together, because rotation is derived from orientation and the
        // next step starts from navAxis and navAngle.
        camera->navAxis = keptAxis;
        camera->orientation = keptOrientation;
        camera->navAngle = keptSpeed;
        camera->rotation = keptRotation;
        updateViewMatrix();
    }
    if (mMainPage)
        emit mMainPage->sigCameraModelChangedByView();
    updateAllViewQuads();
    requestRepaint();
}

void OrvixScene::panView(float dx, float dy)
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    // In these flat views the viewport itself is shifted, without limits, and the offset is also
    // added up in mPanX and mPanY. dy is subtracted because scene y grows downwards and viewport y
    // upwards.
    if (mCurrentView == ViewTop || mCurrentView == ViewSide || mCurrentView == ViewFront) {
        view->mPanX += dx;
        view->mPanY -= dy;
        const QRectF vp = view->mViewport;
        view->setViewport(float(vp.x() + dx), float(vp.y() - dy), float(vp.width()), float(vp.height()));
        updateAllViewQuads();
        requestRepaint();
        return;
    }
    if (mCurrentView == ViewScene) {
        const QRectF vp = view->mViewport;
        const double ws = sceneRect().width();
        const double hs = sceneRect().height();
        double x = vp.x() + dx;
        double y = vp.y() - dy;
        // The enlarged viewport keeps covering the window.
        if (x > 0.0)
            x = 0.0;
        else if (x + vp.width() < ws)
            x = ws - vp.width();
        if (y + vp.height() < hs)
            y = hs - vp.height();
        else if (y > 0.0)
            y = 0.0;
        view->setViewport(float(x), float(y), float(vp.width()), float(vp.height()));
        updateAllViewQuads();
        requestRepaint();
        return;
    }
    CameraModel *camera = modelRegistry.cameras.currentModel();
    if (!camera)
        return;
    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    QVector3D p = camera->position;
    if (dy != 0.0f) {
        // A step of 50 moves the camera by 1 unit. Leaving the room puts it 0.1 inside the wall it
        // crossed: in a room 3 high, 3.2 becomes 2.9.
        float y = p.y() + 0.02f * dy;
        if (y < 0.0f)
            y = 0.1f;
        else if (y > h)
            y = h - 0.1f;
        p.setY(y);
    }
    if (dx != 0.0f) {
        // The camera moves against the drag, so the picture follows the pointer. The room is
        // centred on x = 0: with a width of 6 the limits are -3 and 3, and 3.4 becomes 2.9. z is
        // not changed by panning.
        float x = p.x() - 0.02f * dx;
        if (x < -w / 2.0f)
            x = -w / 2.0f + 0.1f;
        else if (x > w / 2.0f)
            x = w / 2.0f - 0.1f;
        p.setX(x);
    }
    camera->position = p;
    refreshView();
    if (mMainPage)
        emit mMainPage->sigCameraModelChangedByView();
}

// Only the size matters here; the anchor arguments are not used, since the position is applied
// when the scene is drawn.
void OrvixScene::updateRubberBand(double anchorX, double anchorY, double width, double height)
{
    Q_UNUSED(anchorX)
    Q_UNUSED(anchorY)
    const ViewCamera *view = currentView();
    // Both sizes are divisors below, so an empty viewport has to stop here.
    if (!view || view->mViewport.width() <= 0.0 || view->mViewport.height() <= 0.0)
        return;
    // The scene pass places the band at its normalised corner, so the
    // vertices span the band's absolute size.
    const float w = float(std::abs(width) / view->mViewport.width() * 10.0);
    // The full viewport corresponds to 10 units: a band 80 high in a viewport of 800 becomes 1.0.
    const float h = float(std::abs(height) / view->mViewport.height() * 10.0);
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    QVector<GLVertex> vertices;
    vertices.reserve(4);
    for (const auto &c : corners) {
        GLVertex v(c[0], c[1], 0.0f);
        v.setColor(185.0f / 255.0f, 185.0f / 255.0f, 185.0f / 255.0f);
        v.setNormal(0.0f, 0.0f, 1.0f);
        v.setTexcoord(-1.0f, -1.0f);
        vertices.append(v);
    }
    // Cut to the capacity so that the write below stays within it. The vertices are kept even when
    // there is no GL buffer yet.
    mSelectRectVertices = vertices.mid(0, mSelectRectCapacity);
    if (mGLInitialized && mGLWidget && mSelectRectGL.isCreated()) {
        // Mouse events arrive outside painting, where the widget's context need not be current,
        // and a buffer write needs it.
        mGLWidget->makeCurrent();
        mSelectRectGL.write(0, mSelectRectVertices.constData(), mSelectRectVertices.size() * int(sizeof(GLVertex)));
        mGLWidget->doneCurrent();
    }
}
