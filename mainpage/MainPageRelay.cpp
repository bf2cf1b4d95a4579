// Edits relayed to the 3D scene, the deferred requests and readouts, the
// late placement of a duplicated projector, selection and video ticks.

#include "MainPage.h"
#include "ui_MainPage.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelOf.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"
#include "core/Logging.h"

#include <QAction>
#include <QDebug>

// --- relays

void MainPage::slotRefCoordChanged(SceneObject *sceneObject)
{
    // The same scene call as in slotSpacePropertyChanged(), but without sigIncModifyCount: this
    // change is not counted as a modification.
    mScene->spacePropertyChanged(sceneObject);
}

void MainPage::slotSpacePropertyChanged(SceneObject *sceneObject)
{
    mScene->spacePropertyChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotRoomSizeChanged(SceneObject *sceneObj)
{
    // The scene takes the new room size first, then every registered screen updates its hold on
    // the wall. The modification is counted once, however many screens there are.
    mScene->roomSizeChanged(modelOf<SpaceModel>(sceneObj));
    for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models))
        screen->updateStickToWall();
    emit sigIncModifyCount();
}

void MainPage::slotRoomAmbientChanged()
{
    mScene->roomAmbientChanged();
    emit sigIncModifyCount();
}

void MainPage::slotBrightnessActiveChanged(SceneObject *sceneObject)
{
    const ScreenShapeModel *screen = modelOf<ScreenShapeModel>(sceneObject);
    // An object without a screen model counts as inactive, so the scene gets false instead of a
    // null access. Switching the graph emits no modification count.
    mScene->brightnessActiveChanged(screen && screen->mGraphOn);
}

void MainPage::slotDepthAnalysisActiveChanged(SceneObject *sceneObject)
{
    const ScreenShapeModel *screen = modelOf<ScreenShapeModel>(sceneObject);
    mScene->depthAnalysisActiveChanged(screen && screen->mGraphOn);
}

void MainPage::slotScreenGainChanged(SceneObject *sceneObject)
{
    mScene->screenGainChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotScreenSizeChanged(SceneObject *sceneObject)
{
    mScene->screenSizeChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotScreenTransformChanged(SceneObject *sceneObject)
{
    mScene->screenTransformChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotPrjPosEditChanged(ProjectorModel *prjModel)
{
    // The true marks a position edit made through this slot; the late placement in
    // slotProjectionDistanceChanged() passes false and emits no modification count itself.
    mScene->prjPosEditChanged(prjModel, true);
    emit sigIncModifyCount();
}

void MainPage::slotInstallationChanged(ProjectorModel *prjModel)
{
    mScene->prjInstallationChanged(prjModel);
    emit sigIncModifyCount();
}

void MainPage::slotPrjAspectRatioChanged(ProjectorModel *prjModel)
{
    mScene->prjAspectRatioChanged(prjModel);
    emit sigIncModifyCount();
}

void MainPage::slotPrjLightTraceChanged(ProjectorModel *prjModel)
{
    mScene->prjLightTraceChanged(prjModel);
}

void MainPage::slotPrjGuideLineChanged(SceneObject *sceneObject)
{
    mScene->prjGuideLineChanged(sceneObject);
}

void MainPage::slotPrjLensEditChanged(ProjectorModel *prjModel)
{
    mScene->prjLensEditChanged(prjModel);
    emit sigIncModifyCount();
}

void MainPage::slotOptionalLensChanged(ProjectorModel *prjModel)
{
    // The called slot already emits sigIncModifyCount. Another emit here would count one change
    // twice.
    slotPrjLensEditChanged(prjModel);
}

void MainPage::slotPjnLockChanged(ProjectorModel *prjModel)
{
    mScene->pjnLockChanged(prjModel);
    emit sigIncModifyCount();
}

void MainPage::slotKeystoneChanged(ProjectorModel *prjModel)
{
    mScene->prjKeystoneChanged(prjModel);
    emit sigIncModifyCount();
}

void MainPage::slotLightSourceTransformChanged(SceneObject *sceneObject)
{
    mScene->lightSourceTransformChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotLightSourceChanged(SceneObject *sceneObject)
{
    slotLightSourceTransformChanged(sceneObject);
}

void MainPage::slotBlockSizeChanged(SceneObject *sceneObject)
{
    mScene->blockSizeChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotBlockTransformChanged(SceneObject *sceneObject)
{
    mScene->blockTransformChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotReloadBlock3D(SceneObject *sceneObj)
{
    mScene->reloadBlock3D(modelOf<BlockModel>(sceneObj));
}

void MainPage::slotMeasureTransformChanged(MeasureModel *measureModel)
{
    mScene->measureTransformChanged(measureModel);
    emit sigIncModifyCount();
}

void MainPage::slotCameraTransformChanged(SceneObject *sceneObject)
{
    mScene->cameraTransformChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotCameraChanged(SceneObject *sceneObject)
{
    slotCameraTransformChanged(sceneObject);
}

void MainPage::slotLabelTransformChanged(SceneObject *sceneObject)
{
    mScene->labelTransformChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotLabelSizeChanged(SceneObject *sceneObject)
{
    mScene->labelSizeChanged(sceneObject);
    emit sigIncModifyCount();
}

void MainPage::slotAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType)
{
    mScene->analyzeGraphTypeChanged(analyzeGraphType);
}

void MainPage::slotInitSceneObjects()
{
    // The default scene brings its own camera: no entry of an earlier
    // scene may stay in the camera menu.
    clearCameraMenu();
    mScene->initSceneObjects();
}

void MainPage::slotRenewAllModels()
{
    mScene->renewAllModels();
}

void MainPage::slotRequestUpdateScene()
{
    update();
    mScene->requestUpdateScene(true);
}

void MainPage::slotDeferUpdateScene()
{
    // Only projectors moved, and each move marked its maps.
    mScene->requestAnalysisOfAllMaps();
}

// --- deferred requests

void MainPage::enqueue(QTimer &timer, QList<std::function<void()>> &queue, std::function<void()> request)
{
    // Starting a timer that is already running restarts it, so a burst of requests is served by
    // one firing after the last of them. No request is dropped: all stay in the queue in the order
    // they were made.
    queue.append(std::move(request));
    timer.setSingleShot(true);
    timer.start();
}

void MainPage::runQueue(QList<std::function<void()>> &queue)
{
    // A request made while the queue runs waits for the next firing.
    const QList<std::function<void()>> due = std::move(queue);
    // A moved-from list has no guaranteed content, so it is emptied explicitly. Requests added
    // during the loop land in this list and not in the one being iterated.
    queue.clear();
    for (const std::function<void()> &request : due)
        request();
}

void MainPage::deferUpdateScene()
{
    enqueue(mDeferUpdateTimer, mDeferUpdateQueue, [this] { slotDeferUpdateScene(); });
}

void MainPage::deferAutoProjectors()
{
    enqueue(mAutoProjectorsTimer, mAutoProjectorsQueue, [this] {
        mAutoProjectorsTimer.stop();
        // A screen deleted while the announcement waited is not announced.
        if (ScreenShapeModel *screen = arrangedScreenNow()) {
            // What the tree adds or removes for the estimate belongs to the
            // layout entry of the action that started the arrangement (or
            // is one of its own).
            openLayoutStep(screen->owner, true);
            emit sigAutoProjectors(screen);
            // The tree refused the count (and said why): the layout goes
            // back to what it was before its action.
            if (screen->mLayoutPrjs.size() != screen->mNeededPrjCount)
                mLayoutStepFailed = true;
            endLayoutStep();
        }
    });
}

// The position is captured by value, because the referenced vector may be gone when the timer
// fires. Sharing one queue with deferShowReady() keeps the two kinds of readout in the order they
// were requested.
void MainPage::deferShowLuminance(float lumSum, const QVector3D &pos)
{
    enqueue(mReadoutTimer, mReadoutQueue, [this, lumSum, pos] { emit sigShowLuminance(lumSum, pos); });
}

void MainPage::deferShowReady()
{
    enqueue(mReadoutTimer, mReadoutQueue, [this] { emit sigShowReady(); });
}

// Only one projector is remembered: calls for A and then B before the timer fires leave B pending,
// and each call starts the wait again.
void MainPage::slotCalcShrinkRato(ProjectorModel *prjModel)
{
    mPendingShrinkPrj = prjModel;
    mScene->requestUpdateScene(true);
    mShrinkRatioTimer.setSingleShot(true);
    mShrinkRatioTimer.start();
}

// --- late placement of a duplicated projector

QVector3D MainPage::imageReferencePoint(const ProjectorModel *projector)
{
    // Without a projector the origin is returned. Otherwise this is the image corner that the late
    // placement lines up relative to the top left corner of the screen.
    return projector ? projector->mImageCorners[0] : QVector3D();
}

// Does its work once per pending placement. Calls are ignored unless the scene has a placement
// frame and the projector is still waiting to be placed.
void MainPage::slotProjectionDistanceChanged(ProjectorModel *udpPrj)
{
    if (!udpPrj || !mScene || !mScene->mPlacementFrame || !udpPrj->mPendingPlacement)
        return;
    // Cleared before the projector is moved, so a further distance change caused by that move
    // stops at the check above. It is also cleared when there is no screen, which gives up the
    // placement.
    udpPrj->mPendingPlacement = false;
    ScreenShapeModel *screen = udpPrj->mProjScreen;
    if (!screen)
        return;
    const QVector3D corner = screen->mBounds.topLeftCorner();
    const QVector3D d = imageReferencePoint(udpPrj) - corner;
    // The offset lies in the plane of the screen, hence z = 0, and is rotated into scene
    // directions to be comparable with d.
    const QVector3D v = makeRotationMatrix(*screen).map(
        QVector3D(float(udpPrj->mPlacementOffset.x()), float(udpPrj->mPlacementOffset.y()), 0.0f));
    // Replaces the present distance from the corner by the wanted one. With an unrotated screen, d
    // = (1, 0, 0) and an offset of (3, 0), the projector moves by (2, 0, 0), which takes an image
    // moving along with it from 1 to 3 units off the corner.
    udpPrj->position += v - d;
    mScene->prjPosEditChanged(udpPrj, false);
    deferUpdateScene();
}

// --- selection

void MainPage::slotSceneObjectSelected(SceneObject *sceneObj)
{
    qCDebug(lcView3d) << "MainPage::slotSceneObjectSelected: " << (sceneObj ? sceneObj->name : QString());
    const bool projector = sceneObj && sceneObj->type == ObjProjector;
    ui->actionReplace->setEnabled(projector);
    ui->actionDuplicate->setEnabled(projector);
}

// A null object changes nothing here; clearSelectionByView() is the way to drop a selection. The
// actions are set after the signal, so these states override what a directly connected receiver
// sets. The root object can be neither duplicated nor deleted.
void MainPage::selectSceneObjByView(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    emit sigSelectSceneObjbyView(sceneObj);
    ui->actionReplace->setEnabled(sceneObj->type == ObjProjector);
    ui->actionDuplicate->setEnabled(sceneObj->type != ObjRoot);
    ui->actionDelete->setEnabled(sceneObj->type != ObjRoot);
}

void MainPage::clearSelectionByView()
{
    ui->actionReplace->setEnabled(false);
    ui->actionDelete->setEnabled(false);
    ui->actionDuplicate->setEnabled(false);
    emit sigClearSelectionView();
}

void MainPage::emitSelectMeasureByView(int index)
{
    emit sigSelectMeasurebyView(index);
}

void MainPage::selectSceneObj(SceneObject *sceneObj)
{
    mScene->setSelectedObject(sceneObj);
}

void MainPage::updateGizmo(SceneObjectModel *model)
{
    mScene->setGizmoTarget(model);
}

void MainPage::slotObjVisibleChanged(SceneObject *sceneObj, bool visible)
{
    // The gizmo belongs to the current object, so showing or hiding another one must not move or
    // remove it.
    if (!sceneObj || sceneObj != currentObject)
        return;
    if (visible)
        mScene->setGizmoTarget(sceneObj->model);
    else
        mScene->clearGizmoTarget();
}

void MainPage::on_actionLock_Projection_triggered()
{
    // Locking applies to projectors only. The request goes out as a signal, and nothing is changed
    // on the model here.
    if (currentObject && currentObject->type == ObjProjector)
        emit sigSetLockProjectionByView(modelOf<ProjectorModel>(currentObject), true);
}

void MainPage::on_actionUnlock_Projection_triggered()
{
    if (currentObject && currentObject->type == ObjProjector)
        emit sigSetLockProjectionByView(modelOf<ProjectorModel>(currentObject), false);
}

// --- video textures

void MainPage::screenVideoTick(ScreenShapeModel *screen)
{
    // The redraw is requested even without a screen; only the step to the next frame is skipped.
    if (screen)
        screen->nextVideoFrame();
    mScene->requestUpdateScene(false);
}

void MainPage::projectionVideoTick(ProjectorModel *projector)
{
    if (projector)
        projector->updateVideoFrame();
    mScene->requestUpdateScene(false);
}

void MainPage::startScreenVideoTimer(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    // Stopping first also removes the earlier connection. Without it a second start would connect
    // the tick twice, and the video would advance two frames per timeout.
    stopScreenVideoTimer(screen);
    // The lambda holds a bare pointer, which works because the timer is a member of the screen:
    // once the screen is destroyed, its timer fires no more.
    connect(&screen->mFrameTimer, &QTimer::timeout, this, [this, screen] { screenVideoTick(screen); });
    screen->mFrameTimer.setInterval(screen->mFrameIntervalMs);
    // The interval is in milliseconds: 40 gives 25 frames a second.
    screen->mFrameTimer.start(screen->mFrameIntervalMs);
}

void MainPage::stopScreenVideoTimer(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    screen->mFrameTimer.stop();
    // A lambda cannot be named in a disconnect, so every timeout connection of this timer is
    // removed, whoever made it.
    disconnect(&screen->mFrameTimer, &QTimer::timeout, nullptr, nullptr);
}

void MainPage::startProjectionVideoTimer(ProjectorModel *projector)
{
    // The projector's timer is a pointer and may be null, unlike the timer member of a screen, so
    // it is checked before use.
    if (!projector || !projector->mVideoTimer)
        return;
    stopProjectionVideoTimer(projector);
    connect(projector->mVideoTimer, &QTimer::timeout, this, [this, projector] { projectionVideoTick(projector); });
    projector->mVideoTimer->setInterval(projector->mFrameInterval);
    projector->mVideoTimer->start(projector->mFrameInterval);
}

void MainPage::stopProjectionVideoTimer(ProjectorModel *projector)
{
    if (!projector || !projector->mVideoTimer)
        return;
    projector->mVideoTimer->stop();
    disconnect(projector->mVideoTimer, &QTimer::timeout, nullptr, nullptr);
}

void MainPage::playScreenVideo(ScreenShapeModel *screen)
{
    // An interval of 0 would make the timer fire on every pass of the event loop, so it must be
    // positive. If a condition fails, a timer already running is not stopped.
    if (screen && screen->mTextureIsVideo && screen->mFrameIntervalMs > 0 && screen->mVideo.isOpened())
        startScreenVideoTimer(screen);
}

void MainPage::playProjectionVideo(ProjectorModel *projector)
{
    if (projector && projector->mIsVideoTexture && projector->mVideoTimer && projector->mFrameInterval > 0)
        startProjectionVideoTimer(projector);
}

void MainPage::onScenePainted()
{
    arrangeFramePainted();
}
