// Objects entering and leaving the scene after the defaults: labels,
// measurements, custom 3D screens, duplicates, deletes, reloads, the
// selection of each kind and the move gizmo's target.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "Custom3DModel.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MeasureObjectModel.h"
#include "ModelOf.h"
#include "ModelRegistry.h"
#include "MoveGizmo.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "core/Logging.h"

#include <QDebug>

namespace {

// Appends the model as the current entry and attaches it to its node. A full
// list keeps nothing and the node stays without model: the caller frees it.
template <class T>
bool appendModel(SceneObject *obj, ModelList<T> &list, T *model)
{
    if (!list.add(model)) {
        qCWarning(lcView3d) << "OrvixScene: model list full, object not added";
        return false;
    }
    if (obj)
        obj->model = model;
    return true;
}

// Lets duplicateScreen, duplicateCamera and duplicateLighting turn a copy down before any work
// goes into it. They append last, so without this check a mesh and GL data would be built for a
// model the list cannot keep.
template <class T>
bool refuseWhenFull(const ModelList<T> &list)
{
    if (!list.isFull())
        return false;
    qCWarning(lcView3d) << "OrvixScene: model list full, object not added";
    return true;
}

// Removes the node's model from its list, searching from the end, and
// destroys it. The node forgets the pointer so nothing reads a dead model.
template <class T>
bool removeModel(SceneObject *obj, ModelList<T> &list)
{
    // A null node, or one whose model is already gone, returns false and changes nothing, so a
    // repeated delete of the same node is harmless here.
    if (!obj || !obj->model)
        return false;
    // A node that holds another kind of model gives null here and is left untouched; the list, the
    // node and the model all stay as they were.
    T *model = dynamic_cast<T *>(obj->model);
    if (!model)
        return false;
    const int n = list.models.size();
    for (int i = n - 1; i >= 0; --i) {
        if (list.models.at(i) != model)
            continue;
        // The entry before the removed one becomes current, whichever was current until now. Of
        // three entries, removing index 2 leaves 1 and removing index 0 leaves 0, which is then
        // the former second entry. Removing the last one left gives -1. n was read before the
        // removal, so n == 1 means the list is about to be empty.
        list.current = n == 1 ? -1 : (i > 0 ? i - 1 : 0);
        // List and node both let go of the pointer before the delete, so neither holds a freed
        // address at any moment.
        list.models.removeAt(i);
        obj->model = nullptr;
        delete model;
        return true;
    }
    return false;
}

// Makes each projector's mPrjIndex equal to its place in the list again. After index 1 of four is
// removed, the projectors numbered 2 and 3 become 1 and 2. duplicateProjector depends on this,
// since it numbers a new projector by the list size alone.
void renumberProjectors()
{
    const QList<ProjectorModel *> &prjs = modelRegistry.projectors.models;
    for (int i = 0; i < prjs.size(); ++i)
        prjs.at(i)->mPrjIndex = i;
}

} // namespace

// Returns false for a null model or a full list. The model is then in no list and on no node, and
// nothing has been loaded or rebuilt for it.
bool OrvixScene::add3DScreen(SceneObject *obj, ScreenShapeModel *model, const QString &fileName,
                             QProgressDialog *progress, int shapeType)
{
    markSceneChanged();
    qCDebug(lcView3d).noquote() << "OrvixScene::add3DScreen, filename = " + fileName + ", shapeType = "
                              + QString::number(shapeType);
    if (!model || !appendModel(obj, modelRegistry.screens, model))
        return false;
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    // Only a custom model reads fileName, progress and shapeType; for other screen kinds fileName
    // and shapeType just reach the log line.
    if (auto *custom = dynamic_cast<Custom3DModel *>(model))
        custom->load3DModel(fileName, progress, shapeType);
    model->updateModelMatrix();
    updateScreenViewQuads(model);
    requestRebuildAndAnalysis();
    return true;
}

// The new label takes over the move gizmo at once. A label asks for a rebuild alone, while
// screens, cameras and lightings also ask for the analysis.
void OrvixScene::addLabel(SceneObject *obj, LabelModel *model)
{
    if (!model)
        return;
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    // On a full list this returns before the gizmo is touched, so the gizmo cannot point at a
    // label that the caller is about to free.
    if (!appendModel(obj, modelRegistry.labels, model))
        return;
    // Under the room the label stands where it is put; elsewhere it rides on its object.
    if (obj && obj->parent && obj->parent->type == ObjSpace)
        model->followsParent = false;
    model->updateModelMatrix();
    // setGizmoTarget rebuilds only the handles, which is why the lines are rebuilt separately
    // right after it.
    setGizmoTarget(model);
    if (mMoveGizmo)
        mMoveGizmo->rebuildLines();
    requestRebuild();
}

// Prepares a measurement for drawing but puts it in no registry list: measurements are held by
// their room, in the measures that isGizmoTargetSelected looks through.
void OrvixScene::addMeasure(MeasureModel *model)
{
    if (!model)
        return;
    model->loadMeshes();
    model->updateTransform();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    updateMeasureViewQuads(model);
}

// The copy takes its values from the source's model, not from the source node. Unlike addLabel it
// leaves the gizmo where it is and does not touch followsParent.
void OrvixScene::duplicateLabel(SceneObject *obj, SceneObject *src, LabelModel *model)
{
    qCDebug(lcView3d) << "duplicateLabel";
    auto *from = modelOf<LabelModel>(src);
    if (!model || !from)
        return;
    model->assignFrom(from);
    model->updateModelMatrix();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    if (!appendModel(obj, modelRegistry.labels, model))
        return;
    // The first update ran while the label was in no list and on no node; this one runs after
    // appendModel has attached it.
    model->updateModelMatrix();
    requestRebuild();
}

// Returns true only when the copy is in the list and on its node. On false the caller still owns
// the model.
bool OrvixScene::duplicateScreen(SceneObject *obj, SceneObject *src, ScreenShapeModel *model)
{
    markSceneChanged();
    qCDebug(lcView3d) << "duplicateScreen";
    auto *from = modelOf<ScreenShapeModel>(src);
    // The order matters for the message too: refuseWhenFull logs, so it is reached only when both
    // models exist.
    if (!model || !from || refuseWhenFull(modelRegistry.screens))
        return false;
    model->copyFrom(*from);
    model->setScreenShape();
    model->updateModelMatrix();
    updateScreenViewQuads(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    if (!appendModel(obj, modelRegistry.screens, model))
        return false;
    requestRebuildAndAnalysis();
    return true;
}

bool OrvixScene::duplicateCamera(SceneObject *obj, SceneObject *src, CameraModel *model)
{
    auto *from = modelOf<CameraModel>(src);
    if (!model || !from || refuseWhenFull(modelRegistry.cameras))
        return false;
    model->assignFrom(from);
    model->rebuildMesh();
    model->updateModelMatrix();
    updateCameraViewQuads(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    if (!appendModel(obj, modelRegistry.cameras, model))
        return false;
    // Sent after the append, so a directly connected slot that counts the cameras already finds
    // the new one.
    if (mMainPage)
        emit mMainPage->sigAmountOfCamerasChanged();
    requestRebuildAndAnalysis();
    return true;
}

bool OrvixScene::duplicateLighting(SceneObject *obj, SceneObject *src, LightingSourceModel *model)
{
    qCDebug(lcView3d) << "duplicateLighting";
    auto *from = modelOf<LightingSourceModel>(src);
    if (!model || !from || refuseWhenFull(modelRegistry.lightings))
        return false;
    model->assignFrom(from);
    model->rebuildMesh();
    model->updateModelMatrix();
    updateLightingViewQuads(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    if (!appendModel(obj, modelRegistry.lightings, model))
        return false;
    requestRebuildAndAnalysis();
    return true;
}

// Has no early check for a full list; appendModel decides after the copy is built. The view quads
// and the geometry mark come after it, so a block that was not kept is never marked.
void OrvixScene::duplicateBlock(SceneObject *obj, SceneObject *src, BlockModel *model)
{
    auto *from = modelOf<BlockModel>(src);
    if (!model || !from)
        return;
    model->assignFrom(from);
    model->rebuildMesh();
    model->loadMesh();
    model->updateModelMatrix();
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    if (!appendModel(obj, modelRegistry.blocks, model))
        return;
    updateBlockViewQuads(model);
    updateGizmoViewQuads();
    // Has to come before the request below, which covers marked geometry rather than the whole
    // scene.
    markGeometryChanged(model);
    requestRebuildAndAnalysisOfMarked();
}

// Appends first and copies afterwards, so a full list returns before anything is copied. With
// three projectors present the new one makes the size 4 and gets number 3, and the list's current
// entry is set to the same 3.
void OrvixScene::duplicateProjector(SceneObject *obj, SceneObject *src, ProjectorModel *model)
{
    auto *from = modelOf<ProjectorModel>(src);
    if (!model || !from)
        return;
    if (!appendModel(obj, modelRegistry.projectors, model))
        return;
    model->copyFrom(from);
    // Numbered after the copy: the source's number must not come along.
    model->mPrjIndex = modelRegistry.projectors.size() - 1;
    modelRegistry.projectors.current = model->mPrjIndex;
    prepareNewProjector(model);
}

// The maps its body or its layer reached are found by the next pass.
void OrvixScene::delProjector(SceneObject *obj)
{
    // Must run before removeModel in each delete method: forgetRemovedModel casts the model and
    // looks it up by address, which needs it alive. A null node passes null, and then only the
    // selection is cleared.
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.projectors);
    renumberProjectors();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::delScreen(SceneObject *obj)
{
    markSceneChanged();
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.screens);
    requestRebuildAndAnalysis();
}

// The block's last drawn state outlives it: forgetRemovedModel moves it to mRemovedDepthObjects,
// so the marked pass still knows where the block stood.
void OrvixScene::delBlock(SceneObject *obj)
{
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.blocks);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::delCamera(SceneObject *obj)
{
    forgetRemovedModel(obj ? obj->model : nullptr);
    // The signal goes out only when a camera really left the list, and after it left, so the count
    // a slot reads is the new one.
    if (removeModel(obj, modelRegistry.cameras) && mMainPage)
        emit mMainPage->sigAmountOfCamerasChanged();
    requestRebuildAndAnalysis();
}

void OrvixScene::delLighting(SceneObject *obj)
{
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.lightings);
    requestRebuildAndAnalysis();
}

void OrvixScene::delLabel(SceneObject *obj)
{
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.labels);
    requestRebuild();
}

void OrvixScene::delSpace(SceneObject *obj)
{
    markSceneChanged();
    // The room's measurements go with it, so no slot may keep one of them.
    forgetRemovedModel(obj ? obj->model : nullptr);
    removeModel(obj, modelRegistry.spaces);
}

// Removes and frees nothing. It only takes the selection and the gizmo off the measurement, and it
// reads endPoints, so it must be called while the model is still alive.
void OrvixScene::delMeasure(MeasureModel *model)
{
    if (!model)
        return;
    // The gizmo may sit on an end of a measurement that is not the selected one.
    const bool endTargeted = mMoveGizmo && mMoveGizmo->mTarget
                             && (mMoveGizmo->mTarget == model->endPoints[0]
                                 || mMoveGizmo->mTarget == model->endPoints[1]);
    // Any other measurement leaves the selection and the gizmo as they are.
    if (model != mSelectedMeasure && !endTargeted)
        return;
    mSelectedMeasure = nullptr;
    mSelectedMeasureEnd = -1;
    clearGizmoTarget();
}

// The same model object stays in the list and on its node, so selection slots and gizmo pointers
// to it remain valid. A failed reload returns before the matrix, the view quads and the GL data
// are touched.
void OrvixScene::reloadCustom3D(Custom3DModel *model, QProgressDialog *progress)
{
    markSceneChanged();
    if (!model || !model->reload3DModel(progress))
        return;
    model->updateModelMatrix();
    updateScreenViewQuads(model);
    // The GL data is set up again because the mesh behind it has just been loaded anew.
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    requestRebuildAndAnalysis();
}

// Works like reloadCustom3D but with another file and shape type, and tells the caller whether the
// load succeeded.
bool OrvixScene::replaceCustom3D(Custom3DModel *model, const QString &fileName, QProgressDialog *progress,
                                 int shapeType)
{
    markSceneChanged();
    if (!model || !model->load3DModel(fileName, progress, shapeType))
        return false;
    model->updateModelMatrix();
    updateScreenViewQuads(model);
    if (mSceneProgram)
        model->initGL(mSceneProgram, mGLWidget);
    requestRebuildAndAnalysis();
    return true;
}

void OrvixScene::reloadBlock3D(BlockModel *model)
{
    if (!model)
        return;
    markGeometryChanged(model);
    model->loadMesh();
    updateBlockViewQuads(model);
    model->updateModelMatrix();
    requestRebuildAndAnalysisOfMarked();
}

// Fills only the slot of the object's own kind and leaves the others as they were;
// clearSelectionSlots is the way to empty them all.
void OrvixScene::setSelectedObject(SceneObject *obj)
{
    if (!obj || !obj->model)
        return;
    switch (obj->type) {
    case ObjBlock:
        // If the node's type and its model disagree, the cast gives null and the slot becomes
        // empty instead of holding a wrongly typed pointer. The other cases work the same way.
        mSelectedBlock = dynamic_cast<BlockModel *>(obj->model);
        break;
    case ObjProjector:
        // Selecting through a node always ends a multiple selection: the list holds this one
        // projector, or nothing if the cast fails.
        mSelectedProjectors.clear();
        if (auto *prj = dynamic_cast<ProjectorModel *>(obj->model))
            mSelectedProjectors.append(prj);
        break;
    case ObjLighting:
        mSelectedLighting = dynamic_cast<LightingSourceModel *>(obj->model);
        break;
    case ObjCamera:
        mSelectedCamera = dynamic_cast<CameraModel *>(obj->model);
        break;
    case ObjLabel:
        mSelectedLabel = dynamic_cast<LabelModel *>(obj->model);
        break;
    default:
        // Screens come in several node types, so they are recognised by isScreen instead of a case
        // of their own.
        if (obj->isScreen())
            mSelectedScreen = dynamic_cast<ScreenShapeModel *>(obj->model);
        break;
    }
}

void OrvixScene::setGizmoTarget(SceneObjectModel *model)
{
    if (!mMoveGizmo)
        return;
    mMoveGizmo->mTarget = model;
    mMoveGizmo->rebuildHandles();
    updateGizmoViewQuads();
}

// Tells whether the gizmo sits on what is selected now. For a room the gizmo belongs to an end of
// the selected measurement, so the room's own model does not count as a match; for other objects
// it must be the object's model.
bool OrvixScene::isGizmoTargetSelected() const
{
    const SceneObjectModel *target = mMoveGizmo ? mMoveGizmo->mTarget : nullptr;
    if (!target || !currentObject)
        return false;
    if (currentObject->type == ObjSpace) {
        MeasureModel *measure = mSelectedMeasure;
        // The contains test compares addresses only and comes before endPoints is read, so a
        // measurement the room no longer holds is rejected without being touched.
        return measure && currentSpace && currentObject->model == currentSpace
               && currentSpace->measures.contains(measure)
               && (target == measure->endPoints[0] || target == measure->endPoints[1]);
    }
    return target == currentObject->model;
}

SceneObjectModel *OrvixScene::gizmoTarget() const
{
    return mMoveGizmo ? mMoveGizmo->mTarget : nullptr;
}

// Drops only the pointer. Handles are not rebuilt and no repaint is requested, which is left to
// the callers.
void OrvixScene::clearGizmoTarget()
{
    if (mMoveGizmo)
        mMoveGizmo->mTarget = nullptr;
}

// Empties every slot along with the current room and the probe list, without deleting a model.
// forgetRemovedModel is narrower: it drops the room and probe entries only if they are the removed
// model.
void OrvixScene::clearSelectionSlots()
{
    mSelectedProjectors.clear();
    mSelectedLabel = nullptr;
    mSelectedBlock = nullptr;
    mSelectedLighting = nullptr;
    mSelectedCamera = nullptr;
    mSelectedScreen = nullptr;
    mSelectedMeasure = nullptr;
    mSelectedMeasureEnd = -1;
    clearGizmoTarget();
    currentSpace = nullptr;
    probeProjectors.clear();
}

void OrvixScene::forgetRemovedModel(SceneObjectModel *model)
{
    // The main page selects again after a delete; until then nothing is selected.
    mSelectedProjectors.clear();
    mSelectedLabel = nullptr;
    mSelectedBlock = nullptr;
    mSelectedLighting = nullptr;
    mSelectedCamera = nullptr;
    mSelectedScreen = nullptr;
    mSelectedMeasure = nullptr;
    mSelectedMeasureEnd = -1;
    clearGizmoTarget();
    if (!model)
        return;
    if (model == currentSpace)
        currentSpace = nullptr;
    // These containers are keyed by address. An entry left behind would be taken for the data of a
    // new projector that happens to be allocated at the same place.
    if (auto *prj = dynamic_cast<ProjectorModel *>(model)) {
        probeProjectors.removeAll(prj);
        mDepthMaps.remove(prj);
        mTouchedProjectors.remove(prj);
    }
    // Where it stood is marked before its address can be given out again.
    const auto drawn = mDepthObjects.constFind(model);
    if (drawn != mDepthObjects.constEnd()) {
        // The value is copied out first, because erase makes the iterator invalid.
        mRemovedDepthObjects.push_back(drawn.value());
        mDepthObjects.erase(drawn);
    }
    mTouchedObjects.remove(model);
}
