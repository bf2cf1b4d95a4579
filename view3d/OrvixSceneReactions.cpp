// Reactions to models changed in place by the panels, the tree, the automatic
// arrangements and undo steps: each brings the derived state of one object up
// to date, marks the depth maps the change can reach and ends with the
// request the change needs. Lights, cameras and measurements are in no map.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GlobalSettings.h"
#include "HeatMapLegend.h"
#include "KeystoneWarp.h"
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
#include <QOpenGLWidget>

#include <type_traits>

namespace {

using Request = OrvixScene::SceneRequest;

// The lens or the image's shape changed: angles, fields of view, meshes and
// matrices follow.
constexpr unsigned kPrjImageSteps =
    OrvixScene::PrjThrowAngles | OrvixScene::PrjFovs | OrvixScene::PrjMeshes | OrvixScene::PrjMatrices;
// The projector stands elsewhere: what hangs on its pose.
constexpr unsigned kPrjPlacedSteps =
    OrvixScene::PrjMeshes | OrvixScene::PrjMatrices | OrvixScene::PrjViewQuads | OrvixScene::PrjGuideLines;
// Moved in the view or by the room: the light's frustum instead of the meshes.
constexpr unsigned kPrjMovedSteps = OrvixScene::PrjLightFrustum | OrvixScene::PrjMatrices
                                    | OrvixScene::PrjViewQuads | OrvixScene::PrjGuideLines
                                    | OrvixScene::PrjLockRange;

// What a reaction brings up to date on any other object, in this order.
enum ObjectStep : unsigned {
    ObjMesh = 1u << 0,
    ObjMatrix = 1u << 1,
    ObjViewQuads = 1u << 2,
    ObjGizmo = 1u << 3,
};

// How one kind of object refreshes its own mesh and its view quads, and
// whether the depth maps see it.
template <class Model>
struct ObjectKindReaction {
    void (*mesh)(Model &);
    void (OrvixScene::*viewQuads)(Model *);
    bool inDepthMaps;
};

constexpr ObjectKindReaction<ScreenShapeModel> kScreenReaction{
    [](ScreenShapeModel &m) { m.setScreenShape(); }, &OrvixScene::updateScreenViewQuads, true};
constexpr ObjectKindReaction<BlockModel> kBlockReaction{[](BlockModel &m) { m.rebuildMesh(); },
                                                        &OrvixScene::updateBlockViewQuads, true};
constexpr ObjectKindReaction<LightingSourceModel> kLightReaction{[](LightingSourceModel &m) { m.rebuildMesh(); },
                                                                 &OrvixScene::updateLightingViewQuads, false};
constexpr ObjectKindReaction<CameraModel> kCameraReaction{[](CameraModel &m) { m.rebuildMesh(); },
                                                          &OrvixScene::updateCameraViewQuads, false};
// A measurement's transform places its meshes; it has no model matrix.
constexpr ObjectKindReaction<MeasureModel> kMeasureReaction{[](MeasureModel &m) { m.updateTransform(); },
                                                            &OrvixScene::updateMeasureViewQuads, false};
constexpr ObjectKindReaction<LabelModel> kLabelReaction{nullptr, &OrvixScene::updateLabelViewQuads, false};
// The room's change marks the whole scene, before its model is looked at.
constexpr ObjectKindReaction<SpaceModel> kRoomReaction{[](SpaceModel &m) { m.rebuildMesh(); }, nullptr, false};

// Runs the steps on the model, if there is one; the caller adds what its
// reaction does besides and then requests the frame.
template <class Model>
Model *refreshObject(OrvixScene &scene, Model *model, const ObjectKindReaction<Model> &kind, unsigned steps)
{
    if (!model)
        return nullptr;
    // A measurement is no scene-object model: in no map, without a matrix.
    constexpr bool sceneModel = std::is_base_of<SceneObjectModel, Model>::value;
    if constexpr (sceneModel) {
        if (kind.inDepthMaps)
            scene.markGeometryChanged(model);
    }
    // The room's walls and a measurement's meshes are the scene's own: the
    // whole upload. Any other model writes only its own buffers.
    if constexpr (sceneModel && !std::is_same<SpaceModel, Model>::value)
        scene.markModelBuffersDirty(model);
    else
        scene.markUploadAll();
    if ((steps & ObjMesh) && kind.mesh)
        kind.mesh(*model);
    if constexpr (sceneModel) {
        if (steps & ObjMatrix)
            model->updateModelMatrix();
    }
    if ((steps & ObjViewQuads) && kind.viewQuads)
        (scene.*kind.viewQuads)(model);
    if (steps & ObjGizmo)
        scene.updateGizmoSteps();
    return model;
}

template <class Model>
void reactToObject(OrvixScene &scene, Model *model, const ObjectKindReaction<Model> &kind, unsigned steps,
                   Request request)
{
    if (refreshObject(scene, model, kind, steps))
        scene.requestFrame(request);
}

} // namespace

void OrvixScene::requestFrame(SceneRequest request)
{
    switch (request) {
    case SceneRequest::None:
        break;
    case SceneRequest::Repaint:
        requestRepaint();
        break;
    case SceneRequest::Rebuild:
    case SceneRequest::RebuildAndAnalysis:
        if (!mGLInitialized)
            break;
        mBuffersDirty = true;
        // Nothing marked: no telling what changed.
        if (mDirtyModels.isEmpty())
            mUploadAll = true;
        if (request == SceneRequest::RebuildAndAnalysis)
            mAnalysisRequested = true;
        update();
        break;
    }
}

void OrvixScene::refreshProjectorState(ProjectorModel *prj, unsigned steps)
{
    if (steps & PrjThrowRatio)
        prj->updateThrowRatio();
    if (steps & PrjThrowAngles)
        prj->updateThrowAngles();
    if (steps & PrjFovs) {
        prj->updateProjectorFovs();
        prj->updateEdgeBlendFovs();
    }
    if (steps & PrjKeystoneWarp)
        applyKeystoneWarp(prj);
    if (steps & PrjLightFrustum)
        prj->createLightFrustum();
    if (steps & PrjMeshes)
        prj->createMeshes();
    if (steps & PrjMatrices) {
        prj->updateModelMatrix();
        prj->updateProjectorSpaceMatrix();
    }
    if (steps & PrjViewQuads)
        updateProjectorViewQuads(prj);
    if (steps & PrjGuideLines)
        prj->createGuideLines();
    if (steps & PrjLockRange)
        prj->createLockPjnRangeMesh();
    if (steps & PrjUpload)
        uploadProjectorMeshes(prj);
    // Every reaction to a projector passes here: the one place to say so.
    reportProjectorChanged(prj);
}

void OrvixScene::reportProjectorChanged(ProjectorModel *prj)
{
    if (prj && mMainPage)
        emit mMainPage->sigProjectorChanged(prj);
}

// Every projector reaction marks the projector's own map and its body.
void OrvixScene::reactToProjector(ProjectorModel *prj, unsigned steps, SceneRequest request)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    refreshProjectorState(prj, steps);
    markModelBuffersDirty(prj);
    requestFrame(request);
}

// Uploads go through the view's context; before the set-up the next frame
// that builds the buffers uploads them.
void OrvixScene::uploadProjectorMeshes(ProjectorModel *prj)
{
    markProjectorChanged(prj);
    if (!mGLInitialized || !mGLWidget || !mGLWidget->context())
        return;
    mGLWidget->makeCurrent();
    prj->uploadMeshes();
}

void OrvixScene::updateGizmoSteps()
{
    updateGizmoViewQuads();
    if (mMoveGizmo)
        mMoveGizmo->rebuildLines();
}

void OrvixScene::prjLightTraceChanged(ProjectorModel *prj)
{
    reactToProjector(prj, PrjLightFrustum | PrjUpload, SceneRequest::Repaint);
}

void OrvixScene::pjnLockChanged(ProjectorModel *prj)
{
    reactToProjector(prj, PrjLockRange, SceneRequest::Rebuild);
}

void OrvixScene::prjAspectRatioChanged(ProjectorModel *prj)
{
    reactToProjector(prj, kPrjImageSteps, SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::prjInstallationChanged(ProjectorModel *prj)
{
    reactToProjector(prj, kPrjImageSteps | PrjViewQuads, SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::prjLensEditChanged(ProjectorModel *prj)
{
    reactToProjector(prj, PrjThrowRatio | kPrjImageSteps, SceneRequest::RebuildAndAnalysis);
    if (prj && prj->mKeystoneActive)
        prjKeystoneChanged(prj);
}

void OrvixScene::prjPosEditChanged(ProjectorModel *prj, bool update)
{
    reactToProjector(prj, kPrjPlacedSteps, update ? SceneRequest::RebuildAndAnalysis : SceneRequest::None);
}

void OrvixScene::prjMovedByView(ProjectorModel *prj)
{
    reactToProjector(prj, kPrjMovedSteps, SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::prjGuideLineChanged(SceneObject *obj)
{
    reactToProjector(modelOf<ProjectorModel>(obj), PrjViewQuads | PrjGuideLines | PrjUpload, SceneRequest::Repaint);
}

void OrvixScene::prjKeystoneChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    qCDebug(lcView3d) << "prjKeystoneChanged: " << prj->getName();
    reactToProjector(prj, PrjKeystoneWarp | kPrjPlacedSteps, SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::refreshProjectors(const QList<ProjectorModel *> &projectors)
{
    for (ProjectorModel *prj : projectors)
        reactToProjector(prj, kPrjImageSteps | PrjViewQuads, SceneRequest::None);
    requestRebuild();
}

void OrvixScene::refreshProjector(ProjectorModel *prj)
{
    if (!prj)
        return;
    reactToProjector(prj, PrjThrowRatio | kPrjImageSteps | PrjViewQuads, SceneRequest::Rebuild);
}

void OrvixScene::screenSizeChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<ScreenShapeModel>(obj), kScreenReaction, ObjMesh | ObjMatrix | ObjViewQuads,
                  SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::screenTransformChanged(SceneObject *obj)
{
    auto *screen =
        refreshObject(*this, modelOf<ScreenShapeModel>(obj), kScreenReaction, ObjMatrix | ObjViewQuads | ObjGizmo);
    if (!screen)
        return;
    screen->updateViewFacing(mViewRotation);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::screenEdgeBlendChanged(ScreenShapeModel *screen)
{
    qCDebug(lcView3d) << "screenEdgeBlendChanged:";
    if (!screen || !screen->isActive() || screen->mLayoutPrjs.isEmpty())
        return;
    for (const ProjectorModel *prj : screen->mLayoutPrjs)
        markProjectorChanged(prj);
    const QString path = screen->mGroupTexturePath;
    if (!path.isEmpty()) {
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            if (!prj)
                continue;
            if (screen->mTextureAutoSplit) {
                const QRectF bound = prj->mTextureBound;
                prj->loadProjectionTexture(path, bound.left(), bound.top(), bound.width(), bound.height());
            } else {
                prj->loadProjectionTextureFile(path);
            }
        }
    }
    for (ProjectorModel *prj : screen->mLayoutPrjs) {
        if (prj)
            refreshProjectorState(prj, PrjFovs | PrjMeshes | PrjMatrices);
    }
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::blockSizeChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<BlockModel>(obj), kBlockReaction, ObjMesh | ObjMatrix | ObjViewQuads,
                  SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::blockTransformChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<BlockModel>(obj), kBlockReaction, ObjMatrix | ObjViewQuads | ObjGizmo,
                  SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::lightSourceTransformChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<LightingSourceModel>(obj), kLightReaction,
                  ObjMesh | ObjMatrix | ObjViewQuads | ObjGizmo, SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::cameraTransformChanged(SceneObject *obj)
{
    auto *camera = refreshObject(*this, modelOf<CameraModel>(obj), kCameraReaction,
                                 ObjMesh | ObjMatrix | ObjViewQuads | ObjGizmo);
    if (!camera)
        return;
    refreshView();
    camera->viewRecord = mViews.value(ViewThroughCamera);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::measureTransformChanged(MeasureModel *measure)
{
    reactToObject(*this, measure, kMeasureReaction, ObjMesh | ObjViewQuads | ObjGizmo,
                  SceneRequest::RebuildAndAnalysis);
}

void OrvixScene::labelTransformChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<LabelModel>(obj), kLabelReaction, ObjMatrix | ObjViewQuads | ObjGizmo,
                  SceneRequest::Rebuild);
}

void OrvixScene::labelSizeChanged(SceneObject *obj)
{
    reactToObject(*this, modelOf<LabelModel>(obj), kLabelReaction, ObjMatrix, SceneRequest::Rebuild);
}

void OrvixScene::spacePropertyChanged(SceneObject *obj)
{
    markSceneChanged();
    reactToObject(*this, modelOf<SpaceModel>(obj), kRoomReaction, ObjMesh | ObjMatrix, SceneRequest::Rebuild);
}

void OrvixScene::analyzeGraphTypeChanged(int analyzeGraphType)
{
    if (!mLegend)
        return;
    mLegend->mode = analyzeGraphType;
    mLegend->rebuildBar();
    mLegend->resetMatrix();
    requestRebuild();
}

void OrvixScene::brightnessActiveChanged(bool)
{
    probeProjectors.clear();
    requestRepaint();
}

void OrvixScene::depthAnalysisActiveChanged(bool)
{
    probeProjectors.clear();
    requestRepaint();
}
