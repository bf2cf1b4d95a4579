/*
 * Drives one MainPage through its add, duplicate, replace and undo slots and checks the models,
 * undo entries, signals and messages that come out. Helpers create a SceneObject node, hang it
 * under a parent and pass it to a slot, which fills in the node's model; a model still null
 * afterwards means the page refused. The page lives from initTestCase to cleanupTestCase, while
 * nodes, registry lists, history and selection are reset between tests. The tests share
 * modelRegistry, globalSettings, currentObject and currentSpace with the page, so they rely on
 * cleanup having run before the next one starts.
 */
#include "mainpagetypes.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "project/CommandCareTaker.h"
#include "project/TLXProject.h"
#include "project/UndoMememto.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QQuaternion>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// The three models must be known to the page, since an unknown name leaves a node without model. A
// and B must also differ in body size, because replaceTwiceAndUndo uses the size to see that a
// replacement took the new data.
const QString kModelA = QStringLiteral("QZ-C3000X");
const QString kModelB = QStringLiteral("QZ-C3800U");
const QString kModelC = QStringLiteral("KN-P3000X");
// Compared as a whole string with the text the page passes to the message responder, so a changed
// wording in the page has to be changed here too.
const QString kScreenLimit = QStringLiteral("Exceed maximum screen shapes");

// Compares by the distance between the two points, not by a relative error, so it also works for
// positions at or near zero where a relative comparison would be too strict.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() < eps;
}

// Formats a position for the failure text of QVERIFY2, which otherwise would not show the values.
QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}
} // namespace

// Adding, duplicating and replacing objects through the page's slots, with
// the scene tree played by the test: it makes the nodes and calls the slots
// as the tree would. No GL here.
class TestMainPageObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns the nodes made by node(). The other pointers to them are raw and stay valid while the
    // vector grows, because only the unique_ptrs move and not the nodes themselves.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    // Parent node for the screens, made anew by init. It dangles between cleanup and the next
    // init.
    SceneObject *mScreens = nullptr;
    // Message texts in the order the page raised them, filled by the responder from initTestCase.
    QStringList mMessages;
    // Projector limit found at the start, put back at the end because the tests overwrite the
    // global value.
    int mSavedLimit = 0;

    OrvixScene *scene() const { return mPage->scene(); }
    CommandCareTaker *history() const { return mPage->commandCareTaker(); }
    // Returns null for an empty history, as last() must not be called on an empty list. Tests that
    // dereference the result do so after an add or replace that left an entry.
    UndoMememto *lastEntry() const { return history()->isUndoEmpty() ? nullptr : history()->undoList().last(); }

    // Makes a node as the tree would, with no model yet. A null parent gives a node outside the
    // screen tree, as used for lights, cameras and the room.
    SceneObject *node(const QString &name, int type, SceneObject *parent)
    {
        mNodes.emplace_back(new SceneObject(name, type));
        if (parent)
            parent->addChild(mNodes.back().get());
        return mNodes.back().get();
    }

    // Returns null when the page refuses the screen, because the slot then leaves the model null
    // and dynamic_cast passes null through.
    ScreenShapeModel *addFlat(const QString &name)
    {
        SceneObject *obj = node(name, ObjFlat, mScreens);
        mPage->slotAddFlatScreen(obj);
        return dynamic_cast<ScreenShapeModel *>(obj->model);
    }

    // Finds the screen's projector group or creates it on first use, so a second projector on the
    // same screen lands in the same group.
    SceneObject *projectorGroup(ScreenShapeModel *screen)
    {
        SceneObject *group = screen->owner->findProjectorGroup();
        return group ? group : node(QStringLiteral("MyProjector"), ObjProjectorGroup, screen->owner);
    }

    // The new node hangs under the group, but the slot is given the screen's own node as parent.
    // Passing the group there is one of the cases refusedAdds expects to be refused.
    ProjectorModel *addProjector(ScreenShapeModel *screen, const QString &model = kModelA)
    {
        SceneObject *obj = node(model, ObjProjector, projectorGroup(screen));
        mPage->slotAddProjector(screen->owner, obj, model, qMakePair(LensSelf, QString()));
        return dynamic_cast<ProjectorModel *>(obj->model);
    }

    // The tree's part of a projector duplication: a node under the target
    // screen's group, made current, then the page's slot.
    ProjectorModel *duplicate(ProjectorModel *source, ScreenShapeModel *target)
    {
        SceneObject *obj = node(source->owner->name + QStringLiteral("_1"), ObjProjector, projectorGroup(target));
        currentObject = obj;
        mPage->slotDuplicateProjector(target->owner, obj, source->owner);
        return dynamic_cast<ProjectorModel *>(obj->model);
    }

    // Puts screens straight into the registry, past the page's slots. This writes no undo entry
    // and meets no limit check, so a test can start just below the limit with an empty history.
    void fillScreens(int count)
    {
        for (int i = 0; i < count; ++i) {
            SceneObject *obj = node(QStringLiteral("S%1").arg(i), ObjFlat, mScreens);
            auto *model = new FlatScreenModel(obj);
            obj->model = model;
            modelRegistry.screens.add(model);
        }
    }

    // Distance between the centres of two equal bodies, each widened by its margin on both sides,
    // at which they just touch. A body 0.5 wide with a margin of 0.1 gives 2 * 0.1 + 0.5 = 0.7.
    static float stepX(const ProjectorModel *p) { return 2.0f * p->mBodyMargins.x() + p->getDimensionsVector().x(); }
    static float stepY(const ProjectorModel *p) { return 2.0f * p->mBodyMargins.y() + p->getDimensionsVector().y(); }

    // Undo is real once one call takes the newest entry off the list.
    bool undoOnce()
    {
        const int before = history()->undoCount();
        mPage->undo();
        return history()->undoCount() != before;
    }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        // Records the text and answers with the caller's own default, so a test runs on without
        // user input. The lambda captures this, so the responder must not be called once the test
        // object is gone.
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        // Has to be read before the first init, which overwrites the limit with 64.
        mSavedLimit = globalSettings.projectorLimit;
        mPage.reset(new MainPage);
    }

    // Runs before each test function and each data row. The limit of 64 is far above the handful
    // of projectors a test adds, so only a test that lowers it will meet it.
    void init()
    {
        mScreens = node(QStringLiteral("MyScreen"), ObjScreenGroup, nullptr);
        mMessages.clear();
        globalSettings.projectorLimit = 64;
    }

    // Runs after each row, also when a check failed and the test returned early. History,
    // selection and registry are emptied first and the nodes are destroyed last, because undo
    // entries and models point at nodes through mSceneObj and owner.
    void cleanup()
    {
        mPage->resetCommandCareTaker();
        scene()->mSelectedProjectors.clear();
        scene()->clearSelectionSlots();
        modelRegistry.clearAll();
        currentSpace = nullptr;
        currentObject = nullptr;
        // The chooser set by replaceAction captures that test's locals by reference, so it must
        // not stay installed after the test has returned.
        setProjectorChooser({});
        mNodes.clear();
    }

    void cleanupTestCase()
    {
        mPage.reset();
        globalSettings.projectorLimit = mSavedLimit;
        testsupport::initTestEnvironment();
    }

    // With 15 screens a 16th of any shape is added with one add entry; a
    // 17th is refused with the message, and leaves no model and no entry.
    void screenLimit_data()
    {
        QTest::addColumn<int>("kind");
        // Makes one row for each object type code from ObjFlat to ObjCustom3D, so the range has to
        // hold screen types only.
        for (int kind = ObjFlat; kind <= ObjCustom3D; ++kind)
            QTest::newRow(qPrintable(objectTypeNames.value(kind))) << kind;
        // The negative code marks the second way to add a custom 3D screen. screenLimit gets the
        // real type back with qAbs and reaches slotAddCustom3D through the default branch.
        QTest::newRow("Custom 3D from a file") << -ObjCustom3D;
    }

    void screenLimit()
    {
        QFETCH(int, kind);
        // Sends both the sixteenth and the seventeenth node through the same slot, so the accepted
        // and the refused add differ only in the number of screens already there.
        auto add = [&](SceneObject *obj) {
            switch (kind) {
            case ObjFlat: mPage->slotAddFlatScreen(obj); break;
            case ObjCurved: mPage->slotAddCurvedScreen(obj); break;
            case ObjFulldome: mPage->slotAddFulldome(obj); break;
            case ObjHalfdome: mPage->slotAddHalfdome(obj); break;
            case ObjPartialdome: mPage->slotAddPartialdome(obj); break;
            case ObjHorseshoe: mPage->slotAddHorseshoe(obj); break;
            case ObjCylinder: mPage->slotAddCylinder(obj); break;
            case ObjRoundcave: mPage->slotAddRoundcave(obj); break;
            case ObjCustom3D: mPage->slotAddCustom3DByScene(obj, QString(), Custom3DDefault); break;
            default: mPage->slotAddCustom3D(obj, QString(), Custom3DDefault); break;
            }
        };
        const int type = qAbs(kind);
        // These 15 screens leave the history empty, which is why exactly one entry is expected
        // after the next add.
        fillScreens(15);

        SceneObject *sixteenth = node(QStringLiteral("Sixteenth"), type, mScreens);
        add(sixteenth);
        auto *model = dynamic_cast<ScreenShapeModel *>(sixteenth->model);
        QVERIFY(model);
        QCOMPARE(modelRegistry.screens.size(), 16);
        QCOMPARE(modelRegistry.screens.models.last(), model);
        // Object codes and shape codes run in the same order from different starts. ObjFlat maps
        // to ShapeFlat, and the type two after ObjFlat maps to ShapeFlat + 2.
        QCOMPARE(model->mShapeType, type - ObjFlat + ShapeFlat);
        QCOMPARE(history()->undoCount(), 1);
        // QCOMPARE needs the same type on both sides, and mKind is compared as an int, so the enum
        // value is cast.
        QCOMPARE(lastEntry()->mKind, int(UndoAddSceneObj));
        QCOMPARE(lastEntry()->mSceneObj, sixteenth);
        QVERIFY(!mMessages.contains(kScreenLimit));

        SceneObject *seventeenth = node(QStringLiteral("Seventeenth"), type, mScreens);
        add(seventeenth);
        // Counts this one text only, so a different message from the page would not disturb the
        // check.
        QCOMPARE(mMessages.count(kScreenLimit), 1);
        QVERIFY(!seventeenth->model);
        QCOMPARE(modelRegistry.screens.size(), 16);
        QCOMPARE(history()->undoCount(), 1);
    }

    // Adds the page refuses leave the node without model, the lists and the
    // history as they were, and announce nothing.
    void refusedAdds_data()
    {
        // The value picks the branch in refusedAdds, and a text that matches none of them falls
        // into the last branch, the one for the odd shape code.
        QTest::addColumn<QString>("what");
        QTest::newRow("17th light from a file") << "light";
        QTest::newRow("17th camera from a file") << "camera";
        QTest::newRow("unknown projector model") << "unknown model";
        QTest::newRow("projector under a group, not a screen") << "parent";
        QTest::newRow("projector past the limit from a file") << "projector limit";
        QTest::newRow("duplicate of a screen with shape code 0") << "shape code";
    }

    void refusedAdds()
    {
        QFETCH(QString, what);
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        QVERIFY(flat);
        ProjectorModel *first = addProjector(flat);
        QVERIFY(first);
        // Lights and cameras are filled up for every row, not just for the two rows that need it,
        // so the shared checks at the end can use the same counts throughout.
        for (int i = 0; i < kMaxLightings; ++i)
            mPage->slotAddLighting(node(QStringLiteral("L%1").arg(i), ObjLighting, nullptr));
        for (int i = 0; i < kMaxCameras; ++i)
            mPage->slotAddCamera(node(QStringLiteral("C%1").arg(i), ObjCamera, nullptr));
        QCOMPARE(modelRegistry.lightings.size(), kMaxLightings);
        QCOMPARE(modelRegistry.cameras.size(), kMaxCameras);

        // The pointer is kept besides the count, because a history that dropped one entry and
        // gained another would still show the same count.
        const UndoMememto *entry = lastEntry();
        const int entries = history()->undoCount();
        const int cameraEntries = mPage->cameraMenu()->actions().size();
        const int screens = modelRegistry.screens.size();
        const int projectors = modelRegistry.projectors.size();
        // Created after the setup, so it does not count the projector added above.
        QSignalSpy prjCount(mPage.get(), &MainPage::sigPrjCountChanged);

        SceneObject *obj = nullptr;
        if (what == "light") {
            obj = node(QStringLiteral("L16"), ObjLighting, nullptr);
            mPage->slotAddLighting(obj);
        } else if (what == "camera") {
            obj = node(QStringLiteral("C16"), ObjCamera, nullptr);
            mPage->slotAddCamera(obj);
        } else if (what == "unknown model") {
            obj = node(QStringLiteral("XX-NONE"), ObjProjector, projectorGroup(flat));
            mPage->slotAddProjector(flat->owner, obj, QStringLiteral("XX-NONE"), qMakePair(LensSelf, QString()));
        } else if (what == "projector limit") {
            // The limit is set to the number of projectors already there, here 1, so the next add
            // is exactly one too many.
            globalSettings.projectorLimit = projectors;
            obj = node(kModelA, ObjProjector, projectorGroup(flat));
            mPage->slotAddProjector(flat->owner, obj, kModelA, qMakePair(LensSelf, QString()));
        } else if (what == "parent") {
            // Model name and node are both valid here; only the parent is wrong, being the group
            // in place of the screen.
            SceneObject *group = projectorGroup(flat);
            obj = node(kModelA, ObjProjector, group);
            mPage->slotAddProjector(group, obj, kModelA, qMakePair(LensSelf, QString()));
        } else {
            // Builds a screen the slots would not make, with shape code ShapeNone, and registers
            // it by hand. The count may then be one higher but not two, since the duplicate must
            // add nothing. Afterwards the odd screen leaves the list and its node again, so the
            // shared checks below see the old count.
            SceneObject *odd = node(QStringLiteral("Odd"), ObjFlat, mScreens);
            auto *oddModel = new FlatScreenModel(odd);
            oddModel->mShapeType = ShapeNone;
            odd->model = oddModel;
            modelRegistry.screens.add(oddModel);
            obj = node(QStringLiteral("Odd_1"), ObjFlat, mScreens);
            mPage->slotDuplicateScreen(obj, odd);
            QCOMPARE(modelRegistry.screens.size(), screens + 1);
            modelRegistry.screens.remove(oddModel);
            odd->model = nullptr;
        }
        // From here on the checks are the same for each row: the node has no model, and the lists,
        // camera menu, history and signal count stand as before.
        QVERIFY(!obj->model);
        QCOMPARE(modelRegistry.lightings.size(), kMaxLightings);
        QCOMPARE(modelRegistry.cameras.size(), kMaxCameras);
        QCOMPARE(modelRegistry.screens.size(), screens);
        QCOMPARE(modelRegistry.projectors.size(), projectors);
        QCOMPARE(mPage->cameraMenu()->actions().size(), cameraEntries);
        QCOMPARE(history()->undoCount(), entries);
        QCOMPARE(lastEntry(), entry);
        QCOMPARE(prjCount.count(), 0);
    }

    // A second projector stands one body step beside the lowest-id one, along
    // that projector's own x; a third steps on past the second. On a turned
    // screen the projectors face it and their guide lines follow them.
    void projectorPlacement_data()
    {
        QTest::addColumn<float>("screenYaw");
        QTest::newRow("screen facing the room") << 0.0f;
        QTest::newRow("screen turned by 30 degrees") << 30.0f;
    }

    void projectorPlacement()
    {
        QFETCH(float, screenYaw);
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        // The angle is written straight into the field, so the matrix has to be refreshed by hand
        // before a projector is placed against the screen.
        flat->rotation.setY(screenYaw);
        flat->updateModelMatrix();
        ProjectorModel *first = addProjector(flat);
        QVERIFY(first);
        // The projector's yaw has the opposite sign to the screen's: a screen at 30 gives a
        // projector at -30.
        QCOMPARE(first->rotation.y(), -screenYaw);
        QCOMPARE(first->mGuideLineAlign, screenYaw != 0.0f ? 1 : 0);
        QCOMPARE(lastEntry()->mSceneObj, first->owner);
        // Kept to show later that adding more projectors does not move the first one.
        const QVector3D start = first->position;

        QSignalSpy prjCount(mPage.get(), &MainPage::sigPrjCountChanged);
        ProjectorModel *second = addProjector(flat);
        ProjectorModel *third = addProjector(flat);
        QVERIFY(second && third);
        QCOMPARE(prjCount.count(), 2);
        QVERIFY(fuzzyEqual(first->position, start));
        QCOMPARE(flat->mLayoutPrjs, (QList<ProjectorModel *>{first, second, third}));
        QCOMPARE(second->mProjScreen, flat);
        // Along the first projector's own x axis (yaw -screenYaw).
        const QVector3D axis = QQuaternion::fromEulerAngles(0.0f, screenYaw, 0.0f).rotatedVector(QVector3D(1, 0, 0));
        if (screenYaw == 0.0f)
            QCOMPARE(axis, QVector3D(1, 0, 0));
        const float step = stepX(first);
        // Only the unturned screen has a fixed expectation of one and two steps. On the turned one
        // the number of steps is left open, and the loop below asks just for whole ones.
        if (screenYaw == 0.0f) {
            QVERIFY2(fuzzyEqual(second->position, start + step * axis), qPrintable(text(second->position)));
            QVERIFY2(fuzzyEqual(third->position, start + 2.0f * step * axis), qPrintable(text(third->position)));
        }
        // Whole steps along that axis, the furthest needed to end every overlap.
        for (ProjectorModel *prj : {second, third}) {
            const QVector3D d = prj->position - start;
            // Projects the offset on the axis and counts it in steps: with a step of 0.7, an
            // offset of 1.4 along the axis gives 2. The result must be a whole number and at least
            // 1.
            const float steps = QVector3D::dotProduct(d, axis) / step;
            QVERIFY2(steps >= 0.99f && qAbs(steps - qRound(steps)) < 1e-3f, qPrintable(text(prj->position)));
            // The projection above ignores a sideways shift, so the whole vector is compared as
            // well.
            QVERIFY(fuzzyEqual(d, qRound(steps) * step * axis));
        }
        QVERIFY(QVector3D::dotProduct(third->position - second->position, axis) > 0.0f);
        QList<QList<int>> groups;
        const QVector3D m = first->mBodyMargins;
        // Asks the collision search itself, with the first projector's margins, that no two bodies
        // overlap any more.
        QCOMPARE(findCollisionGroups(flat->mLayoutPrjs, m.x(), m.y(), m.z(), groups), 0);
        QCOMPARE(third->rotation.y(), -screenYaw);
    }

    // A projector without body size would never leave the overlap: the
    // search stops at once.
    void zeroBodyStopsTheSearch()
    {
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        ProjectorModel *a = addProjector(flat);
        ProjectorModel *b = addProjector(flat);
        // Size and margins must both be zero: the step is then 2 * 0 + 0 = 0, and stepping could
        // never separate the two projectors.
        a->setDimensions(0.0f, 0.0f, 0.0f);
        a->mBodyMargins = QVector3D();
        b->position = a->position;
        b->updateModelMatrix();
        // Calls the search directly with a as the fixed projector and b as the one to move, since
        // an ordinary add would bring a body with a size.
        mPage->placeBesideProjector(flat->mLayoutPrjs, a, b);
        QVERIFY(fuzzyEqual(b->position, a->position));

        // The same for a duplicate's grid search; both return.
        currentSpace = nullptr;
        ProjectorModel *copy = duplicate(a, flat);
        QVERIFY(copy);
        QVERIFY(fuzzyEqual(copy->position, a->position));
    }

    // The search moves only the added projector, so only its body is tested:
    // two projectors that overlap each other do not push it past the first
    // free place.
    void placementTestsOnlyTheAddedBody()
    {
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        ProjectorModel *a = addProjector(flat);
        ProjectorModel *b = addProjector(flat);
        // Puts b exactly on a after the page had separated them. With both at x = 0 and a step of
        // 0.7, the next projector belongs at 0.7; a search that waited for the whole list to be
        // free of overlaps would go further.
        b->position = a->position;
        b->updateModelMatrix();
        ProjectorModel *c = addProjector(flat);
        QVERIFY(c);
        QVERIFY2(fuzzyEqual(c->position, a->position + QVector3D(stepX(a), 0, 0)), qPrintable(text(c->position)));
    }

    // A projector read with its position takes it from the record, so the
    // page seeks no place for it; one read without a position is placed
    // beside the screen's first projector as in the tree.
    void readProjectorsAreSearchedOnlyWithoutPosition()
    {
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        ProjectorModel *first = addProjector(flat);
        QVERIFY(first);
        TLXProject doc(nullptr, mPage.get());
        // The document announces each projector it reads through this signal, and the page adds it
        // in the slot, as it does for a projector from the tree.
        connect(&doc, &ProjectDocument::sigAddProjector, mPage.get(), &MainPage::slotAddProjector);
        // where each projector stands when its add is announced, before its record is read
        QList<QVector3D> atAdd;
        // Declared after atAdd, so it is destroyed first and takes the connection with it. The
        // lambda writes to atAdd by reference and must not be called later by the page, which
        // outlives this test.
        QObject receiver;
        connect(mPage.get(), &MainPage::sigPrjCountChanged, &receiver,
                [&atAdd] { atAdd << modelRegistry.projectors.models.last()->position; });
        // Builds one projector record as the reader expects it, with coordinates as strings.
        // Without a position the whole "Position" key is left out, rather than written as zeros.
        auto record = [](const QString &name, bool withPosition) {
            QJsonObject entry{{QStringLiteral("ObjType"), QStringLiteral("Projector")},
                              {QStringLiteral("ObjName"), name},
                              {QStringLiteral("Property"), QJsonObject{{QStringLiteral("Model"), kModelA}}}};
            if (withPosition)
                entry.insert(QStringLiteral("Position"),
                             QJsonObject{{QStringLiteral("X"), QStringLiteral("-2.000")},
                                         {QStringLiteral("Y"), QStringLiteral("1.500")},
                                         {QStringLiteral("Z"), QStringLiteral("2.000")}});
            return entry;
        };
        // The order matters for the checks below: the existing projector has index 0 in the
        // registry, "Placed" gets 1 and "Unplaced" gets 2.
        doc.readSceneObject(projectorGroup(flat), QJsonArray{record(QStringLiteral("Placed"), true),
                                                              record(QStringLiteral("Unplaced"), false)});
        QCOMPARE(modelRegistry.projectors.size(), 3);
        // The first record had a position, yet the flag must be down again once reading is over.
        QVERIFY(!mPage->mAddingPlacedProjector);
        ProjectorModel *placed = modelRegistry.projectors.models.at(1);
        ProjectorModel *unplaced = modelRegistry.projectors.models.at(2);
        QCOMPARE(atAdd.size(), 2);
        // At its add the placed projector still stands on top of the first one, which shows that
        // no search ran. Its own position, (-2, 1.5, 2), arrives afterwards from the record.
        QVERIFY2(fuzzyEqual(atAdd.at(0), first->position), qPrintable(text(atAdd.at(0))));
        QVERIFY(fuzzyEqual(placed->position, QVector3D(-2.0f, 1.5f, 2.0f)));
        const QVector3D beside = first->position + QVector3D(stepX(first), 0, 0);
        QVERIFY2(fuzzyEqual(atAdd.at(1), beside), qPrintable(text(atAdd.at(1))));
        QVERIFY(fuzzyEqual(unplaced->position, beside));
    }

    // A duplicate on the same screen (source yaw 0) goes right of the source,
    // left when right is outside the room, one row up when both are.
    void duplicatePlacement_data()
    {
        // In the room 8 wide, a source at x = 3.6 has no space for a step to the right. The room
        // 0.9 wide holds the source itself but no neighbour on either side, which leaves the row
        // above.
        QTest::addColumn<float>("roomWidth");
        QTest::addColumn<float>("sourceX");
        QTest::addColumn<QVector3D>("steps"); // expected offset in (stepX, stepY, 0) units
        QTest::newRow("right") << 8.0f << 0.0f << QVector3D(1, 0, 0);
        QTest::newRow("left, right is outside") << 8.0f << 3.6f << QVector3D(-1, 0, 0);
        QTest::newRow("up, both sides outside") << 0.9f << 0.0f << QVector3D(0, 1, 0);
    }

    void duplicatePlacement()
    {
        QFETCH(float, roomWidth);
        QFETCH(float, sourceX);
        QFETCH(QVector3D, steps);
        SceneObject *roomObj = node(QStringLiteral("Space"), ObjSpace, nullptr);
        mPage->slotAddSpace(roomObj);
        auto *room = dynamic_cast<SpaceModel *>(roomObj->model);
        QVERIFY(room);
        // The width is changed after the room was added, so the corners have to be worked out
        // again before a position is tested against them.
        room->width = roomWidth;
        room->calcRoomCorners();
        currentSpace = room;
        // Adding a room writes no undo entry.
        QCOMPARE(history()->undoCount(), 0);

        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        ProjectorModel *source = addProjector(flat);
        source->position = QVector3D(sourceX, 1.0f, 2.0f);
        source->updateModelMatrix();
        // Precondition for all rows: the source itself must be inside, or a refused side would say
        // nothing about the search.
        QVERIFY(!isPrjOutOfSpace(room, source));
        QSignalSpy prjCount(mPage.get(), &MainPage::sigPrjCountChanged);
        ProjectorModel *copy = duplicate(source, flat);
        QVERIFY(copy);
        // Turns the row's step counts into lengths: (0, 1, 0) becomes an offset of (0, stepY, 0),
        // with x and z unchanged.
        const QVector3D expected =
            source->position + QVector3D(steps.x() * stepX(source), steps.y() * stepY(source), 0.0f);
        QVERIFY2(fuzzyEqual(copy->position, expected), qPrintable(text(copy->position) + " vs " + text(expected)));
        QCOMPARE(copy->mProjScreen, flat);
        QVERIFY(flat->mLayoutPrjs.contains(copy));
        // The source holds index 0, so the copy takes the next one.
        QCOMPARE(copy->mPrjIndex, 1);
        QCOMPARE(prjCount.count(), 1);
        QCOMPARE(lastEntry()->mKind, int(UndoAddSceneObj));
        QCOMPARE(lastEntry()->mSceneObj, copy->owner);
    }

    // A copy for another screen faces it at the source's image width times
    // the throw ratio in front of its centre, and waits for the next frame
    // to keep the source's image offset.
    void copyToAnotherScreen()
    {
        ScreenShapeModel *own = addFlat(QStringLiteral("Own"));
        ScreenShapeModel *other = addFlat(QStringLiteral("Other"));
        other->position = QVector3D(-4.0f, 0.5f, 0.0f);
        other->rotation = QVector3D(0.0f, 90.0f, 0.0f);
        other->updateModelMatrix();
        ProjectorModel *source = addProjector(own);
        // Set by hand because no frame is drawn here. The corners are top left, top right, bottom
        // left and bottom right, and the image is 1.5 - (-1.0) = 2.5 wide.
        source->mImageCorners = {QVector3D(-1.0f, 2.0f, -4.9f), QVector3D(1.5f, 2.0f, -4.9f),
                                 QVector3D(-1.0f, 0.5f, -4.9f), QVector3D(1.5f, 0.5f, -4.9f)};
        // Lowered first, so that the check below proves the duplication raised it.
        scene()->mPlacementFrame = false;

        ProjectorModel *copy = duplicate(source, other);
        QVERIFY(copy);
        QCOMPARE(copy->mProjScreen, other);
        QVERIFY(other->mLayoutPrjs.contains(copy) && !own->mLayoutPrjs.contains(copy));
        QCOMPARE(copy->rotation, QVector3D(0.0f, -90.0f, 0.0f));
        // Image width times throw ratio: a ratio of 1.2 would put the copy 2.5 * 1.2 = 3 in front
        // of the screen.
        const float distance = 2.5f * float(copy->mThrowRatio);
        QVERIFY(distance > 0.0f);
        // The screen's front looks along +x once it is turned by 90 degrees.
        const QVector3D expected = other->mBounds.center() + distance * QVector3D(1.0f, 0.0f, 0.0f);
        QVERIFY2(fuzzyEqual(copy->position, expected, 1e-3f), qPrintable(text(copy->position)));
        QVERIFY(copy->mPendingPlacement);
        QVERIFY(scene()->mPlacementFrame);
        const QVector3D corner = own->mBounds.topLeftCorner();
        // The offset runs from the top left corner of the source's own screen to that of its
        // image. With the screen corner at (-2, 2.5) it would be (-1 + 2, 2 - 2.5) = (1, -0.5).
        QCOMPARE(copy->mPlacementOffset, QPointF(-1.0 - double(corner.x()), 2.0 - double(corner.y())));
        QCOMPARE(MainPage::imageOffsetOnScreen(source, own), copy->mPlacementOffset);
    }

    // Duplicate on three selected projectors with room for two more: one
    // message, the two copies become the selection.
    void duplicateSelectionUpToTheLimit()
    {
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        QList<ProjectorModel *> selected;
        for (int i = 0; i < 3; ++i)
            selected << addProjector(flat);
        // Three projectors exist, so the limit becomes 5: two copies fit and the third is one too
        // many.
        globalSettings.projectorLimit = modelRegistry.projectors.size() + 2;
        QList<ProjectorModel *> made;
        // Plays the tree's answer to the page's request. The connection is direct, so each copy is
        // already in the registry when the signal returns to the page.
        connect(mPage.get(), &MainPage::sigDuplicateSceneObj, this, [&](SceneObject *src) {
            made << duplicate(dynamic_cast<ProjectorModel *>(src->model), flat);
        });
        currentObject = selected.first()->owner;
        scene()->mSelectedProjectors = selected;
        mMessages.clear();
        mPage->on_actionDuplicate_triggered();
        // The lambda captures made and flat by reference and its context is the test object, which
        // lives on, so the connection has to be cut by hand before this function returns.
        disconnect(mPage.get(), &MainPage::sigDuplicateSceneObj, this, nullptr);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Exceed maximum projectors")});
        QCOMPARE(made.size(), 2);
        QCOMPARE(scene()->mSelectedProjectors, made);
        QCOMPARE(modelRegistry.projectors.size(), 5);
    }

    // Replace on selected projectors: nothing without an accepted choice of
    // a model; with one, every selected projector is sent to the tree and
    // the selection stays.
    void replaceAction_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("requests");
        QTest::newRow("cancelled") << false << kModelB << 0;
        QTest::newRow("no model chosen") << true << QString() << 0;
        QTest::newRow("chosen") << true << kModelB << 2;
    }

    void replaceAction()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, model);
        QFETCH(int, requests);
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        const QList<ProjectorModel *> selected{addProjector(flat), addProjector(flat)};
        ScreenShapeModel *asked = nullptr;
        // Writes a model and a lens even when the answer is no, so the cancelled row shows that
        // the page ignores them without acceptance.
        setProjectorChooser([&](ScreenShapeModel *screen, const QRect &, QString *m, QString *lens) {
            asked = screen;
            *m = model;
            *lens = QStringLiteral("Lens");
            return accepted;
        });
        currentObject = selected.first()->owner;
        scene()->mSelectedProjectors = selected;
        QSignalSpy replace(mPage.get(), &MainPage::sigReplaceSceneObj);
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        mPage->on_actionReplace_triggered();
        // The chooser is asked in each row, also in those that replace nothing, and gets the
        // screen of the selected projectors.
        QCOMPARE(asked, flat);
        QCOMPARE(replace.count(), requests);
        // The change counts once for the whole action, not once per projector.
        QCOMPARE(modified.count(), requests ? 1 : 0);
        if (requests) {
            // Looks at the second request, so a page that sent the first projector twice would
            // fail.
            QCOMPARE(replace.at(1).at(0).value<SceneObject *>(), selected.at(1)->owner);
            QCOMPARE(replace.at(1).at(1).toString(), kModelB);
            QCOMPARE(replace.at(1).at(2).toString(), QStringLiteral("Lens"));
        }
        QCOMPARE(scene()->mSelectedProjectors, selected);

        // On a screen the tree offers its own replacements.
        QSignalSpy offer(mPage.get(), &MainPage::sigReplaceCurSceneObj);
        // The projectors are still selected at this point; only the current node changes to the
        // screen.
        currentObject = flat->owner;
        mPage->on_actionReplace_triggered();
        QCOMPARE(offer.count(), 1);
    }

    // A replaced projector keeps node, screen, id and pose and takes the new
    // model's data; two Undos bring back the first model with its lens and
    // its lens source.
    void replaceTwiceAndUndo()
    {
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        ProjectorModel *prj = addProjector(flat, kModelA);
        QVERIFY(prj);
        prj->position = QVector3D(0.5f, 1.0f, 2.0f);
        const QString lensA = prj->mLensPartName;
        const int sourceA = prj->mLensSource;
        const QVector3D bodyA = prj->getDimensionsVector();
        // Drops the entries of the adds above, so the counts below cover the replacements alone.
        mPage->resetCommandCareTaker();

        mPage->slotReplaceProjector(prj->owner, kModelB, qMakePair(LensOfficial, QString()));
        QCOMPARE(prj->mModelName, kModelB);
        QVERIFY(prj->getDimensionsVector() != bodyA);
        // A second replacement gives the undo a middle state, so each step back can be told from a
        // jump straight to the first model.
        mPage->slotReplaceProjector(prj->owner, kModelC, qMakePair(LensOfficial, QString()));
        QCOMPARE(prj->mModelName, kModelC);
        QCOMPARE(prj->mLensSource, int(LensOfficial));
        // The model object is changed in place and not exchanged, so pointers held by the screen
        // and by this test stay good.
        QCOMPARE(prj->owner->model, prj);
        QCOMPARE(prj->mProjScreen, flat);
        QCOMPARE(prj->mPrjIndex, 0);
        QCOMPARE(prj->position, QVector3D(0.5f, 1.0f, 2.0f));
        QCOMPARE(history()->undoCount(), 2);
        QCOMPARE(lastEntry()->mKind, int(UndoReplaceProjector));

        // An unknown model replaces nothing and records nothing.
        mPage->slotReplaceProjector(prj->owner, QStringLiteral("XX-NONE"), qMakePair(LensOfficial, QString()));
        QCOMPARE(prj->mModelName, kModelC);
        QCOMPARE(history()->undoCount(), 2);

        QVERIFY(undoOnce());
        QCOMPARE(prj->mModelName, kModelB);
        // The second step must restore the lens and its source too, since both replacements asked
        // for LensOfficial while the projector was added with LensSelf.
        QVERIFY(undoOnce());
        QCOMPARE(prj->mModelName, kModelA);
        QCOMPARE(prj->mLensPartName, lensA);
        QCOMPARE(prj->mLensSource, sourceA);
        QCOMPARE(prj->getDimensionsVector(), bodyA);
    }

    // The projectors and children of a replaced screen go to the new one;
    // flat and curved take the old pose, a cylinder keeps its own.
    void replaceScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("keepsPose");
        QTest::newRow("flat to curved") << int(ObjCurved) << true;
        QTest::newRow("flat to cylinder") << int(ObjCylinder) << false;
    }

    void replaceScreen()
    {
        QFETCH(int, kind);
        QFETCH(bool, keepsPose);
        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        flat->position = QVector3D(1.0f, 0.7f, -3.0f);
        flat->rotation = QVector3D(0.0f, 20.0f, 0.0f);
        flat->updateModelMatrix();
        const QList<ProjectorModel *> prjs{addProjector(flat), addProjector(flat)};
        // Fetched while it still hangs under the old screen, to check later that this very node
        // moved and not a copy of it.
        SceneObject *group = flat->owner->findProjectorGroup();

        SceneObject *to = node(QStringLiteral("New"), kind, mScreens);
        if (kind == ObjCurved)
            mPage->slotAddCurvedScreen(to);
        else
            mPage->slotAddCylinder(to);
        auto *target = dynamic_cast<ScreenShapeModel *>(to->model);
        QVERIFY(target);
        // Taken before the replacement as the expected position of a cylinder, which must not take
        // over the old screen's pose.
        const QVector3D ownPosition = target->position;
        // Counted after the new screen was added, so the last check shows that slotReplaceScreen
        // adds no entry of its own.
        const int entries = history()->undoCount();
        mPage->slotReplaceScreen(flat->owner, to);

        QVERIFY(flat->owner->children.isEmpty());
        QCOMPARE(to->children, (QList<SceneObject *>{group}));
        QCOMPARE(group->parent, to);
        QCOMPARE(target->mLayoutPrjs, prjs);
        for (ProjectorModel *prj : prjs)
            QCOMPARE(prj->mProjScreen, target);
        if (keepsPose) {
            QCOMPARE(target->position, flat->position);
            QCOMPARE(target->rotation, flat->rotation);
        } else {
            QCOMPARE(target->position, ownPosition);
            QCOMPARE(target->rotation, QVector3D());
        }
        QCOMPARE(history()->undoCount(), entries);
    }

    // Duplicates of the other kinds: a model of the source's kind with one
    // add entry; a camera gets its menu entry and the camera button.
    void duplicateOtherKinds()
    {
        // The page and its menu live on between tests, so the entries are counted relative to what
        // is there now.
        const int menuEntries = mPage->cameraMenu()->actions().size();
        SceneObject *camObj = node(QStringLiteral("Camera"), ObjCamera, nullptr);
        mPage->slotAddCamera(camObj);
        QVERIFY(camObj->model);
        SceneObject *copyObj = node(QStringLiteral("Camera_1"), ObjCamera, nullptr);
        mPage->slotDuplicateCamera(copyObj, camObj);
        QVERIFY(dynamic_cast<CameraModel *>(copyObj->model));
        QVERIFY(mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"))->isEnabled());
        QCOMPARE(mPage->cameraMenu()->actions().size(), menuEntries + 2);
        QCOMPARE(mPage->cameraMenu()->actions().last()->text(), QStringLiteral("Camera_1"));
        QCOMPARE(history()->undoCount(), 2);

        ScreenShapeModel *flat = addFlat(QStringLiteral("Flat"));
        SceneObject *flatCopy = node(QStringLiteral("Flat_1"), ObjFlat, mScreens);
        mPage->slotDuplicateScreen(flatCopy, flat->owner);
        // Casts to the concrete class, so a copy that came out as another kind of screen would
        // fail.
        auto *screenCopy = dynamic_cast<FlatScreenModel *>(flatCopy->model);
        QVERIFY(screenCopy);
        QCOMPARE(lastEntry()->mSceneObj, flatCopy);

        // The page's own Cut, Copy and Paste change nothing.
        const int entries = history()->undoCount();
        mPage->on_actionCut_triggered();
        mPage->on_actionCopy_triggered();
        mPage->on_actionPaste_triggered();
        QCOMPARE(history()->undoCount(), entries);
    }
};

// Registers the class under the name given here. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file and not in a header.
TRELVO_TEST(TestMainPageObjects, "MainPageObjects")
#include "tst_MainPageObjects.moc"
