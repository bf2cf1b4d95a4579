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
    if (!prj)
        return;
    prj->createLightFrustum();
    uploadProjectorMeshes(prj);
    requestRepaint();
}

void OrvixScene::pjnLockChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prj->createLockPjnRangeMesh();
    requestRebuild();
}

void OrvixScene::prjAspectRatioChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prj->updateThrowAngles();
    prj->updateProjectorFovs();
    prj->updateEdgeBlendFovs();
    prj->createMeshes();
    prj->updateModelMatrix();
    prj->updateProjectorSpaceMatrix();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::prjInstallationChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prjAspectRatioChanged(prj);
    updateProjectorViewQuads(prj);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::prjLensEditChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prj->updateThrowRatio();
    prjAspectRatioChanged(prj);
    if (prj->mKeystoneActive)
        prjKeystoneChanged(prj);
}

void OrvixScene::prjPosEditChanged(ProjectorModel *prj, bool update)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prj->createMeshes();
    prj->updateModelMatrix();
    prj->updateProjectorSpaceMatrix();
    updateProjectorViewQuads(prj);
    prj->createGuideLines();
    if (update)
        requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::prjMovedByView(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    prj->createLightFrustum();
    prj->updateModelMatrix();
    prj->updateProjectorSpaceMatrix();
    updateProjectorViewQuads(prj);
    prj->createGuideLines();
    prj->createLockPjnRangeMesh();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::prjGuideLineChanged(SceneObject *obj)
{
    auto *prj = modelOf<ProjectorModel>(obj);
    if (!prj)
        return;
    prj->createGuideLines();
    uploadProjectorMeshes(prj);
    updateProjectorViewQuads(prj);
    requestRepaint();
}

void OrvixScene::prjKeystoneChanged(ProjectorModel *prj)
{
    if (!prj)
        return;
    markProjectorChanged(prj);
    qCDebug(lcView3d) << "prjKeystoneChanged: " << prj->getName();
    applyKeystoneWarp(prj);
    prj->createMeshes();
    prj->updateModelMatrix();
    prj->updateProjectorSpaceMatrix();
    updateProjectorViewQuads(prj);
    prj->createGuideLines();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::refreshProjectors(const QList<ProjectorModel *> &projectors)
{
    for (ProjectorModel *prj : projectors) {
        if (!prj)
            continue;
        markProjectorChanged(prj);
        prj->updateThrowAngles();
        prj->updateProjectorFovs();
        prj->updateEdgeBlendFovs();
        prj->createMeshes();
        prj->updateModelMatrix();
        prj->updateProjectorSpaceMatrix();
        updateProjectorViewQuads(prj);
    }
    requestRebuild();
}

void OrvixScene::refreshProjector(ProjectorModel *prj)
{
    if (!prj)
        return;
    prj->updateThrowRatio();
    refreshProjectors({prj});
}

void OrvixScene::screenSizeChanged(SceneObject *obj)
{
    auto *screen = modelOf<ScreenShapeModel>(obj);
    if (!screen)
        return;
    markGeometryChanged(screen);
    screen->setScreenShape();
    screen->updateModelMatrix();
    updateScreenViewQuads(screen);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::screenTransformChanged(SceneObject *obj)
{
    auto *screen = modelOf<ScreenShapeModel>(obj);
    if (!screen)
        return;
    markGeometryChanged(screen);
    screen->updateModelMatrix();
    updateScreenViewQuads(screen);
    updateGizmoSteps();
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
        if (!prj)
            continue;
        prj->updateProjectorFovs();
        prj->updateEdgeBlendFovs();
        prj->createMeshes();
        prj->updateModelMatrix();
        prj->updateProjectorSpaceMatrix();
    }
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::blockSizeChanged(SceneObject *obj)
{
    auto *block = modelOf<BlockModel>(obj);
    if (!block)
        return;
    markGeometryChanged(block);
    block->rebuildMesh();
    block->updateModelMatrix();
    updateBlockViewQuads(block);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::blockTransformChanged(SceneObject *obj)
{
    auto *block = modelOf<BlockModel>(obj);
    if (!block)
        return;
    markGeometryChanged(block);
    block->updateModelMatrix();
    updateBlockViewQuads(block);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::lightSourceTransformChanged(SceneObject *obj)
{
    auto *light = modelOf<LightingSourceModel>(obj);
    if (!light)
        return;
    light->rebuildMesh();
    light->updateModelMatrix();
    updateLightingViewQuads(light);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::cameraTransformChanged(SceneObject *obj)
{
    auto *camera = modelOf<CameraModel>(obj);
    if (!camera)
        return;
    camera->rebuildMesh();
    camera->updateModelMatrix();
    updateCameraViewQuads(camera);
    updateGizmoSteps();
    refreshView();
    camera->viewRecord = mViews.value(ViewThroughCamera);
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::measureTransformChanged(MeasureModel *measure)
{
    if (!measure)
        return;
    measure->updateTransform();
    updateMeasureViewQuads(measure);
    updateGizmoSteps();
    requestRebuildAndAnalysisOfMarked();
}

void OrvixScene::labelTransformChanged(SceneObject *obj)
{
    auto *label = modelOf<LabelModel>(obj);
    if (!label)
        return;
    label->updateModelMatrix();
    updateLabelViewQuads(label);
    updateGizmoSteps();
    requestRebuild();
}

void OrvixScene::labelSizeChanged(SceneObject *obj)
{
    auto *label = modelOf<LabelModel>(obj);
    if (!label)
        return;
    label->updateModelMatrix();
    requestRebuild();
}

void OrvixScene::spacePropertyChanged(SceneObject *obj)
{
    markSceneChanged();
    auto *room = modelOf<SpaceModel>(obj);
    if (!room)
        return;
    room->rebuildMesh();
    room->updateModelMatrix();
    requestRebuild();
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
