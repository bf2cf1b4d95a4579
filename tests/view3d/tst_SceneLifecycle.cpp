/*
 * Calls the scene's add, delete and select methods directly on hand-built nodes and models, then
 * compares the lists in modelRegistry with the pointers that the scene and its gizmo still hold.
 * The helpers fill the registry without going through the scene, so each test starts from a known
 * list. The page lives for the whole run and the registry is global, so cleanup has to empty
 * selection, gizmo, registry and nodes, in that order, before the next test.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// Objects leaving and entering the scene without GL: list positions, current
// indexes, projector numbers and what the scene still points at afterwards.
class TestSceneLifecycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns all nodes made by node(), including those that were also added as a child of another
    // one.
    std::vector<std::unique_ptr<SceneObject>> mNodes;

    OrvixScene *scene() const { return mPage->scene(); }

    // The tests tell nodes apart by pointer, so one name serves for all. The returned pointer
    // stays valid when the vector grows, because only the smart pointers are moved, not the nodes.
    SceneObject *node(SceneObjectType type, SceneObject *parent = nullptr)
    {
        mNodes.emplace_back(new SceneObject(QStringLiteral("N"), type));
        if (parent)
            parent->addChild(mNodes.back().get());
        return mNodes.back().get();
    }

    // n projectors straight into the list, numbered as the scene numbers them.
    QList<SceneObject *> projectors(int n)
    {
        QList<SceneObject *> nodes;
        for (int i = 0; i < n; ++i) {
            SceneObject *obj = node(ObjProjector);
            auto *prj = new ProjectorModel(obj, QString(), QString());
            obj->model = prj;
            modelRegistry.projectors.add(prj);
            // Equals the list position as long as the registry was empty before, which cleanup
            // provides.
            prj->mPrjIndex = i;
            nodes.append(obj);
        }
        return nodes;
    }

    // Same pattern as projectors(), but a camera is given no number of its own; its place in the
    // list is all that counts.
    QList<SceneObject *> cameras(int n)
    {
        QList<SceneObject *> nodes;
        for (int i = 0; i < n; ++i) {
            SceneObject *obj = node(ObjCamera);
            auto *cam = new CameraModel(obj);
            obj->model = cam;
            modelRegistry.cameras.add(cam);
            nodes.append(obj);
        }
        return nodes;
    }

private slots:
    void initTestCase() { mPage.reset(new MainPage); }

    // The selection is dropped while the models still exist, and the registry is cleared while
    // their nodes still exist.
    void cleanup()
    {
        scene()->clearSelectionSlots();
        delete scene()->mMoveGizmo;
        // The scene outlives the test, so the pointer is reset to keep the next cleanup from
        // deleting the same gizmo twice. For tests that made no gizmo the delete gets null and
        // does nothing.
        scene()->mMoveGizmo = nullptr;
        modelRegistry.clearAll();
        mNodes.clear();
    }

    void cleanupTestCase() { mPage.reset(); }

    // The expected current index is the one before the deleted entry, but not below 0: deleting 2
    // gives 1, deleting 1 gives 0, and deleting 0 gives 0 as well.
    void deletedProjectorRenumbersTheRest_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("current");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("middle") << 1 << 0;
        QTest::newRow("last") << 2 << 1;
    }

    void deletedProjectorRenumbersTheRest()
    {
        QFETCH(int, deleted);
        QFETCH(int, current);
        QList<SceneObject *> nodes = projectors(3);
        auto *gone = static_cast<ProjectorModel *>(nodes.at(deleted)->model);
        // Some projector that survives: the first one, or the second when the first is deleted.
        auto *kept = static_cast<ProjectorModel *>(nodes.at(deleted == 0 ? 1 : 0)->model);
        // Both lists hold the deleted and a surviving projector, which shows the difference:
        // probeProjectors loses only the deleted one, while the selection is emptied altogether.
        probeProjectors = {kept, gone};
        scene()->mSelectedProjectors = {gone, kept};

        scene()->delProjector(nodes.at(deleted));

        QCOMPARE(modelRegistry.projectors.size(), 2);
        // From here on the deleted model is only compared by address and no longer dereferenced.
        QVERIFY(!modelRegistry.projectors.models.contains(gone));
        QCOMPARE(modelRegistry.projectors.models.at(0)->mPrjIndex, 0);
        QCOMPARE(modelRegistry.projectors.models.at(1)->mPrjIndex, 1);
        QCOMPARE(modelRegistry.projectors.current, current);
        QCOMPARE(probeProjectors, QList<ProjectorModel *>{kept});
        QVERIFY(scene()->mSelectedProjectors.isEmpty());
        // The node itself remains, since mNodes owns it, but it must no longer point to the model.
        QVERIFY(!nodes.at(deleted)->model);
        // cleanup does not touch this global list, so the surviving projector is taken out here,
        // before its model goes with the registry.
        probeProjectors.clear();
    }

    void duplicatedProjectorGetsTheLastNumber()
    {
        QList<SceneObject *> nodes = projectors(2);
        SceneObject *copy = node(ObjProjector);
        auto *prj = new ProjectorModel(copy, QString(), QString());
        // The copy's node has no model yet; the call has to attach it. With numbers 0 and 1 taken,
        // the copy gets 2 and becomes the current projector.
        scene()->duplicateProjector(copy, nodes.at(0), prj);
        QCOMPARE(prj->mPrjIndex, 2);
        QCOMPARE(modelRegistry.projectors.current, 2);
        // QCOMPARE wants the same type on both sides, hence the cast to the base class.
        QCOMPARE(copy->model, static_cast<SceneObjectModel *>(prj));
    }

    // An index of -1 stands for an empty list. Otherwise the index has to fit the shortened list:
    // deleting the third of three leaves 1, the new last place.
    void deletedCameraMovesTheCurrentIndex_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("current");
        QTest::newRow("only camera") << 1 << 0 << -1;
        QTest::newRow("first of three") << 3 << 0 << 0;
        QTest::newRow("third of three") << 3 << 2 << 1;
    }

    void deletedCameraMovesTheCurrentIndex()
    {
        QFETCH(int, count);
        QFETCH(int, deleted);
        QFETCH(int, current);
        QList<SceneObject *> nodes = cameras(count);
        QSignalSpy amount(mPage.get(), &MainPage::sigAmountOfCamerasChanged);
        scene()->delCamera(nodes.at(deleted));
        QCOMPARE(modelRegistry.cameras.size(), count - 1);
        QCOMPARE(modelRegistry.cameras.current, current);
        QCOMPARE(amount.count(), 1);

        // a node whose model is not in the list changes nothing and says nothing
        SceneObject *stray = node(ObjCamera);
        CameraModel strayModel(stray);
        stray->model = &strayModel;
        scene()->delCamera(stray);
        QCOMPARE(modelRegistry.cameras.size(), count - 1);
        // The spy counts from its creation, so a total of still 1 means that the stray node added
        // no signal.
        QCOMPARE(amount.count(), 1);
    }

    // Deleting one object clears the selection of every kind checked here, not just its own. The
    // current room survives that and is released only when the room itself is deleted.
    void deleteLeavesNothingSelected()
    {
        SceneObject *roomObj = node(ObjSpace);
        auto *room = new SpaceModel(roomObj);
        roomObj->model = room;
        modelRegistry.spaces.add(room);
        currentSpace = room;
        SceneObject *blockObj = node(ObjBlock);
        auto *block = new BlockModel(blockObj);
        blockObj->model = block;
        modelRegistry.blocks.add(block);
        QList<SceneObject *> cams = cameras(1);
        QList<SceneObject *> prjs = projectors(1);

        // Nothing is drawn, so the gizmo serves only through the target it holds.
        scene()->mMoveGizmo = new MoveGizmo;
        scene()->setSelectedObject(blockObj);
        scene()->setSelectedObject(cams.at(0));
        scene()->setSelectedObject(prjs.at(0));
        scene()->setGizmoTarget(block);
        // The block is still selected after a camera and a projector were selected, so the kinds
        // do not push each other out of their slots.
        QCOMPARE(scene()->mSelectedBlock, block);
        QCOMPARE(scene()->mMoveGizmo->mTarget, static_cast<SceneObjectModel *>(block));

        scene()->delBlock(blockObj);
        QVERIFY(!scene()->mSelectedBlock);
        QVERIFY(!scene()->mSelectedCamera);
        QVERIFY(scene()->mSelectedProjectors.isEmpty());
        QVERIFY(!scene()->mMoveGizmo->mTarget);
        QCOMPARE(currentSpace, room);

        scene()->delSpace(roomObj);
        QVERIFY(!currentSpace);
        QVERIFY(modelRegistry.spaces.isEmpty());
        QCOMPARE(modelRegistry.spaces.current, -1);
    }

    void deletedMeasureReleasesTheGizmo()
    {
        // Two local measurements that are put into no list, so the test is about the pointers to
        // them that scene and gizmo hold.
        MeasureModel selected, other;
        scene()->mMoveGizmo = new MoveGizmo;
        scene()->mSelectedMeasure = &selected;
        scene()->mSelectedMeasureEnd = 1;
        // The gizmo holds an end point and not the measurement, so delMeasure has to recognise its
        // target by the end points.
        scene()->mMoveGizmo->mTarget = selected.endPoints[1];

        // Deleting a measurement that is neither selected nor under the gizmo must leave both as
        // they are.
        scene()->delMeasure(&other);
        QCOMPARE(scene()->mSelectedMeasure, &selected);
        QVERIFY(scene()->mMoveGizmo->mTarget);
        scene()->delMeasure(&selected);
        QVERIFY(!scene()->mSelectedMeasure);
        QCOMPARE(scene()->mSelectedMeasureEnd, -1);
        QVERIFY(!scene()->mMoveGizmo->mTarget);

        // the gizmo on an end of a measurement that is not selected
        scene()->mMoveGizmo->mTarget = other.endPoints[0];
        // Nothing is selected any more at this point, so the gizmo has to be released without help
        // from the selection.
        scene()->delMeasure(&other);
        QVERIFY(!scene()->mMoveGizmo->mTarget);
    }

    void selectionFollowsTheNodeKind()
    {
        QList<SceneObject *> prjs = projectors(2);
        SceneObject *screenObj = node(ObjFlat);
        FlatScreenModel screen(screenObj);
        screenObj->model = &screen;
        // The group shares the model of the real screen, so a selection made by mistake would show
        // up in mSelectedScreen.
        SceneObject *group = node(ObjScreenGroup);
        group->model = &screen; // a group kind never becomes a selection

        scene()->setSelectedObject(prjs.at(0));
        scene()->setSelectedObject(prjs.at(1));
        // Selecting a second projector this way replaces the first instead of adding to it.
        QCOMPARE(scene()->mSelectedProjectors,
                 QList<ProjectorModel *>{static_cast<ProjectorModel *>(prjs.at(1)->model)});
        scene()->setSelectedObject(group);
        QVERIFY(!scene()->mSelectedScreen);
        scene()->setSelectedObject(screenObj);
        QCOMPARE(scene()->mSelectedScreen, static_cast<ScreenShapeModel *>(&screen));
        scene()->delScreen(screenObj); // not in the list: only the slot goes
        QVERIFY(!scene()->mSelectedScreen);
    }

    void labelUnderTheRoomStopsFollowing_data()
    {
        QTest::addColumn<int>("parentType");
        QTest::addColumn<bool>("follows");
        QTest::newRow("under the room") << int(ObjSpace) << false;
        QTest::newRow("under a block") << int(ObjBlock) << true;
    }

    void labelUnderTheRoomStopsFollowing()
    {
        QFETCH(int, parentType);
        QFETCH(bool, follows);
        SceneObject *parent = node(parentType);
        // The label is put under its parent before addLabel runs, because the result depends on
        // the kind of that parent: a room ends the following, a block does not.
        SceneObject *labelObj = node(ObjLabel, parent);
        auto *label = new LabelModel(labelObj);
        scene()->mMoveGizmo = new MoveGizmo;
        scene()->addLabel(labelObj, label);
        QCOMPARE(label->followsParent, follows);
        // The new label goes to the end of the list, becomes the current one and takes over the
        // gizmo.
        QCOMPARE(modelRegistry.labels.current, modelRegistry.labels.size() - 1);
        QCOMPARE(scene()->mMoveGizmo->mTarget, static_cast<SceneObjectModel *>(label));
    }
};

TRELVO_TEST(TestSceneLifecycle, "SceneLifecycle")
#include "tst_SceneLifecycle.moc"
