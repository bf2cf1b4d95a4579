// The main page operations the 3D view calls while picking, dragging,
// deleting and reacting to changes.

#include "MainPage.h"

void MainPage::emitPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets)
{
    emit sigPrjLockPositionChangedByView(projector, offsets);
}

// --- view presets and the 2-D/3-D toggle

#include "GlobalSettings.h"
#include "OrvixScene.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ViewCamera.h"

namespace {

enum ViewPreset { PresetReset = 0, PresetFront, PresetBack, PresetTop, PresetBottom, PresetLeft, PresetRight };

} // namespace

static void showPreset(MainPage *page, int preset, void (OrvixScene::*apply)())
{
    OrvixScene *scene = page->scene();
    if (!scene)
        return;
    if (page->mViewType != ViewScene) {
        page->mViewType = ViewScene;
        scene->setViewType(ViewScene);
    }
    page->mLastPreset = preset;
    (scene->*apply)();
}

void MainPage::showPerspectiveReset() { showPreset(this, PresetReset, &OrvixScene::resetPerspective); }
void MainPage::showPerspectiveFront() { showPreset(this, PresetFront, &OrvixScene::setPerspectiveFront); }
void MainPage::showPerspectiveBack() { showPreset(this, PresetBack, &OrvixScene::setPerspectiveBack); }
void MainPage::showPerspectiveLeft() { showPreset(this, PresetLeft, &OrvixScene::setPerspectiveLeft); }
void MainPage::showPerspectiveRight() { showPreset(this, PresetRight, &OrvixScene::setPerspectiveRight); }
void MainPage::showPerspectiveTop() { showPreset(this, PresetTop, &OrvixScene::setPerspectiveTop); }
void MainPage::showPerspectiveBottom() { showPreset(this, PresetBottom, &OrvixScene::setPerspectiveBottom); }

static void showOrthogonal(MainPage *page, int type)
{
    if (!page->scene() || page->mViewType == type)
        return;
    page->mViewType = type;
    page->scene()->setViewType(type);
}

void MainPage::showOrthogonalFront() { showOrthogonal(this, ViewFront); }
void MainPage::showOrthogonalSide() { showOrthogonal(this, ViewSide); }
void MainPage::showOrthogonalTop() { showOrthogonal(this, ViewTop); }

void MainPage::toggle2D3D(bool to2D)
{
    if (!mScene)
        return;
    if (to2D) {
        if (ViewCamera *record = mScene->currentView()) {
            record->mSavedEye = mScene->mEye;
            record->mSavedRotation = mScene->mViewRotation;
        }
        int type = ViewFront;
        if (mLastPreset == PresetTop || mLastPreset == PresetBottom)
            type = ViewTop;
        else if (mLastPreset == PresetLeft || mLastPreset == PresetRight)
            type = ViewSide;
        mViewType = type;
        mScene->setViewType(type);
    } else {
        mViewType = ViewScene;
        mScene->setViewType(ViewScene);
        if (ViewCamera *record = mScene->mViews.value(ViewScene))
            mScene->mEye = record->mSavedEye;
        mScene->restoreViewRotation();
    }
}

void MainPage::applyCurrentView()
{
    if (mScene)
        mScene->restoreViewRotation();
}

void MainPage::resetView()
{
    if (mScene)
        mScene->resetPerspective();
}

// One step of the undo history; the history is not part of this build yet.
void MainPage::undo() {}
void MainPage::redo() {}

// --- selection and move undo requests of the view's mouse handling

#include "BlockModel.h"
#include "CameraModel.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"

void MainPage::selectSceneObjByView(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    emit sigSelectSceneObjbyView(sceneObj);
    const bool real = sceneObj->type != ObjRoot && !isGroupObjectType(sceneObj->type);
    mReplaceEnabled = sceneObj->type == ObjProjector;
    mDuplicateEnabled = real;
    mDeleteEnabled = real;
}

void MainPage::clearSelectionByView()
{
    mReplaceEnabled = false;
    mDuplicateEnabled = false;
    mDeleteEnabled = false;
    emit sigClearSelectionView();
}

void MainPage::setUndoMoveByView(SceneObjectModel *model)
{
    if (!model || !model->owner)
        return;
    SceneObject *node = model->owner;
    switch (node->type) {
    case ObjBlock:
        emit sigBlockPositionChangedByView(node);
        break;
    case ObjProjector:
        emit sigPrjPositionChangedByView(static_cast<ProjectorModel *>(model));
        break;
    case ObjLighting:
        emit sigLightingPositionChangedByView(static_cast<LightingSourceModel *>(model));
        break;
    case ObjCamera:
        emit sigCameraPositionChangedByView(static_cast<CameraModel *>(model));
        break;
    case ObjLabel:
        emit sigLabelPositionChangedByView(static_cast<LabelModel *>(model));
        break;
    default:
        if (node->isScreen())
            emit sigScreenPositionChangedByView(static_cast<ScreenShapeModel *>(model));
        break;
    }
    // The undo history records the node with model->prevPosition/prevRotation.
    emit sigIncModifyCount();
}

void MainPage::emitSelectMeasureByView(int index)
{
    emit sigSelectMeasurebyView(index);
}

// --- "Arrange projectors": the current projector is the reference

#include "ProjectorModel.h"
#include "SceneObject.h"

static ProjectorModel *currentProjector()
{
    if (!currentObject || currentObject->type != ObjProjector)
        return nullptr;
    return dynamic_cast<ProjectorModel *>(currentObject->model);
}

void MainPage::on_actionVertical_direction_triggered()
{
    if (ProjectorModel *ref = currentProjector(); ref && mScene)
        mScene->arrangeVerticalDirection(ref, mScene->mSelectedProjectors);
}

void MainPage::on_actionLateral_direction_triggered()
{
    ProjectorModel *ref = currentProjector();
    if (ref && mScene && mScene->mSelectedProjectors.size() >= 2)
        mScene->arrangeLateralDirection(ref, mScene->mSelectedProjectors);
}

void MainPage::on_actionEqual_spacing_triggered()
{
    if (ProjectorModel *ref = currentProjector(); ref && mScene)
        mScene->arrangeEqualSpacing(ref, mScene->mSelectedProjectors);
}

// --- deleting from the view

void MainPage::deleteSceneObj(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    if (mScene)
        mScene->clearGizmoTarget();
    emit sigDeleteSceneObj(sceneObj);
    probeProjectors.clear();
    if (mScene && mScene->isGLInitialized())
        mScene->renewAllModels();
}

void MainPage::deleteSelectedProjectors(const QList<ProjectorModel *> &projectors)
{
    if (projectors.isEmpty())
        return;
    if (mScene)
        mScene->clearGizmoTarget();
    // The nodes are collected first: each deletion destroys its model.
    QList<SceneObject *> nodes;
    for (ProjectorModel *prj : projectors) {
        if (prj && prj->owner)
            nodes.append(prj->owner);
    }
    for (SceneObject *node : nodes)
        emit sigDeleteSceneObj(node);
    if (mScene && mScene->isGLInitialized())
        mScene->renewAllModels();
    emit sigPrjCountChanged();
    probeProjectors.clear();
}
