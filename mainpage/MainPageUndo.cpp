// The undo history's commands (record, undo, redo, the panels' requests and
// the view's moves) and deleting: the Delete action and its questions, the
// deletions that hand objects over to the history, and the slots that free
// a single model outside it.

#include "MainPage.h"
#include "ui_MainPage.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "project/CommandCareTaker.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

namespace {

// True while the node hangs in a tree (the scene tree has not taken it out).
bool isAttached(const SceneObject *obj)
{
    return obj && obj->parent && obj->parent->children.contains(const_cast<SceneObject *>(obj));
}

// The translated display name of an object kind, as the main window shows it.
QString kindDisplayName(int type)
{
    const QByteArray name = objectTypeNames.value(type).toUtf8();
    return QCoreApplication::translate("MainWindow", name.constData());
}

ScreenShapeModel *screenOfNode(SceneObject *node)
{
    if (node && node->type == ObjProjectorGroup)
        node = node->parent;
    return node && node->isScreen() ? dynamic_cast<ScreenShapeModel *>(node->model) : nullptr;
}

} // namespace

// --- recording

void MainPage::pushUndoMememto(UndoMememto *memento, bool freshRecording)
{
    if (!memento)
        return;
    if (!mCareTaker || (freshRecording && coveredByLayoutStep(memento))) {
        delete memento;
        return;
    }
    if (freshRecording && memento->mGroup == 0)
        memento->mGroup = mCareTaker->openGroup();
    // A new edit makes the undone future unreachable: a stale redo entry
    // could name an object a later deletion owns. Inside a layout step it
    // goes when the step stands: a refused one leaves the history as it was.
    if (freshRecording && mLayoutDepth > 0) {
        mLayoutStepClearsRedo = true;
    } else if (freshRecording) {
        mCareTaker->clearRedoList();
        mRedoHeldGroup = 0;
        ui->actionRedo->setEnabled(false);
    }
    mCareTaker->pushUndo(memento);
    ui->actionUndo->setEnabled(true);
}

void MainPage::setUndoMoveByView(SceneObjectModel *model)
{
    if (!model || !model->owner)
        return;
    emitPositionChangedByUndo(model->owner);
    // The view stored the pose before the move as the model's undo side.
    pushUndoMememto(mScene->createUndoMememto(UndoMoveSceneObj, model->owner));
    emit sigIncModifyCount();
}

void MainPage::emitPositionChangedByUndo(SceneObject *obj)
{
    if (!obj || !obj->model)
        return;
    SceneObjectModel *model = obj->model;
    switch (obj->type) {
    case ObjBlock:
        emit sigBlockPositionChangedByView(obj);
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
        if (obj->isScreen())
            emit sigScreenPositionChangedByView(static_cast<ScreenShapeModel *>(model));
        break;
    }
}

void MainPage::emitSizeChangedByUndo(SceneObject *obj)
{
    if (!obj || !obj->model)
        return;
    if (obj->type == ObjBlock)
        emit sigBlockSizeChangedByView(obj);
    else if (obj->isScreen())
        emit sigScreenPositionChangedByView(static_cast<ScreenShapeModel *>(obj->model));
}

// --- undo and redo

void MainPage::beginUndoStep()
{
    if (mCareTaker)
        mCareTaker->beginGroup();
}

void MainPage::endUndoStep()
{
    if (mCareTaker)
        mCareTaker->endGroup();
}

// A step's entries are undone newest first; their twins reach the redo list
// so that Redo takes them oldest first.
void MainPage::undo()
{
    if (!mCareTaker || mCareTaker->isUndoEmpty())
        return;
    // An action still arranging counts as done: it is what Undo takes back.
    settleHeldRedo(true);
    const int step = mCareTaker->undoList().last()->mGroup;
    while (undoEntry() && mCareTaker->undoStepContinues(step)) {
    }
    ui->actionUndo->setEnabled(canUndo());
    ui->actionRedo->setEnabled(canRedo());
    // A step of any kind may bring back, take out or rename projectors.
    emit sigPrjCountChanged();
}

bool MainPage::undoEntry()
{
    UndoMememto *popped = mCareTaker->popUndo();
    if (!popped)
        return false;
    if (popped->mKind == UndoLayout)
        return undoLayoutEntry(popped);
    UndoMememto *twin = mScene->createRedoMememto(popped);
    if (twin)
        twin->mGroup = popped->mGroup;
    SceneObject *const obj = popped->mSceneObj;
    const bool projectorBack = popped->mKind == UndoDelSceneObj && obj && obj->type == ObjProjector;
    if (mScene->restoreFromMememto(popped)) {
        mCareTaker->pushRedo(twin);
        // Not released: a deleted object is back in the tree.
        delete popped;
        // A deleted layout projector back on its screen: the panel counts
        // the layout as it stands again, as after a layout's own Undo, so
        // that Start plans the images for every projector.
        for (SceneObject *node = projectorBack ? obj->parent : nullptr; node; node = node->parent) {
            if (!node->isScreen())
                continue;
            auto *screen = modelOf<ScreenShapeModel>(node);
            if (screen && screen->mLayoutPrjs.contains(modelOf<ProjectorModel>(obj)))
                emit sigLayoutRestored(screen, false);
            break;
        }
        return true;
    }
    pushUndoMememto(popped, false);
    // Not released: the kept object is still in the tree.
    delete twin;
    return false;
}

void MainPage::redo()
{
    if (!canRedo())
        return;
    const int step = mCareTaker->redoList().last()->mGroup;
    while (redoEntry() && mCareTaker->redoStepContinues(step)) {
    }
    ui->actionUndo->setEnabled(canUndo());
    ui->actionRedo->setEnabled(canRedo());
    emit sigPrjCountChanged();
}

bool MainPage::redoEntry()
{
    UndoMememto *popped = mCareTaker->popRedo();
    if (!popped)
        return false;
    if (popped->mKind == RedoLayout)
        return redoLayoutEntry(popped);
    UndoMememto *recorded = mScene->createUndoMememto(popped->mKind, popped->mSceneObj);
    if (recorded)
        recorded->mGroup = popped->mGroup;
    pushUndoMememto(recorded, false);
    const bool ok = mScene->restoreFromMememto(popped);
    delete popped;
    if (!ok) {
        // A deletion the tree refused: the entry just made must not own a
        // node that is still in the tree.
        if (recorded && recorded->ownsObject() && isAttached(recorded->mSceneObj)
            && !mCareTaker->isUndoEmpty() && mCareTaker->undoList().last() == recorded)
            delete mCareTaker->popUndo();
        mCareTaker->clearRedo();
    }
    return ok;
}

void MainPage::on_actionUndo_triggered()
{
    undo();
}

void MainPage::on_toolButton_Undo_clicked()
{
    undo();
}

void MainPage::on_actionRedo_triggered()
{
    redo();
}

void MainPage::on_toolButton_Redo_clicked()
{
    redo();
}

// --- the panels' requests: the model already holds the before-values

void MainPage::slotSetUndoMoveSceneObj(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoMoveSceneObj, sceneObj));
}

void MainPage::slotSetUndoLensMove(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoLensMove, sceneObj));
}

void MainPage::slotSetUndoHalfdomeSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoHalfdomeSize, sceneObj));
}

void MainPage::slotSetUndoFulldomeSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoFulldomeSize, sceneObj));
}

void MainPage::slotSetUndoPartialdomeSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoPartialdomeSize, sceneObj));
}

void MainPage::slotSetUndoCurvedSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoCurvedSize, sceneObj));
}

void MainPage::slotSetUndoCylinderSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoCylinderSize, sceneObj));
}

void MainPage::slotSetUndoHorseshoeSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoHorseshoeSize, sceneObj));
}

void MainPage::slotSetUndoCustom3DSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoCustom3DSize, sceneObj));
}

void MainPage::slotSetUndoRoundcaveSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoRoundcaveSize, sceneObj));
}

void MainPage::slotSetUndoRoomSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoRoomSize, sceneObj));
}

void MainPage::slotSetUndoScreenColor(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoScreenColor, sceneObj));
}

void MainPage::slotSetUndoFitToWall(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoFitToWall, sceneObj));
}

void MainPage::slotSetUndoLockPjn(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoLockPjn, sceneObj));
}

void MainPage::slotSetUndoStandH(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoStandH, sceneObj));
}

void MainPage::slotSetUndoImgOffset(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoImgOffset, sceneObj));
}

void MainPage::slotSetUndoEdgeBlend(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoEdgeBlend, sceneObj));
}

void MainPage::slotSetUndoOpacity(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoOpacity, sceneObj));
}

void MainPage::slotSetUndoFlatSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoFlatSize, sceneObj));
}

void MainPage::slotSetUndoBlockColor(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoBlockColor, sceneObj));
}

void MainPage::slotSetUndoBlockSize(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoBlockSize, sceneObj));
}

void MainPage::slotSetUndoRename(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoRename, sceneObj));
}

void MainPage::slotSetUndoProjectorInstallation(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoProjectorInstallation, sceneObj));
}

void MainPage::slotSetUndoProjectorAspectRatio(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoProjectorAspectRatio, sceneObj));
}

void MainPage::slotSetUndoProjectorColor(SceneObject *sceneObj)
{
    pushUndoMememto(mScene->createUndoMememto(UndoProjectorColor, sceneObj));
}

void MainPage::slotSetUndoTexture(SceneObject *sceneObject)
{
    pushUndoMememto(mScene->createUndoMememto(UndoTexture, sceneObject));
}

void MainPage::slotSetUndoLabelSize(SceneObject *sceneObject)
{
    pushUndoMememto(mScene->createUndoMememto(UndoLabelSize, sceneObject));
}

// --- deleting through the history

void MainPage::on_actionDelete_triggered()
{
    SceneObject *obj = currentObject;
    if (!obj || obj->type == ObjRoot || obj->type == ObjSpace)
        return;
    const QString title = tr("Delete object");
    if (obj->type == ObjProjector) {
        const QList<ProjectorModel *> selection = mScene->mSelectedProjectors;
        QString text = tr("Do you want to delete selected projectors:\n");
        for (int i = 0; i < selection.size();) {
            const ProjectorModel *prj = selection.at(i);
            text += QStringLiteral("%1").arg(prj && prj->owner ? prj->owner->name : QString());
            if (i != selection.size() - 1)
                text += QStringLiteral(", ");
            ++i;
            if (i > 2 && i < selection.size()) {
                text += QStringLiteral(" ...");
                break;
            }
        }
        if (showQuestionBox(title, text, MsgYes | MsgNo, MsgYes) != MsgYes)
            return;
        mScene->clearGizmoTarget();
        if (!selection.isEmpty())
            deleteProjectorModels(selection);
        mScene->mSelectedProjectors.clear();
        return;
    }
    const QString text = tr("Do you want to delete")
                         + QStringLiteral(" %1 \"%2\"?").arg(kindDisplayName(obj->type), obj->name);
    if (showQuestionBox(title, text, MsgYes | MsgNo, MsgYes) != MsgYes)
        return;
    mScene->clearGizmoTarget();
    deleteSceneObj(obj);
}

void MainPage::on_toolButton_Delete_clicked()
{
    on_actionDelete_triggered();
}

void MainPage::stopSubtreeVideos(SceneObject *obj)
{
    if (!obj)
        return;
    if (auto *screen = dynamic_cast<ScreenShapeModel *>(obj->model))
        stopScreenVideoTimer(screen);
    else if (auto *prj = dynamic_cast<ProjectorModel *>(obj->model))
        stopProjectionVideoTimer(prj);
    for (SceneObject *child : qAsConst(obj->children))
        stopSubtreeVideos(child);
}

void MainPage::releaseGizmoUnder(const SceneObject *obj)
{
    // A group chosen after the object keeps the handles on it, so they can
    // point at a node the chosen one does not hold.
    const SceneObjectModel *target = mScene->gizmoTarget();
    for (const SceneObject *node = target ? target->owner : nullptr; node; node = node->parent) {
        if (node == obj) {
            mScene->clearGizmoTarget();
            return;
        }
    }
}

void MainPage::forgetInHistory(SceneObject *obj)
{
    if (!mCareTaker || !obj)
        return;
    forgetInLayoutStep(obj);
    if (mCareTaker->purgeObject(obj) > 0) {
        ui->actionUndo->setEnabled(canUndo());
        ui->actionRedo->setEnabled(canRedo());
    }
}

void MainPage::deleteSceneObj(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->type == ObjRoot)
        return;
    // The chosen object may hang under the one deleted (a projector of a
    // deleted screen): the move handles and the choice must not outlive it.
    bool holdsCurrent = false;
    for (const SceneObject *node = currentObject; node && !holdsCurrent; node = node->parent)
        holdsCurrent = node == sceneObj;
    SceneObject *up = sceneObj->parent;
    if (holdsCurrent)
        mScene->clearGizmoTarget();
    releaseGizmoUnder(sceneObj);
    // Only a node in the tree can be handed over to the history.
    UndoMememto *entry = nullptr;
    if (!isGroupObjectType(sceneObj->type) && isAttached(sceneObj)) {
        entry = mScene->createUndoMememto(UndoDelSceneObj, sceneObj);
        pushUndoMememto(entry);
    }
    stopSubtreeVideos(sceneObj);
    emit sigDeleteSceneObj(sceneObj);
    // Nothing took the node out of the tree: the entry must not own it.
    if (entry && isAttached(sceneObj) && !mCareTaker->isUndoEmpty()
        && mCareTaker->undoList().last() == entry) {
        delete mCareTaker->popUndo();
        ui->actionUndo->setEnabled(canUndo());
    }
    if (holdsCurrent && !isAttached(sceneObj)) {
        bool gone = false;
        for (const SceneObject *node = currentObject; node && !gone; node = node->parent)
            gone = node == sceneObj;
        if (gone)
            currentObject = up && isAttached(up) ? up : rootObject;
    }
    OrvixScene::renumberProjectorIds();
    if (mScene->isGLInitialized())
        mScene->renewAllModels();
    if (sceneObj->type == ObjProjector || sceneObj->isScreen())
        emit sigPrjCountChanged();
    probeProjectors.clear();
}

void MainPage::slotDeleteSceneObjByWidget(SceneObject *sceneObj)
{
    deleteSceneObj(sceneObj);
}

void MainPage::deleteProjectorModels(const QList<ProjectorModel *> &projectors)
{
    // The nodes first: the list may be the scene's selection, which the
    // tree's removal changes.
    QList<SceneObject *> nodes;
    for (ProjectorModel *prj : projectors) {
        if (prj && prj->owner)
            nodes.append(prj->owner);
    }
    for (SceneObject *node : qAsConst(nodes)) {
        UndoMememto *entry = nullptr;
        if (isAttached(node)) {
            entry = mScene->createUndoMememto(UndoDelSceneObj, node);
            pushUndoMememto(entry);
        }
        stopSubtreeVideos(node);
        releaseGizmoUnder(node);
        emit sigDeleteSceneObj(node);
        if (entry && isAttached(node) && !mCareTaker->isUndoEmpty() && mCareTaker->undoList().last() == entry)
            delete mCareTaker->popUndo();
        OrvixScene::renumberProjectorIds();
    }
    ui->actionUndo->setEnabled(canUndo());
    if (mScene->isGLInitialized())
        mScene->renewAllModels();
    emit sigPrjCountChanged();
    probeProjectors.clear();
}

void MainPage::deleteSelectedProjectors(const QList<ProjectorModel *> &projectors)
{
    if (!projectors.isEmpty())
        deleteProjectorModels(projectors);
}

// --- one model freed outside the history: no entry may name it afterwards

void MainPage::slotDelScreen(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    forgetInHistory(sceneObj);
    stopSubtreeVideos(sceneObj);
    mScene->delScreen(sceneObj);
}

void MainPage::slotDelProjector(SceneObject *parentObj, SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    // A layout step keeps what its arrangement drops (the node keeps its model).
    if (keepForLayoutStep(sceneObj)) {
        emit sigPrjCountChanged();
        return;
    }
    auto *prj = dynamic_cast<ProjectorModel *>(sceneObj->model);
    if (ScreenShapeModel *screen = screenOfNode(parentObj))
        screen->removeLayoutPrj(prj);
    forgetInHistory(sceneObj);
    stopProjectionVideoTimer(prj);
    mScene->delProjector(sceneObj);
    emit sigPrjCountChanged();
}

void MainPage::slotDeleteSceneObj(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->type != ObjProjector || !isAttached(sceneObj))
        return;
    SceneObject *group = sceneObj->parent;
    SceneObject *screenObj = group->type == ObjProjectorGroup ? group->parent : group;
    // A layout step keeps what its action drops, for its entry.
    if (keepForLayoutStep(sceneObj)) {
        emit sigPrjCountChanged();
        return;
    }
    if (sceneObj == currentObject)
        mScene->clearGizmoTarget();
    releaseGizmoUnder(sceneObj);
    // The model first, while the scene's list still holds it.
    slotDelProjector(screenObj, sceneObj);
    emit sigDeleteSceneObj(sceneObj);
    if (sceneObj->parent)
        sceneObj->parent->removeChild(sceneObj);
    probeProjectors.clear();
    if (currentObject == sceneObj)
        currentObject = group;
    // A node with children of its own stays with whoever holds them.
    if (sceneObj->children.isEmpty())
        delete sceneObj;
}

void MainPage::slotDelMeasure(MeasureModel *measureModel)
{
    mScene->delMeasure(measureModel);
}

void MainPage::slotDelBlock(SceneObject *sceneObj)
{
    forgetInHistory(sceneObj);
    mScene->delBlock(sceneObj);
}

void MainPage::slotDelSpace(SceneObject *sceneObj)
{
    forgetInHistory(sceneObj);
    mScene->delSpace(sceneObj);
}

void MainPage::slotDelLabel(SceneObject *sceneObj)
{
    forgetInHistory(sceneObj);
    mScene->delLabel(sceneObj);
}

void MainPage::slotDelLighting(SceneObject *sceneObj)
{
    forgetInHistory(sceneObj);
    mScene->delLighting(sceneObj);
}

void MainPage::slotDelCamera(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    forgetInHistory(sceneObj);
    // Its camera-menu entry goes with it.
    slotRemoveCameraAction(dynamic_cast<CameraModel *>(sceneObj->model));
    mScene->delCamera(sceneObj);
    ui->pushButton_Camera->setEnabled(!modelRegistry.cameras.isEmpty());
    if (modelRegistry.cameras.isEmpty()) {
        currentViewType = ViewScene;
        mScene->setViewType(ViewScene);
    }
}
