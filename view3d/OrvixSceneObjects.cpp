// Objects entering the scene, the room-size reaction and the view matrices.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GlobalSettings.h"
#include "HeatMapLegend.h"
#include "KeystoneWarp.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "ModelRegistry.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <algorithm>

// The mesh is built before initGL, and the model is registered whether or not a scene program
// exists yet. The new room also becomes currentSpace and supplies the reference position, so the
// room added last is the one whose floor settings isFloorVisible and renderScene read.
void OrvixScene::addSpace(SceneObject *obj, SpaceModel *model)
{
    markSceneChanged();
    qCDebug(lcView3d) << "addSpace";
    model->rebuildMesh();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    obj->model = model;
    modelRegistry.spaces.add(model);
    currentSpace = model;
    refPosition = model->refPos;
    requestRebuildAndAnalysis();
}

bool OrvixScene::addScreen(SceneObject *obj, ScreenShapeModel *model)
{
    markSceneChanged();
    // The test runs before the model is touched, so a false result means the list is unchanged and
    // obj has no link to the model.
    if (!obj || !model || modelRegistry.screens.isFull()) {
        qCWarning(lcView3d) << "OrvixScene: screen list full, screen not added";
        return false;
    }
    // The shape is set before the matrix, the same order refreshScreenShapes keeps. Without a
    // scene program initGL is skipped, but the screen is still listed and becomes the gizmo
    // target.
    model->setScreenShape();
    model->updateModelMatrix();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    updateScreenViewQuads(model);
    modelRegistry.screens.add(model);
    obj->model = model;
    setGizmoTarget(model);
    requestRebuildAndAnalysis();
    return true;
}

// A null argument or a full list returns false with nothing changed. The capacity test has to stay
// ahead of the build steps, because the result of add is not looked at further down and the object
// would otherwise be linked to a light that is not listed.
bool OrvixScene::addLighting(SceneObject *obj, LightingSourceModel *model)
{
    qCDebug(lcView3d) << "addLighting";
    if (!obj || !model || modelRegistry.lightings.isFull()) {
        qCWarning(lcView3d) << "OrvixScene: light list full, light not added";
        return false;
    }
    model->rebuildMesh();
    model->updateModelMatrix();
    updateLightingViewQuads(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    modelRegistry.lightings.add(model);
    obj->model = model;
    setGizmoTarget(model);
    requestRebuildAndAnalysis();
    return true;
}

bool OrvixScene::addCamera(SceneObject *obj, CameraModel *model)
{
    qCDebug(lcView3d) << "addCamera";
    if (!obj || !model || modelRegistry.cameras.isFull()) {
        qCWarning(lcView3d) << "OrvixScene: camera list full, camera not added";
        return false;
    }
    model->rebuildMesh();
    model->updateModelMatrix();
    updateCameraViewQuads(model);
    setGizmoTarget(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    modelRegistry.cameras.add(model);
    obj->model = model;
    // The signal goes out after the camera is in the list and linked to its object, so a directly
    // connected slot that counts the cameras already sees the new one.
    if (mMainPage)
        emit mMainPage->sigAmountOfCamerasChanged();
    requestRebuildAndAnalysis();
    return true;
}

// Unlike screens and lights, a block marks just its own geometry as changed and then requests the
// rebuild for what is marked. The mark therefore has to come before the request.
void OrvixScene::addBlock(SceneObject *obj, BlockModel *model)
{
    qCDebug(lcView3d) << "addBlock";
    model->rebuildMesh();
    model->loadMesh();
    model->updateModelMatrix();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    obj->model = model;
    modelRegistry.blocks.add(model);
    updateBlockViewQuads(model);
    setGizmoTarget(model);
    updateGizmoViewQuads();
    markGeometryChanged(model);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::addProjector(SceneObject *obj, ProjectorModel *model)
{
    qCDebug(lcView3d) << "OrvixScene: addProjector, mCurIndex = " << modelRegistry.projectors.current;
    // A refused add leaves obj->model and mPrjIndex untouched, and the preparation below does not
    // run.
    if (!obj || !modelRegistry.projectors.add(model))
        return;
    obj->model = model;
    // The index is the place just filled in the list, so it has to be read after add has grown it:
    // the fourth projector gets 3.
    model->mPrjIndex = modelRegistry.projectors.size() - 1;
    prepareNewProjector(model);
}

// Meshes, GPU buffers, angles and matrices of a projector just listed.
void OrvixScene::prepareNewProjector(ProjectorModel *model)
{
    markProjectorChanged(model);
    // Meshes come before the GL objects made from this projector, and the angles before the
    // projector space matrix. renewProjector runs the shared steps in the same order, so a change
    // here usually belongs there too.
    model->createMeshes();
    model->updateModelMatrix();
    if (mSceneProgram)
        model->createGLObjects(mSceneProgram, mGLWidget);
    model->updateProjectorFovs();
    model->updateEdgeBlendFovs();
    model->updateProjectorSpaceMatrix();
    updateProjectorViewQuads(model);
    // Its depth layer comes with the next frame, once for all added before it.
    requestRebuildAndAnalysisOfMarked();
    reportProjectorChanged(model);
}

// Rebuilds a projector that already exists. With keystone active the warp runs first, so the
// homography, border lines and shrink ratio stored on the projector are current before its meshes
// are made. A null projector still marks the scene as changed, but nothing else happens.
void OrvixScene::renewProjector(ProjectorModel *prj)
{
    markSceneChanged();
    if (!prj)
        return;
    if (prj->mKeystoneActive)
        applyKeystoneWarp(prj);
    prj->createMeshes();
    prj->updateModelMatrix();
    prj->updateProjectorFovs();
    prj->updateEdgeBlendFovs();
    prj->updateProjectorSpaceMatrix();
    prj->reloadProjectionTexture();
    if (mMainPage)
        mMainPage->playProjectionVideo(prj);
    updateProjectorViewQuads(prj);
    markAllBuffersDirty();
    reportProjectorChanged(prj);
}

// The keystone warp of the projector's current angles: homography, border
// lines and shrink ratio.
void OrvixScene::applyKeystoneWarp(ProjectorModel *prj)
{
    if (!prj || !mKeystoneWarp)
        return;
    markProjectorChanged(prj);
    float axisH = 0.0f;
    float axisV = 0.0f;
    prj->getOpticalAxisPos(&axisH, &axisV);
    qCDebug(lcView3d) << "calcHomoGraphy";
    // The vertical axis position loses its fraction on the way in: 12.7 is passed as 12.
    const QMatrix4x4 h = calcHomoGraphy(mKeystoneWarp, prj, prj->mKeystoneH, prj->mKeystoneV, prj->mKeystoneRot,
                                        int(axisV), float(prj->mThrowRatio), prj->mResolutionW, prj->mResolutionH);
    prj->setHomography(h);
    // The border lines and the shrink ratio are read back from the shared mKeystoneWarp, which has
    // just been given this projector's angles. Nothing for another projector may run through it
    // between that call and these reads.
    prj->mKeystoneLines[0] = mKeystoneWarp->mBorderTop;
    prj->mKeystoneLines[1] = mKeystoneWarp->mBorderLeft;
    prj->mKeystoneLines[2] = mKeystoneWarp->mBorderRight;
    prj->mKeystoneLines[3] = mKeystoneWarp->mBorderBottom;
    prj->mShrinkRatio = mKeystoneWarp->calcShrinkRatio();
    if (mMainPage)
        emit mMainPage->sigPrjShrinkRatioChanged(prj);
}

void OrvixScene::roomSizeChanged(SpaceModel *room)
{
    markSceneChanged();
    if (room) {
        // The global sizes are written first because the viewport, projection and view matrix
        // updates reached through updateAllViews read the room from globalSettings, not from the
        // model. With a null room the rest of the method still runs, on the sizes already stored.
        globalSettings.roomWidth = room->width;
        globalSettings.roomHeight = room->height;
        globalSettings.roomDepth = room->depth;
        // The far plane grows with the longest side but stays at 80 or more: a 6 x 3 x 8 room
        // gives 8 * 8 = 64 and so gets 80, while a room 20 wide gets 160.
        globalSettings.farPlane = std::max(80.0f, 8.0f * std::max({room->width, room->height, room->depth}));
        room->rebuildMesh();
    }
    if (mLegend) {
        mLegend->rebuildBar();
        mLegend->resetMatrix();
    }
    refreshScreenShapes();
    buildRoomMeshes();
    updateAllViews();
    updateAllViewQuads();
    for (ProjectorModel *prj : modelRegistry.projectors.models)
        refreshProjectorState(prj, PrjLightFrustum | PrjMatrices | PrjViewQuads | PrjGuideLines | PrjLockRange);
    requestRebuildAndAnalysis();
}

void OrvixScene::refreshScreenShapes()
{
    markSceneChanged();
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        screen->setScreenShape();
        screen->updateModelMatrix();
    }
}

void OrvixScene::requestUpdateScene(bool analysis)
{
    // A video frame's repaint must not cancel an analysis an edit asked for.
    mAnalysisRequested = mAnalysisRequested || analysis;
    // An edit asks for the analysis; a video frame does not change geometry.
    if (analysis)
        markSceneChanged();
    // update() schedules a repaint instead of painting at once, so several requests made before it
    // can share one repaint and their flags add up.
    update();
}

// Differs from requestUpdateScene(true) in two ways: it also sets mRereadAllMaps, and it does not
// mark the scene as changed.
void OrvixScene::requestAnalysisOfAllMaps()
{
    mAnalysisRequested = true;
    mRereadAllMaps = true;
    update();
}

void OrvixScene::updateAllViews()
{
    // The quads are built once below, for the view that is shown, not once
    // per record.
    mUpdatingAllViews = true;
    // The update methods work on the view that mCurrentView names, so the loop borrows that member
    // to reach the other records. It must be put back before the quads are built, or they would
    // follow the last view of the loop.
    const int current = mCurrentView;
    for (int view = 0; view < mViews.size(); ++view) {
        mCurrentView = view;
        // The viewport has to come before the view matrix: updateViewport ends in
        // updateScaleMatrix, and the through-camera view maps the camera position with that scale
        // matrix.
        updateViewport();
        updateProjection();
        updateViewMatrix();
    }
    mCurrentView = current;
    mUpdatingAllViews = false;
    // The quads follow the view that is shown.
    updateAllViewQuads();
}

void OrvixScene::updateProjection()
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    const float nearPlane = globalSettings.nearPlane;
    const float farPlane = globalSettings.farPlane;
    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth;
    QMatrix4x4 p;
    switch (mCurrentView) {
    case ViewScene:
        p.perspective(mFieldOfView, mAspect, nearPlane, farPlane);
        mLabelOverlayProjection.setToIdentity();
        // The overlay is a fixed plane of 10 by 10 units, x from -5 to 5 and y from 0 to 10,
        // independent of zoom and rotation. The selection rectangle in renderScene converts its
        // pixels to these units, so both places must change together.
        mLabelOverlayProjection.ortho(-5.0f, 5.0f, 0.0f, 10.0f, nearPlane, 10.5f);
        mLegendOverlayProjection = mLabelOverlayProjection;
        break;
    case ViewThroughCamera: {
        CameraModel *camera = modelRegistry.cameras.currentModel();
        // Without a current camera the view gets an identity projection, not the one of an earlier
        // camera.
        if (camera)
            p.perspective(camera->fov, mAspect, nearPlane, farPlane);
        break;
    }
    case ViewTop:
        // A room 10 wide gives x from -5.6 to 5.6. The eye sits at h + 0.2 in updateViewMatrix, so
        // the far distance of h + 0.6 ends 0.4 below the floor.
        p.ortho(-(w + 0.6f) / 2 - 0.3f, (w + 0.6f) / 2 + 0.3f, -(d + 0.6f) / 2 - 0.3f, (d + 0.6f) / 2 + 0.3f,
                nearPlane, h + 0.6f);
        break;
    case ViewSide:
        // The horizontal margins differ: a room 8 deep gives a range from -4.4 to 4.6.
        p.ortho(-(d + 0.5f) / 2 - 0.15f, (d + 0.5f) / 2 + 0.35f, -0.5f, h + 0.5f, nearPlane, w + 5.0f);
        break;
    case ViewFront:
        p.ortho(-(w + 0.7f) / 2 - 0.35f, (w + 0.7f) / 2 + 0.35f, -0.35f, h + 0.65f, nearPlane, d + 0.5f);
        break;
    default:
        return;
    }
    view->mProjection = p;
}

void OrvixScene::updateViewMatrix()
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth;
    const QVector3D origin(0.0f, 0.0f, 0.0f);
    const QVector3D up(0.0f, 1.0f, 0.0f);
    QMatrix4x4 m;
    switch (mCurrentView) {
    case ViewScene:
        // mBaseView keeps the eye transform without the user's rotation. The rotation is applied
        // to the scene on top of it, which is why isFloorVisible turns the up vector by
        // mViewRotation and leaves mEye alone.
        mBaseView.setToIdentity();
        mBaseView.lookAt(mEye, origin, up);
        m = mBaseView;
        m.rotate(mViewRotation);
        mLabelOverlayView.setToIdentity();
        mLabelOverlayView.lookAt(QVector3D(0.0f, 0.0f, 5.2f), origin, up);
        mLegendOverlayView = mLabelOverlayView;
        break;
    case ViewThroughCamera: {
        CameraModel *camera = modelRegistry.cameras.currentModel();
        if (camera) {
            const QVector3D p = view->mScaleMatrix.map(camera->position);
            // The target takes over the eye's x and y, so before the rotation the camera looks
            // straight along the z axis toward -d / 2. The camera's own angles are applied
            // afterwards, with x and z negated.
            const QVector3D t = view->mScaleMatrix.map(QVector3D(0.0f, p.y(), -d / 2.0f));
            m.lookAt(p, QVector3D(p.x(), p.y(), t.z()), up);
            m.rotate(QQuaternion::fromEulerAngles(-camera->rotation.x(), camera->rotation.y(), -camera->rotation.z()));
        }
        break;
    }
    case ViewTop:
        // Looking straight down, the y axis is parallel to the line of sight and cannot serve as
        // up, so negative z points to the top of the picture.
        m.lookAt(QVector3D(0.0f, h + 0.2f, 0.0f), origin, QVector3D(0.0f, 0.0f, -1.0f));
        break;
    case ViewSide:
        m.lookAt(QVector3D(-w / 2.0f - 0.2f, 0.0f, 0.0f), origin, up);
        break;
    case ViewFront:
        m.lookAt(QVector3D(0.0f, 0.0f, d / 2.0f + 0.2f), origin, up);
        break;
    default:
        return;
    }
    view->mView = m;
    if (!mUpdatingAllViews)
        updateAllViewQuads();
}

void OrvixScene::updateViewport()
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    const double w = sceneRect().width();
    const double h = sceneRect().height();
    // A scene without area keeps its old viewport and scale matrix, which also avoids dividing by
    // a zero height below.
    if (w <= 0.0 || h <= 0.0)
        return;
    const double roomW = globalSettings.roomWidth;
    const double roomH = globalSettings.roomHeight;
    const double roomD = globalSettings.roomDepth;
    switch (mCurrentView) {
    case ViewScene: {
        // Takes a 1.6 : 1 frame that covers the whole scene, then enlarges it by 2, or by 3 and 4
        // once the longest room side reaches 20 and 50. For a 1600 x 900 scene and a 10 wide room,
        // 1600 x 1000 becomes 3200 x 2000 at (-800, -820), and the zoom scale is 0.8 * 900 / 2000
        // = 0.36.
        double f = w;
        double e = w / 1.6;
        if (w / 1.6 < h) {
            f = 1.6 * h;
            e = h;
        }
        const double m = std::max({roomW, roomH, roomD});
        const double k = m >= 50.0 ? 4.0 : (m >= 20.0 ? 3.0 : 2.0);
        const double f2 = k * f;
        const double e2 = k * e;
        view->mViewport = QRectF((w - f2) / 2.0, (0.4 * h - e2) / 2.0, f2, e2);
        if (e2 > h)
            view->mZoomScale = float(0.8 * h / e2);
        else if (f2 > w)
            view->mZoomScale = float(0.8 * w / f2);
        else
            view->mZoomScale = 0.8f;
        break;
    }
    case ViewThroughCamera: {
        if (!modelRegistry.cameras.currentModel())
            return;
        // The frame covers the scene at 1.6 : 1 and the overhang is split evenly. A 1600 x 900
        // scene gives 1600 x 1000 at y = -50 and a scale of 0.9; a 1000 x 900 scene gives 1440 x
        // 900 at x = -220.
        double f = w;
        double e = w / 1.6;
        if (h > w / 1.6) {
            f = 1.6 * h;
            e = h;
            view->mViewport = QRectF((w - f) / 2.0, 0.0, f, e);
        } else {
            view->mViewport = QRectF(0.0, (h - e) / 2.0, f, e);
        }
        if (e > h)
            view->mZoomScale = float(h / e);
        else if (f > w)
            view->mZoomScale = float(w / f);
        else
            view->mZoomScale = 1.0f;
        break;
    }
    case ViewTop:
    case ViewSide:
    case ViewFront: {
        // The largest frame with the room's proportions that fits the scene is centred in it. A 10
        // x 8 room seen from the top has r = 1.25, so a 1600 x 900 scene gives 1125 x 900 at x =
        // 237.5.
        const double r = mCurrentView == ViewTop ? roomW / roomD : (mCurrentView == ViewSide ? roomD / roomH : roomW / roomH);
        double fw = w;
        double fh = w / r;
        double x0 = 0.0;
        double y0 = (h - w / r) / 2.0;
        if (w / h > r) {
            fw = r * h;
            fh = h;
            x0 = (w - r * h) / 2.0;
            y0 = 0.0;
        }
        // In these views the zoom scale is an input, not a result as in the two cases above. The
        // frame grows around its centre: at scale 2 the 1125 wide frame starts at 237.5 - 562.5 =
        // -325 and is 2250 wide, still centred on 800. The pan is added unscaled.
        const double s = view->mZoomScale;
        view->mViewport = QRectF(x0 - fw * (s - 1.0) / 2.0 + view->mPanX, y0 - fh * (s - 1.0) / 2.0 + view->mPanY,
                                 fw * s, fh * s);
        break;
    }
    default:
        return;
    }
    updateScaleMatrix();
}

void OrvixScene::updateScaleMatrix()
{
    ViewCamera *view = currentView();
    if (!view)
        return;
    view->mScaleMatrix.setToIdentity();
    view->mScaleMatrix.scale(view->mZoomScale);
}
