/*
 * Checks MainPage's undo history against a small object tree. kindCases lists for each kind of
 * edit how to build an object, edit it and read back what the entry restores; one data-driven test
 * runs all of them through undo and redo. The other tests delete, add, move and replace objects,
 * with TreeFixture acting as the tree the page expects, and compare text dumps from structure().
 * Deleted objects belong to history entries, so cleanup compares the live counts of nodes and
 * models with those taken at the start, and a leak fails the test that caused it.
 */
#include "mainpagetypes.h"
#include "testregistry.h"
#include "treefixture.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "mainpage/DialogSeams.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorFactory.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Returns a list of its own so that poses and other values can be joined with + into one snapshot.
QVariantList v3(const QVector3D &v)
{
    return {v.x(), v.y(), v.z()};
}

// Null when the node has another kind of model. The table uses the result unchecked, so make and
// edit of a case must agree on the kind.
template <class T>
T *as(SceneObject *obj)
{
    return dynamic_cast<T *>(obj->model);
}

// One undoable kind: the object it edits, the panel's part of an edit (keep
// the before-values, request the entry, change the values) and the fields
// the kind restores.
struct KindCase {
    // Becomes the name of the data row.
    const char *name;
    std::function<SceneObject *(TreeFixture &)> make;
    std::function<void(MainPage *, SceneObject *)> edit;
    // The test sees no more than what is listed here: a field the kind restores but the snapshot
    // leaves out could be lost unnoticed.
    std::function<QVariantList(SceneObject *)> snap;
};

SceneObject *makeBlock(TreeFixture &t)
{
    return t.simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks)->owner;
}

// A projector is always built under a screen here, as the fixture takes the screen it belongs to.
SceneObject *makeProjector(TreeFixture &t)
{
    ScreenShapeModel *s = t.screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
    return t.projector(QStringLiteral("P1"), s)->owner;
}

// Binds the shape class and the object type for use in the table. Both reach the fixture
// separately, so a row has to name a matching pair.
template <class Shape>
std::function<SceneObject *(TreeFixture &)> makeScreen(int type)
{
    return [type](TreeFixture &t) { return t.screen<Shape>(QStringLiteral("Screen1"), type)->owner; };
}

// Reads the size fields of all shapes, whichever shape is given. An undo that writes into a field
// belonging to another shape therefore differs from the snapshot as well.
QVariantList shapeSnap(SceneObject *o)
{
    auto *s = as<ScreenShapeModel>(o);
    return {s->mWidth,      s->mHeight, s->mRadius,   s->mRadius1,   s->mRadius2,       s->mRadius3,
            s->mDepth,      s->mPan,    s->mTilt,     s->mOpenRate,  s->mRingOpening,   s->mCapSize,
            s->mTopOpening, s->mBottomOpening, s->mFlatRatio, s->mLegLength, s->mEllipsoid,
            s->mModelScale[0], s->mModelScale[1], s->mModelScale[2]};
}

QVariantList poseSnap(SceneObject *o)
{
    return v3(o->model->position) + v3(o->model->rotation);
}

// The picture is written on the first call and shared afterwards. The directory is declared first,
// so it exists when the file is saved and is removed when the program ends.
const QString &texturePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("picture.png"));
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(p);
        return p;
    }();
    return path;
}

// Built once and kept, so an index stays the key of its case between the data function and the
// test, and a reference to a case stays good.
const QList<KindCase> &kindCases()
{
    static const QList<KindCase> cases = {
        {"3 move", makeBlock,
         [](MainPage *p, SceneObject *o) {
             // The entry takes the old pose from the prev fields: moveBlock further down records
             // after the block has moved, and undo still returns it. They must hold the pose
             // before the edit when the entry is requested.
             o->model->prevPosition = o->model->position;
             o->model->prevRotation = o->model->rotation;
             p->slotSetUndoMoveSceneObj(o);
             o->model->position = QVector3D(1.0f, 0.5f, -2.0f);
             o->model->rotation = QVector3D(10.0f, 20.0f, 30.0f);
         },
         poseSnap},
        {"7 box block size", makeBlock,
         [](MainPage *p, SceneObject *o) {
             auto *b = as<BlockModel>(o);
             // updateCurSize stands where other cases copy fields by hand, so it has to run before
             // the dimensions change.
             b->updateCurSize();
             p->slotSetUndoBlockSize(o);
             b->boxWidth = 1.1f;
             b->boxHeight = 2.2f;
             b->boxDepth = 0.7f;
         },
         [](SceneObject *o) {
             auto *b = as<BlockModel>(o);
             // Human height and cylinder size are not edited here; they are in the snapshot to
             // show that undoing a box leaves them alone.
             return QVariantList{b->boxWidth, b->boxHeight, b->boxDepth, b->humanHeight, b->cylinderRadius,
                                 b->cylinderHeight};
         }},
        {"7 cylinder block size",
         [](TreeFixture &t) {
             SceneObject *o = makeBlock(t);
             // Set while the object is built, before any entry exists, so the same slot as for the
             // box now has to record the cylinder's two dimensions.
             as<BlockModel>(o)->blockType = BlockCylinder;
             return o;
         },
         [](MainPage *p, SceneObject *o) {
             auto *b = as<BlockModel>(o);
             b->updateCurSize();
             p->slotSetUndoBlockSize(o);
             b->cylinderRadius = 0.9f;
             b->cylinderHeight = 2.5f;
         },
         [](SceneObject *o) {
             auto *b = as<BlockModel>(o);
             return QVariantList{b->boxWidth, b->boxHeight, b->boxDepth, b->cylinderRadius, b->cylinderHeight};
         }},
        {"9 block colour", makeBlock,
         [](MainPage *p, SceneObject *o) {
             auto *b = as<BlockModel>(o);
             b->colorUndo = b->color;
             p->slotSetUndoBlockColor(o);
             b->setColor(QColor(200, 10, 10));
         },
         [](SceneObject *o) { return QVariantList{as<BlockModel>(o)->color}; }},
        {"11 lens", makeProjector,
         [](MainPage *p, SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             // Stores zoom and both shifts together. The two shifts get opposite signs below, so
             // an undo or redo that swapped them would be noticed.
             prj->saveLensUndoState();
             p->slotSetUndoLensMove(o);
             prj->mZoom = 130.0f;
             prj->mLensShift.shiftH = 5.0f;
             prj->mLensShift.shiftV = -7.0f;
         },
         [](SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             return QVariantList{prj->mZoom, prj->mLensShift.shiftH, prj->mLensShift.shiftV};
         }},
        {"13 label size",
         [](TreeFixture &t) {
             return t.simple<LabelModel>(QStringLiteral("Label1"), ObjLabel, modelRegistry.labels)->owner;
         },
         [](MainPage *p, SceneObject *o) {
             auto *l = as<LabelModel>(o);
             l->fontSizeUndo = l->fontSize;
             p->slotSetUndoLabelSize(o);
             l->fontSize = 0.65f;
         },
         [](SceneObject *o) { return QVariantList{as<LabelModel>(o)->fontSize}; }},
        {"15 flat size", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<FlatScreenModel>(o);
             // The places in mSizeUndo are a convention between the panel and the entry: 0 is the
             // width and 1 the height for the flat, curved and round-cave screens.
             s->mSizeUndo[0] = s->mWidth;
             s->mSizeUndo[1] = s->mHeight;
             p->slotSetUndoFlatSize(o);
             s->mWidth = 3.25f;
             s->mHeight = 1.5f;
         },
         shapeSnap},
        {"17 curved size", makeScreen<CurvedScreenModel>(ObjCurved),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<CurvedScreenModel>(o);
             s->mSizeUndo[0] = s->mWidth;
             s->mSizeUndo[1] = s->mHeight;
             // Place 2 is the radius for a curved screen; the round-cave case below puts the depth
             // there.
             s->mSizeUndo[2] = s->mRadius;
             p->slotSetUndoCurvedSize(o);
             // Changes relative to the current size differ from it whatever the model starts with,
             // which the test's check of before against after needs.
             s->mWidth += 0.5f;
             s->mHeight += 0.25f;
             s->mRadius += 1.0f;
         },
         shapeSnap},
        {"19 round-cave size", makeScreen<RoundcaveModel>(ObjRoundcave),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<RoundcaveModel>(o);
             s->mSizeUndo[0] = s->mWidth;
             s->mSizeUndo[1] = s->mHeight;
             s->mSizeUndo[2] = s->mDepth;
             p->slotSetUndoRoundcaveSize(o);
             s->mWidth -= 1.0f;
             s->mHeight -= 0.5f;
             s->mDepth -= 2.0f;
         },
         shapeSnap},
        {"21 cylinder size", makeScreen<CylinderScreenModel>(ObjCylinder),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<CylinderScreenModel>(o);
             s->saveSizeUndoState();
             p->slotSetUndoCylinderSize(o);
             // One stored value for each of the five fields changed below. A failed check leaves
             // this lambda before the changes, and the test then fails too because nothing was
             // edited.
             QCOMPARE(p->commandCareTaker()->undoList().last()->mUndoShapeValues.size(), 5);
             s->mRadius1 += 0.5f;
             s->mRadius2 += 0.25f;
             s->mHeight += 0.5f;
             s->mRingOpening += 20.0f;
             s->mPan += 15.0f;
         },
         shapeSnap},
        {"23 horseshoe size", makeScreen<HorseshoeModel>(ObjHorseshoe),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<HorseshoeModel>(o);
             s->saveSizeUndoState();
             // The entry is requested between the save and the changes, as in the other shapes;
             // flat ratio and leg length belong to this shape's size along with radius and height.
             p->slotSetUndoHorseshoeSize(o);
             s->mRadius += 0.5f;
             s->mFlatRatio = 0.4f;
             s->mHeight += 0.3f;
             s->mLegLength += 0.6f;
         },
         shapeSnap},
        {"25 partial-dome size", makeScreen<PartialdomeModel>(ObjPartialdome),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<PartialdomeModel>(o);
             s->saveSizeUndoState();
             p->slotSetUndoPartialdomeSize(o);
             s->mRadius += 0.5f;
             s->mTopOpening += 5.0f;
             s->mBottomOpening += 5.0f;
             s->mRingOpening += 10.0f;
             s->mPan += 10.0f;
         },
         shapeSnap},
        {"27 full-dome size", makeScreen<FulldomeModel>(ObjFulldome),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<FulldomeModel>(o);
             s->saveSizeUndoState();
             p->slotSetUndoFulldomeSize(o);
             // Eight values for the eight fields below. The ellipsoid switch is one of them, so
             // the flag travels in the same list as the dimensions.
             QCOMPARE(p->commandCareTaker()->undoList().last()->mUndoShapeValues.size(), 8);
             s->mRadius += 0.5f;
             s->mRadius2 += 0.25f;
             s->mRadius3 += 0.75f;
             s->mOpenRate += 5.0f;
             s->mRingOpening += 10.0f;
             s->mPan += 10.0f;
             s->mTilt += 5.0f;
             s->mEllipsoid = !s->mEllipsoid;
         },
         shapeSnap},
        {"29 half-dome size", makeScreen<HalfdomeModel>(ObjHalfdome),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<HalfdomeModel>(o);
             s->saveSizeUndoState();
             p->slotSetUndoHalfdomeSize(o);
             // The open rate is not set by hand but is part of shapeSnap, so undo has to bring
             // back this derived value together with the cap size.
             s->mRadius += 0.5f;
             s->mCapSize += 5.0f;
             s->mRingOpening += 10.0f;
             s->mPan += 10.0f;
             s->mTilt += 5.0f;
             // The cap size sets the open rate: the panel's resize applies it.
             p->slotScreenSizeChanged(o);
         },
         shapeSnap},
        {"31 custom-3D zoom", makeScreen<Custom3DModel>(ObjCustom3D),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<Custom3DModel>(o);
             for (int i = 0; i < 3; ++i)
                 s->mScaleUndo[i] = s->mModelScale[i];
             p->slotSetUndoCustom3DSize(o);
             // A different factor for each axis, so that mixed-up axes do not go unnoticed.
             s->mModelScale[0] = 2.0f;
             s->mModelScale[1] = 0.5f;
             s->mModelScale[2] = 1.5f;
         },
         shapeSnap},
        {"33 opacity", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             s->mOpacityUndo = s->mOpacity;
             p->slotSetUndoOpacity(o);
             s->mOpacity = 40.0f;
         },
         [](SceneObject *o) { return QVariantList{as<ScreenShapeModel>(o)->mOpacity}; }},
        {"35 edge blend", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             // Horizontal goes into place 0 and vertical into place 1, the same order as for the
             // image offset below; the two new values differ, so a swap would show.
             s->mBlendUndo[0] = s->mBlendH;
             s->mBlendUndo[1] = s->mBlendV;
             p->slotSetUndoEdgeBlend(o);
             s->mBlendH = 20.0f;
             s->mBlendV = 12.5f;
         },
         [](SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             return QVariantList{s->mBlendH, s->mBlendV};
         }},
        {"37 image offset", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             s->mOffsetUndo[0] = s->mOffsetH;
             s->mOffsetUndo[1] = s->mOffsetV;
             p->slotSetUndoImgOffset(o);
             s->mOffsetH = 0.3f;
             s->mOffsetV = -0.2f;
         },
         [](SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             return QVariantList{s->mOffsetH, s->mOffsetV};
         }},
        {"39 stand height", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             s->mStandHeightUndo = s->mStandHeight;
             p->slotSetUndoStandH(o);
             s->mStandHeight = 1.25f;
         },
         [](SceneObject *o) { return QVariantList{as<ScreenShapeModel>(o)->mStandHeight}; }},
        {"41 projection lock",
         [](TreeFixture &t) {
             // Three projectors at x = -1, 0 and 1, since this kind records the whole layout of a
             // screen and not a single object.
             auto *s = t.screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
             for (int i = 0; i < 3; ++i)
                 t.projector(QStringLiteral("P%1").arg(i + 1), s)->position = QVector3D(i - 1.0f, 1.0f, 2.0f);
             return s->owner;
         },
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             // Saves the state of the projectors in the layout at once, so it must come before the
             // loop moves the first of them.
             s->saveLockPjnUndoState();
             p->slotSetUndoLockPjn(o);
             for (ProjectorModel *prj : s->mLayoutPrjs) {
                 prj->mLensShift.shiftV += 9.0f;
                 prj->position += QVector3D(0.0f, 0.4f, 0.5f);
             }
         },
         [](SceneObject *o) {
             // Values are listed in layout order, so a projector missing from the list or in
             // another place after undo also makes the snapshots differ.
             QVariantList out;
             for (ProjectorModel *prj : as<ScreenShapeModel>(o)->mLayoutPrjs)
                 out << prj->mLensShift.shiftV << v3(prj->position);
             return out;
         }},
        {"43 room size with a screen on the front wall",
         [](TreeFixture &t) {
             // The room is made the current space before the screen is stuck to the front wall, so
             // that a room exists for the screen to be placed against.
             auto *room = t.simple<SpaceModel>(QStringLiteral("Space"), ObjSpace, modelRegistry.spaces);
             currentSpace = room;
             auto *s = t.screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
             s->setStickToWall(WallFront);
             return room->owner;
         },
         [](MainPage *p, SceneObject *o) {
             auto *room = as<SpaceModel>(o);
             room->previousSize = QVector3D(room->width, room->height, room->depth);
             p->slotSetUndoRoomSize(o);
             room->width = 9.0f;
             room->height = 3.5f;
             room->depth = 14.0f;
             // Applies the new size the way the panel does. The screen on the wall and the global
             // room settings follow here, so the after-snapshot already contains their new values.
             p->slotRoomSizeChanged(o);
         },
         [](SceneObject *o) {
             auto *room = as<SpaceModel>(o);
             // Beyond the room's own size, undo must put back the depth in globalSettings and the
             // position of the screen that moved with the wall.
             return QVariantList{room->width, room->height, room->depth, globalSettings.roomDepth}
                    + v3(modelRegistry.screens.models.first()->position);
         }},
        {"45 fit to wall", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             // Saves pose and size in one go, because fitting to a wall changes both and a single
             // undo has to return both.
             s->saveFitToWallUndoState();
             p->slotSetUndoFitToWall(o);
             s->position = QVector3D(0.5f, 0.0f, -5.0f);
             s->rotation = QVector3D(0.0f, 15.0f, 0.0f);
             s->mWidth = 7.5f;
             s->mHeight = 4.0f;
         },
         [](SceneObject *o) { return poseSnap(o) + shapeSnap(o); }},
        {"45 horseshoe fit to wall", makeScreen<HorseshoeModel>(ObjHorseshoe),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             s->saveFitToWallUndoState();
             p->slotSetUndoFitToWall(o);
             s->position = QVector3D(0.0f, 0.0f, -3.0f);
             s->rotation.setY(90.0f);
             // For a horseshoe the fit changes radius and leg length where the flat screen changes
             // width and height, so the same entry kind must cover either set.
             s->mRadius += 0.5f;
             s->mLegLength += 1.0f;
         },
         [](SceneObject *o) { return poseSnap(o) + shapeSnap(o); }},
        {"47 texture from none", makeProjector,
         [](MainPage *p, SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             // Saved while the projector has no texture; undo must therefore return to an empty
             // path and a cleared flag, not to another file.
             prj->saveTextureUndoState();
             p->slotSetUndoTexture(o);
             QVERIFY(prj->loadProjectionTextureFile(texturePath()));
         },
         [](SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             return QVariantList{prj->mTexturePath, prj->mHasTexture};
         }},
        {"49 screen colour", makeScreen<FlatScreenModel>(ObjFlat),
         [](MainPage *p, SceneObject *o) {
             auto *s = as<ScreenShapeModel>(o);
             s->mScreenColorUndo = s->mScreenColor;
             p->slotSetUndoScreenColor(o);
             s->setScreenColor(QColor(10, 20, 200));
         },
         [](SceneObject *o) { return QVariantList{as<ScreenShapeModel>(o)->mScreenColor}; }},
        {"51 projector colour", makeProjector,
         [](MainPage *p, SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             prj->mColorUndo = prj->mColor;
             p->slotSetUndoProjectorColor(o);
             prj->setColor(QColor(30, 200, 30));
         },
         [](SceneObject *o) { return QVariantList{as<ProjectorModel>(o)->mColor}; }},
        {"53 aspect ratio", makeProjector,
         [](MainPage *p, SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             prj->mImageAspectUndo = prj->mImageAspect;
             p->slotSetUndoProjectorAspectRatio(o);
             prj->mImageAspect = PrjAR_4_3;
         },
         [](SceneObject *o) { return QVariantList{as<ProjectorModel>(o)->mImageAspect}; }},
        {"55 installation", makeProjector,
         [](MainPage *p, SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             prj->mInstallationUndo = prj->mInstallation;
             p->slotSetUndoProjectorInstallation(o);
             prj->setInstallation(InstallCeiling);
         },
         [](SceneObject *o) { return QVariantList{as<ProjectorModel>(o)->mInstallation}; }},
        {"57 rename", makeBlock,
         [](MainPage *p, SceneObject *o) {
             o->undoName = o->name;
             // The name has already changed when the entry is requested, so the old one can come
             // only from undoName, which must be filled first.
             o->name = QStringLiteral("Obstacle");
             p->slotSetUndoRename(o);
         },
         [](SceneObject *o) { return QVariantList{o->name}; }},
        {"59 replace projector",
         [](TreeFixture &t) {
             SceneObject *o = makeProjector(t);
             // Starts from a model with an optional lens, because the undo then has to restore
             // lens part and lens source as well as the model name.
             createProjector(as<ProjectorModel>(o), QStringLiteral("QZ-N7000U"),
                             qMakePair(LensOfficial, QStringLiteral("QZ-LZ13")));
             return o;
         },
         [](MainPage *p, SceneObject *o) {
             // The tree renames first, the page records, then replaces.
             o->undoName = o->name;
             o->name = QStringLiteral("QZ-C3000X_1");
             // No slot is involved here: the scene builds the entry and the page pushes it. This
             // has to happen before createProjector overwrites model and lens.
             p->pushUndoMememto(p->scene()->createUndoMememto(UndoReplaceProjector, o));
             createProjector(as<ProjectorModel>(o), QStringLiteral("QZ-C3000X"), qMakePair(LensSelf, QString()));
         },
         [](SceneObject *o) {
             auto *prj = as<ProjectorModel>(o);
             return QVariantList{o->name, prj->mModelName, prj->mLensPartName, prj->mLensSource};
         }},
    };
    return cases;
}

} // namespace

// The undo history over every kind, adding and deleting with the tree's
// part played by a fixture, ownership of deleted objects and the questions.
class TestMainPageUndo : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    std::unique_ptr<TreeFixture> mTree;
    int mAnswer = MsgYes;
    QStringList mQuestions;
    // Live counts taken once the page exists, so that what the page itself holds is not mistaken
    // for a leak.
    int mBaseNodes = 0;
    int mBaseModels = 0;

    CommandCareTaker *history() const { return mPage->commandCareTaker(); }
    // Gives null for an unknown name, and the tests use the result directly, so the names have to
    // be those of the page's actions.
    QAction *action(const char *name) const { return mPage->findChild<QAction *>(QLatin1String(name)); }

    // The fixture inserts objects without telling the history, so a test that wants an add to be
    // undoable records it here.
    void recordAdd(SceneObject *obj)
    {
        mPage->pushUndoMememto(mPage->scene()->createUndoMememto(UndoAddSceneObj, obj));
    }

    // Ends only if each undo takes an entry off. An add that is refused, by the answer No or by a
    // tree that does not respond, stays on the list, so this is for histories without such
    // entries.
    void undoAll()
    {
        while (!history()->isUndoEmpty())
            mPage->undo();
    }

    // Tree, lists with their current indexes, projector ids and layout lists.
    QStringList structure() const
    {
        // The last three lines are the projectors, the screens and the blocks, in that order;
        // tests address them from the end because the number of tree lines varies.
        QStringList out;
        std::function<void(const SceneObject *)> walk = [&](const SceneObject *o) {
            // One space per level, so a node that came back under the wrong parent usually shows
            // up as a changed indent or a changed order.
            out << QString(o->depth, QLatin1Char(' ')) + o->name;
            for (const SceneObject *c : o->children)
                walk(c);
        };
        walk(mTree->root);
        QStringList prjs;
        // For example P0#0,P1#1 @1: name and id of each projector, then the list's current index.
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            prjs << QStringLiteral("%1#%2").arg(prj->getName()).arg(prj->mPrjIndex);
        out << QStringLiteral("projectors %1 @%2").arg(prjs.join(QLatin1Char(','))).arg(modelRegistry.projectors.current);
        QStringList screens;
        for (ScreenShapeModel *s : modelRegistry.screens.models) {
            QStringList layout;
            // Names in layout order, so Screen1[P1,P2] and Screen1[P2,P1] count as different.
            for (ProjectorModel *prj : s->mLayoutPrjs)
                layout << prj->getName();
            screens << s->getName() + QLatin1Char('[') + layout.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        out << QStringLiteral("screens %1 @%2").arg(screens.join(QLatin1Char(','))).arg(modelRegistry.screens.current);
        QStringList blocks;
        for (BlockModel *b : modelRegistry.blocks.models)
            blocks << b->getName();
        out << QStringLiteral("blocks %1 @%2").arg(blocks.join(QLatin1Char(','))).arg(modelRegistry.blocks.current);
        return out;
    }

    // A screen with three projectors, after a block and another screen.
    ScreenShapeModel *threeProjectorScene()
    {
        // Something stands before the screen in each list, so after a deletion the ids and indexes
        // of what remains, and of what comes back, are not right merely by starting at zero.
        mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        auto *other = mTree->screen<FlatScreenModel>(QStringLiteral("Screen0"), ObjFlat);
        mTree->projector(QStringLiteral("P0"), other);
        auto *s = mTree->screen<CurvedScreenModel>(QStringLiteral("Screen1"), ObjCurved);
        for (int i = 1; i <= 3; ++i)
            mTree->projector(QStringLiteral("P%1").arg(i), s);
        return s;
    }

    // Fresh recordings on one block.
    void moveBlock(BlockModel *block, int times)
    {
        // Each round makes one entry. The old pose is stored before the step of 0.1, and
        // setUndoMoveByView is called after it, as when an object has been dragged in the view.
        for (int i = 0; i < times; ++i) {
            block->prevPosition = block->position;
            block->prevRotation = block->rotation;
            block->position += QVector3D(0.1f, 0.0f, 0.0f);
            mPage->setUndoMoveByView(block);
        }
    }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        setMessageResponder([this](const QString &title, const QString &text, int, int) {
            mQuestions << title + QLatin1Char('|') + text;
            return mAnswer;
        });
        mPage.reset(new MainPage);
        // Read after the page is built: nodes and models it creates for itself stay alive until
        // cleanupTestCase and belong to the base.
        mBaseNodes = SceneObject::liveCount();
        mBaseModels = SceneObjectModel::liveCount();
    }

    void init()
    {
        mTree.reset(new TreeFixture(mPage.get()));
        mAnswer = MsgYes;
        mQuestions.clear();
    }

    void cleanup()
    {
        // The selection holds plain pointers to projectors, so it is emptied before the tree that
        // has them is taken down.
        mPage->scene()->mSelectedProjectors.clear();
        mTree.reset();
        // The room tests change these globals; they are set back so that the next test starts from
        // the same room.
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        currentViewType = ViewScene;
        // Run after each test with the tree gone. Objects held by history entries must be freed by
        // now too, or the counts stay above the base.
        QCOMPARE(SceneObject::liveCount(), mBaseNodes);
        QCOMPARE(SceneObjectModel::liveCount(), mBaseModels);
    }

    void cleanupTestCase()
    {
        mPage.reset();
        setMessageResponder(MessageResponder());
    }

    void undoRedoRestoresEachKind_data()
    {
        QTest::addColumn<int>("index");
        // The row carries the index and not the case itself, whose functions would otherwise have
        // to be registered as a test data type.
        for (int i = 0; i < kindCases().size(); ++i)
            QTest::newRow(kindCases().at(i).name) << i;
    }

    void undoRedoRestoresEachKind()
    {
        QFETCH(int, index);
        const KindCase &c = kindCases().at(index);
        SceneObject *obj = c.make(*mTree);
        const QVariantList before = c.snap(obj);
        c.edit(mPage.get(), obj);
        const QVariantList after = c.snap(obj);
        // An edit that changed nothing would let all comparisons below pass without testing
        // anything.
        QVERIFY(before != after);
        QCOMPARE(history()->undoCount(), 1);
        QVERIFY(action("actionUndo")->isEnabled());

        // Undo moves the entry over to the redo list, and the actions follow the two lists at
        // once.
        mPage->undo();
        QCOMPARE(c.snap(obj), before);
        QVERIFY(history()->isUndoEmpty());
        QCOMPARE(history()->redoCount(), 1);
        QVERIFY(!action("actionUndo")->isEnabled() && action("actionRedo")->isEnabled());

        mPage->redo();
        QCOMPARE(c.snap(obj), after);
        QCOMPARE(history()->undoCount(), 1);
        QVERIFY(history()->isRedoEmpty());
        QVERIFY(action("actionUndo")->isEnabled() && !action("actionRedo")->isEnabled());

        // The entry redo recorded from the live state undoes as well.
        mPage->undo();
        QCOMPARE(c.snap(obj), before);
        mPage->redo();
        QCOMPARE(c.snap(obj), after);
    }

    void replaceTwiceUndoesToTheFirstModelAndLens()
    {
        SceneObject *o = makeProjector(*mTree);
        auto *prj = as<ProjectorModel>(o);
        createProjector(prj, QStringLiteral("QZ-C3000X"), qMakePair(LensSelf, QString()));
        // Built with its own lens, while both replacements use an optional one. Returning the
        // model but keeping the last lens would therefore be caught.
        const QVariantList a{o->name, prj->mModelName, prj->mLensPartName, prj->mLensSource};
        for (const char *model : {"QZ-N7000U", "QZ-N8200U"}) {
            o->undoName = o->name;
            o->name = QLatin1String(model) + QStringLiteral("_1");
            // Recorded before the replacement, so the first entry holds the first model and the
            // second entry the middle one; two undos walk back through both.
            mPage->pushUndoMememto(mPage->scene()->createUndoMememto(UndoReplaceProjector, o));
            createProjector(prj, QLatin1String(model), qMakePair(LensOfficial, QStringLiteral("QZ-LZ13")));
        }
        mPage->undo();
        mPage->undo();
        // The first model with its own lens, not the middle one, not "Official".
        QCOMPARE((QVariantList{o->name, prj->mModelName, prj->mLensPartName, prj->mLensSource}), a);
        QCOMPARE(prj->mLensSource, int(LensSelf));
    }

    // A layout step that rebuilt a layout projector as another model is
    // undone to the recorded model and lens as the factory builds them, and
    // redone to the other: the lens is looked up among the optional lenses
    // of the model put back, not of the one the projector had.
    void layoutUndoRebuildsTheRecordedModel_data()
    {
        QTest::addColumn<QString>("fromModel");
        QTest::addColumn<int>("fromSource");
        QTest::addColumn<QString>("fromLens");
        QTest::addColumn<QString>("toModel");
        QTest::addColumn<int>("toSource");
        QTest::addColumn<QString>("toLens");
        // Optional lenses belong to a model. Looking up QZ-LZ13 among those of QZ-N5200U, the
        // model in place when undo runs, would find nothing.
        QTest::newRow("optional lens back over a model without any")
            << "QZ-H22K" << int(LensOfficial) << "QZ-LZ13" << "QZ-N5200U" << int(LensSelf) << QString();
        QTest::newRow("own lens back over a model with optional lenses")
            << "QZ-N5200U" << int(LensSelf) << QString() << "QZ-H22K" << int(LensOfficial) << "QZ-LZ13";
    }
    void layoutUndoRebuildsTheRecordedModel()
    {
        QFETCH(QString, fromModel);
        QFETCH(int, fromSource);
        QFETCH(QString, fromLens);
        QFETCH(QString, toModel);
        QFETCH(int, toSource);
        QFETCH(QString, toLens);
        const auto build = [](ProjectorModel *prj, const QString &model, int source, const QString &lens) {
            // Name, lens and source are written to the projector before the factory runs, so that
            // the recorded fields and what the factory builds from them agree.
            prj->mModelName = model;
            prj->mLensPartName = lens;
            prj->mLensSource = source;
            createProjector(prj, model, qMakePair(PrjLensSource(source), lens));
        };
        // The lens, throw and shift the factory gives the model and lens.
        const auto optics = [](const ProjectorModel &prj) {
            const LensShiftRange &r = prj.mLensShift;
            return QVariantList{prj.mModelName,   prj.mLensPartName, prj.mThrowRatio,  prj.mThrowRatioMin,
                                prj.mThrowRatioMax, prj.mDistanceMin, prj.mDistanceMax, prj.mImageSizeMin,
                                prj.mImageSizeMax, r.mode,           r.vMin,           r.vMax,
                                r.hMin,           r.hMax,            r.shiftV,         r.shiftH};
        };
        // The reference values come from a separate projector without a node, built directly by
        // the factory. It is gone when the lambda returns and does not disturb the live counts.
        const auto fresh = [&](const QString &model, int source, const QString &lens) {
            ProjectorModel prj(nullptr, model, lens);
            build(&prj, model, source, lens);
            return optics(prj);
        };
        const QVariantList before = fresh(fromModel, fromSource, fromLens);
        const QVariantList after = fresh(toModel, toSource, toLens);
        QVERIFY(before != after);

        auto *screen = mTree->screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
        ProjectorModel *prj = mTree->projector(QStringLiteral("P1"), screen);
        build(prj, fromModel, fromSource, fromLens);
        QCOMPARE(optics(*prj), before);
        // True opens the layout step and false closes it. What changes in between, here the
        // rebuild as another model, becomes one entry.
        mPage->slotLayoutStep(screen->owner, true);
        build(prj, toModel, toSource, toLens);
        mPage->slotLayoutStep(screen->owner, false);
        QCOMPARE(history()->undoCount(), 1);
        QCOMPARE(optics(*prj), after);

        mPage->undo();
        // Undo puts the recorded model back into the same projector object; the layout must not
        // end up with a new one or with a second entry.
        QCOMPARE(screen->mLayoutPrjs, QList<ProjectorModel *>{prj});
        QCOMPARE(optics(*prj), before);
        QCOMPARE(prj->mLensSource, fromSource);
        mPage->redo();
        QCOMPARE(optics(*prj), after);
        QCOMPARE(prj->mLensSource, toSource);
    }

    void textureUndoToNoneRemovesTheTexture()
    {
        SceneObject *o = makeProjector(*mTree);
        auto *prj = as<ProjectorModel>(o);
        prj->saveTextureUndoState();
        mPage->slotSetUndoTexture(o);
        QVERIFY(prj->loadProjectionTextureFile(texturePath()));
        mPage->undo();
        QVERIFY(prj->mTexturePath.isEmpty());
        QVERIFY(!prj->mHasTexture);
        // A projector without a timer is fine, one whose timer still runs is not: there is no
        // video left to step through.
        QVERIFY(!prj->mVideoTimer || !prj->mVideoTimer->isActive());
    }

    void deleteAndBringBackAScreenWithThreeProjectors()
    {
        ScreenShapeModel *s = threeProjectorScene();
        const QStringList before = structure();
        QSignalSpy counts(mPage.get(), &MainPage::sigPrjCountChanged);
        mPage->deleteSceneObj(s->owner);
        // The screen takes three projectors with it, but the change of the projector count is
        // announced once.
        QCOMPARE(counts.count(), 1);
        QCOMPARE(history()->undoCount(), 1);
        // From here on the entry is responsible for the removed nodes and models; undo hands them
        // back to the tree.
        QVERIFY(history()->undoList().last()->ownsObject());
        const QStringList deleted = structure();
        QVERIFY(!deleted.join(QLatin1Char('\n')).contains(QLatin1String("Screen1")));
        // The third line from the end lists the projectors. Of four only P0 is left, and the
        // current index now points at it.
        QCOMPARE(deleted.at(deleted.size() - 3), QStringLiteral("projectors P0#0 @0"));

        mPage->undo();
        QCOMPARE(structure(), before);
        mPage->redo();
        QCOMPARE(structure(), deleted);
        mPage->undo();
        QCOMPARE(structure(), before);
    }

    // What Undo brings back stands where it stood, not at the end of its
    // group: its row under its parent and its place in its list (the list's
    // current entry becomes the one that came back).
    void deletedObjectReturnsToItsRowAndPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("screen between two") << "Screen1";
        QTest::newRow("first screen") << "Screen0";
        QTest::newRow("block between screens") << "Block2";
        QTest::newRow("projector between two") << "P2";
    }
    void deletedObjectReturnsToItsRowAndPlace()
    {
        QFETCH(QString, name);
        // The rows become Block1, Screen0, Screen1, Block2, Screen2, Block3, so the objects named
        // by the data have neighbours of their own kind and of another kind.
        threeProjectorScene();
        mTree->simple<BlockModel>(QStringLiteral("Block2"), ObjBlock, modelRegistry.blocks);
        mTree->screen<FlatScreenModel>(QStringLiteral("Screen2"), ObjFlat);
        mTree->simple<BlockModel>(QStringLiteral("Block3"), ObjBlock, modelRegistry.blocks);
        // The current index is cut off before comparing because a returning object becomes the
        // current one; -1 is matched too, for a list that has none.
        const QRegularExpression current(QStringLiteral(" @-?\\d+$"));
        const auto placed = [&] { return structure().replaceInStrings(current, QString()); };
        const QStringList before = placed();
        SceneObject *obj = mTree->root->findByName(name);
        QVERIFY(obj);
        mPage->deleteSceneObj(obj);
        QVERIFY(placed() != before);
        mPage->undo();
        QCOMPARE(placed(), before);
        // Redo deletes the object again and must note its place afresh, or the second undo would
        // put it somewhere else.
        mPage->redo();
        mPage->undo();
        QCOMPARE(placed(), before);
    }

    void deletedProjectorsComeBackNewestFirst()
    {
        ScreenShapeModel *s = threeProjectorScene();
        const QStringList before = structure();
        // A copy, since the deletion empties the screen's own list while these projectors are
        // still being worked through.
        const QList<ProjectorModel *> three = s->mLayoutPrjs;
        mPage->deleteSelectedProjectors(three);
        // One entry for each projector, so each undo returns a single one, the last deleted first.
        QCOMPARE(history()->undoCount(), 3);
        QCOMPARE(modelRegistry.projectors.size(), 1);
        QVERIFY(s->mLayoutPrjs.isEmpty());
        QStringList returned;
        for (int i = 0; i < 3; ++i) {
            mPage->undo();
            returned << modelRegistry.projectors.currentModel()->getName();
            // The ids must match the places in the list after each return, not just once all three
            // are back.
            for (int id = 0; id < modelRegistry.projectors.size(); ++id)
                QCOMPARE(modelRegistry.projectors.models.at(id)->mPrjIndex, id);
        }
        QCOMPARE(returned, (QStringList{"P3", "P2", "P1"}));
        // Tree rows, lists, ids and layouts are as before (the current
        // projector is the one that came back last).
        const QStringList now = structure();
        const int n = now.size();
        const QRegularExpression current(QStringLiteral(" @\\d+$"));
        // On the projectors line the current index is left out; tree, screens and blocks are
        // compared in full.
        QCOMPARE(QString(now.at(n - 3)).remove(current), QString(before.at(n - 3)).remove(current));
        QCOMPARE(now.mid(n - 2), before.mid(n - 2));
        QCOMPARE(now.mid(0, n - 3), before.mid(0, n - 3));
    }

    void undoOfAnAddAsksAndNoKeepsEverything()
    {
        threeProjectorScene();
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block2"), ObjBlock, modelRegistry.blocks);
        recordAdd(block->owner);
        auto *other = modelRegistry.blocks.models.first();
        // A second entry on another block, undone right away. With it on the redo list, the
        // refused undo below can be seen to leave both lists untouched.
        other->prevPosition = other->position;
        other->position.setX(1.0f);
        mPage->slotSetUndoMoveSceneObj(other->owner);
        mPage->undo(); // the move, so the redo list is not empty
        const QStringList before = structure();

        mAnswer = MsgNo;
        mPage->undo();
        QCOMPARE(mQuestions.last(), QStringLiteral("Delete object|Do you want to delete Block \"Block2\"?"));
        QCOMPARE(structure(), before);
        // Answering No puts the add back as the entry to undo next; nothing moves to the redo
        // list.
        QCOMPARE(history()->undoCount(), 1);
        QCOMPARE(history()->redoCount(), 1);

        mAnswer = MsgYes;
        mPage->undo();
        QVERIFY(!modelRegistry.blocks.models.contains(block));
        QVERIFY(!mTree->root->children.contains(block->owner));
        QCOMPARE(history()->redoCount(), 2);
        // Undoing an add removes the object but keeps it alive for redo, so the entry now owns it.
        QVERIFY(history()->redoList().last()->ownsObject());
        mPage->redo();
        QCOMPARE(structure(), before);
    }

    void freshRecordingEmptiesTheRedoList()
    {
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        moveBlock(block, 3);
        mPage->undo();
        mPage->undo();
        QCOMPARE(history()->redoCount(), 2);
        // Three moves less two undone leave one entry; the new one makes two, and the undone moves
        // can no longer be redone.
        moveBlock(block, 1);
        QCOMPARE(history()->undoCount(), 2);
        QVERIFY(history()->isRedoEmpty());
        QVERIFY(!action("actionRedo")->isEnabled());
    }

    // Edits recorded within one step undo and redo together; the step
    // around them keeps its own.
    void stepsUndoAndRedoWhole()
    {
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        // Holds the block's position at each step boundary. The moves inside the grouped step are
        // not stored, since undo must never stop there.
        QVector<QVector3D> positions{block->position};
        moveBlock(block, 1);
        positions << block->position;
        mPage->beginUndoStep();
        moveBlock(block, 3);
        mPage->endUndoStep();
        positions << block->position;
        moveBlock(block, 1);
        positions << block->position;
        // 1 + 3 + 1 entries, grouped into three steps: an entry outside any begin and end is a
        // step by itself.
        QCOMPARE(history()->undoCount(), 5);
        QCOMPARE(history()->undoSteps(), 3);
        const QVector<int> back{2, 1, 0};
        for (int at : back) {
            mPage->undo();
            QCOMPARE(block->position, positions.at(at));
        }
        QVERIFY(!action("actionUndo")->isEnabled());
        // Redo keeps the single entries and their grouping, which the loop below shows by again
        // reaching the step boundaries alone.
        QCOMPARE(history()->redoCount(), 5);
        for (int at = 1; at <= 3; ++at) {
            mPage->redo();
            QCOMPARE(block->position, positions.at(at));
        }
        QCOMPARE(history()->undoSteps(), 3);
        QVERIFY(history()->isRedoEmpty());
    }

    void onlyTheLastTwentyMovesUndo()
    {
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        QVector<QVector3D> positions{block->position};
        QSignalSpy edits(mPage.get(), &MainPage::sigIncModifyCount);
        QSignalSpy moved(mPage.get(), &MainPage::sigBlockPositionChangedByView);
        for (int i = 0; i < 25; ++i) {
            moveBlock(block, 1);
            positions << block->position;
        }
        QCOMPARE(edits.count(), 25);
        QCOMPARE(moved.count(), 25);
        int undone = 0;
        while (!history()->isUndoEmpty()) {
            mPage->undo();
            ++undone;
        }
        QCOMPARE(undone, 20);
        // 25 moves were made and the history keeps 20, so undo stops after the fifth: 25 - 20 = 5,
        // with index 0 being the start.
        QCOMPARE(block->position, positions.at(5));
    }

    // Deleted objects are freed exactly once, when no entry can bring them back.
    void ownershipEndsWithTheHistory_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("deleted screen, then 20 edits") << 0;
        QTest::newRow("delete, undo, delete, reset") << 1;
        QTest::newRow("undone add, then 20 edits") << 2;
        QTest::newRow("deleted screen freed outside the history") << 3;
        QTest::newRow("resized flat screen replaced by a curved one") << 4;
    }

    void ownershipEndsWithTheHistory()
    {
        QFETCH(int, scenario);
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        // Taken with the block in place and before the screen is built. In the end screen, group
        // and projectors must be gone and these numbers reached again.
        const int nodes = SceneObject::liveCount();
        const int models = SceneObjectModel::liveCount();
        auto *s = mTree->screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
        for (int i = 1; i <= 3; ++i)
            mTree->projector(QStringLiteral("P%1").arg(i), s);
        SceneObject *obj = s->owner;
        switch (scenario) {
        case 0:
            mPage->deleteSceneObj(obj);
            // Twenty new entries push the deletion off the end of the history, and with it go the
            // screen and the projectors it owned.
            moveBlock(block, 20);
            break;
        // The first deletion's entry no longer owns anything once it is undone; the reset must
        // free the objects through the second one, and not twice.
        case 1:
            mPage->deleteSceneObj(obj);
            mPage->undo();
            mPage->deleteSceneObj(obj);
            mPage->resetCommandCareTaker();
            break;
        case 2:
            recordAdd(obj);
            mPage->undo();
            // The undone add sits on the redo list and owns the screen. One fresh recording
            // empties that list, which is enough to free it.
            moveBlock(block, 1);
            break;
        case 3:
            // A move of the screen and a deletion of one of its projectors name
            // it; the tree then frees the screen without the history.
            obj->model->prevPosition = obj->model->position;
            mPage->slotSetUndoMoveSceneObj(obj);
            mPage->deleteSceneObj(s->mLayoutPrjs.first()->owner);
            moveBlock(block, 1);
            // Runs over a copy, because slotDelProjector takes each projector out of the screen's
            // own list.
            for (ProjectorModel *prj : QList<ProjectorModel *>(s->mLayoutPrjs))
                mPage->slotDelProjector(obj->findProjectorGroup(), prj->owner);
            mPage->slotDelScreen(obj);
            // The move of the block is what remains; the two entries that named the screen were
            // dropped with it, so no later undo can reach freed objects.
            QCOMPARE(history()->undoCount(), 1);
            // The tree's part: the nodes, whose models are gone.
            mTree->root->removeChild(obj);
            deleteDetachedSubtree(obj);
            break;
        case 4: {
            // The size entry names the flat screen, the move entry one of its
            // projectors; the tree then frees the flat node, Undo runs dry.
            mPage->slotSetUndoFlatSize(obj);
            ProjectorModel *moved = s->mLayoutPrjs.first();
            const QVector3D pose = moved->position;
            moved->prevPosition = pose;
            moved->prevRotation = moved->rotation;
            moved->position += QVector3D(0.5f, 0.0f, 0.0f);
            mPage->slotSetUndoMoveSceneObj(moved->owner);
            SceneObject *to = mTree->node(QStringLiteral("Screen2"), ObjCurved, mTree->root);
            auto *curved = new CurvedScreenModel(to);
            to->model = curved;
            curved->setScreenShape();
            modelRegistry.screens.add(curved);
            // The projectors pass to the curved screen before the flat one is deleted, so the
            // entry about the moved projector stays valid.
            mPage->slotReplaceScreen(obj, to);
            mPage->slotDelScreen(obj);
            mTree->root->removeChild(obj);
            deleteDetachedSubtree(obj);
            // Of the two entries the one naming the flat screen is gone, and the projector's move
            // is kept and can still be undone.
            QCOMPARE(history()->undoCount(), 1);
            undoAll();
            QVERIFY(history()->isUndoEmpty());
            QCOMPARE(moved->position, pose);
            QCOMPARE(moved->mProjScreen, static_cast<ScreenShapeModel *>(curved));
            // The curved screen now holds the group and the three projectors.
            QCOMPARE(SceneObject::liveCount(), nodes + 5);
            // Nodes: the curved screen, its group and three projectors. Models: the same without
            // the group, which has none. The return skips the check for an empty scene.
            QCOMPARE(SceneObjectModel::liveCount(), models + 4);
            return;
        }
        }
        QCOMPARE(SceneObject::liveCount(), nodes);
        QCOMPARE(SceneObjectModel::liveCount(), models);
    }

    void deleteQuestionsName_data()
    {
        QTest::addColumn<int>("projectors");
        QTest::addColumn<QString>("text");
        QTest::newRow("screen") << 0 << "Do you want to delete Flat \"Screen1\"?";
        QTest::newRow("one projector") << 1 << "Do you want to delete selected projectors:\nP1";
        QTest::newRow("three projectors") << 3 << "Do you want to delete selected projectors:\nP1, P2, P3";
        // At most three names are listed; the rest is shortened to dots. With none selected, the
        // question names the object itself and its type.
        QTest::newRow("five projectors") << 5 << "Do you want to delete selected projectors:\nP1, P2, P3,  ...";
    }

    void deleteQuestionsName()
    {
        QFETCH(int, projectors);
        QFETCH(QString, text);
        auto *s = mTree->screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
        for (int i = 1; i <= projectors; ++i)
            mPage->scene()->mSelectedProjectors << mTree->projector(QStringLiteral("P%1").arg(i), s);
        // Both the selection and the current object are set, as after a click in the view. With no
        // projectors the selection is empty and the current object, the screen, is what gets
        // deleted.
        currentObject = projectors ? s->mLayoutPrjs.first()->owner : s->owner;
        const QStringList before = structure();

        mAnswer = MsgNo;
        // The tool button is asked first and refused, then the action is accepted, so the two ways
        // to delete are both covered.
        mPage->on_toolButton_Delete_clicked();
        QCOMPARE(mQuestions, QStringList{QStringLiteral("Delete object|") + text});
        QCOMPARE(structure(), before);
        QVERIFY(history()->isUndoEmpty());

        mAnswer = MsgYes;
        // A disabled action ignores trigger(), so it is enabled here by hand.
        action("actionDelete")->setEnabled(true);
        action("actionDelete")->trigger();
        // Projectors are recorded one by one, giving three entries for three; a screen gives one.
        QCOMPARE(history()->undoCount(), qMax(1, projectors));
        QVERIFY(projectors ? modelRegistry.projectors.isEmpty() : modelRegistry.screens.isEmpty());
        QVERIFY(mPage->scene()->mSelectedProjectors.isEmpty());
    }

    void rootAndRoomAreNotDeleted()
    {
        auto *room = mTree->simple<SpaceModel>(QStringLiteral("Space"), ObjSpace, modelRegistry.spaces);
        for (SceneObject *obj : {mTree->root, room->owner}) {
            currentObject = obj;
            mPage->on_actionDelete_triggered();
        }
        // Both are turned away before the question is asked, so no answer could delete them.
        QVERIFY(mQuestions.isEmpty());
        QVERIFY(history()->isUndoEmpty());
    }

    void groupDeletionRecordsNothing()
    {
        auto *s = mTree->screen<FlatScreenModel>(QStringLiteral("Screen1"), ObjFlat);
        mPage->deleteSceneObj(s->owner->findProjectorGroup());
        QVERIFY(history()->isUndoEmpty());
    }

    void unansweredDeletionKeepsNoEntry()
    {
        // Without a tree nothing takes the node out: no entry may own it.
        mTree->answerDeletes = false;
        auto *block = mTree->simple<BlockModel>(QStringLiteral("Block1"), ObjBlock, modelRegistry.blocks);
        mPage->deleteSceneObj(block->owner);
        // The entry would own the block from now on while the tree still has it, and the block
        // would be freed twice. It is therefore not kept.
        QVERIFY(history()->isUndoEmpty());
        recordAdd(block->owner);
        mPage->undo();
        // The question is answered with Yes, but the block is still in the tree afterwards, so the
        // add stays undoable and nothing goes to the redo list.
        QCOMPARE(history()->undoCount(), 1);
        QVERIFY(history()->isRedoEmpty());
        QVERIFY(modelRegistry.blocks.models.contains(block));
    }

    void cameraDeletionAndReturnKeepTheMenu()
    {
        auto *camera = mTree->simple<CameraModel>(QStringLiteral("Camera1"), ObjCamera, modelRegistry.cameras);
        mPage->slotSetCameraAction(camera);
        auto *button = mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"));
        // Enabled by hand, so that the check after undo shows that the round trip of deletion and
        // return leaves the button usable.
        button->setEnabled(true);
        mPage->deleteSceneObj(camera->owner);
        QVERIFY(mPage->cameraMenu()->actions().isEmpty());
        mPage->undo();
        QCOMPARE(mPage->cameraMenu()->actions().size(), 1);
        QCOMPARE(mPage->cameraMenu()->actions().first()->text(), QStringLiteral("Camera1"));
        QVERIFY(button->isEnabled());

        // Freed outside the history: the entry and the camera view go too.
        currentViewType = ViewThroughCamera;
        mPage->slotDelCamera(camera->owner);
        QVERIFY(mPage->cameraMenu()->actions().isEmpty());
        QVERIFY(!button->isEnabled());
        QCOMPARE(currentViewType, int(ViewScene));
        // The add was never recorded and the deletion was undone, so the entry left was the one
        // for redo. It names the camera and must vanish with it.
        QVERIFY(history()->isUndoEmpty() && history()->isRedoEmpty());
    }
};

TRELVO_TEST(TestMainPageUndo, "MainPageUndo")
#include "tst_MainPageUndo.moc"
