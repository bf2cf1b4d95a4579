// The scene as the originator of the undo history: entries built from the
// models' before- and after-copies, and applied back.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MessageHelpers.h"
#include "ModelOf.h"
#include "ModelRegistry.h"
#include "ProjectorFactory.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "SceneObjectModel.h"
#include "SpaceModel.h"
#include "project/UndoMememto.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "core/Logging.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>

namespace {

QVector3D vec3(const float *v)
{
    return QVector3D(v[0], v[1], v[2]);
}

void setVec3(float *v, const QVector3D &value)
{
    v[0] = value.x();
    v[1] = value.y();
    v[2] = value.z();
}

template <class Shape>
QVector<float> sizeList(Shape *s, bool undoSide, bool save)
{
    if (save)
        undoSide ? s->saveSizeUndoState() : s->saveSizeRedoState();
    return undoSide ? s->mSizeUndo : s->mSizeRedo;
}

// The shape's size list on one side, after its own save when asked.
QVector<float> shapeValues(SceneObject *obj, bool undoSide, bool save)
{
    switch (obj ? obj->type : -1) {
    case ObjCylinder:
        if (auto *s = modelOf<CylinderScreenModel>(obj))
            return sizeList(s, undoSide, save);
        break;
    case ObjHorseshoe:
        if (auto *s = modelOf<HorseshoeModel>(obj))
            return sizeList(s, undoSide, save);
        break;
    case ObjPartialdome:
        if (auto *s = modelOf<PartialdomeModel>(obj))
            return sizeList(s, undoSide, save);
        break;
    case ObjHalfdome:
        if (auto *s = modelOf<HalfdomeModel>(obj)) {
            if (save)
                undoSide ? s->saveSizeUndoState() : s->saveSizeRedoState();
            return undoSide ? s->mHalfdomeSizeUndo : s->mHalfdomeSizeRedo;
        }
        break;
    case ObjFulldome:
        if (auto *s = modelOf<FulldomeModel>(obj))
            return sizeList(s, undoSide, save);
        break;
    default:
        break;
    }
    return {};
}

// Writes a size list back in the shape's own order; a short list stops early.
void applyShapeValues(SceneObject *obj, const QVector<float> &v)
{
    auto *s = modelOf<ScreenShapeModel>(obj);
    if (!s)
        return;
    QList<float *> fields;
    switch (obj->type) {
    case ObjCylinder:
        fields = {&s->mRadius1, &s->mRadius2, &s->mHeight, &s->mRingOpening, &s->mPan};
        break;
    case ObjHorseshoe:
        fields = {&s->mRadius, &s->mFlatRatio, &s->mHeight, &s->mLegLength};
        break;
    case ObjPartialdome:
        fields = {&s->mRadius, &s->mTopOpening, &s->mBottomOpening, &s->mRingOpening, &s->mPan};
        break;
    case ObjHalfdome:
        fields = {&s->mRadius, &s->mCapSize, &s->mRingOpening, &s->mPan, &s->mTilt};
        break;
    case ObjFulldome:
        fields = {&s->mRadius, &s->mRadius2, &s->mRadius3, &s->mOpenRate, &s->mRingOpening, &s->mPan, &s->mTilt};
        if (v.size() > 7)
            s->mEllipsoid = v.at(7) > 0.5f;
        break;
    default:
        return;
    }
    for (int i = 0; i < fields.size() && i < v.size(); ++i)
        *fields.at(i) = v.at(i);
}

// Width, height and the third size value of the three-value shapes.
QVector3D liveSize3(SceneObject *obj)
{
    auto *s = modelOf<ScreenShapeModel>(obj);
    if (!s)
        return {};
    switch (obj->type) {
    case ObjFlat:
        return QVector3D(s->mWidth, s->mHeight, 0.0f);
    case ObjCurved:
        return QVector3D(s->mWidth, s->mHeight, s->mRadius);
    case ObjRoundcave:
        return QVector3D(s->mWidth, s->mHeight, s->mDepth);
    case ObjCustom3D:
        return vec3(s->mModelScale);
    default:
        return {};
    }
}

void applySize3(SceneObject *obj, const QVector3D &v)
{
    auto *s = modelOf<ScreenShapeModel>(obj);
    if (!s)
        return;
    switch (obj->type) {
    case ObjFlat:
        s->mWidth = v.x();
        s->mHeight = v.y();
        break;
    case ObjCurved:
        s->mWidth = v.x();
        s->mHeight = v.y();
        s->mRadius = v.z();
        break;
    case ObjRoundcave:
        s->mWidth = v.x();
        s->mHeight = v.y();
        s->mDepth = v.z();
        break;
    case ObjCustom3D:
        setVec3(s->mModelScale, v);
        break;
    default:
        break;
    }
}

// The model's own three-value undo and redo copies of a screen size.
float *size3Copy(SceneObject *obj, bool undoSide)
{
    switch (obj ? obj->type : -1) {
    case ObjFlat:
        if (auto *s = modelOf<FlatScreenModel>(obj))
            return undoSide ? s->mSizeUndo : s->mSizeRedo;
        break;
    case ObjCurved:
        if (auto *s = modelOf<CurvedScreenModel>(obj))
            return undoSide ? s->mSizeUndo : s->mSizeRedo;
        break;
    case ObjRoundcave:
        if (auto *s = modelOf<RoundcaveModel>(obj))
            return undoSide ? s->mSizeUndo : s->mSizeRedo;
        break;
    case ObjCustom3D:
        if (auto *s = modelOf<Custom3DModel>(obj))
            return undoSide ? s->mScaleUndo : s->mScaleRedo;
        break;
    default:
        break;
    }
    return nullptr;
}

void applyFitToWall(SceneObject *obj, const QVector<float> &v)
{
    auto *s = modelOf<ScreenShapeModel>(obj);
    if (!s || v.size() < 8)
        return;
    s->position = QVector3D(v.at(0), v.at(1), v.at(2));
    if (obj->type == ObjHorseshoe) {
        s->rotation.setY(v.at(3));
        s->mRadius = v.at(4);
        s->mFlatRatio = v.at(5);
        s->mHeight = v.at(6);
        s->mLegLength = v.at(7);
    } else {
        s->rotation = QVector3D(v.at(3), v.at(4), v.at(5));
        s->mWidth = v.at(6);
        s->mHeight = v.at(7);
    }
}

// The screen a projector node sits on: its parent, or the screen above its group.
ScreenShapeModel *screenOfProjectorNode(SceneObject *node)
{
    SceneObject *up = node ? node->parent : nullptr;
    if (up && up->type == ObjProjectorGroup)
        up = up->parent;
    return up && up->isScreen() ? dynamic_cast<ScreenShapeModel *>(up->model) : nullptr;
}

} // namespace

void OrvixScene::renumberProjectorIds()
{
    const QList<ProjectorModel *> &prjs = modelRegistry.projectors.models;
    for (int i = 0; i < prjs.size(); ++i)
        prjs.at(i)->mPrjIndex = i;
}

UndoMememto *OrvixScene::createUndoMememto(int kind, SceneObject *sceneObj)
{
    if (!sceneObj || kind < UndoAddSceneObj || kind > UndoKindCount)
        return nullptr;
    // An even kind records the live state under the odd kind below it.
    const bool live = kind % 2 == 0;
    const int undoKind = live ? kind - 1 : kind;
    auto *memento = new UndoMememto;
    memento->mKind = undoKind;
    memento->mSceneObj = sceneObj;
    SceneObjectModel *model = sceneObj->model;
    switch (undoKind) {
    case UndoAddSceneObj:
    case UndoDelSceneObj:
        memento->mParentObj = sceneObj->parent;
        break;
    case UndoMoveSceneObj:
        if (model) {
            if (live) {
                model->prevPosition = model->position;
                model->prevRotation = model->rotation;
            }
            memento->mUndoPos = model->prevPosition;
            memento->mUndoRot = model->prevRotation;
        }
        break;
    case UndoBlockSize:
        if (auto *block = modelOf<BlockModel>(sceneObj)) {
            if (live)
                block->updateCurSize();
            memento->mUndoSize = QVector3D(block->curWidth, block->curHeight, block->curDepth);
        }
        break;
    case UndoBlockColor:
        if (auto *block = modelOf<BlockModel>(sceneObj)) {
            if (live)
                block->colorUndo = block->color;
            memento->mUndoBlockColor = block->colorUndo;
        }
        break;
    case UndoLensMove:
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            if (live)
                prj->saveLensUndoState();
            memento->mUndoLens = QVector3D(prj->mLensUndo.zoom, prj->mLensUndo.shiftH, prj->mLensUndo.shiftV);
        }
        break;
    case UndoLabelSize:
        if (auto *label = modelOf<LabelModel>(sceneObj)) {
            if (live)
                label->fontSizeUndo = label->fontSize;
            memento->mUndoLabelSize = label->fontSizeUndo;
        }
        break;
    case UndoFlatSize:
    case UndoCurvedSize:
    case UndoRoundcaveSize:
    case UndoCustom3DSize:
        if (float *copy = size3Copy(sceneObj, true)) {
            if (live)
                setVec3(copy, liveSize3(sceneObj));
            memento->mUndoSize = vec3(copy);
        }
        break;
    case UndoCylinderSize:
    case UndoHorseshoeSize:
    case UndoPartialdomeSize:
    case UndoFulldomeSize:
    case UndoHalfdomeSize:
        memento->mUndoShapeValues = shapeValues(sceneObj, true, live);
        break;
    case UndoOpacity:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live)
                s->mOpacityUndo = s->mOpacity;
            memento->mUndoOpacity = s->mOpacityUndo;
        }
        break;
    case UndoEdgeBlend:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live) {
                s->mBlendUndo[0] = s->mBlendH;
                s->mBlendUndo[1] = s->mBlendV;
            }
            memento->mUndoEdgeBlend[0] = s->mBlendUndo[0];
            memento->mUndoEdgeBlend[1] = s->mBlendUndo[1];
        }
        break;
    case UndoImgOffset:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live) {
                s->mOffsetUndo[0] = s->mOffsetH;
                s->mOffsetUndo[1] = s->mOffsetV;
            }
            memento->mUndoImgOffset[0] = s->mOffsetUndo[0];
            memento->mUndoImgOffset[1] = s->mOffsetUndo[1];
        }
        break;
    case UndoStandH:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live)
                s->mStandHeightUndo = s->mStandHeight;
            memento->mUndoStandH = s->mStandHeightUndo;
        }
        break;
    case UndoLockPjn:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live)
                s->saveLockPjnUndoState();
            memento->mUndoLockPjn = s->mLockPjnUndo;
        }
        break;
    case UndoRoomSize:
        if (auto *room = modelOf<SpaceModel>(sceneObj)) {
            if (live)
                room->previousSize = QVector3D(room->width, room->height, room->depth);
            memento->mUndoRoomSize = room->previousSize;
        }
        break;
    case UndoFitToWall:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live)
                s->saveFitToWallUndoState();
            memento->mUndoFitToWall = s->mFitWallUndo;
        }
        break;
    case UndoTexture:
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            if (live)
                prj->saveTextureUndoState();
            memento->mUndoTexturePath = prj->mTextureUndo.path;
            memento->mUndoTextureRect = prj->mTextureUndo.bound;
        }
        break;
    case UndoScreenColor:
        if (auto *s = modelOf<ScreenShapeModel>(sceneObj)) {
            if (live)
                s->mScreenColorUndo = s->mScreenColor;
            memento->mUndoScreenColor = s->mScreenColorUndo;
        }
        break;
    case UndoProjectorColor:
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            if (live)
                prj->mColorUndo = prj->mColor;
            memento->mUndoProjectorColor = prj->mColorUndo;
        }
        break;
    case UndoProjectorAspectRatio:
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            if (live)
                prj->mImageAspectUndo = prj->mImageAspect;
            memento->mUndoAspectRatio = prj->mImageAspectUndo;
        }
        break;
    case UndoProjectorInstallation:
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            if (live)
                prj->mInstallationUndo = prj->mInstallation;
            memento->mUndoInstallation = prj->mInstallationUndo;
        }
        break;
    case UndoRename:
        if (live)
            sceneObj->undoName = sceneObj->name;
        memento->mUndoObjName = sceneObj->undoName;
        qCDebug(lcView3d) << "createUndoMememto: mUndoObjName = " << memento->mUndoObjName;
        break;
    case UndoReplaceProjector:
        if (live)
            sceneObj->undoName = sceneObj->name;
        memento->mUndoObjName = sceneObj->undoName;
        if (auto *prj = modelOf<ProjectorModel>(sceneObj)) {
            prj->mPrevModelName = prj->mModelName;
            prj->mPrevLensName = prj->mLensPartName;
            memento->mUndoModelName = prj->mModelName;
            memento->mUndoLensName = prj->mLensPartName;
            memento->mUndoLensSource = prj->mLensSource;
        }
        break;
    default:
        break;
    }
    if (mMainPage)
        mMainPage->setUndoActionEnabled(true);
    return memento;
}

UndoMememto *OrvixScene::createRedoMememto(UndoMememto *popped)
{
    if (!popped)
        return nullptr;
    SceneObject *obj = popped->mSceneObj;
    auto *twin = new UndoMememto;
    twin->mKind = popped->mKind + 1;
    twin->mSceneObj = obj;
    if (!obj)
        return twin;
    SceneObjectModel *model = obj->model;
    switch (popped->mKind) {
    case UndoAddSceneObj:
    case UndoDelSceneObj:
        twin->mParentObj = obj->parent;
        break;
    case UndoMoveSceneObj:
        if (model) {
            model->nextPosition = model->position;
            model->nextRotation = model->rotation;
            twin->mRedoPos = model->nextPosition;
            twin->mRedoRot = model->nextRotation;
        }
        break;
    case UndoBlockSize:
        if (auto *block = modelOf<BlockModel>(obj)) {
            block->updateCurSize();
            // One size member serves both directions of a block.
            twin->mUndoSize = QVector3D(block->curWidth, block->curHeight, block->curDepth);
        }
        break;
    case UndoBlockColor:
        if (auto *block = modelOf<BlockModel>(obj)) {
            block->colorRedo = block->color;
            twin->mRedoBlockColor = block->colorRedo;
        }
        break;
    case UndoLensMove:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->saveLensRedoState();
            twin->mRedoLens = QVector3D(prj->mLensRedo.zoom, prj->mLensRedo.shiftH, prj->mLensRedo.shiftV);
        }
        break;
    case UndoLabelSize:
        if (auto *label = modelOf<LabelModel>(obj)) {
            label->fontSizeRedo = label->fontSize;
            twin->mRedoLabelSize = label->fontSizeRedo;
        }
        break;
    case UndoFlatSize:
    case UndoCurvedSize:
    case UndoRoundcaveSize:
    case UndoCustom3DSize:
        if (float *copy = size3Copy(obj, false)) {
            setVec3(copy, liveSize3(obj));
            twin->mRedoSize = vec3(copy);
        }
        break;
    case UndoCylinderSize:
    case UndoHorseshoeSize:
    case UndoPartialdomeSize:
    case UndoFulldomeSize:
    case UndoHalfdomeSize:
        twin->mRedoShapeValues = shapeValues(obj, false, true);
        break;
    case UndoOpacity:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->mOpacityRedo = s->mOpacity;
            twin->mRedoOpacity = s->mOpacityRedo;
        }
        break;
    case UndoEdgeBlend:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->mBlendRedo[0] = s->mBlendH;
            s->mBlendRedo[1] = s->mBlendV;
            twin->mRedoEdgeBlend[0] = s->mBlendRedo[0];
            twin->mRedoEdgeBlend[1] = s->mBlendRedo[1];
        }
        break;
    case UndoImgOffset:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->mOffsetRedo[0] = s->mOffsetH;
            s->mOffsetRedo[1] = s->mOffsetV;
            twin->mRedoImgOffset[0] = s->mOffsetRedo[0];
            twin->mRedoImgOffset[1] = s->mOffsetRedo[1];
        }
        break;
    case UndoStandH:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->mStandHeightRedo = s->mStandHeight;
            twin->mRedoStandH = s->mStandHeightRedo;
        }
        break;
    case UndoLockPjn:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->saveLockPjnRedoState();
            twin->mRedoLockPjn = s->mLockPjnRedo;
        }
        break;
    case UndoRoomSize:
        if (auto *room = modelOf<SpaceModel>(obj)) {
            room->nextSize = QVector3D(room->width, room->height, room->depth);
            twin->mRedoRoomSize = room->nextSize;
        }
        break;
    case UndoFitToWall:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->saveFitToWallRedoState();
            twin->mRedoFitToWall = s->mFitWallRedo;
        }
        break;
    case UndoTexture:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->saveTextureRedoState();
            twin->mRedoTexturePath = prj->mTextureRedo.path;
            twin->mRedoTextureRect = prj->mTextureRedo.bound;
        }
        break;
    case UndoScreenColor:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            s->mScreenColorRedo = s->mScreenColor;
            twin->mRedoScreenColor = s->mScreenColorRedo;
        }
        break;
    case UndoProjectorColor:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->mColorRedo = prj->mColor;
            twin->mRedoProjectorColor = prj->mColorRedo;
        }
        break;
    case UndoProjectorAspectRatio:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->mImageAspectRedo = prj->mImageAspect;
            twin->mRedoAspectRatio = prj->mImageAspectRedo;
        }
        break;
    case UndoProjectorInstallation:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->mInstallationRedo = prj->mInstallation;
            twin->mRedoInstallation = prj->mInstallationRedo;
        }
        break;
    case UndoRename:
        obj->redoName = obj->name;
        twin->mRedoObjName = obj->redoName;
        break;
    case UndoReplaceProjector:
        obj->redoName = obj->name;
        twin->mRedoObjName = obj->redoName;
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->mNextModelName = prj->mModelName;
            prj->mNextLensName = prj->mLensPartName;
            twin->mRedoModelName = prj->mModelName;
            twin->mRedoLensName = prj->mLensPartName;
            twin->mRedoLensSource = prj->mLensSource;
        }
        break;
    default:
        break;
    }
    return twin;
}

void OrvixScene::reRegisterModels(SceneObject *obj, SceneObject *parent)
{
    if (!obj)
        return;
    SceneObjectModel *model = obj->model;
    switch (obj->type) {
    case ObjBlock:
        if (auto *m = dynamic_cast<BlockModel *>(model))
            modelRegistry.blocks.add(m);
        break;
    case ObjProjector:
        if (auto *prj = dynamic_cast<ProjectorModel *>(model)) {
            // Back at the place it left (its id was its place then), so
            // the list and the ids read as before the deletion.
            auto &list = modelRegistry.projectors;
            if (!list.models.contains(prj) && !list.isFull()) {
                const int at = prj->mPrjIndex >= 0 ? qMin(prj->mPrjIndex, list.size()) : list.size();
                list.models.insert(at, prj);
                list.current = at;
                // The layout list is ordered by id.
                renumberProjectorIds();
            }
            if (ScreenShapeModel *screen = screenOfProjectorNode(obj))
                screen->addLayoutPrj(prj);
        }
        break;
    case ObjLighting:
        if (auto *m = dynamic_cast<LightingSourceModel *>(model))
            modelRegistry.lightings.add(m);
        break;
    case ObjCamera:
        if (auto *m = dynamic_cast<CameraModel *>(model)) {
            if (modelRegistry.cameras.add(m) && mMainPage) {
                if (!obj->menuAction)
                    mMainPage->slotSetCameraAction(m);
                emit mMainPage->sigAmountOfCamerasChanged();
            }
        }
        break;
    case ObjLabel:
        if (auto *m = dynamic_cast<LabelModel *>(model))
            modelRegistry.labels.add(m);
        break;
    default:
        if (obj->isScreen()) {
            if (auto *m = dynamic_cast<ScreenShapeModel *>(model))
                modelRegistry.screens.add(m);
        }
        break;
    }
    for (SceneObject *child : qAsConst(obj->children))
        reRegisterModels(child, parent);
    renumberProjectorIds();
}

bool OrvixScene::restoreFromMememto(UndoMememto *memento)
{
    markSceneChanged();
    if (!memento || !memento->mSceneObj || memento->mKind < UndoAddSceneObj || memento->mKind > UndoKindCount)
        return true;
    SceneObject *obj = memento->mSceneObj;
    SceneObjectModel *model = obj->model;
    const int kind = memento->mKind;
    const bool undoSide = kind % 2 == 1;
    MainPage *page = mMainPage;

    // Brings a detached object back under its old parent (kinds 2 and 5).
    const auto bringBack = [&] {
        if (kind == UndoDelSceneObj)
            qCDebug(lcView3d) << "restoreFromMememto: UndoDelSceneObj";
        if (page) {
            page->selectSceneObjByView(memento->mParentObj);
            emit page->sigAddSceneObjbyView(obj);
            page->selectSceneObjByView(obj);
        }
        reRegisterModels(obj, memento->mParentObj);
        if (mGLInitialized)
            renewAllModels();
        if (page && obj->type == ObjProjector)
            emit page->sigPrjCountChanged();
    };
    // Takes an object out of the scene (kinds 1 on Yes, and 6); false when
    // nothing took the node out of the tree.
    const auto takeOut = [&] {
        if (!page)
            return false;
        SceneObject *parent = obj->parent;
        page->stopSubtreeVideos(obj);
        clearGizmoTarget();
        emit page->sigDeleteSceneObj(obj);
        if (parent && parent->children.contains(obj))
            return false;
        renumberProjectorIds();
        if (obj->type == ObjProjector)
            emit page->sigPrjCountChanged();
        return true;
    };

    switch (kind) {
    case UndoAddSceneObj: {
        qCDebug(lcView3d) << "restoreFromMememto: UndoAddSceneObj";
        const QString text = QCoreApplication::translate("QGraphicsScene", "Do you want to delete %1 \"%2\"?")
                                 .arg(objectTypeNames.value(obj->type), obj->name);
        const QString title = QCoreApplication::translate("QGraphicsScene", "Delete object");
        if (showQuestionBox(title, text, MsgYes | MsgNo, MsgYes) != MsgYes)
            return false;
        return takeOut();
    }
    case RedoAddSceneObj:
    case UndoDelSceneObj:
        bringBack();
        return true;
    case RedoDelSceneObj:
        if (!takeOut())
            return false;
        if (mGLInitialized)
            renewAllModels();
        return true;
    case UndoMoveSceneObj:
    case RedoMoveSceneObj:
        if (!model)
            return true;
        if (kind == RedoMoveSceneObj)
            qCDebug(lcView3d) << "restoreFromMememto: RedoMoveSceneObj, RedoPos = " << memento->mRedoPos
                     << ", RedoRot = " << memento->mRedoRot;
        model->position = undoSide ? memento->mUndoPos : memento->mRedoPos;
        model->rotation = undoSide ? memento->mUndoRot : memento->mRedoRot;
        if (auto *prj = dynamic_cast<ProjectorModel *>(model)) {
            prjPosEditChanged(prj, true);
        } else if (obj->type == ObjCamera) {
            cameraTransformChanged(obj);
        } else if (obj->type == ObjLighting) {
            lightSourceTransformChanged(obj);
        } else {
            model->updateModelMatrix();
            if (mGLInitialized)
                requestRebuildAndAnalysis();
        }
        if (page)
            page->emitPositionChangedByUndo(obj);
        return true;
    case UndoBlockSize:
    case RedoBlockSize:
        if (kind == RedoBlockSize)
            qCDebug(lcView3d) << "mUndoSize.3 = " << memento->mUndoSize;
        if (auto *block = modelOf<BlockModel>(obj)) {
            const QVector3D v = memento->mUndoSize;
            switch (block->blockType) {
            case BlockHuman:
                block->humanHeight = v.y();
                break;
            case BlockCylinder:
                block->cylinderRadius = v.x();
                block->cylinderHeight = v.y();
                break;
            default:
                block->boxWidth = v.x();
                block->boxHeight = v.y();
                block->boxDepth = v.z();
                break;
            }
            blockSizeChanged(obj);
        }
        break;
    case UndoBlockColor:
    case RedoBlockColor:
        if (auto *block = modelOf<BlockModel>(obj))
            block->setColor(undoSide ? memento->mUndoBlockColor : memento->mRedoBlockColor);
        requestUpdateScene(true);
        break;
    case UndoLensMove:
    case RedoLensMove:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            const QVector3D lens = undoSide ? memento->mUndoLens : memento->mRedoLens;
            prj->mZoom = lens.x();
            prj->mLensShift.shiftH = lens.y();
            prj->mLensShift.shiftV = lens.z();
            prjLensEditChanged(prj);
        }
        if (page)
            page->emitPositionChangedByUndo(obj);
        return true;
    case UndoLabelSize:
    case RedoLabelSize:
        if (auto *label = modelOf<LabelModel>(obj)) {
            label->fontSize = undoSide ? memento->mUndoLabelSize : memento->mRedoLabelSize;
            labelSizeChanged(obj);
            if (page)
                emit page->sigLabelPositionChangedByView(label);
        }
        return true;
    case UndoFlatSize:
    case RedoFlatSize:
    case UndoCurvedSize:
    case RedoCurvedSize:
    case UndoRoundcaveSize:
    case RedoRoundcaveSize:
    case UndoCustom3DSize:
    case RedoCustom3DSize:
        applySize3(obj, undoSide ? memento->mUndoSize : memento->mRedoSize);
        screenSizeChanged(obj);
        break;
    case UndoCylinderSize:
    case RedoCylinderSize:
    case UndoHorseshoeSize:
    case RedoHorseshoeSize:
    case UndoPartialdomeSize:
    case RedoPartialdomeSize:
    case UndoFulldomeSize:
    case RedoFulldomeSize:
    case UndoHalfdomeSize:
    case RedoHalfdomeSize:
        applyShapeValues(obj, undoSide ? memento->mUndoShapeValues : memento->mRedoShapeValues);
        screenSizeChanged(obj);
        break;
    case UndoOpacity:
    case RedoOpacity:
        if (auto *s = modelOf<ScreenShapeModel>(obj))
            s->mOpacity = undoSide ? memento->mUndoOpacity : memento->mRedoOpacity;
        requestUpdateScene(true);
        break;
    case UndoEdgeBlend:
    case RedoEdgeBlend:
    case UndoImgOffset:
    case RedoImgOffset:
    case UndoStandH:
    case RedoStandH:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            if (kind == UndoEdgeBlend || kind == RedoEdgeBlend) {
                const float *v = undoSide ? memento->mUndoEdgeBlend : memento->mRedoEdgeBlend;
                s->mBlendH = v[0];
                s->mBlendV = v[1];
            } else if (kind == UndoImgOffset || kind == RedoImgOffset) {
                const float *v = undoSide ? memento->mUndoImgOffset : memento->mRedoImgOffset;
                s->mOffsetH = v[0];
                s->mOffsetV = v[1];
            } else {
                s->mStandHeight = undoSide ? memento->mUndoStandH : memento->mRedoStandH;
            }
            if (page)
                emit page->sigLayoutChanged(s);
        }
        break;
    case UndoLockPjn:
    case RedoLockPjn:
        if (auto *s = modelOf<ScreenShapeModel>(obj)) {
            const QList<LockPjnState> &records = undoSide ? memento->mUndoLockPjn : memento->mRedoLockPjn;
            const QList<ProjectorModel *> prjs = s->mLayoutPrjs;
            for (int i = 0; i < prjs.size() && i < records.size(); ++i) {
                ProjectorModel *prj = prjs.at(i);
                const LockPjnState &r = records.at(i);
                prj->mLensShift.shiftV = r.shiftV;
                prjLensEditChanged(prj);
                prj->position = QVector3D(r.x, r.y, r.z);
                prjPosEditChanged(prj, true);
            }
            if (page)
                emit page->sigUpdateLayoutLockPjn(s);
        }
        break;
    case UndoRoomSize:
    case RedoRoomSize:
        if (auto *room = modelOf<SpaceModel>(obj)) {
            const QVector3D size = undoSide ? memento->mUndoRoomSize : memento->mRedoRoomSize;
            room->width = size.x();
            room->height = size.y();
            room->depth = size.z();
            room->calcRoomCorners();
            roomSizeChanged(room);
            // The screens stay on their walls, as after a size edit.
            for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models))
                screen->updateStickToWall();
            if (page)
                emit page->sigSpaceSizeChangedByView(room);
        }
        return true;
    case UndoFitToWall:
    case RedoFitToWall:
        applyFitToWall(obj, undoSide ? memento->mUndoFitToWall : memento->mRedoFitToWall);
        screenSizeChanged(obj);
        break;
    case UndoTexture:
    case RedoTexture:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            const QString path = undoSide ? memento->mUndoTexturePath : memento->mRedoTexturePath;
            const QRectF rect = undoSide ? memento->mUndoTextureRect : memento->mRedoTextureRect;
            if (path.isEmpty()) {
                // Back to no texture: the picture and any video go.
                if (page)
                    page->stopProjectionVideoTimer(prj);
                prj->removeProjectionTexture();
            } else if (rect.width() != 0.0 && rect.height() != 0.0) {
                prj->loadProjectionTexture(path, rect.x(), rect.y(), rect.width(), rect.height());
            } else {
                prj->loadProjectionTextureFile(path);
            }
            if (page && prj->mIsVideoTexture && !path.isEmpty())
                page->playProjectionVideo(prj);
        }
        if (page)
            page->emitSizeChangedByUndo(obj);
        requestRepaint();
        return true;
    case UndoScreenColor:
    case RedoScreenColor:
        if (auto *s = modelOf<ScreenShapeModel>(obj))
            s->setScreenColor(undoSide ? memento->mUndoScreenColor : memento->mRedoScreenColor);
        requestUpdateScene(true);
        break;
    case UndoProjectorColor:
    case RedoProjectorColor:
        if (auto *prj = modelOf<ProjectorModel>(obj))
            prj->setColor(undoSide ? memento->mUndoProjectorColor : memento->mRedoProjectorColor);
        requestUpdateScene(true);
        break;
    case UndoProjectorAspectRatio:
    case RedoProjectorAspectRatio:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->mImageAspect = undoSide ? memento->mUndoAspectRatio : memento->mRedoAspectRatio;
            prjAspectRatioChanged(prj);
            if (prj->mKeystoneActive)
                prjKeystoneChanged(prj);
            requestUpdateScene(true);
            if (page)
                emit page->sigPrjAspectRatioChangedByView(prj);
        }
        return true;
    case UndoProjectorInstallation:
    case RedoProjectorInstallation:
        if (auto *prj = modelOf<ProjectorModel>(obj)) {
            prj->setInstallation(undoSide ? memento->mUndoInstallation : memento->mRedoInstallation);
            prjInstallationChanged(prj);
            if (prj->mKeystoneActive)
                prjKeystoneChanged(prj);
            if (page)
                emit page->sigPrjInstallationChangedByView(prj);
            requestUpdateScene(true);
        }
        return true;
    case UndoRename:
    case RedoRename:
    case UndoReplaceProjector:
    case RedoReplaceProjector: {
        obj->name = undoSide ? memento->mUndoObjName : memento->mRedoObjName;
        // The camera's menu entry follows the name both ways; a screen's may
        // be a "Copy to" entry the menu has deleted since.
        if (obj->menuAction)
            obj->menuAction->setText(obj->name);
        if (kind == UndoRename || kind == RedoRename) {
            requestUpdateScene(true);
        } else if (auto *prj = modelOf<ProjectorModel>(obj)) {
            const QString modelName = undoSide ? memento->mUndoModelName : memento->mRedoModelName;
            const QString lensName = undoSide ? memento->mUndoLensName : memento->mRedoLensName;
            const int source = undoSide ? memento->mUndoLensSource : memento->mRedoLensSource;
            if (undoSide) {
                prj->mPrevModelName = modelName;
                prj->mPrevLensName = lensName;
            } else {
                prj->mNextModelName = modelName;
                prj->mNextLensName = lensName;
            }
            prj->mModelName = modelName;
            prj->mLensPartName = lensName;
            createProjector(prj, modelName, qMakePair(PrjLensSource(source), lensName));
            prj->mLensSource = source;
            if (page)
                page->selectSceneObjByView(obj);
            renewProjector(prj);
            requestRepaint();
        }
        if (page)
            emit page->sigObjNameChangedByView(obj);
        return true;
    }
    default:
        return true;
    }
    if (page)
        page->emitSizeChangedByUndo(obj);
    return true;
}
