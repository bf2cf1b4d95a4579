// View switching, the scene view's presets, centring and zooming.

#include "OrvixScene.h"

#include "CameraModel.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "MainPage.h"
#include "ModelRegistry.h"
#include "ProjectorModel.h"
#include "SpaceModel.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// One wheel notch is 120 units; each notch zooms by this factor.
constexpr double kZoomBase = 1.035;

float largestRoomSide()
{
    return std::max({globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth});
}

// Both branches keep the same slope, since 8 / 10.5 is 0.7619. A largest side of 21 puts the eye
// at (0, 16, 21), while rooms up to 10 share one fixed eye, so small rooms do not pull it in.
QVector3D defaultEye()
{
    const float m = largestRoomSide();
    if (m > 10.0f)
        return QVector3D(0.0f, 0.7619047619047619f * m, m);
    return QVector3D(0.0f, 8.0f, 10.5f);
}

// Distance at which a room face of size a x b fills the scene view.
float presetEyeDistance(float fieldOfView, float aspect, float a, float b)
{
    const float half = std::atan(0.5f * fieldOfView / aspect * 0.017453292f);
    // The first term is measured from the room face, and half of b moves the origin from that face
    // to the room's centre. With a field of 45, aspect 1, a = 10 and b = 6, half is about 0.374
    // and the result about 16.4.
    return 0.5f * a / half + 0.5f * b;
}

} // namespace

void OrvixScene::refreshView()
{
    updateViewport();
    updateScaleMatrix();
    updateProjection();
    updateViewMatrix();
    requestRepaint();
}

// Tests the eight-corner style bounds held in currentSpace against the current view's matrices.
// Without a view or a space it reports true, so applyZoom keeps its step.
bool OrvixScene::isRoomInDepthRange() const
{
    const ViewCamera *view = currentView();
    if (!view || !currentSpace)
        return true;
    // The view looks along negative z, so a corner whose view z is zero or more lies level with
    // the eye or behind it. Such corners are skipped, which lets the user zoom into the room.
    const QMatrix4x4 clip = view->mProjection * view->mView;
    for (const QVector3D &corner : currentSpace->corners) {
        // QMatrix4x4::map divides by w only for a projective matrix.
        if (view->mView.map(corner).z() >= 0.0f)
            continue;
        const QVector4D c = clip * QVector4D(corner, 1.0f);
        if (qFuzzyIsNull(c.w()))
            return false;
        const float depth = c.z() / c.w();
        // Written as a negated range so that a NaN depth also counts as out of range. Both planes
        // are tested, not just the far one.
        if (!(depth > -1.0f && depth < 1.0f))
            return false;
    }
    return true;
}

// The view type is kept in a member and in a global, and both must change before the rebuilds
// below. The scene and camera views keep the rotation they find; the three fixed views overwrite
// it.
void OrvixScene::setViewType(int type)
{
    mCurrentView = type;
    currentViewType = type;
    switch (type) {
    case ViewSide:
        mEulerAngles = QVector3D(0.0f, 90.0f, 0.0f);
        break;
    case ViewFront:
        mEulerAngles = QVector3D(0.0f, 0.0f, 0.0f);
        break;
    case ViewTop:
        mEulerAngles = QVector3D(90.0f, 0.0f, 0.0f);
        break;
    default:
        break;
    }
    // Relies on ViewSide lying between ViewTop and ViewFront in the enum. The angles are read back
    // from the quaternion so that both fields describe the same rotation.
    if (type >= ViewTop && type <= ViewFront) {
        mViewRotation = QQuaternion::fromEulerAngles(mEulerAngles);
        mEulerAngles = mViewRotation.toEulerAngles();
    }
    updateViewport();
    updateScaleMatrix();
    if (type == ViewThroughCamera) {
        if (CameraModel *camera = modelRegistry.cameras.currentModel())
            camera->viewRecord = mViews.value(ViewThroughCamera);
    }
    // Projector name labels are built for the view type.
    for (ProjectorModel *prj : modelRegistry.projectors.models)
        prj->createMeshes();
    for (LabelModel *label : modelRegistry.labels.models)
        label->updateModelMatrix();
    updateProjection();
    updateViewMatrix();
    updateAllViewQuads();
    // Before GL is initialised there is nothing to mark, so a view type can be chosen early.
    if (mGLInitialized) {
        markAllBuffersDirty();
        mAnalysisRequested = true;
    }
    update();
}

// The eye stays on the positive z axis and the rotation chooses the side seen. Sideways swaps the
// two room sizes: in a room 12 wide and 6 deep, front fits 12 and adds 3, left fits 6 and adds 6.
static void applyPreset(OrvixScene *scene, bool sideways, const QVector3D &angles)
{
    ViewCamera *record = scene->mViews.value(ViewScene);
    if (record) {
        record->mZoomScale = 1.0f;
        record->mPanX = 0.0;
        record->mPanY = 0.0;
    }
    const float w = globalSettings.roomWidth;
    const float d = globalSettings.roomDepth;
    const float z = sideways ? presetEyeDistance(scene->mFieldOfView, scene->mAspect, d, w)
                             : presetEyeDistance(scene->mFieldOfView, scene->mAspect, w, d);
    scene->mEye = QVector3D(0.0f, 0.0f, z);
    scene->mViewRotation = QQuaternion::fromEulerAngles(angles);
    scene->mEulerAngles = scene->mViewRotation.toEulerAngles();
    scene->refreshView();
}

void OrvixScene::setPerspectiveFront() { applyPreset(this, false, QVector3D(0.0f, 0.0f, 0.0f)); }
void OrvixScene::setPerspectiveBack() { applyPreset(this, false, QVector3D(0.0f, 180.0f, 0.0f)); }
void OrvixScene::setPerspectiveLeft() { applyPreset(this, true, QVector3D(0.0f, 90.0f, 0.0f)); }
void OrvixScene::setPerspectiveRight() { applyPreset(this, true, QVector3D(0.0f, -90.0f, 0.0f)); }
void OrvixScene::setPerspectiveTop() { applyPreset(this, false, QVector3D(90.0f, 0.0f, 0.0f)); }
void OrvixScene::setPerspectiveBottom() { applyPreset(this, false, QVector3D(-90.0f, 0.0f, 0.0f)); }

// Resets the current view, whereas the presets write to the ViewScene record. The three fixed
// views lose only zoom and pan, because their rotation defines them.
void OrvixScene::resetPerspective()
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    view->mZoomScale = 1.0f;
    view->mPanX = 0.0;
    view->mPanY = 0.0;
    if (mCurrentView != ViewTop && mCurrentView != ViewSide && mCurrentView != ViewFront) {
        mEye = defaultEye();
        mEulerAngles = QVector3D(-16.0f, 0.0f, 0.0f);
        mViewRotation = QQuaternion::fromEulerAngles(mEulerAngles);
        mEulerAngles = mViewRotation.toEulerAngles();
    }
    refreshView();
}

void OrvixScene::centerView()
{
    // Here the camera model itself is moved, so the full setViewType pass runs again to carry the
    // new position into everything built from it.
    if (mCurrentView == ViewThroughCamera) {
        CameraModel *camera = modelRegistry.cameras.currentModel();
        if (camera) {
            camera->position = QVector3D(0.0f, 1.5f, 6.667f);
            setViewType(ViewThroughCamera);
        }
    } else if (ViewCamera *view = currentView()) {
        view->resetViewTransform();
        updateViewport();
    }
    requestRepaint();
}

void OrvixScene::restoreViewRotation()
{
    if (ViewCamera *view = currentView())
        mViewRotation = view->mSavedRotation;
    updateProjection();
    updateViewMatrix();
    requestRepaint();
}

void OrvixScene::zoomView(int step)
{
    if (mGLInitialized)
        applyZoom(step);
}

// A positive step zooms in. The step is divided as a double, so a fine wheel step of 15 counts as
// an eighth of a notch.
void OrvixScene::applyZoom(int step)
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    switch (mCurrentView) {
    case ViewScene: {
        const QVector3D before = mEye;
        // Scaling moves the eye along its line to the origin without ever crossing it. One notch
        // in takes a distance of 10.5 to about 10.14.
        mEye = before * float(std::pow(kZoomBase, -step / 120.0));
        // The depth test reads the view's matrices and not mEye, so the matrix is rebuilt before
        // the test and again after a rollback.
        updateViewMatrix();
        // A step that would lose a room corner behind the far plane is taken back.
        if (!isRoomInDepthRange()) {
            mEye = before;
            updateViewMatrix();
        }
        requestRepaint();
        break;
    }
    case ViewThroughCamera: {
        CameraModel *camera = modelRegistry.cameras.currentModel();
        if (!camera)
            return;
        const float halfDepth = globalSettings.roomDepth / 2.0f;
        float z = camera->position.z();
        // Only the sign of the step counts here; each call moves the camera by 0.5. In a room 8
        // deep, z stops at -3.5 going forward and at 3.9 going back.
        if (step >= 0) {
            z = std::max(z - 0.5f, -halfDepth + 0.5f);
        } else {
            // The camera stays in front of the back wall.
            z = std::min(z + 0.5f, halfDepth - 0.1f);
        }
        camera->position.setZ(z);
        updateViewport();
        updateScaleMatrix();
        updateProjection();
        updateViewMatrix();
        requestRepaint();
        // This branch edits a model, not just view state, so the page is told about it.
        if (mMainPage)
            emit mMainPage->sigCameraModelChangedByView();
        break;
    }
    case ViewTop:
    case ViewSide:
    case ViewFront:
        // The sign of the exponent is opposite to the scene view's, because a larger scale
        // enlarges while a larger eye distance shrinks.
        view->mZoomScale = float(view->mZoomScale * std::pow(kZoomBase, step / 120.0));
        updateViewport();
        updateScaleMatrix();
        updateProjection();
        updateViewMatrix();
        requestRepaint();
        break;
    default:
        break;
    }
}
