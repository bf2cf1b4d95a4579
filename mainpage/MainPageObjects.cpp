// Objects entering the scene through the page: the models of nodes the tree
// or the project reader made, duplicates with their placement, replaced
// projector models and screen shapes. The page never makes or moves tree
// nodes here, except the children a replaced screen hands to its successor.

#include "MainPage.h"
#include "ui_MainPage.h"

#include "DialogSeams.h"
#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelOf.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "project/UndoMememto.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorFactory.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"
#include "core/Logging.h"

#include <QDebug>
#include <QProgressDialog>
#include <QPushButton>
#include <QQuaternion>

#include <algorithm>
#include <cmath>

namespace {

// The screen model of a node that is a screen; null for any other node.
ScreenShapeModel *screenModelOf(SceneObject *obj)
{
    // The test on isScreen comes first, so callers may pass a null node or one of another kind and
    // need only check the result.
    return obj && obj->isScreen() ? modelOf<ScreenShapeModel>(obj) : nullptr;
}

// The screen a projector stands on: its own record, else the screen above it.
ScreenShapeModel *screenOfProjector(ProjectorModel *projector)
{
    // Relies on mProjScreen being kept up to date wherever a projector is given to a screen. The
    // walk is the fallback for a projector without a record: it starts at the owner's parent and
    // stops at the nearest screen node.
    if (!projector)
        return nullptr;
    if (projector->mProjScreen)
        return projector->mProjScreen;
    for (SceneObject *node = projector->owner ? projector->owner->parent : nullptr; node; node = node->parent) {
        if (node->isScreen())
            return modelOf<ScreenShapeModel>(node);
    }
    return nullptr;
}

// A new model of a shape code (1 flat ... 9 custom 3D); null for any other code.
ScreenShapeModel *newScreenModel(int shapeCode, SceneObject *owner)
{
    // The caller owns the new model until the scene has taken it, and must delete it if the scene
    // refuses. Null has to be checked, since a code can come from outside the list below.
    switch (shapeCode) {
    case ShapeFlat:
        return new FlatScreenModel(owner);
    case ShapeCurved:
        return new CurvedScreenModel(owner);
    case ShapeFulldome:
        return new FulldomeModel(owner);
    case ShapeHalfdome:
        return new HalfdomeModel(owner);
    case ShapePartialdome:
        return new PartialdomeModel(owner);
    case ShapeHorseshoe:
        return new HorseshoeModel(owner);
    case ShapeCylinder:
        return new CylinderScreenModel(owner);
    case ShapeRoundcave:
        return new RoundcaveModel(owner);
    case ShapeCustom3D:
        return new Custom3DModel(owner);
    default:
        return nullptr;
    }
}

// Guards the placement searches, which add the step again and again: zero would test the same spot
// each time, and a NaN or infinite step would spoil the position.
bool usableStep(float step)
{
    return std::isfinite(step) && step > 0.0f;
}

// A placement search moves one projector; the others stand still, so their
// boxes are made once and each step tests the moving box against them alone.
class StandingBodies
{
public:
    // The moving projector is left out, or its old box would block its own search. The boxes are a
    // snapshot, so the other projectors must stay still while this object lives. One clearance,
    // that of the search's reference projector, is used for every box.
    StandingBodies(const QList<ProjectorModel *> &projectors, const ProjectorModel *moving,
                   const QVector3D &clearance)
        : mMoving(moving), mClearance(clearance)
    {
        for (const ProjectorModel *p : projectors) {
            if (p && p != moving)
                mBoxes.append(boxOf(*p));
        }
    }
    bool hit() const
    {
        // The moving box is built afresh on each call, so the caller must have set the new
        // position and updated the matrix before asking.
        const BoundingBox box = boxOf(*mMoving);
        return std::any_of(mBoxes.cbegin(), mBoxes.cend(), [&box](const BoundingBox &b) { return box.intersects(b); });
    }

private:
    BoundingBox boxOf(const ProjectorModel &p) const
    {
        return layoutmath::placedBodyBox(p, mClearance.x(), mClearance.y(), mClearance.z());
    }
    // Not owned; the projector must outlive the search.
    const ProjectorModel *mMoving;
    QVector3D mClearance;
    QVector<BoundingBox> mBoxes;
};

} // namespace

// --- adding

bool MainPage::screenLimitReached() const
{
    // Has a side effect: a full list also shows the message. Callers therefore ask it last in
    // their conditions, so the user is told only when the node could otherwise have been given a
    // model.
    if (modelRegistry.screens.size() < kMaxScreens)
        return false;
    showProductMessage(tr("Exceed maximum screen shapes"));
    return true;
}

// Common path of the slots for built-in shapes; custom 3D screens have slots of their own because
// they also import a file. The undo step is pushed last, so a refused screen leaves none behind.
void MainPage::addScreenShape(SceneObject *sceneObj, int shapeCode)
{
    // A node that already has a model is left alone, so a repeated signal cannot replace the model
    // or add a second undo step.
    if (!sceneObj || sceneObj->model || screenLimitReached())
        return;
    ScreenShapeModel *model = newScreenModel(shapeCode, sceneObj);
    if (!model)
        return;
    // A shape that starts on a wall stands on the wall of the room as it is,
    // not of the default room (a project's reader puts its own place after).
    if (model->mStickToWall != WallFree) {
        model->updateStickToWall();
        model->updateModelMatrix();
    }
    // On false the scene has not taken the model, and it is still ours to delete.
    if (!mScene->addScreen(sceneObj, model)) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddSpace(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->model)
        return;
    // A space gets no undo step, unlike the other nodes added here.
    mScene->addSpace(sceneObj, new SpaceModel(sceneObj));
}

void MainPage::slotAddBlock(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->model)
        return;
    mScene->addBlock(sceneObj, new BlockModel(sceneObj));
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddLighting(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->model)
        return;
    // The tree refuses a 17th light; a project file may still hold one.
    if (modelRegistry.lightings.isFull()) {
        qCWarning(lcView3d).noquote() << "MainPage::slotAddLighting: light list full, not added:" << sceneObj->name;
        return;
    }
    // From here to a successful addLighting the model belongs to this method; the failure branch
    // frees it and pushes no undo step.
    auto *model = new LightingSourceModel(sceneObj);
    if (!mScene->addLighting(sceneObj, model)) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddCamera(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->model)
        return;
    // Tested before the model is made, so a full list costs only a log line. The result of
    // addCamera is still checked below.
    if (modelRegistry.cameras.isFull()) {
        qCWarning(lcView3d).noquote() << "MainPage::slotAddCamera: camera list full, not added:" << sceneObj->name;
        return;
    }
    auto *model = new CameraModel(sceneObj);
    if (!mScene->addCamera(sceneObj, model)) {
        delete model;
        return;
    }
    // Runs only once the scene has accepted the camera, so the action is never set up for a model
    // that is about to be deleted.
    slotSetCameraAction(model);
    if (!modelRegistry.cameras.isEmpty())
        ui->pushButton_Camera->setEnabled(true);
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddLabel(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj->model)
        return;
    mScene->addLabel(sceneObj, new LabelModel(sceneObj));
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddFlatScreen(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeFlat);
}

void MainPage::slotAddCurvedScreen(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeCurved);
}

void MainPage::slotAddFulldome(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeFulldome);
}

void MainPage::slotAddHalfdome(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeHalfdome);
}

void MainPage::slotAddPartialdome(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapePartialdome);
}

void MainPage::slotAddHorseshoe(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeHorseshoe);
}

void MainPage::slotAddCylinder(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeCylinder);
}

void MainPage::slotAddRoundcave(SceneObject *sceneObj)
{
    addScreenShape(sceneObj, ShapeRoundcave);
}

// Differs from slotAddCustom3D in what follows the import: the length unit is guessed from the
// model's size, the transform is refreshed and the change is counted. It reports through the
// shared mLoadProgress rather than a dialog of its own.
void MainPage::slotAddCustom3DByScene(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType)
{
    if (!sceneObj || sceneObj->model || screenLimitReached())
        return;
    auto *model = new Custom3DModel(sceneObj);
    if (!mScene->add3DScreen(sceneObj, model, filename, mLoadProgress, shapeType)) {
        delete model;
        return;
    }
    // The order matters: the unit is chosen from the bounds, then the matrix is rebuilt, and only
    // then is the scene told of the new transform. Without bounds the model keeps the unit it has.
    if (BoundingBox *bounds = model->getModelBounds())
        model->mLengthUnit = guessLengthUnit(*bounds);
    model->updateModelMatrix();
    mScene->screenTransformChanged(sceneObj);
    emit sigIncModifyCount();
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotAddCustom3D(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType)
{
    qCDebug(lcView3d).noquote() << "MainPage::slotAddCustom3D: file = " + filename;
    if (!sceneObj || sceneObj->model || screenLimitReached())
        return;
    auto *model = new Custom3DModel(sceneObj);
    bool added = false;
    // With a file name the import gets its own dialog, which lives only for this block. With an
    // empty name the shared mLoadProgress is passed on instead.
    if (!filename.isEmpty()) {
        QProgressDialog progress;
        added = mScene->add3DScreen(sceneObj, model, filename, &progress, shapeType);
    } else {
        added = mScene->add3DScreen(sceneObj, model, filename, mLoadProgress, shapeType);
    }
    if (!added) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

// Returns a model the caller owns, or null when the name belongs to no known brand. The brand is
// checked before anything is allocated, so the null path has nothing to free.
ProjectorModel *MainPage::makeProjectorModel(SceneObject *sceneObj, QString modelName,
                                             QPair<PrjLensSource, QString> lensNameInfo)
{
    if (getBrandOfModel(modelName) == -1) {
        qCDebug(lcView3d).noquote() << "Unknow brand for " + modelName;
        return nullptr;
    }
    auto *projector = new ProjectorModel(sceneObj, modelName, lensNameInfo.second);
    projector->mLensSource = lensNameInfo.first;
    // The lens source is already set on the projector here; slotReplaceProjector keeps the same
    // order.
    createProjector(projector, modelName, lensNameInfo);
    return projector;
}

// A frame drawn between two adds would grow the array a step at a time,
// each new array cleared by the driver (dear the first time in a session).
void MainPage::slotReserveProjectors(int total)
{
    mScene->ensureDepthLayers(total);
}

// Steps build on each other: the scene takes the model, the screen lists it, the projector is
// turned to the screen, and only then is a free place sought. The scene hears of the position once
// it is final.
void MainPage::slotAddProjector(SceneObject *parentObj, SceneObject *sceneObj, QString modelName,
                                QPair<PrjLensSource, QString> lensNameInfo)
{
    if (!sceneObj || sceneObj->model)
        return;
    // The parent must be a screen, because the layout list, the facing and the placement below all
    // come from it.
    ScreenShapeModel *screen = screenModelOf(parentObj);
    if (!screen) {
        qCWarning(lcView3d).noquote() << "MainPage::slotAddProjector: the parent is not a screen:" << sceneObj->name;
        return;
    }
    // The tree refuses one more; a project file may still hold one, which
    // would get no depth map and light nothing.
    if (!projectorLimitAllows()) {
        qCWarning(lcView3d).noquote() << "MainPage::slotAddProjector: projector limit reached, not added:" << sceneObj->name;
        return;
    }
    ProjectorModel *projector = makeProjectorModel(sceneObj, modelName, lensNameInfo);
    if (!projector)
        return;
    mScene->addProjector(sceneObj, projector);
    // addProjector gives no result, so the node's model pointer tells whether the projector was
    // taken. If it was not, nothing has yet been entered in the screen's list and the model can
    // simply be deleted.
    if (sceneObj->model != projector) {
        delete projector;
        return;
    }
    // Must come before the size test below, which counts the new projector too: more than one
    // entry means there is a neighbour to stand beside.
    screen->addLayoutPrj(projector);
    projector->mProjScreen = screen;
    projector->faceScreen(screen->rotation);
    // On a turned screen the guide lines follow the projector's own axes.
    if (screen->rotation.y() != 0.0f)
        projector->mGuideLineAlign = 1;
    projector->updateModelMatrix();
    // While mAddingPlacedProjector is set no free place is sought, so the projector keeps the
    // position it has. Otherwise the first projector in the screen's list serves as the reference.
    if (screen->mLayoutPrjs.size() > 1 && !mAddingPlacedProjector)
        placeBesideProjector(screen->mLayoutPrjs, screen->mLayoutPrjs.first(), projector);
    mScene->prjPosEditChanged(projector, true);
    emit sigPrjCountChanged();
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

// Puts a projector in the reference's row, one step further along X, and moves on until its box is
// free. The row is worked out in a frame with the reference's yaw taken out, so one X step is
// enough at any yaw; each place is then turned back into the scene.
void MainPage::placeBesideProjector(QList<ProjectorModel *> screenProjectors, ProjectorModel *reference,
                                    ProjectorModel *added)
{
    if (!reference || !added)
        return;
    const QVector3D clearance = reference->mBodyMargins;
    // One body width plus a margin on both sides: a width of 0.5 with a side margin of 0.1 gives a
    // step of 0.7.
    const float step = 2.0f * clearance.x() + reference->getDimensionsVector().x();
    const float yaw = reference->rotation.y();
    const QMatrix4x4 turn(QQuaternion::fromEulerAngles(0.0f, yaw, 0.0f).toRotationMatrix());
    const QMatrix4x4 back(QQuaternion::fromEulerAngles(0.0f, -yaw, 0.0f).toRotationMatrix());
    // For a yaw of 0 the step moves the projector by (step, 0, 0) in the scene; for a yaw of 90
    // degrees the turn back makes it (0, 0, step).
    QVector3D local = turn.map(reference->position) + QVector3D(step, 0.0f, 0.0f);
    // Position and matrix are always changed together, so the overlap test never sees one without
    // the other.
    auto place = [&] {
        added->position = back.map(local);
        added->updateModelMatrix();
    };
    place();
    // A body without size would never leave the overlap.
    if (!usableStep(step))
        return;
    const StandingBodies others(screenProjectors, added, clearance);
    const int n = screenProjectors.size();
    // Bounded by the list: with three projectors, the added one included, at most four further
    // steps follow the first place. If the last of them still overlaps, the projector stays there.
    for (int i = 0; i <= n && others.hit(); ++i) {
        local.setX(local.x() + step);
        place();
    }
}

// Gives the vector from the top left corner of the screen's bounds to the image's reference point,
// in the screen's own axes; depth is dropped. On an unturned screen with its corner at (-2, 3) and
// the point at (-1, 2) the result is (1, -1). A missing projector or screen gives (0, 0), the same
// as an image right at the corner.
QPointF MainPage::imageOffsetOnScreen(ProjectorModel *projector, ScreenShapeModel *screen)
{
    if (!projector || !screen)
        return QPointF();
    const QVector3D d = imageReferencePoint(projector) - screen->mBounds.topLeftCorner();
    // A rotation's inverse is its transpose.
    const QVector3D local = makeRotationMatrix(*screen).transposed().mapVector(d);
    return QPointF(double(local.x()), double(local.y()));
}

void MainPage::slotAddMeasure(MeasureModel *measureModel)
{
    mScene->addMeasure(measureModel);
}

void MainPage::slotReloadCustom3D(SceneObject *sceneObj)
{
    auto *model = modelOf<Custom3DModel>(sceneObj);
    if (!model)
        return;
    QProgressDialog progress;
    mScene->reloadCustom3D(model, &progress);
}

// --- duplicating

void MainPage::slotDuplicateBlock(SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!sceneObj || !srcObj || sceneObj->model)
        return;
    auto *model = new BlockModel(sceneObj);
    mScene->duplicateBlock(sceneObj, srcObj, model);
    // duplicateBlock gives no result, so the node is asked whether it now holds the model; if not,
    // the model is freed here. Labels are handled the same way, while lights and cameras report by
    // return value.
    if (sceneObj->model != model) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotDuplicateLabel(SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!sceneObj || !srcObj || sceneObj->model)
        return;
    auto *model = new LabelModel(sceneObj);
    mScene->duplicateLabel(sceneObj, srcObj, model);
    if (sceneObj->model != model) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotDuplicateLighting(SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!sceneObj || !srcObj || sceneObj->model)
        return;
    auto *model = new LightingSourceModel(sceneObj);
    if (!mScene->duplicateLighting(sceneObj, srcObj, model)) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotDuplicateCamera(SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!sceneObj || !srcObj || sceneObj->model)
        return;
    auto *model = new CameraModel(sceneObj);
    if (!mScene->duplicateCamera(sceneObj, srcObj, model)) {
        delete model;
        return;
    }
    slotSetCameraAction(model);
    ui->pushButton_Camera->setEnabled(!modelRegistry.cameras.isEmpty());
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

void MainPage::slotDuplicateScreen(SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!sceneObj || sceneObj->model || screenLimitReached())
        return;
    ScreenShapeModel *source = screenModelOf(srcObj);
    if (!source)
        return;
    // The copy's class follows from the source's shape code, so that code must name the source's
    // real class; the static cast below depends on it.
    ScreenShapeModel *model = newScreenModel(source->mShapeType, sceneObj);
    if (!model) {
        qCWarning(lcView3d) << "MainPage::slotDuplicateScreen: unknown shape code" << source->mShapeType;
        return;
    }
    bool added = false;
    if (auto *custom = dynamic_cast<Custom3DModel *>(model)) {
        auto *from = static_cast<Custom3DModel *>(source);
        // The settings are copied before the import, which takes the file and its type from the
        // source rather than from the copy.
        custom->copyFrom(*from);
        // The copy imports the file anew.
        QProgressDialog progress;
        added = mScene->add3DScreen(sceneObj, custom, from->mModelFile, &progress, from->mShape3DType);
    } else {
        added = mScene->duplicateScreen(sceneObj, srcObj, model);
    }
    if (!added) {
        delete model;
        return;
    }
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

// Gives the copy a place by one of three routes. On the source's own screen a turned source puts
// it along its row and an unturned one on the grid; on another screen it is placed by image size
// and offset. Only then are the picture and the undo step dealt with.
void MainPage::slotDuplicateProjector(SceneObject *parentObj, SceneObject *sceneObj, SceneObject *srcObj)
{
    if (!parentObj || !sceneObj || !srcObj || sceneObj->model)
        return;
    ScreenShapeModel *screen = screenModelOf(parentObj);
    auto *source = modelOf<ProjectorModel>(srcObj);
    if (!screen || !source) {
        qCWarning(lcView3d).noquote() << "MainPage::slotDuplicateProjector: no screen or no source for" << sceneObj->name;
        return;
    }
    // Made without model and lens names, since duplicateProjector is given the source. Whether the
    // scene took the copy shows in the node's model pointer.
    auto *copy = new ProjectorModel(sceneObj, QString(), QString());
    mScene->duplicateProjector(sceneObj, srcObj, copy);
    if (sceneObj->model != copy) {
        delete copy;
        return;
    }
    ScreenShapeModel *sourceScreen = screenOfProjector(source);
    // Listing the copy first is fine for the searches below: they skip the moving projector when
    // they collect the standing boxes.
    screen->addLayoutPrj(copy);
    copy->mProjScreen = screen;

    // Compares the screens' models, not the tree parents, so a source without its own record is
    // still matched through the screen above it.
    if (sourceScreen == screen) {
        if (source->rotation.y() != 0.0f)
            placeBesideProjector(screen->mLayoutPrjs, source, copy);
        else
            placeDuplicateOnGrid(source, copy, screen);
    } else {
        placeCopyOnScreen(source, copy, screen);
    }
    mScene->prjPosEditChanged(copy, true);

    // The copy shows what its new screen hands out, else what its source showed.
    bool loaded = false;
    QString error;
    // A group texture on the new screen wins over the source's own picture, even if loading it
    // fails. When neither exists, loaded stays false and error stays empty, so nothing is logged.
    if (!screen->mGroupTexturePath.isEmpty())
        loadScreenGroupTexture(screen, copy, &loaded, &error);
    else if (source->mHasTexture && !source->mTexturePath.isEmpty())
        loaded = copy->loadProjectionTextureFile(source->mTexturePath, &error);
    if (loaded) {
        mScene->requestUpdateScene(true);
        if (copy->mHasTexture && copy->mIsVideoTexture)
            startProjectionVideoTimer(copy);
    } else if (!error.isEmpty()) {
        qCWarning(lcView3d).noquote() << "MainPage::slotDuplicateProjector:" << error;
    }
    emit sigPrjCountChanged();
    pushUndoMememto(mScene->createUndoMememto(UndoAddSceneObj, sceneObj));
}

// The loaded pointer must not be null, as the result is written through it without a test.
void MainPage::loadScreenGroupTexture(ScreenShapeModel *screen, ProjectorModel *projector, bool *loaded,
                                      QString *error)
{
    const QString &path = screen->mGroupTexturePath;
    // The part of the picture this projector shows. It is used only when the screen splits its
    // texture automatically; otherwise the projector loads the whole file.
    const QRectF share = projector->mTextureBound;
    *loaded = screen->mTextureAutoSplit
                  ? projector->loadProjectionTexture(path, share.left(), share.top(), share.width(),
                                                     share.height(), error)
                  : projector->loadProjectionTextureFile(path, error);
}

// Right of the source in its row, then left of it, then one row higher,
// until the copy overlaps no projector of the screen. Bounded: every move
// counts, and a body without size does not search at all.
void MainPage::placeDuplicateOnGrid(ProjectorModel *source, ProjectorModel *copy, ScreenShapeModel *screen)
{
    // The search keeps returning to the source's position: each row begins from its x, and its z
    // is never left. The y of the current row is held in base.
    const QVector3D s = source->position;
    const QVector3D clearance = source->mBodyMargins;
    const QVector3D body = source->getDimensionsVector();
    const float stepX = 2.0f * clearance.x() + body.x();
    const float stepY = 2.0f * clearance.y() + body.y();
    const QList<ProjectorModel *> &onScreen = screen->mLayoutPrjs;
    // The copy is already in the screen's list when this runs, so n counts it as well as the
    // source.
    const int n = onScreen.size();

    QVector3D cursor(s.x() + stepX, s.y(), s.z());
    auto moveTo = [&](const QVector3D &p) {
        cursor = p;
        copy->position = p;
        copy->updateModelMatrix();
    };
    // The first place, one step right of the source, is set before the step check, so a copy that
    // cannot be searched for still does not stand on its source.
    moveTo(cursor);
    if (!usableStep(stepX) || !usableStep(stepY))
        return;
    const StandingBodies others(onScreen, copy, clearance);
    auto overlaps = [&] { return others.hit(); };
    auto outside = [&] { return isPrjOutOfSpace(currentSpace, copy); };

    // Each pass of the loop runs one state. Rows tests the current place, Right and Left walk
    // along the row, LeftCheck decides whether the left side must be tried, Up starts the next
    // row, and Check ends the search or sends it round again.
    enum Step { Rows, Right, LeftCheck, Left, Up, Check };
    Step step = Rows;
    // Counts sideways moves that stayed inside the room, right and left together. It is not reset
    // for a new row, so once it passes n the search ends at the next Rows state.
    int i = 0;
    float base = s.y();
    // A second bound beside i, since moves that leave the room and moves up do not raise i. With n
    // = 3 it is 4 * 4 + 8 = 24. If it runs out, the copy keeps the last place tried.
    const int maxMoves = 4 * (n + 1) + 8;
    // Moves are counted in the states, not here, because some states only test. Passes without a
    // move cannot go on for long: a free place leads to Check and returns, a taken one leads to a
    // move or to the end set by i.
    for (int moves = 0; moves <= maxMoves;) {
        switch (step) {
        case Rows:
            if (i > n)
                return;
            if (!overlaps()) {
                // The place is free of projectors but beyond the room, so the search goes over to
                // the left of the source in the same row.
                if (outside()) {
                    moveTo(QVector3D(s.x() - stepX, base, s.z()));
                    ++moves;
                }
                step = LeftCheck;
            } else {
                step = Right;
            }
            break;
        case Right:
            // Example with the source at x = 0, a step of 1 and a neighbour at x = 1: the copy
            // starts at 1, overlaps and moves to 2. If 2 is free and in the room, LeftCheck and
            // Check pass it and the search ends. If 2 is outside, the copy goes to -1 and is
            // tested there.
            moveTo(QVector3D(cursor.x() + stepX, cursor.y(), cursor.z()));
            ++moves;
            if (outside()) {
                moveTo(QVector3D(s.x() - stepX, base, s.z()));
                ++moves;
                step = LeftCheck;
                break;
            }
            ++i;
            step = overlaps() && i <= n ? Right : LeftCheck;
            break;
        case LeftCheck:
            if (!overlaps()) {
                if (outside()) {
                    moveTo(QVector3D(s.x(), base + stepY, s.z()));
                    return;
                }
                step = Check;
            } else {
                // Walking left goes on from where the copy stands, which is left of the source
                // only if the right side ran out of the room. With the count used up, Check and
                // Rows bring the search to its end.
                step = i <= n ? Left : Check;
            }
            break;
        case Left:
            moveTo(QVector3D(cursor.x() - stepX, cursor.y(), cursor.z()));
            ++moves;
            if (outside()) {
                // The row is used up on this side too, so the next place is above the source
                // rather than further left.
                step = Up;
                break;
            }
            ++i;
            step = overlaps() && i <= n ? Left : Check;
            break;
        case Up:
            // Raising base moves the whole search: later jumps to the left of the source use the
            // new row's height.
            base += stepY;
            moveTo(QVector3D(s.x(), base, s.z()));
            ++moves;
            step = Check;
            break;
        case Check:
            // Being free of projectors is enough to finish here; the room was tested in the states
            // before, for the places reached sideways.
            if (!overlaps())
                return;
            step = Rows;
            break;
        }
    }
}

// A copy made for another screen faces it, in front of its centre at the
// distance that gives the source's image width; the frame after it moves it
// so its image keeps the source's offset on its screen.
void MainPage::placeCopyOnScreen(ProjectorModel *source, ProjectorModel *copy, ScreenShapeModel *screen)
{
    const QVector3D centre = screen->mBounds.center();
    // The screen's local Z axis turned into the scene. mapVector is right for a direction, as it
    // applies no translation.
    const QVector3D normal = makeRotationMatrix(*screen).mapVector(QVector3D(0.0f, 0.0f, 1.0f));
    // Throw ratio is distance over image width, so an image 3 wide with a ratio of 1.5 puts the
    // copy 4.5 from the screen's centre. The width is the source's, the ratio the copy's.
    const float distance = float(source->getImageSize().first * copy->mThrowRatio);
    copy->faceScreen(screen->rotation);
    copy->position = centre + distance * normal;
    copy->updateModelMatrix();
    ScreenShapeModel *sourceScreen = screenOfProjector(source);
    // Measured against the source's own screen, not the new one. The offset and the copy's flag
    // are stored before the scene is asked for the placement frame, so that frame finds both
    // ready.
    copy->mPlacementOffset = imageOffsetOnScreen(source, sourceScreen);
    copy->mPendingPlacement = true;
    mScene->mPlacementFrame = true;
}

void MainPage::on_actionDuplicate_triggered()
{
    if (!currentObject || currentObject->type == ObjRoot)
        return;
    if (currentObject->type != ObjProjector) {
        emit sigDuplicateSceneObj(currentObject);
        return;
    }
    // A copy of the list, because the signals sent in the loop may change the scene's selection
    // while it is being walked.
    const QList<ProjectorModel *> selected = mScene->mSelectedProjectors;
    QList<ProjectorModel *> copies;
    for (ProjectorModel *projector : selected) {
        // Asked anew for each projector, as every copy made uses up one more place. Copies made
        // before the limit was reached are kept and selected.
        if (!projectorLimitAllows()) {
            showProductMessage(tr("Exceed maximum projectors"));
            break;
        }
        if (!projector || !projector->owner)
            continue;
        emit sigDuplicateSceneObj(projector->owner);
        // The tree makes the copy current; a refused copy leaves another node.
        auto *copy = modelOf<ProjectorModel>(currentObject);
        // The current node counts as a new copy only if it is neither one of the originals nor
        // already collected, which filters out the node left current after a refusal.
        if (copy && !selected.contains(copy) && !copies.contains(copy))
            copies.append(copy);
    }
    mScene->setSelectedProjectors(copies);
}

// --- replacing

void MainPage::on_actionReplace_triggered()
{
    if (!currentObject || currentObject->type == ObjRoot)
        return;
    if (currentObject->type != ObjProjector) {
        emit sigReplaceCurSceneObj();
        return;
    }
    const QList<ProjectorModel *> selected = mScene->mSelectedProjectors;
    if (selected.isEmpty())
        return;
    QString modelName;
    QString lensName;
    const QRect area(mapToGlobal(QPoint(0, 0)), size());
    // The user is asked once for the whole selection, and the first projector's screen is the one
    // handed to the dialog. Cancelling leaves every projector as it was.
    if (!chooseProjector(screenOfProjector(selected.first()), area, &modelName, &lensName))
        return;
    if (modelName.isEmpty())
        return;
    for (ProjectorModel *projector : selected) {
        if (projector && projector->owner)
            emit sigReplaceSceneObj(projector->owner, modelName, lensName);
    }
    // Replacing keeps the same projector objects, so the old list can be selected again. The
    // change is counted once for the whole batch.
    mScene->setSelectedProjectors(selected);
    emit sigIncModifyCount();
}

// Changes the existing model in place rather than making a new one, so the screen's layout list,
// the selection and the node keep pointing at the right object.
void MainPage::slotReplaceProjector(SceneObject *sceneObj, QString modelName,
                                    QPair<PrjLensSource, QString> lensNameInfo)
{
    auto *projector = modelOf<ProjectorModel>(sceneObj);
    if (!projector)
        return;
    // A model of no brand would leave a projector named after a model it is not.
    if (getBrandOfModel(modelName) == -1) {
        qCDebug(lcView3d).noquote() << "Unknow brand for " + modelName;
        return;
    }
    // Taken before any field changes, so that it can record the old projector; the adding slots
    // create theirs after the work is done.
    pushUndoMememto(mScene->createUndoMememto(UndoReplaceProjector, sceneObj));
    projector->mModelName = modelName;
    projector->mLensPartName = lensNameInfo.second;
    projector->mLensSource = lensNameInfo.first;
    // The factory places a new projector at the model's throw distance; a
    // replaced one stays where it stands.
    const QVector3D position = projector->position;
    createProjector(projector, modelName, lensNameInfo);
    projector->position = position;
    // The renewed projector's meshes are uploaded before the redraw is requested, so the next
    // frame is asked for only when the new body has been handed over.
    mScene->renewProjector(projector);
    mScene->uploadProjectorMeshes(projector);
    mScene->requestUpdateScene(true);
}

// Both nodes must already hold screen models. The successor takes over the child nodes, the
// projector list and, for some shapes, the pose; neither model is deleted here.
void MainPage::slotReplaceScreen(SceneObject *sceneObj, SceneObject *to)
{
    ScreenShapeModel *from = screenModelOf(sceneObj);
    ScreenShapeModel *target = screenModelOf(to);
    // Replacing a screen by itself would take its children off and add them again, so it is
    // refused.
    if (!from || !target || from == target)
        return;
    // Walks a copy of the list, since removeChild changes the original during the loop.
    const QList<SceneObject *> children = sceneObj->children;
    for (SceneObject *child : children) {
        sceneObj->removeChild(child);
        to->addChild(child);
    }
    target->setLayoutPrjs(from->mLayoutPrjs);
    // The record must be moved along with the list: screenOfProjector trusts it before the tree
    // and would otherwise still answer with the old screen.
    for (ProjectorModel *projector : qAsConst(target->mLayoutPrjs))
        projector->mProjScreen = target;
    // The new shape alone decides, whatever the old one was. A partial dome takes the old pose,
    // unlike the full and half domes.
    switch (target->mShapeType) {
    case ShapeFlat:
    case ShapeCurved:
    case ShapePartialdome:
    case ShapeHorseshoe:
    case ShapeRoundcave:
    case ShapeCustom3D:
        target->position = from->position;
        target->rotation = from->rotation;
        break;
    default:
        // Domes and cylinders keep their own pose.
        break;
    }
    // The children (labels riding on the screen) follow.
    target->updateModelMatrix();
}

// The model object stays and only its file and type are exchanged, so nothing is added to the tree
// or to the screen limit.
void MainPage::slotReplaceCustom3D(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType)
{
    auto *model = modelOf<Custom3DModel>(sceneObj);
    if (!model)
        return;
    mScene->replaceCustom3D(model, filename, mLoadProgress, shapeType);
}

// --- the tree copies and pastes; the page's own actions only say so

void MainPage::on_actionCut_triggered()
{
    // Only logs; neither the scene nor the selection is touched, and the same holds for the two
    // actions below.
    qCDebug(lcView3d) << "on_actionCut_triggered";
}

void MainPage::on_actionCopy_triggered()
{
    qCDebug(lcView3d) << "on_actionCopy_triggered";
}

void MainPage::on_actionPaste_triggered()
{
    qCDebug(lcView3d) << "on_actionPaste_triggered";
}
