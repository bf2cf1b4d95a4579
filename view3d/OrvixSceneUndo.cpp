// The scene as the originator of the undo history: entries built from the
// models' before- and after-copies, and applied back. Every kind is one row
// of a table: where its value lives (the model's live value, its undo and
// redo copies, the entry's two members), how it goes back, and what the
// scene and the panels do then. Only adding and deleting are code of their
// own.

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
#include "core/Logging.h"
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

#include <QAction>
#include <QCoreApplication>
#include <QDebug>

#include <iterator>
#include <type_traits>

namespace {
namespace undotable {

using Memento = UndoMememto;
using Screen = ScreenShapeModel;

template <class M, class T>
M *ownerTypeOf(T M::*);
// The class a member pointer belongs to.
template <auto Member>
using OwnerOf = std::remove_pointer_t<decltype(ownerTypeOf(Member))>;

// What a kind edits: the node itself (its name) or the node's model.
template <class M>
M *edited(SceneObject *obj)
{
    if constexpr (std::is_same_v<M, SceneObject>)
        return obj;
    else
        return modelOf<M>(obj);
}

// --- values of a few entries: float arrays, vectors and float lists

int entryCount(const QVector<float> &v)
{
    return v.size();
}

int entryCount(const QVector3D &)
{
    return 3;
}

template <size_t N>
int entryCount(const float (&)[N])
{
    return int(N);
}

// A flag travels in a float list as 1.0 or 0.0.
void setEntry(float &to, float v)
{
    to = v;
}

void setEntry(bool &to, float v)
{
    to = v > 0.5f;
}

template <class To, class From>
void copyEntries(To &to, const From &from)
{
    if constexpr (std::is_assignable_v<To &, const From &>) {
        to = from;
    } else {
        for (int i = 0; i < entryCount(to) && i < entryCount(from); ++i)
            to[i] = from[i];
    }
}

// --- slots: where one kind's value lives. Each has the model type it
// edits and save (live value into the model's copy on one side), take (that
// copy into the entry) and, where the generic restoration serves, put.

// The model's two copies and the entry's two members.
template <auto UndoCopy, auto RedoCopy, auto UndoSlot, auto RedoSlot>
struct Copies {
    using Model = OwnerOf<UndoCopy>;
    static void take(Model &m, Memento &u, bool undo)
    {
        copyEntries(u.*(undo ? UndoSlot : RedoSlot), m.*(undo ? UndoCopy : RedoCopy));
    }
};

// One value of one type throughout; put back through the model's setter
// when it has one.
template <auto Live, auto UndoCopy, auto RedoCopy, auto UndoSlot, auto RedoSlot, auto Setter = nullptr>
struct Plain : Copies<UndoCopy, RedoCopy, UndoSlot, RedoSlot> {
    using Model = OwnerOf<UndoCopy>;
    static void save(Model &m, bool undo) { m.*(undo ? UndoCopy : RedoCopy) = m.*Live; }
    static void put(Model &m, const Memento &u, bool undo)
    {
        const auto &v = u.*(undo ? UndoSlot : RedoSlot);
        if constexpr (std::is_null_pointer_v<decltype(Setter)>)
            m.*Live = v;
        else
            (m.*Setter)(v);
    }
};

// A few floats: the live members in order, or one live float array. A copy
// with more entries than live members keeps 0 in the rest.
template <auto UndoCopy, auto RedoCopy, auto UndoSlot, auto RedoSlot, auto... Live>
struct Floats : Copies<UndoCopy, RedoCopy, UndoSlot, RedoSlot> {
    using Model = OwnerOf<UndoCopy>;
    static constexpr bool kLiveArray =
        sizeof...(Live) == 1 && (std::is_array_v<std::remove_reference_t<decltype(std::declval<Model &>().*Live)>> && ...);

    static QVector<float> live(const Model &m)
    {
        if constexpr (kLiveArray)
            return {std::begin(m.*Live...), std::end(m.*Live...)};
        else
            return {float(m.*Live)...};
    }
    static void save(Model &m, bool undo)
    {
        auto &copy = m.*(undo ? UndoCopy : RedoCopy);
        const QVector<float> now = live(m);
        for (int i = 0; i < entryCount(copy); ++i)
            copy[i] = i < now.size() ? now.at(i) : 0.0f;
    }
    // A short value stops early.
    static void put(Model &m, const Memento &u, bool undo)
    {
        const auto &v = u.*(undo ? UndoSlot : RedoSlot);
        if constexpr (kLiveArray) {
            copyEntries(m.*Live..., v);
        } else {
            int i = 0;
            ((i < entryCount(v) ? setEntry(m.*Live, v[i]) : void(), ++i), ...);
        }
    }
};

// A value the model copies itself, by its own save operation per side.
template <auto SaveUndo, auto SaveRedo, class Inner>
struct Saved : Inner {
    using Model = typename Inner::Model;
    static void save(Model &m, bool undo) { (m.*(undo ? SaveUndo : SaveRedo))(); }
};

template <class A, class B>
struct Both {
    using Model = typename A::Model;
    static void save(Model &m, bool undo)
    {
        A::save(m, undo);
        B::save(m, undo);
    }
    static void take(Model &m, Memento &u, bool undo)
    {
        A::take(m, u, undo);
        B::take(m, u, undo);
    }
    static void put(Model &m, const Memento &u, bool undo)
    {
        A::put(m, u, undo);
        B::put(m, u, undo);
    }
};

template <class T>
int placeInList(const ModelList<T> &list, SceneObjectModel *model)
{
    T *typed = dynamic_cast<T *>(model);
    return typed ? list.models.indexOf(typed) : -1;
}

// The object's place in the scene's list of its kind; projectors go back by
// their ids, so -1 for them as for kinds without a list.
int listPlaceOf(const SceneObject &obj)
{
    switch (obj.type) {
    case ObjBlock:
        return placeInList(modelRegistry.blocks, obj.model);
    case ObjLighting:
        return placeInList(modelRegistry.lightings, obj.model);
    case ObjCamera:
        return placeInList(modelRegistry.cameras, obj.model);
    case ObjLabel:
        return placeInList(modelRegistry.labels, obj.model);
    default:
        return obj.isScreen() ? placeInList(modelRegistry.screens, obj.model) : -1;
    }
}

template <class T>
void moveInList(ModelList<T> &list, SceneObjectModel *model, int place)
{
    T *typed = dynamic_cast<T *>(model);
    const int at = typed ? list.models.indexOf(typed) : -1;
    if (at < 0 || place < 0)
        return;
    const int to = qMin(place, list.size() - 1);
    list.models.move(at, to);
    list.current = to;
}

void putInListPlace(SceneObject &obj, int place)
{
    switch (obj.type) {
    case ObjBlock:
        moveInList(modelRegistry.blocks, obj.model, place);
        break;
    case ObjLighting:
        moveInList(modelRegistry.lightings, obj.model, place);
        break;
    case ObjCamera:
        moveInList(modelRegistry.cameras, obj.model, place);
        break;
    case ObjLabel:
        moveInList(modelRegistry.labels, obj.model, place);
        break;
    default:
        if (obj.isScreen())
            moveInList(modelRegistry.screens, obj.model, place);
        break;
    }
}

// Added and deleted objects keep where they were (parent, row, list
// place); nothing to save.
struct ParentSlot {
    using Model = SceneObject;
    static void save(SceneObject &, bool) {}
    static void take(SceneObject &obj, Memento &u, bool)
    {
        u.mParentObj = obj.parent;
        u.mChildIndex = obj.parent ? obj.parent->children.indexOf(&obj) : -1;
        u.mListIndex = listPlaceOf(obj);
    }
};

// One size member serves both directions of a block.
struct BlockSizeSlot {
    using Model = BlockModel;
    static void save(BlockModel &b, bool) { b.updateCurSize(); }
    static void take(BlockModel &b, Memento &u, bool) { u.mUndoSize = QVector3D(b.curWidth, b.curHeight, b.curDepth); }
    static void put(BlockModel &b, const Memento &u, bool)
    {
        const QVector3D v = u.mUndoSize;
        switch (b.blockType) {
        case BlockHuman:
            b.humanHeight = v.y();
            break;
        case BlockCylinder:
            b.cylinderRadius = v.x();
            b.cylinderHeight = v.y();
            break;
        default:
            b.boxWidth = v.x();
            b.boxHeight = v.y();
            b.boxDepth = v.z();
            break;
        }
    }
};

struct LensSlot {
    using Model = ProjectorModel;
    static void save(ProjectorModel &p, bool undo) { undo ? p.saveLensUndoState() : p.saveLensRedoState(); }
    static void take(ProjectorModel &p, Memento &u, bool undo)
    {
        const PrjLensState &l = undo ? p.mLensUndo : p.mLensRedo;
        (undo ? u.mUndoLens : u.mRedoLens) = QVector3D(l.zoom, l.shiftH, l.shiftV);
    }
    static void put(ProjectorModel &p, const Memento &u, bool undo)
    {
        const QVector3D l = undo ? u.mUndoLens : u.mRedoLens;
        p.mZoom = l.x();
        p.mLensShift.shiftH = l.y();
        p.mLensShift.shiftV = l.z();
    }
};

struct TextureSlot {
    using Model = ProjectorModel;
    static void save(ProjectorModel &p, bool undo) { undo ? p.saveTextureUndoState() : p.saveTextureRedoState(); }
    static void take(ProjectorModel &p, Memento &u, bool undo)
    {
        const PrjTextureState &t = undo ? p.mTextureUndo : p.mTextureRedo;
        (undo ? u.mUndoTexturePath : u.mRedoTexturePath) = t.path;
        (undo ? u.mUndoTextureRect : u.mRedoTextureRect) = t.bound;
    }
};

using MoveSlot = Both<Plain<&SceneObjectModel::position, &SceneObjectModel::prevPosition,
                            &SceneObjectModel::nextPosition, &Memento::mUndoPos, &Memento::mRedoPos>,
                      Plain<&SceneObjectModel::rotation, &SceneObjectModel::prevRotation,
                            &SceneObjectModel::nextRotation, &Memento::mUndoRot, &Memento::mRedoRot>>;

// Puts the camera's menu entry in step with the name both ways; a screen's
// may be a "Copy to" entry the menu has deleted since.
struct NameSlot : Plain<&SceneObject::name, &SceneObject::undoName, &SceneObject::redoName, &Memento::mUndoObjName,
                        &Memento::mRedoObjName> {
    static void put(SceneObject &obj, const Memento &u, bool undo)
    {
        Plain::put(obj, u, undo);
        if (obj.menuAction)
            obj.menuAction->setText(obj.name);
    }
};

// The projector's own previous and next names hold only the latest
// replacement; the entry keeps its own.
struct ReplaceSlot : NameSlot {
    static void take(SceneObject &obj, Memento &u, bool undo)
    {
        NameSlot::take(obj, u, undo);
        auto *prj = modelOf<ProjectorModel>(&obj);
        if (!prj)
            return;
        (undo ? prj->mPrevModelName : prj->mNextModelName) = prj->mModelName;
        (undo ? prj->mPrevLensName : prj->mNextLensName) = prj->mLensPartName;
        (undo ? u.mUndoModelName : u.mRedoModelName) = prj->mModelName;
        (undo ? u.mUndoLensName : u.mRedoLensName) = prj->mLensPartName;
        (undo ? u.mUndoLensSource : u.mRedoLensSource) = prj->mLensSource;
    }
};

template <class M, auto UndoCopy, auto RedoCopy, auto... Live>
using ShapeList = Saved<&M::saveSizeUndoState, &M::saveSizeRedoState,
                        Floats<UndoCopy, RedoCopy, &Memento::mUndoShapeValues, &Memento::mRedoShapeValues, Live...>>;

template <auto UndoCopy, auto RedoCopy, auto... Live>
using ScreenSize = Floats<UndoCopy, RedoCopy, &Memento::mUndoSize, &Memento::mRedoSize, Live...>;

using LockSlot = Saved<&Screen::saveLockPjnUndoState, &Screen::saveLockPjnRedoState,
                       Copies<&Screen::mLockPjnUndo, &Screen::mLockPjnRedo, &Memento::mUndoLockPjn,
                              &Memento::mRedoLockPjn>>;
using FitToWallSlot = Saved<&Screen::saveFitToWallUndoState, &Screen::saveFitToWallRedoState,
                            Copies<&Screen::mFitWallUndo, &Screen::mFitWallRedo, &Memento::mUndoFitToWall,
                                   &Memento::mRedoFitToWall>>;

// --- restorations of their own (the memento's value back into the model,
// with the steps between that the scene needs); false: the object has no
// model of the kind

bool putLockRecords(OrvixScene &scene, SceneObject *obj, const Memento &u, bool undo)
{
    auto *s = modelOf<Screen>(obj);
    if (!s)
        return false;
    const QList<LockPjnState> &records = undo ? u.mUndoLockPjn : u.mRedoLockPjn;
    const QList<ProjectorModel *> prjs = s->mLayoutPrjs;
    for (int i = 0; i < prjs.size() && i < records.size(); ++i) {
        ProjectorModel *prj = prjs.at(i);
        const LockPjnState &r = records.at(i);
        prj->mLensShift.shiftV = r.shiftV;
        scene.prjLensEditChanged(prj);
        prj->position = QVector3D(r.x, r.y, r.z);
        scene.prjPosEditChanged(prj, true);
    }
    return true;
}

bool putFitToWall(OrvixScene &, SceneObject *obj, const Memento &u, bool undo)
{
    auto *s = modelOf<Screen>(obj);
    if (!s)
        return false;
    const QVector<float> &v = undo ? u.mUndoFitToWall : u.mRedoFitToWall;
    if (v.size() < 8)
        return true;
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
    return true;
}

bool putTexture(OrvixScene &scene, SceneObject *obj, const Memento &u, bool undo)
{
    auto *prj = modelOf<ProjectorModel>(obj);
    if (!prj)
        return false;
    MainPage *page = scene.mMainPage;
    const QString path = undo ? u.mUndoTexturePath : u.mRedoTexturePath;
    const QRectF rect = undo ? u.mUndoTextureRect : u.mRedoTextureRect;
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
    return true;
}

// The name as a rename; the projector is built anew from its model and lens
// names (the lens source comes back as it was recorded).
bool putReplacement(OrvixScene &scene, SceneObject *obj, const Memento &u, bool undo)
{
    NameSlot::put(*obj, u, undo);
    auto *prj = modelOf<ProjectorModel>(obj);
    if (!prj)
        return true;
    const QString modelName = undo ? u.mUndoModelName : u.mRedoModelName;
    const QString lensName = undo ? u.mUndoLensName : u.mRedoLensName;
    const int source = undo ? u.mUndoLensSource : u.mRedoLensSource;
    (undo ? prj->mPrevModelName : prj->mNextModelName) = modelName;
    (undo ? prj->mPrevLensName : prj->mNextLensName) = lensName;
    prj->mModelName = modelName;
    prj->mLensPartName = lensName;
    createProjector(prj, modelName, qMakePair(PrjLensSource(source), lensName));
    prj->mLensSource = source;
    if (scene.mMainPage)
        scene.mMainPage->selectSceneObjByView(obj);
    scene.renewProjector(prj);
    scene.requestRepaint();
    return true;
}

// --- what the scene and the page do once a value is back

void thenUpdate(OrvixScene &scene, SceneObject *)
{
    scene.requestUpdateScene(true);
}

void thenRepaint(OrvixScene &scene, SceneObject *)
{
    scene.requestRepaint();
}

void thenScreenSize(OrvixScene &scene, SceneObject *obj)
{
    scene.screenSizeChanged(obj);
}

void thenBlockSize(OrvixScene &scene, SceneObject *obj)
{
    scene.blockSizeChanged(obj);
}

void thenLens(OrvixScene &scene, SceneObject *obj)
{
    scene.prjLensEditChanged(modelOf<ProjectorModel>(obj));
}

void thenMove(OrvixScene &scene, SceneObject *obj)
{
    if (auto *prj = modelOf<ProjectorModel>(obj)) {
        scene.prjPosEditChanged(prj, true);
    } else if (obj->type == ObjCamera) {
        scene.cameraTransformChanged(obj);
    } else if (obj->type == ObjLighting) {
        scene.lightSourceTransformChanged(obj);
    } else {
        obj->model->updateModelMatrix();
        if (scene.isGLInitialized())
            scene.requestRebuildAndAnalysis();
    }
}

void thenLabelSize(OrvixScene &scene, SceneObject *obj)
{
    scene.labelSizeChanged(obj);
    if (scene.mMainPage)
        emit scene.mMainPage->sigLabelPositionChangedByView(modelOf<LabelModel>(obj));
}

void thenLayout(OrvixScene &scene, SceneObject *obj)
{
    if (scene.mMainPage)
        emit scene.mMainPage->sigLayoutChanged(modelOf<Screen>(obj));
}

void thenLockRecords(OrvixScene &scene, SceneObject *obj)
{
    if (scene.mMainPage)
        emit scene.mMainPage->sigUpdateLayoutLockPjn(modelOf<Screen>(obj));
}

void thenRoomSize(OrvixScene &scene, SceneObject *obj)
{
    auto *room = modelOf<SpaceModel>(obj);
    room->calcRoomCorners();
    scene.roomSizeChanged(room);
    // The screens stay on their walls, as after a size edit.
    for (Screen *screen : qAsConst(modelRegistry.screens.models))
        screen->updateStickToWall();
    if (scene.mMainPage)
        emit scene.mMainPage->sigSpaceSizeChangedByView(room);
}

// A projector setting the image follows (aspect ratio, installation): the
// scene's reaction, the keystone warp when it is on, a new frame, and the
// panel's signal.
template <void (OrvixScene::*React)(ProjectorModel *), void (MainPage::*Changed)(ProjectorModel *)>
void thenImageSetting(OrvixScene &scene, SceneObject *obj)
{
    auto *prj = modelOf<ProjectorModel>(obj);
    (scene.*React)(prj);
    if (prj->mKeystoneActive)
        scene.prjKeystoneChanged(prj);
    scene.requestUpdateScene(true);
    if (scene.mMainPage)
        emit(scene.mMainPage->*Changed)(prj);
}

void thenNamed(OrvixScene &scene, SceneObject *obj)
{
    if (scene.mMainPage)
        emit scene.mMainPage->sigObjNameChangedByView(obj);
}

void thenRenamed(OrvixScene &scene, SceneObject *obj)
{
    scene.requestUpdateScene(true);
    thenNamed(scene, obj);
}

// --- the table

using SaveFn = void (*)(SceneObject *, bool undo);
using TakeFn = void (*)(SceneObject *, Memento &, bool undo);
using PutFn = bool (*)(OrvixScene &, SceneObject *, const Memento &, bool undo);
using ThenFn = void (*)(OrvixScene &, SceneObject *);

// The page signal the panels show a restored value by, last of all.
enum class Tell { Nothing, Size, Position };

struct UndoKindRow {
    int kind;    // the undo (odd) kind; the redo kind is the next number
    SaveFn save; // the live value into the model's copy on one side
    TakeFn take; // that copy into the entry
    PutFn put;   // the entry's value back into the model; null: code of its own
    ThenFn then; // the scene's reaction to it
    Tell tell;
};

template <class Slot>
struct Erased {
    using M = typename Slot::Model;
    static void save(SceneObject *obj, bool undo)
    {
        if (M *m = edited<M>(obj))
            Slot::save(*m, undo);
    }
    static void take(SceneObject *obj, Memento &u, bool undo)
    {
        if (M *m = edited<M>(obj))
            Slot::take(*m, u, undo);
    }
    static bool put(OrvixScene &, SceneObject *obj, const Memento &u, bool undo)
    {
        M *m = edited<M>(obj);
        if (m)
            Slot::put(*m, u, undo);
        return m != nullptr;
    }
};

template <class Slot>
constexpr UndoKindRow row(int kind, PutFn put, ThenFn then, Tell tell)
{
    return {kind, &Erased<Slot>::save, &Erased<Slot>::take, put, then, tell};
}

template <class Slot>
constexpr UndoKindRow row(int kind, ThenFn then, Tell tell)
{
    return row<Slot>(kind, &Erased<Slot>::put, then, tell);
}

// The slots of the kinds with one value per model kind.
using Prj = ProjectorModel;
using BlockColorSlot = Plain<&BlockModel::color, &BlockModel::colorUndo, &BlockModel::colorRedo,
                             &Memento::mUndoBlockColor, &Memento::mRedoBlockColor, &BlockModel::setColor>;
using LabelSizeSlot = Plain<&LabelModel::fontSize, &LabelModel::fontSizeUndo, &LabelModel::fontSizeRedo,
                            &Memento::mUndoLabelSize, &Memento::mRedoLabelSize>;
using FlatSizeSlot = ScreenSize<&FlatScreenModel::mSizeUndo, &FlatScreenModel::mSizeRedo, &Screen::mWidth,
                                &Screen::mHeight>;
using CurvedSizeSlot = ScreenSize<&CurvedScreenModel::mSizeUndo, &CurvedScreenModel::mSizeRedo, &Screen::mWidth,
                                  &Screen::mHeight, &Screen::mRadius>;
using RoundcaveSizeSlot = ScreenSize<&RoundcaveModel::mSizeUndo, &RoundcaveModel::mSizeRedo, &Screen::mWidth,
                                     &Screen::mHeight, &Screen::mDepth>;
using Custom3DSizeSlot = ScreenSize<&Custom3DModel::mScaleUndo, &Custom3DModel::mScaleRedo, &Screen::mModelScale>;
using CylinderSizeSlot = ShapeList<CylinderScreenModel, &CylinderScreenModel::mSizeUndo,
                                   &CylinderScreenModel::mSizeRedo, &Screen::mRadius1, &Screen::mRadius2,
                                   &Screen::mHeight, &Screen::mRingOpening, &Screen::mPan>;
using HorseshoeSizeSlot = ShapeList<HorseshoeModel, &HorseshoeModel::mSizeUndo, &HorseshoeModel::mSizeRedo,
                                    &Screen::mRadius, &Screen::mFlatRatio, &Screen::mHeight, &Screen::mLegLength>;
using PartialdomeSizeSlot = ShapeList<PartialdomeModel, &PartialdomeModel::mSizeUndo, &PartialdomeModel::mSizeRedo,
                                      &Screen::mRadius, &Screen::mTopOpening, &Screen::mBottomOpening,
                                      &Screen::mRingOpening, &Screen::mPan>;
using FulldomeSizeSlot = ShapeList<FulldomeModel, &FulldomeModel::mSizeUndo, &FulldomeModel::mSizeRedo,
                                   &Screen::mRadius, &Screen::mRadius2, &Screen::mRadius3, &Screen::mOpenRate,
                                   &Screen::mRingOpening, &Screen::mPan, &Screen::mTilt, &Screen::mEllipsoid>;
using HalfdomeSizeSlot = ShapeList<HalfdomeModel, &HalfdomeModel::mHalfdomeSizeUndo,
                                   &HalfdomeModel::mHalfdomeSizeRedo, &Screen::mRadius, &Screen::mCapSize,
                                   &Screen::mRingOpening, &Screen::mPan, &Screen::mTilt>;
using OpacitySlot = Plain<&Screen::mOpacity, &Screen::mOpacityUndo, &Screen::mOpacityRedo, &Memento::mUndoOpacity,
                          &Memento::mRedoOpacity>;
using EdgeBlendSlot = Floats<&Screen::mBlendUndo, &Screen::mBlendRedo, &Memento::mUndoEdgeBlend,
                             &Memento::mRedoEdgeBlend, &Screen::mBlendH, &Screen::mBlendV>;
using ImgOffsetSlot = Floats<&Screen::mOffsetUndo, &Screen::mOffsetRedo, &Memento::mUndoImgOffset,
                             &Memento::mRedoImgOffset, &Screen::mOffsetH, &Screen::mOffsetV>;
using StandHeightSlot = Plain<&Screen::mStandHeight, &Screen::mStandHeightUndo, &Screen::mStandHeightRedo,
                              &Memento::mUndoStandH, &Memento::mRedoStandH>;
using RoomSizeSlot = Floats<&SpaceModel::previousSize, &SpaceModel::nextSize, &Memento::mUndoRoomSize,
                            &Memento::mRedoRoomSize, &SpaceModel::width, &SpaceModel::height, &SpaceModel::depth>;
using ScreenColorSlot = Plain<&Screen::mScreenColor, &Screen::mScreenColorUndo, &Screen::mScreenColorRedo,
                              &Memento::mUndoScreenColor, &Memento::mRedoScreenColor, &Screen::setScreenColor>;
using PrjColorSlot = Plain<&Prj::mColor, &Prj::mColorUndo, &Prj::mColorRedo, &Memento::mUndoProjectorColor,
                           &Memento::mRedoProjectorColor, &Prj::setColor>;
using AspectRatioSlot = Plain<&Prj::mImageAspect, &Prj::mImageAspectUndo, &Prj::mImageAspectRedo,
                              &Memento::mUndoAspectRatio, &Memento::mRedoAspectRatio>;
using InstallationSlot = Plain<&Prj::mInstallation, &Prj::mInstallationUndo, &Prj::mInstallationRedo,
                               &Memento::mUndoInstallation, &Memento::mRedoInstallation, &Prj::setInstallation>;

constexpr auto thenAspectRatio =
    thenImageSetting<&OrvixScene::prjAspectRatioChanged, &MainPage::sigPrjAspectRatioChangedByView>;
constexpr auto thenInstallation =
    thenImageSetting<&OrvixScene::prjInstallationChanged, &MainPage::sigPrjInstallationChangedByView>;

// Adding and deleting restore by code of their own (null put).
constexpr UndoKindRow kUndoKinds[] = {
    row<ParentSlot>(UndoAddSceneObj, nullptr, nullptr, Tell::Nothing),
    row<MoveSlot>(UndoMoveSceneObj, thenMove, Tell::Position),
    row<ParentSlot>(UndoDelSceneObj, nullptr, nullptr, Tell::Nothing),
    row<BlockSizeSlot>(UndoBlockSize, thenBlockSize, Tell::Size),
    row<BlockColorSlot>(UndoBlockColor, thenUpdate, Tell::Size),
    row<LensSlot>(UndoLensMove, thenLens, Tell::Position),
    row<LabelSizeSlot>(UndoLabelSize, thenLabelSize, Tell::Nothing),
    row<FlatSizeSlot>(UndoFlatSize, thenScreenSize, Tell::Size),
    row<CurvedSizeSlot>(UndoCurvedSize, thenScreenSize, Tell::Size),
    row<RoundcaveSizeSlot>(UndoRoundcaveSize, thenScreenSize, Tell::Size),
    row<CylinderSizeSlot>(UndoCylinderSize, thenScreenSize, Tell::Size),
    row<HorseshoeSizeSlot>(UndoHorseshoeSize, thenScreenSize, Tell::Size),
    row<PartialdomeSizeSlot>(UndoPartialdomeSize, thenScreenSize, Tell::Size),
    row<FulldomeSizeSlot>(UndoFulldomeSize, thenScreenSize, Tell::Size),
    row<HalfdomeSizeSlot>(UndoHalfdomeSize, thenScreenSize, Tell::Size),
    row<Custom3DSizeSlot>(UndoCustom3DSize, thenScreenSize, Tell::Size),
    row<OpacitySlot>(UndoOpacity, thenUpdate, Tell::Size),
    row<EdgeBlendSlot>(UndoEdgeBlend, thenLayout, Tell::Size),
    row<ImgOffsetSlot>(UndoImgOffset, thenLayout, Tell::Size),
    row<StandHeightSlot>(UndoStandH, thenLayout, Tell::Size),
    row<LockSlot>(UndoLockPjn, putLockRecords, thenLockRecords, Tell::Size),
    row<RoomSizeSlot>(UndoRoomSize, thenRoomSize, Tell::Nothing),
    row<FitToWallSlot>(UndoFitToWall, putFitToWall, thenScreenSize, Tell::Size),
    row<TextureSlot>(UndoTexture, putTexture, thenRepaint, Tell::Size),
    row<ScreenColorSlot>(UndoScreenColor, thenUpdate, Tell::Size),
    row<PrjColorSlot>(UndoProjectorColor, thenUpdate, Tell::Size),
    row<AspectRatioSlot>(UndoProjectorAspectRatio, thenAspectRatio, Tell::Nothing),
    row<InstallationSlot>(UndoProjectorInstallation, thenInstallation, Tell::Nothing),
    row<NameSlot>(UndoRename, thenRenamed, Tell::Nothing),
    row<ReplaceSlot>(UndoReplaceProjector, putReplacement, thenNamed, Tell::Nothing),
};

constexpr bool rowsInKindOrder()
{
    int kind = UndoAddSceneObj;
    for (const UndoKindRow &r : kUndoKinds) {
        if (r.kind != kind)
            return false;
        kind += 2;
    }
    return kind == UndoKindCount + 1;
}
static_assert(rowsInKindOrder(), "one row per undo kind, in kind order");

// The row of an undo or redo kind from 1 to 60.
const UndoKindRow &rowOf(int kind)
{
    return kUndoKinds[(kind - 1) / 2];
}

void tell(MainPage *page, Tell what, SceneObject *obj)
{
    if (!page)
        return;
    if (what == Tell::Size)
        page->emitSizeChangedByUndo(obj);
    else if (what == Tell::Position)
        page->emitPositionChangedByUndo(obj);
}

} // namespace undotable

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
    const undotable::UndoKindRow &row = undotable::rowOf(undoKind);
    if (live)
        row.save(sceneObj, true);
    row.take(sceneObj, *memento, true);
    if (undoKind == UndoRename)
        qCDebug(lcView3d) << "createUndoMememto: mUndoObjName = " << memento->mUndoObjName;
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
    if (!obj || popped->mKind < UndoAddSceneObj || popped->mKind > UndoKindCount || popped->mKind % 2 == 0)
        return twin;
    const undotable::UndoKindRow &row = undotable::rowOf(popped->mKind);
    row.save(obj, false);
    row.take(obj, *twin, false);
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
        // Back at its old row and list place, not at the end of its group.
        SceneObject *parent = obj->parent;
        const int row = parent ? parent->children.indexOf(obj) : -1;
        if (row >= 0 && memento->mChildIndex >= 0 && memento->mChildIndex < row) {
            parent->children.move(row, memento->mChildIndex);
            if (page)
                emit page->sigMySceneChanged();
        }
        undotable::putInListPlace(*obj, memento->mListIndex);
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
        const QString text = deleteObjectQuestion(obj->type, obj->name);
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
    case RedoMoveSceneObj:
        qCDebug(lcView3d) << "restoreFromMememto: RedoMoveSceneObj, RedoPos = " << memento->mRedoPos
                 << ", RedoRot = " << memento->mRedoRot;
        break;
    case RedoBlockSize:
        qCDebug(lcView3d) << "mUndoSize.3 = " << memento->mUndoSize;
        break;
    default:
        break;
    }

    const undotable::UndoKindRow &row = undotable::rowOf(kind);
    if (!row.put(*this, obj, *memento, undoSide))
        return true;
    row.then(*this, obj);
    undotable::tell(page, row.tell, obj);
    return true;
}
