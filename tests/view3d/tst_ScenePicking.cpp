/*
 * Drives the picking and selection code of one OrvixScene, reached through a MainPage that is
 * created once and shared by the test functions. A test builds models, writes their on-screen
 * quads by hand instead of having them projected, registers the models where the scene looks for
 * them, and then calls the hit test with a point or a rectangle. Because the scene, modelRegistry
 * and currentObject outlive a single test, cleanup() has to return them to an empty state after
 * each one. The last tests turn from hit testing to the signals sent by a selection or a move, and
 * to the scale of the views.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// An axis-aligned quadrangle with the given winding.
Quadrangle rectQuad(double x, double y, double w, double h, bool clockwise = true)
{
    QPointF pts[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // Swapping the second and fourth corners keeps the rectangle but reverses its direction:
    // (0,0), (w,0), (w,h), (0,h) becomes (0,0), (0,h), (w,h), (w,0).
    if (!clockwise)
        std::swap(pts[1], pts[3]);
    Quadrangle q;
    q.setCornerPoints(pts);
    return q;
}

} // namespace

// The view's hit tests on prepared view quads: picking order, windings,
// Control-click selection, the rubber band in every direction, gizmo handle
// precedence, metres per pixel and the move undo guard.
class TestScenePicking : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns the nodes, while mModels owns the models that refer to them. Members are destroyed in
    // reverse order, so the models go before their nodes, the same order that cleanup() uses.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    std::vector<std::unique_ptr<SceneObjectModel>> mModels;

    OrvixScene *scene() const { return mPage->scene(); }

    SceneObject *node(const QString &name, int type)
    {
        // The node lives on the heap, so the returned pointer stays valid when the vector grows
        // and moves its elements.
        mNodes.emplace_back(new SceneObject(name, type));
        return mNodes.back().get();
    }

    LabelModel *makeLabel(const QString &name, const Quadrangle &quad, bool clockwise = true)
    {
        auto *label = new LabelModel(node(name, ObjLabel));
        label->owner->model = label;
        mModels.emplace_back(label);
        // Slot 0 takes the clockwise quad and slot 1 the counter-clockwise one. The flag must
        // agree with the winding that was passed to rectQuad().
        label->pickQuads[clockwise ? 0 : 1] = quad;
        modelRegistry.labels.models.append(label);
        return label;
    }

    // A projector whose six body faces all are the given square.
    ProjectorModel *makePrj(const QString &name, double x, double y, double size = 20.0)
    {
        auto *prj = new ProjectorModel(node(name, ObjProjector), QString(), QString());
        prj->owner->model = prj;
        mModels.emplace_back(prj);
        // Both the six faces and the bounding quad get the square, so a projector made here can
        // serve click, rubber band and hover tests alike.
        for (Quadrangle &face : prj->mBodyFaceQuads)
            face = rectQuad(x, y, size, size);
        prj->mBodyBoundingQuad = rectQuad(x, y, size, size);
        modelRegistry.projectors.models.append(prj);
        return prj;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariants, which needs the pointer type to be
        // known to the meta-type system.
        qRegisterMetaType<SceneObject *>("SceneObject*");
        mPage.reset(new MainPage);
    }

    void cleanup()
    {
        // The registry, the selection and currentObject hold plain pointers to objects owned by
        // mModels and mNodes. They are emptied first, so that none of them is left pointing at
        // freed memory when the two vectors are cleared below.
        modelRegistry.labels.models.clear();
        modelRegistry.blocks.models.clear();
        modelRegistry.projectors.models.clear();
        modelRegistry.labels.current = modelRegistry.blocks.current = modelRegistry.projectors.current = -1;
        scene()->mSelectedProjectors.clear();
        scene()->mSelectedLabel = nullptr;
        scene()->mSelectedBlock = nullptr;
        scene()->mPickedBodyFaces.clear();
        currentObject = nullptr;
        mModels.clear();
        mNodes.clear();
    }

    void cleanupTestCase() { mPage.reset(); }

    void labelsPickInListOrderInBothWindings()
    {
        // A covers 10 to 60 and B covers 30 to 80 on both axes. The point (40, 40) lies in both,
        // so A wins as the earlier entry in the list, while (70, 70) lies in B alone.
        LabelModel *first = makeLabel("A", rectQuad(10, 10, 50, 50, false), false);
        LabelModel *second = makeLabel("B", rectQuad(30, 30, 50, 50));
        QVERIFY(scene()->pickLabel(QPointF(40, 40)));
        QCOMPARE(scene()->mSelectedLabel, first);
        QVERIFY(scene()->pickLabel(QPointF(70, 70)));
        QCOMPARE(scene()->mSelectedLabel, second);

        // An inactive label is passed over, so the shared point now falls through to B.
        first->owner->active = false;
        QVERIFY(scene()->pickLabel(QPointF(40, 40)));
        QCOMPARE(scene()->mSelectedLabel, second);
        QVERIFY(!scene()->pickLabel(QPointF(5, 5)));
    }

    void controlClickKeepsAndReordersSelection()
    {
        ProjectorModel *a = makePrj("P1", 0, 0);
        ProjectorModel *b = makePrj("P2", 100, 0);
        // A reference to the scene's own list, so the calls below change the real selection and
        // not a copy.
        QList<ProjectorModel *> &sel = scene()->mSelectedProjectors;

        QVERIFY(scene()->pickProjector(QPointF(10, 10), sel, false));
        QVERIFY(scene()->pickProjector(QPointF(110, 10), sel, true));
        QCOMPARE(sel, (QList<ProjectorModel *>{a, b}));
        // Already selected: stays selected and becomes the last.
        QVERIFY(scene()->pickProjector(QPointF(10, 10), sel, true));
        QCOMPARE(sel, (QList<ProjectorModel *>{b, a}));
        // All six faces cover the clicked point; the test pins 1 as the face that is reported.
        QCOMPARE(scene()->pickedBodyFace(a), 1);

        // A miss reports a miss even while the kept selection is not empty.
        QVERIFY(!scene()->pickProjector(QPointF(300, 300), sel, true));
        QCOMPARE(sel.size(), 2);
        QVERIFY(!scene()->pickProjector(QPointF(300, 300), sel, false));
        QVERIFY(sel.isEmpty());

        // An inactive projector is still picked by a click.
        b->owner->active = false;
        QCOMPARE(scene()->projectorAtPoint(QPointF(110, 10)), b);
    }

    void rubberBandInEveryDirection_data()
    {
        QTest::addColumn<QPointF>("anchor");
        QTest::addColumn<QPointF>("size");
        // The four rows describe one and the same band, x from -10 to 140 and y from -10 to 40,
        // dragged from a different corner each time. For "up left", 140 - 150 gives -10 and 40 -
        // 50 gives -10.
        QTest::newRow("down right") << QPointF(-10, -10) << QPointF(150, 50);
        QTest::newRow("down left") << QPointF(140, -10) << QPointF(-150, 50);
        QTest::newRow("up right") << QPointF(-10, 40) << QPointF(150, -50);
        QTest::newRow("up left") << QPointF(140, 40) << QPointF(-150, -50);
    }

    void rubberBandInEveryDirection()
    {
        QFETCH(QPointF, anchor);
        QFETCH(QPointF, size);
        ProjectorModel *a = makePrj("P1", 0, 0);
        ProjectorModel *b = makePrj("P2", 100, 0);
        ProjectorModel *off = makePrj("P3", 60, 0);
        off->owner->active = false;
        makePrj("P4", 200, 0); // outside the band
        // The list starts with the inactive projector, which also lies inside the band at x 60 to
        // 80. Its absence from the result shows both that old entries are replaced and that the
        // band skips inactive projectors, unlike a click.
        QList<ProjectorModel *> list{off};
        QVERIFY(scene()->selectProjectorsInRect(anchor.x(), anchor.y(), size.x(), size.y(), list));
        QCOMPARE(list, (QList<ProjectorModel *>{a, b}));
        // A band over nothing empties the list.
        QVERIFY(!scene()->selectProjectorsInRect(500, 500, -20, 20, list));
        QVERIFY(list.isEmpty());
    }

    void gizmoPlanesWinOverAxes()
    {
        MoveGizmo gizmo;
        auto *block = new BlockModel(node("B", ObjBlock));
        mModels.emplace_back(block);
        // The handles overlap on purpose. (5, 5) is in the plane quad and the x quad, and the
        // plane wins with mode 3. (55, 5) is in the x quad only, since the y quad spans y -100 to
        // 0, giving mode 4. (55, -50) is in the y quad only, giving mode 5.
        gizmo.mPlaneQuadXZ = rectQuad(0, 0, 20, 20);
        gizmo.addXPickQuad(rectQuad(0, 0, 100, 10));
        gizmo.addYPickQuad(rectQuad(50, -100, 10, 100));
        scene()->mMoveGizmo = &gizmo;

        QVERIFY(!scene()->pickMoveGizmoHandle(QPointF(5, 5))); // no target
        QCOMPARE(gizmo.mMode, 0);
        gizmo.mTarget = block;
        // A target that is not the current object's is left from an earlier selection.
        QVERIFY(!scene()->pickMoveGizmoHandle(QPointF(5, 5)));
        QCOMPARE(gizmo.mMode, 0);
        block->owner->model = block;
        currentObject = block->owner;
        QVERIFY(scene()->pickMoveGizmoHandle(QPointF(5, 5)));
        QCOMPARE(gizmo.mMode, 3);
        QVERIFY(scene()->pickMoveGizmoHandle(QPointF(55, 5)));
        QCOMPARE(gizmo.mMode, 4);
        QVERIFY(scene()->pickMoveGizmoHandle(QPointF(55, -50)));
        QCOMPARE(gizmo.mMode, 5);
        // The mode is still 5 from the pick before, so the 0 expected below shows that a locked
        // block also resets it.
        block->positionLocked = true;
        QVERIFY(!scene()->pickMoveGizmoHandle(QPointF(5, 5)));
        QCOMPARE(gizmo.mMode, 0);
        // The gizmo is a local variable, so the scene must drop its address before this function
        // returns.
        scene()->mMoveGizmo = nullptr;
    }

    void projectorHoverFollowsBoundingQuadAndCurrentObject()
    {
        ProjectorModel *a = makePrj("P1", 0, 0);
        ProjectorModel *b = makePrj("P2", 100, 0);
        // The current object keeps its highlight wherever the pointer is, so b stays lit in both
        // checks while a follows the pointer.
        currentObject = b->owner;
        bool changed = false;
        QVERIFY(scene()->updateProjectorHover(QPointF(5, 5), changed));
        QVERIFY(changed);
        QVERIFY(a->mHighlighted && b->mHighlighted);
        QVERIFY(scene()->updateProjectorHover(QPointF(300, 300), changed));
        QVERIFY(changed);
        QVERIFY(!a->mHighlighted && b->mHighlighted);
        // Repeating the same point alters no highlight. The flag was true before the call, so it
        // must be written as false, not merely left alone.
        scene()->updateProjectorHover(QPointF(300, 300), changed);
        QVERIFY(!changed);
    }

    void clickSelectionFindsTheCurrentIndexByName()
    {
        auto *b1 = new BlockModel(node("Block1", ObjBlock));
        auto *b2 = new BlockModel(node("Block2", ObjBlock));
        // This block has a node and a model but is not put into the registry, so its name cannot
        // be found there and the current index must stay at 1.
        auto *stray = new BlockModel(node("Stray", ObjBlock));
        for (BlockModel *b : {b1, b2, stray}) {
            b->owner->model = b;
            mModels.emplace_back(b);
        }
        modelRegistry.blocks.models = {b1, b2};
        // Starts at 0 so that selecting the second block visibly moves the index to 1.
        modelRegistry.blocks.current = 0;
        QSignalSpy selected(mPage.get(), &MainPage::sigSelectSceneObjbyView);
        scene()->selectBlockByClick(b2);
        QCOMPARE(modelRegistry.blocks.current, 1);
        QCOMPARE(selected.count(), 1);
        QVERIFY(mPage->findChild<QAction *>("actionDuplicate")->isEnabled()
                && mPage->findChild<QAction *>("actionDelete")->isEnabled()
                && !mPage->findChild<QAction *>("actionReplace")->isEnabled());
        scene()->selectBlockByClick(stray);
        QCOMPARE(modelRegistry.blocks.current, 1);
    }

    void moveUndoOnlyForARealChange()
    {
        auto *block = new BlockModel(node("Block1", ObjBlock));
        block->owner->model = block;
        mModels.emplace_back(block);
        QSignalSpy moved(mPage.get(), &MainPage::sigBlockPositionChangedByView);
        QSignalSpy edits(mPage.get(), &MainPage::sigIncModifyCount);

        block->position = QVector3D(1, 0, 2);
        // Stores the pose that recordMoveIfChanged() compares with. Nothing moves in between, so
        // no signal may follow.
        OrvixScene::saveBeforeState(block);
        scene()->recordMoveIfChanged(block);
        QCOMPARE(moved.count(), 0);

        block->position = QVector3D(1.5f, 0, 2);
        scene()->recordMoveIfChanged(block);
        QCOMPARE(moved.count(), 1);
        // The same call must also count as one modification.
        QCOMPARE(edits.count(), 1);
        // Recorded once: the same pose again is no second entry.
        scene()->recordMoveIfChanged(block);
        QCOMPARE(moved.count(), 1);

        // The position is unchanged here, so a turn alone has to count as a move.
        block->rotation = QVector3D(0, 30, 0);
        scene()->recordMoveIfChanged(block);
        QCOMPARE(moved.count(), 2);
    }

    void metresPerPixelIsZeroForAnAxisSeenEndOn()
    {
        OrvixScene *s = scene();
        s->setSceneRect(0, 0, 1280, 800);
        s->updateAllViews();
        const int saved = s->mCurrentView;
        SceneObjectModel model(nullptr);
        // The point lies at height 1 in the middle of the room, on the very line that is measured
        // with screenDistance() further down.
        model.position = QVector3D(0.0f, 1.0f, 0.0f);

        s->mCurrentView = ViewSide; // looks along x
        s->updateMetresPerPixel(&model);
        // Seen end on, a length along x covers no pixels, so metres divided by pixels has no
        // finite value; the scene reports 0 instead.
        QCOMPARE(s->mMetresPerPixelX, 0.0);
        QVERIFY(s->mMetresPerPixelZ > 0.0);
        QVERIFY(s->mMetresPerPixelY > 0.0);

        s->mCurrentView = ViewScene;
        s->updateMetresPerPixel(&model);
        QVERIFY(s->mMetresPerPixelX > 0.0);
        // Room width over its on-screen length.
        const float pixels = s->screenDistance(QVector3D(-globalSettings.roomWidth / 2, 1, 0),
                                               QVector3D(globalSettings.roomWidth / 2, 1, 0));
        QVERIFY(qAbs(s->mMetresPerPixelX - globalSettings.roomWidth / pixels) < 1e-6);
        // The scene is shared with the other tests, so the view is put back.
        s->mCurrentView = saved;
    }
};

TRELVO_TEST(TestScenePicking, "ScenePicking")
#include "tst_ScenePicking.moc"
