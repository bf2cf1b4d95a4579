/*
 * Drives a page's automatic arrangement of projectors on a screen, then its layout, vertical
 * alignment, collision handling, blend bounds and copy-to, with no rendered frame behind them. One
 * MainPage serves the whole run. A test builds a screen and projectors through the helpers and
 * calls a page slot; arrangement tests then write a measurement into a projector and emit the
 * signal that resumes the waiting arrangement. The page answers through signals and messages,
 * logged in mOrder, mTitles and mMessages, which init() empties. cleanup() must leave nothing
 * pending, because models and nodes are freed between tests while the page lives on.
 */
#include "mainpagetypes.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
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
#include "view3d/OrvixScene.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// How far a dome's mesh is lowered so that its rim rests on the floor.
static float domeDrop(float openRate, float tilt, float radiusY)
{
    // An open rate of 100 stands for 90 degrees and 50 for 45. At rate 50 and tilt 0 the drop is
    // (1 - cos 45°) * radiusY, about 0.29 of the radius; at rate 100 it is the whole radius. From
    // the tilt that equals this angle upward the drop stays 0.
    const float dropAngle = openRate / 100.0f * 90.0f;
    return tilt < dropAngle ? (1.0f - std::cos((dropAngle - tilt) * 3.14159265f / 180.0f)) * radiusY : 0.0f;
}

// The arrangement driver with a fake analysis: the test writes the
// reference projector's measured image points and emits the page's
// sigProjectionDistanceChanged as the scene's analysed frame would.
class TestMainPageArrange : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns every node made by node(), including those that are also children of a screen's node.
    // Models are built on these nodes, so the vector is emptied only after the registry has been
    // cleared.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    QStringList mMessages;
    QStringList mTitles;
    // One word for each page signal as it arrives: "finish", "list", "select", "end" or "count".
    // Comparing the whole list checks the order and also that none of the other four signals came.
    QStringList mOrder;

    OrvixScene *scene() const { return mPage->scene(); }

    SceneObject *node(int type)
    {
        // The name takes the size before the insertion, so the first node of a test is N0, the
        // next N1. cleanup() empties the vector and the numbering starts again.
        mNodes.emplace_back(new SceneObject(QStringLiteral("N%1").arg(mNodes.size()), type));
        return mNodes.back().get();
    }

    // A screen of the shape with its default size, added to the scene.
    ScreenShapeModel *shapeOf(int type)
    {
        // The model is chosen by the node's type. Any type without a case of its own becomes a
        // round cave, so ObjCustom3D can't be made here and its test builds the model by hand.
        SceneObject *obj = node(type);
        ScreenShapeModel *screen = nullptr;
        switch (type) {
        case ObjFlat: screen = new FlatScreenModel(obj); break;
        case ObjCurved: screen = new CurvedScreenModel(obj); break;
        case ObjFulldome: screen = new FulldomeModel(obj); break;
        case ObjHalfdome: screen = new HalfdomeModel(obj); break;
        case ObjPartialdome: screen = new PartialdomeModel(obj); break;
        case ObjHorseshoe: screen = new HorseshoeModel(obj); break;
        case ObjCylinder: screen = new CylinderScreenModel(obj); break;
        default: screen = new RoundcaveModel(obj); break;
        }
        scene()->addScreen(obj, screen);
        return screen;
    }

    // A flat screen W x H on the front wall, built as the page builds it.
    ScreenShapeModel *flatScreen(float width, float height)
    {
        // Size, place and layout rule are set before addScreen(), so the scene receives the
        // finished values. A caller that changes them later has to rebuild the shape and the
        // matrix itself, as twoByThree() does.
        SceneObject *obj = node(ObjFlat);
        auto *screen = new FlatScreenModel(obj);
        screen->mWidth = width;
        screen->mHeight = height;
        screen->position = QVector3D(0.0f, 0.5f, -5.0f);
        screen->mLayoutRule = 2;
        scene()->addScreen(obj, screen);
        return screen;
    }

    // What adding a projector to a screen does (the page's add slot); kept
    // in one place so that it can go through the page once that is merged.
    ProjectorModel *addProjector(ScreenShapeModel *screen)
    {
        // A null screen gives a projector that the scene knows but that belongs to no screen and
        // no layout. The test of measurements from other projectors needs such a stray one.
        SceneObject *obj = node(ObjProjector);
        if (screen && screen->owner)
            screen->owner->addChild(obj);
        auto *prj = new ProjectorModel(obj, QStringLiteral("QZ-N5200U"), QString());
        createProjector(prj, QStringLiteral("QZ-N5200U"), qMakePair(LensSelf, QString()));
        scene()->addProjector(obj, prj);
        // The link has two ends, the screen's layout list and the projector's pointer back. Tests
        // that cut a projector off have to think of both: freeing the screen without clearing
        // mProjScreen would leave a dangling pointer.
        if (screen) {
            screen->addLayoutPrj(prj);
            prj->mProjScreen = screen;
        }
        // A common starting place, 7 m in front of flatScreen()'s wall at z = -5. Projectors added
        // one after another all stand here, on top of each other, until a layout or the test moves
        // them.
        prj->position = QVector3D(0.0f, 1.5f, 2.0f);
        prj->updateModelMatrix();
        return prj;
    }

    // The analysed frame's measurement: an image of width w (height w / aspect)
    // centred on `centre` of a screen facing +z, at distance d.
    void measure(ProjectorModel *prj, const QVector3D &centre, float w, float d = 5.0f)
    {
        // The edge centres go in the order top, left, right, bottom, which fits only a screen
        // facing +z. With w = 2 and an aspect of 1.6 the height is 1.25, so the top and bottom
        // points lie 0.625 above and below the centre. The signal goes out last, when all the
        // fields the page reads are in place, and the page has dealt with it when measure()
        // returns.
        const float h = w / float(prj->getImageAspectValue());
        prj->mProjCenterPoint = centre;
        prj->mProjEdgeCenters[0] = centre + QVector3D(0.0f, h / 2.0f, 0.0f);
        prj->mProjEdgeCenters[1] = centre - QVector3D(w / 2.0f, 0.0f, 0.0f);
        prj->mProjEdgeCenters[2] = centre + QVector3D(w / 2.0f, 0.0f, 0.0f);
        prj->mProjEdgeCenters[3] = centre - QVector3D(0.0f, h / 2.0f, 0.0f);
        prj->mProjDistance = d;
        emit mPage->sigProjectionDistanceChanged(prj);
    }

    // Uses the current width and height but the transform as it stands; nothing is refreshed here.
    // After a change of position or rotation the matrix has to be updated before this gives the
    // new centre.
    static QVector3D screenCentre(const ScreenShapeModel *screen)
    {
        return screen->mTransform.map(calcFlatScreenPoint(screen->mWidth, screen->mHeight, 0.5f, 0.5f).point);
    }

    // A screen sized so that an image 2 m wide needs 2 rows x 3 columns.
    ScreenShapeModel *twoByThree(ProjectorModel **ref)
    {
        // The height depends on the projector's aspect, so the screen starts with a provisional 1
        // m and is resized once the projector exists. Across 5 m, two images of 2 m reach 4 m and
        // a third is needed; the height is one and a half images, hence two rows. The shape and
        // then the matrix are rebuilt so that later points match the new height.
        ScreenShapeModel *screen = flatScreen(5.0f, 1.0f);
        *ref = addProjector(screen);
        screen->mHeight = 1.5f * 2.0f / float((*ref)->getImageAspectValue());
        screen->setScreenShape();
        screen->updateModelMatrix();
        return screen;
    }

    // Runs a pending timer's handlers at once instead of waiting for its interval. The timer is
    // stopped first so that the event loop can't deliver the same timeout again. QTimer::timeout
    // is a private signal that code outside the class can't emit, hence the call through its meta
    // method; the direct connection makes the handlers finish before this returns.
    static void fire(QTimer *timer)
    {
        QVERIFY(timer->isActive());
        timer->stop();
        QVERIFY(QMetaMethod::fromSignal(&QTimer::timeout).invoke(timer, Qt::DirectConnection));
    }

private slots:
    // The page, the message responder and the connections are made once and shared by all tests.
    // What one test leaves in the page would therefore reach the next, which is why cleanup() is
    // so thorough.
    void initTestCase()
    {
        registerMainPageTypes();
        mPage.reset(new MainPage);
        // Records each message and answers with the default it was offered, so no test waits for a
        // person. The lambda holds this object, so cleanupTestCase() replaces it before the object
        // goes away.
        setMessageResponder([this](const QString &title, const QString &text, int, int def) {
            mTitles << title;
            mMessages << text;
            return def;
        });
        // These connections last as long as the page. Tests that need a signal's arguments or its
        // count add a QSignalSpy of their own, which exists only for that test.
        connect(mPage.get(), &MainPage::sigFinishLayoutPrjToScreen, this, [this] { mOrder << "finish"; });
        connect(mPage.get(), &MainPage::sigUpdatePrjList, this, [this] { mOrder << "list"; });
        connect(mPage.get(), &MainPage::sigSelectSceneObjbyView, this, [this] { mOrder << "select"; });
        connect(mPage.get(), &MainPage::sigEndLoadProgressBar, this, [this] { mOrder << "end"; });
        connect(mPage.get(), &MainPage::sigAutoProjectors, this, [this] { mOrder << "count"; });
    }

    // Runs before every test and every data row. Clearing here also drops what the cleanup of the
    // previous test logged, such as the message and the "end" of an arrangement it had to finish.
    void init()
    {
        mMessages.clear();
        mTitles.clear();
        mOrder.clear();
    }

    // The order matters. Timers stop first so that none fires on a freed model, and a waiting
    // arrangement is ended while its screen still exists. Then the page forgets the screen, the
    // registry lets the models go, and the nodes they were built on go last.
    void cleanup()
    {
        mPage->autoProjectorsTimer()->stop();
        mPage->deferredUpdateTimer()->stop();
        // an arrangement a test left waiting ends as a frame without it would end it
        if (mPage->pendingArrangeKind() != 0)
            mPage->onScenePainted();
        mPage->setArrangedScreen(nullptr);
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        modelRegistry.clearAll();
        currentObject = nullptr;
        mNodes.clear();
    }

    // The empty responder replaces the one that captured this object before the page is destroyed.
    void cleanupTestCase()
    {
        setMessageResponder(MessageResponder());
        mPage.reset();
    }

    // Follows a flat screen through both phases. Starting puts the reference in front of the
    // screen and leaves kind 3 waiting for a measured frame; the measurement then completes the
    // layout inside the same call. The screen isn't marked as assisted, so no projectors are asked
    // for and the grid is cut down to the single one there is.
    void flatScreenLaysOutTheFirstGridPosition()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        screen->rotation.setY(0.0f);
        QSignalSpy progress(mPage.get(), &MainPage::sigIncProgressBar);
        mPage->slotStartAutoArrange(screen->owner);
        QCOMPARE(mPage->pendingArrangeKind(), 3);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.at(0).at(0).toInt(), 30);
        QVERIFY(scene()->mArrangementFrame);
        // phase 1: in front of the screen's centre, at its height, at the
        // layout distance (a height left from an earlier layout is not kept)
        QCOMPARE(ref->position.x(), 0.0f);
        // Only the heights of the screen's centre and of the projector are compared here. The
        // helper's starting height of 1.5 m must be gone, or the image would be measured off
        // centre.
        QCOMPARE(ref->position.y(), screenCentre(screen).y());
        QCOMPARE(ref->position.z(), -5.0f + screen->mLayoutDistance);

        measure(ref, screenCentre(screen), 2.0f);
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        // The estimate's 2 x 3 grid; its one projector takes a row of its
        // own rather than leave the second row empty.
        QCOMPARE(screen->mRows, 1);
        QCOMPARE(screen->mCols, 3);
        QVERIFY(!mPage->autoProjectorsTimer()->isActive());
        QCOMPARE(mOrder, (QStringList{"finish", "list", "select"}));
        QVERIFY(mMessages.isEmpty());
        // The ratios are calculated again for the image size that was measured, 2 m wide. The
        // reference must hold the first of them, so a different order of grid positions would fail
        // here.
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(2.0, 2.0 / ref->getImageAspectValue(), &ratios);
        QVERIFY(!ratios.isEmpty());
        QCOMPARE(ref->mLayoutWRatio, ratios.first().first);
        QCOMPARE(ref->mLayoutHRatio, ratios.first().second);
        // alone in its row: centred on the screen, not in a corner
        QVERIFY(qAbs(ref->position.x()) < 1e-4f);
    }

    // While an arrangement waits, a frame may also bring measurements of other projectors. Such a
    // one must not count as the reference's: it only sets the reference's turn against the
    // screen's, and position, pending kind and signals stay as they were.
    void otherProjectorsOnlyTurnTheReference()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        ProjectorModel *other = addProjector(nullptr);
        mPage->slotStartAutoArrange(screen->owner);
        const QVector3D placed = ref->position;
        ref->rotation.setY(25.0f);
        screen->rotation.setY(-10.0f);
        measure(other, screenCentre(screen), 2.0f);
        // The 25 degrees set by the test are overwritten with the negative of the screen's turn:
        // -(-10) = 10.
        QCOMPARE(ref->rotation.y(), 10.0f);
        QCOMPARE(ref->position, placed);
        QCOMPARE(mPage->pendingArrangeKind(), 3);
        QVERIFY(mOrder.isEmpty());
        screen->rotation.setY(0.0f);
        measure(ref, screenCentre(screen), 2.0f);
        QCOMPARE(mOrder.count("finish"), 1);
    }

    // A second start replaces the waiting arrangement instead of queueing another, so one
    // measurement gives one "finish". The lock reset still comes for both starts: one projector,
    // two starts, two signals. A further measurement finds nothing waiting and must not lay out
    // again.
    void twoStartsFinishOnce()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        QSignalSpy reset(mPage.get(), &MainPage::sigResetPjnLockByView);
        mPage->slotStartAutoArrange(screen->owner);
        mPage->slotStartAutoArrange(screen->owner);
        QCOMPARE(reset.count(), 2);
        measure(ref, screenCentre(screen), 2.0f);
        QCOMPARE(mOrder.count("finish"), 1);
        // afterwards a measurement is an ordinary one
        measure(ref, screenCentre(screen), 2.0f);
        QCOMPARE(mOrder.count("finish"), 1);
        QVERIFY(mMessages.isEmpty());
    }

    // With mLayoutAssisted set, the measurement stops at the estimate: 2 rows x 3 columns need 6
    // projectors and one exists. The page doesn't lay out but starts a 100 ms timer, and only its
    // timeout asks for the projectors, passing the screen. Until then mOrder stays empty.
    void autoCountAsksTheTreeOnce()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        screen->mLayoutAssisted = true;
        mPage->slotStartAutoArrange(screen->owner);
        measure(ref, screenCentre(screen), 2.0f);
        QCOMPARE(screen->mNeededPrjCount, 6);
        QVERIFY(mOrder.isEmpty());
        QCOMPARE(mPage->autoProjectorsTimer()->interval(), 100);
        QSignalSpy asked(mPage.get(), &MainPage::sigAutoProjectors);
        fire(mPage->autoProjectorsTimer());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).value<ScreenShapeModel *>(), screen);
        QCOMPARE(mOrder, QStringList{"count"});
    }

    // The same assisted screen with mAutoArranged also set: now the page lays out the four
    // projectors at hand, though the estimate wants six, and doesn't ask again. Without that flag
    // it would start the timer as in the test before.
    void adjustedCountLaysOutWhatExists()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        QList<ProjectorModel *> prjs{ref};
        for (int i = 0; i < 3; ++i)
            prjs << addProjector(screen);
        screen->mLayoutAssisted = true;
        screen->mAutoArranged = true;
        mPage->slotStartAutoArrange(screen->owner);
        measure(ref, screenCentre(screen), 2.0f);
        QVERIFY(!mPage->autoProjectorsTimer()->isActive());
        QCOMPARE(mOrder.count("finish"), 1);
        // All four started in the same place, so each of the 6 pairs is checked to be more than
        // 0.3 m apart. A projector left out of the layout or given a taken grid position would
        // show up here.
        for (int i = 0; i < prjs.size(); ++i) {
            for (int j = i + 1; j < prjs.size(); ++j)
                QVERIFY(prjs.at(i)->position.distanceToPoint(prjs.at(j)->position) > 0.3f);
        }
    }

    void deletedScreenEndsTheArrangement_data()
    {
        QTest::addColumn<bool>("deleteScreen");
        QTest::newRow("screen deleted") << true;
        QTest::newRow("projectors taken off") << false;
    }

    // The screen or its projectors vanish between the start and the measurement. The waiting
    // arrangement must then end with one message and the "end" signal, and a second measurement
    // must find nothing to do.
    void deletedScreenEndsTheArrangement()
    {
        QFETCH(bool, deleteScreen);
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        mPage->slotStartAutoArrange(screen->owner);
        if (deleteScreen) {
            // The owner is read before the removal because the model is gone afterwards. Both
            // remaining pointers to the model, from its node and from the projector, are cleared
            // so that the page finds null and not freed memory.
            SceneObject *obj = screen->owner;
            // the list frees the model
            modelRegistry.screens.remove(screen);
            obj->model = nullptr;
            ref->mProjScreen = nullptr;
        } else {
            screen->mLayoutPrjs.clear();
        }
        // The centre is written out as numbers because screenCentre() would read the screen, which
        // no longer exists in the first row.
        measure(ref, QVector3D(0.0f, 1.0f, -5.0f), 2.0f);
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        QCOMPARE(mOrder, QStringList{"end"});
        QCOMPARE(mMessages.size(), 1);
        // no handler left
        measure(ref, QVector3D(0.0f, 1.0f, -5.0f), 2.0f);
        QCOMPARE(mMessages.size(), 1);
        QCOMPARE(mOrder, QStringList{"end"});
    }

    // The number picks the fault that the test builds in. Rows 0 to 4 get past the start and fail
    // at the next frame, rows 5 and 6 are refused at the start, and row 7 fails on the measured
    // distance.
    void refusedArrangementsTellTheUser_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("blend 100") << 0;
        QTest::newRow("blend -10") << 1;
        QTest::newRow("image off the screen") << 2;
        QTest::newRow("1 mm image") << 3;
        QTest::newRow("frame without the reference") << 4;
        QTest::newRow("screen switched off") << 5;
        QTest::newRow("screen without projectors") << 6;
        QTest::newRow("NaN projection distance") << 7;
    }

    // However an arrangement is refused, the user sees the same end: nothing pending, "end" as the
    // only signal, exactly one message with text, no timer running, and finite numbers in the
    // reference projector.
    void refusedArrangementsTellTheUser()
    {
        QFETCH(int, what);
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        if (what == 0 || what == 1)
            screen->mBlendH = what == 0 ? 100.0f : -10.0f;
        if (what == 5)
            screen->owner->setActive(false);
        if (what == 6)
            screen->mLayoutPrjs.clear();
        // Taken before the start, so the last check can tell a refusal at the start, which moves
        // nothing, from one after phase 1, which has already placed the projector.
        const QVector3D before = ref->position;
        mPage->slotStartAutoArrange(screen->owner);
        // Bad blends don't stop the start: kind 3 is waiting in these rows too, and the refusal
        // comes with the measurement. Row 2 puts the image centre at z = 4, 9 m in front of the
        // screen. Row 4 reports a painted frame with no measurement of the reference, which must
        // end the waiting as well.
        if (what < 5) {
            QCOMPARE(mPage->pendingArrangeKind(), 3);
            const QVector3D centre = what == 2 ? QVector3D(0.0f, 1.0f, 4.0f) : screenCentre(screen);
            if (what == 4)
                mPage->onScenePainted();
            else
                measure(ref, centre, what == 3 ? 0.001f : 2.0f);
        } else if (what == 7) {
            measure(ref, screenCentre(screen), 2.0f, std::numeric_limits<float>::quiet_NaN());
        }
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        QCOMPARE(mOrder, QStringList{"end"});
        QCOMPARE(mMessages.size(), 1);
        QVERIFY(!mMessages.first().isEmpty());
        QVERIFY(!mPage->autoProjectorsTimer()->isActive());
        QVERIFY(std::isfinite(ref->position.x()) && std::isfinite(ref->rotation.x()));
        if (what == 5 || what == 6)
            QCOMPARE(ref->position, before);
    }

    // A custom 3D screen has no automatic arrangement. Starting one only sets its projectors back:
    // lens shifts to 0, zoom to 100, lock off. The values set beforehand all differ from these, so
    // a reset that didn't happen would be seen. Positions stay and no progress is shown.
    void custom3DScreenOnlyResets()
    {
        SceneObject *obj = node(ObjCustom3D);
        auto *screen = new Custom3DModel(obj);
        // This screen doesn't go through addScreen(), so its node and the registry are told about
        // the model by hand. cleanup() can then free it with the others.
        obj->model = screen;
        modelRegistry.screens.add(screen);
        ProjectorModel *a = addProjector(screen);
        ProjectorModel *b = addProjector(screen);
        for (ProjectorModel *prj : {a, b}) {
            prj->mLensShift.shiftV = 20.0f;
            prj->mLensShift.shiftH = -5.0f;
            prj->mZoom = 40.0f;
            prj->mLockPjn = true;
        }
        const QVector3D placed = a->position;
        QSignalSpy reset(mPage.get(), &MainPage::sigResetPjnLockByView);
        QSignalSpy progress(mPage.get(), &MainPage::sigIncProgressBar);
        mPage->slotStartAutoArrange(obj);
        QCOMPARE(reset.count(), 2);
        for (ProjectorModel *prj : {a, b}) {
            QCOMPARE(prj->mLensShift.shiftV, 0.0f);
            QCOMPARE(prj->mLensShift.shiftH, 0.0f);
            QCOMPARE(prj->mZoom, 100.0f);
            QVERIFY(!prj->mLockPjn);
        }
        QCOMPARE(a->position, placed);
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        QCOMPARE(progress.count(), 0);
        QVERIFY(mOrder.isEmpty());
    }

    // Every shape: phase 1 stands the reference projector in front of the
    // screen, and a measurement of points on the screen finishes with a layout.
    void everyShapeArranges_data()
    {
        // Pairs each shape with the pending kind its arrangement waits under. Full and half dome
        // share kind 6; the flat screen's kind 3 is checked in the tests above.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::newRow("curved") << int(ObjCurved) << 4;
        QTest::newRow("full dome") << int(ObjFulldome) << 6;
        QTest::newRow("half dome") << int(ObjHalfdome) << 6;
        QTest::newRow("partial dome") << int(ObjPartialdome) << 5;
        QTest::newRow("horseshoe") << int(ObjHorseshoe) << 7;
        QTest::newRow("cylinder") << int(ObjCylinder) << 2;
        QTest::newRow("round cave") << int(ObjRoundcave) << 1;
    }

    void everyShapeArranges()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        ScreenShapeModel *screen = shapeOf(type);
        SceneObject *obj = screen->owner;
        screen->mLayoutRule = 2;
        screen->mLayoutDistance = 3.0f;
        ProjectorModel *ref = addProjector(screen);
        mPage->slotStartAutoArrange(obj);
        QCOMPARE(mPage->pendingArrangeKind(), kind);
        QVERIFY(std::isfinite(ref->position.x()) && std::isfinite(ref->position.y())
                && std::isfinite(ref->position.z()) && std::isfinite(ref->rotation.x()));

        // a point of the screen at fractions (u, v) of its width and height
        auto at = [&](float u, float v) -> QVector3D {
            // The curved and the partial dome's points are used as their models return them. The
            // other shapes' points are mapped through this transform first.
            const QMatrix4x4 &m = screen->mTransform;
            switch (type) {
            case ObjCurved: {
                QVector3D p;
                static_cast<CurvedScreenModel *>(screen)->getSurfacePoint(&p, nullptr, u, v);
                return p;
            }
            case ObjFulldome:
            case ObjHalfdome: {
                // on the sphere the mesh is built around
                const float el = 0.2f + 0.4f * v, az = u - 0.5f + 3.14159265f;
                // The sphere's centre lies one vertical radius up, less the drop that puts the rim
                // on the floor, and mRadius along z. For u = v = 0.5 the elevation is 0.4 and the
                // azimuth pi, which gives a point straight towards -z, at z = R - R * cos 0.4,
                // about 0.08 R, before the transform.
                const float radiusY = screen->mEllipsoid ? screen->mRadius2 : screen->mRadius;
                const QVector3D c(0.0f, radiusY - domeDrop(screen->mOpenRate, screen->mTilt, radiusY),
                                  screen->mRadius);
                return m.map(c + screen->mRadius * QVector3D(std::sin(az) * std::cos(el), std::sin(el),
                                                             std::cos(az) * std::cos(el)));
            }
            // Here v grows upward, as the top edge is taken at v = 0.6, while the dome's own
            // fraction runs the other way. So v = 0.6 is passed on as 0.4.
            case ObjPartialdome:
                return static_cast<PartialdomeModel *>(screen)
                    ->getSurfacePoint(calcDomePhi(screen->mTopOpening, screen->mBottomOpening, 1.0f - v),
                                      calcRingAngle(screen->mRingOpening, screen->mPan, u))
                    .point;
            case ObjHorseshoe:
                return m.map(calcHorseshoePoint(screen->mRadius, screen->mHeight, screen->mLegLength,
                                                screen->getWidth(), u, v)
                                 .point);
            case ObjCylinder:
                return m.map(static_cast<CylinderScreenModel *>(screen)->getSurfacePoint(u, v).point);
            default: {
                // The cave's points are addressed by a fraction of its whole perimeter, while u
                // runs only over the first wall. With W = 4 and D = 3 the perimeter is 14, so u =
                // 0.5 becomes 2 / 14, about 0.14.
                const float W = screen->mWidth, D = screen->mDepth;
                const float r = W * u / (2.0f * D + 2.0f * W);
                return m.map(calcRoundcavePoint(W, screen->mHeight, D, r, v).point);
            }
            }
        };
        // Same order as in measure(): top, left, right, bottom. The image covers 0.4 of the width
        // and 0.2 of the height around the middle, and all five points lie on the shape itself,
        // which a centre and offsets in one plane couldn't do.
        ref->mProjCenterPoint = at(0.5f, 0.5f);
        ref->mProjEdgeCenters[0] = at(0.5f, 0.6f);
        ref->mProjEdgeCenters[1] = at(0.3f, 0.5f);
        ref->mProjEdgeCenters[2] = at(0.7f, 0.5f);
        ref->mProjEdgeCenters[3] = at(0.5f, 0.4f);
        ref->mProjDistance = 3.0f;
        emit mPage->sigProjectionDistanceChanged(ref);
        QVERIFY2(mMessages.isEmpty(), qPrintable(mMessages.join('\n')));
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        QCOMPARE(mOrder, (QStringList{"finish", "list", "select"}));
        QVERIFY(screen->mRows >= 1);
        // The cave keeps a count of projectors for each of its four faces, and the arrangement has
        // to fill in all four even with one projector.
        if (type == ObjRoundcave)
            QCOMPARE(screen->mFacePrjCounts.size(), 4);
        QVERIFY(std::isfinite(ref->position.x()) && std::isfinite(ref->position.y())
                && std::isfinite(ref->position.z()));
    }

    // A dome's layers get the columns their rings on the drawn surface need
    // for the image as measured there: an ellipsoid's rings are not the
    // circles of its radius. Each layer's images, blends included, cover the
    // ring at its lower edge, and one column fewer would not.
    void domeColumnsCoverTheDrawnRings_data()
    {
        QTest::addColumn<bool>("ellipsoid");
        QTest::addColumn<float>("radiusX");
        QTest::addColumn<float>("ring");
        QTest::newRow("sphere") << false << 3.0f << 0.0f;
        QTest::newRow("ellipsoid wide across") << true << 4.5f << 0.0f;
        QTest::newRow("ellipsoid narrow across, ring opening") << true << 2.2f << 30.0f;
    }

    // Compares the page's column counts with lengths measured on the drawn surface.
    // mLayoutAssisted keeps the estimate as it is; a finished layout would cut the layers down to
    // the one projector that exists.
    void domeColumnsCoverTheDrawnRings()
    {
        QFETCH(bool, ellipsoid);
        QFETCH(float, radiusX);
        QFETCH(float, ring);
        auto *dome = static_cast<FulldomeModel *>(shapeOf(ObjFulldome));
        dome->mEllipsoid = ellipsoid;
        dome->mRadius3 = radiusX;
        dome->mRingOpening = ring;
        dome->updateModelMatrix();
        // Makes sure the layout works with the radius this row names. For the sphere, where
        // mEllipsoid is off, 3.0 has to agree with the dome's own radius.
        QCOMPARE(dome->layoutRadii().x(), radiusX);
        dome->mLayoutRule = 2;
        dome->mLayoutDistance = 4.0f;
        dome->mLayoutAssisted = true;
        ProjectorModel *ref = addProjector(dome);
        mPage->slotStartAutoArrange(dome->owner);
        QCOMPARE(mPage->pendingArrangeKind(), 6);

        // the drawn surface's length along a path of elevations and azimuths
        const auto pathLength = [dome](float el0, float az0, float el1, float az1) {
            // The length is a sum of 4000 short chords, kept in double. Chords fall slightly short
            // of the curve, but by far less than the 1e-3 allowed in the comparisons below.
            constexpr int kSteps = 4000;
            double sum = 0.0;
            QVector3D last = dome->layoutPoint(el0, az0).point;
            for (int i = 1; i <= kSteps; ++i) {
                const float t = float(i) / kSteps;
                const QVector3D p = dome->layoutPoint(el0 + t * (el1 - el0), az0 + t * (az1 - az0)).point;
                sum += double((p - last).length());
                last = p;
            }
            return sum;
        };
        // The image is 0.6 rad high and 1 rad wide. Its centre is 0.25 above the base, so its
        // lower edge reaches 0.05 below it and the first layer has no gap at the bottom.
        const float el = dome->layoutBaseElevation() + 0.25f, halfH = 0.3f, halfW = 0.5f;
        ref->mProjCenterPoint = dome->layoutPoint(el, 0.0f).point;
        ref->mProjEdgeCenters[0] = dome->layoutPoint(el + halfH, 0.0f).point;
        ref->mProjEdgeCenters[1] = dome->layoutPoint(el, -halfW).point;
        ref->mProjEdgeCenters[2] = dome->layoutPoint(el, halfW).point;
        ref->mProjEdgeCenters[3] = dome->layoutPoint(el - halfH, 0.0f).point;
        ref->mProjDistance = 2.0f;
        // The estimate stands whether or not the crowding check after it
        // takes the distance; a fresh dome has no layers before it.
        QVERIFY(dome->getLayoutRowInfos().isEmpty());
        emit mPage->sigProjectionDistanceChanged(ref);
        QCOMPARE(mPage->pendingArrangeKind(), 0);

        const double arc = pathLength(el, -halfW, el, halfW);
        const double b = double(dome->mBlendH) / 100.0;
        const float span = calcDomeAzimuthSpan(ring);
        const QList<LayoutRowInfo> rows = dome->getLayoutRowInfos();
        // The loop below leaves out the last layer. With fewer than two layers it would check
        // nothing and the test would pass without a result.
        QVERIFY(rows.size() >= 2);
        // the top layer closes the dome as it may
        for (int i = 0; i + 1 < rows.size(); ++i) {
            const float lower = rows.at(i).theta - halfH;
            const double ringLength = pathLength(lower, -span / 2, lower, span / 2);
            const int n = rows.at(i).prjCount;
            const QString what = QStringLiteral("layer %1: %2 columns of %3 m on a ring of %4 m")
                                     .arg(i).arg(n).arg(arc).arg(ringLength);
            // Images of width arc that share a part b with their neighbour cover arc * (n(1 - b) +
            // b). With arc = 2, b = 0.1 and n = 3 that is 5.6 m, and 3.8 m for two. The first
            // check demands that n columns reach round the ring, the second that n - 1 don't. The
            // factor 1e-3 takes up rounding.
            QVERIFY2(arc * (n * (1.0 - b) + b) >= ringLength * (1.0 - 1e-3), qPrintable(what));
            QVERIFY2(arc * ((n - 1) * (1.0 - b) + b) < ringLength * (1.0 + 1e-3), qPrintable(what));
        }
    }

    // A turn of 90 degrees makes the screen on the wall at x = -4 face +x. The reference must
    // stand out along that direction, with z still 0, and turn by -90 to look back at it. No
    // measurement follows, so this test leaves an arrangement waiting that cleanup() ends.
    void sideWallScreenStandsTheReferenceInTheRoom()
    {
        ScreenShapeModel *screen = flatScreen(3.0f, 1.5f);
        screen->position = QVector3D(-4.0f, 0.5f, 0.0f);
        screen->rotation = QVector3D(0.0f, 90.0f, 0.0f);
        screen->setScreenShape();
        screen->updateModelMatrix();
        ProjectorModel *ref = addProjector(screen);
        mPage->slotStartAutoArrange(screen->owner);
        // the layout distance out from the wall, not along the room's z
        QVERIFY(std::fabs(ref->position.x() - (-4.0f + screen->mLayoutDistance)) < 1e-4f);
        QVERIFY(std::fabs(ref->position.z()) < 1e-4f);
        QCOMPARE(ref->rotation.y(), -90.0f);
    }

    // --- vertical alignment after the layout

    void desktopAlignmentKeepsBodiesAboveTheStand()
    {
        // Lays out six projectors standing on a desktop and checks the two promises of the
        // alignment: no body sinks below the stand, and no image moves. The grid is set by hand
        // because no arrangement runs here.
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        QList<ProjectorModel *> prjs{ref};
        for (int i = 0; i < 5; ++i)
            prjs << addProjector(screen);
        screen->mRows = 2;
        screen->mCols = 3;
        screen->mLayoutInstallation = 0;
        screen->mAllRowsProp->installation = 0;
        screen->mStandHeight = 0.5f;
        for (ProjectorModel *prj : prjs) {
            prj->setInstallation(0);
            prj->setDimensions(0.4f, 0.2f, 0.3f);
        }
        ref->rotation.setX(0.0f);
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(2.0, 2.0 / ref->getImageAspectValue(), &ratios);
        // where the layout alone puts each image's centre
        screen->layoutPrjToScreen(ref, 5.0f);
        QList<float> imageY;
        for (ProjectorModel *prj : prjs)
            imageY << prj->position.y();
        // The same layout again, this time through the page, which adds the alignment. The heights
        // noted before are where the image centres must still be afterwards.
        mPage->slotLayoutPrjToScreen(screen, ref, 5.0f);
        for (int i = 0; i < prjs.size(); ++i) {
            ProjectorModel *prj = prjs.at(i);
            // The lowest centre allowed is the stand's 0.5 m plus half the body's height of 0.2 m,
            // which makes 0.6 m.
            QVERIFY2(prj->position.y() >= 0.6f - 1e-4f, qPrintable(QString::number(prj->position.y())));
            // Image width is distance / throw ratio, and the height is that divided by the aspect:
            // 5 m, 1.25 and 1.6 give 4 m by 2.5 m. The shift is a percentage of this height, so 20
            // lifts the image by 0.5 m. Body height plus shift must equal the old image height,
            // meaning the lens makes up for what the body moved.
            const float h = prj->mProjDistance / float(prj->mThrowRatio * prj->getImageAspectValue());
            QVERIFY(std::fabs(prj->position.y() + prj->mLensShift.shiftV * h / 100.0f - imageY.at(i)) < 1e-3f);
        }
    }

    // Hanging projectors go the other way from those on a stand: each body rises to the top of its
    // range, and the lens shifts the image down as far as it can to hold it on the screen. The
    // range must not be empty, or its maximum would prove nothing.
    void ceilingAlignmentRaisesEveryBody()
    {
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        QList<ProjectorModel *> prjs{ref, addProjector(screen), addProjector(screen)};
        screen->mLayoutInstallation = 1;
        screen->mAllRowsProp->installation = 1;
        screen->mRows = 1;
        screen->mCols = 3;
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(2.0, 2.0 / ref->getImageAspectValue(), &ratios);
        mPage->slotLayoutPrjToScreen(screen, ref, 5.0f);
        for (ProjectorModel *prj : prjs) {
            QVERIFY(prj->mLockRangeY.max > prj->mLockRangeY.min);
            QCOMPARE(prj->mLockOffset.y(), prj->mLockRangeY.max);
            // the body as high as the lens allows: the shift at its lowest
            QCOMPARE(prj->mLensShift.shiftV, prj->mLensShift.vMin);
        }
    }

    void noAlignmentOnCeilingScreensOrPerRowSettings_data()
    {
        QTest::addColumn<bool>("ceilingScreen");
        QTest::newRow("screen on the ceiling") << true;
        QTest::newRow("per-row settings") << false;
    }

    // In both cases the page's slot must give just what the screen's own layout gives. That layout
    // runs first and its positions are kept for comparison; a shift other than 0 would betray an
    // alignment as well.
    void noAlignmentOnCeilingScreensOrPerRowSettings()
    {
        QFETCH(bool, ceilingScreen);
        ProjectorModel *ref = nullptr;
        ScreenShapeModel *screen = twoByThree(&ref);
        QList<ProjectorModel *> prjs{ref, addProjector(screen)};
        screen->mLayoutInstallation = 1;
        if (ceilingScreen)
            screen->mStickToWall = WallCeiling;
        else
            screen->mSameForAllRows = false;
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(2.0, 2.0 / ref->getImageAspectValue(), &ratios);
        screen->layoutPrjToScreen(ref, 5.0f);
        QList<QVector3D> laid;
        for (ProjectorModel *prj : prjs)
            laid << prj->position;
        mPage->slotLayoutPrjToScreen(screen, ref, 5.0f);
        for (int i = 0; i < prjs.size(); ++i) {
            QCOMPARE(prjs.at(i)->position, laid.at(i));
            QCOMPARE(prjs.at(i)->mLensShift.shiftV, 0.0f);
        }
    }

    // --- collision-free request, edge-blend bounds, copy-to

    void overlappingBodiesAreMovedApart_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two") << 2;
        QTest::newRow("chain of three") << 3;
        QTest::newRow("chain of four: left as it is") << 4;
    }

    // The bodies form a chain in which each overlaps only its neighbours. For three of them that
    // is two collisions, 0-1 and 1-2, in a single group, so count - 1 is expected. Groups of two
    // and three are parted; four are left overlapping and reported.
    void overlappingBodiesAreMovedApart()
    {
        QFETCH(int, count);
        ScreenShapeModel *screen = flatScreen(6.0f, 2.0f);
        screen->mCollisionDir = 0;
        QList<ProjectorModel *> prjs;
        for (int i = 0; i < count; ++i) {
            ProjectorModel *prj = addProjector(screen);
            // each overlaps the next by a third of a body width
            prj->position = QVector3D(float(i) * 0.3f, 1.5f, 2.0f);
            prj->updateModelMatrix();
            prjs << prj;
        }
        QList<QList<int>> groups;
        const QVector3D m = prjs.first()->mBodyMargins;
        QCOMPARE(findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups), count - 1);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().size(), count);

        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        QSignalSpy left(mPage.get(), &MainPage::sigLayoutOverlapsLeft);
        mPage->slotCollisionFreeAuto(screen->owner);
        // Two changes are counted for each projector, in the chain of four too, where overlaps
        // remain.
        QCOMPARE(modified.count(), 2 * count);
        QCOMPARE(mOrder, QStringList{"list"});
        const int after = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
        // Compares two truth values, so the row of four must still have overlaps just as the
        // shorter chains must have none.
        QCOMPARE(after == 0, count < 4);
        QCOMPARE(mMessages, QStringList{QStringLiteral("Light trace collision = 0\nCube collision = %1").arg(after)});
        QCOMPARE(mTitles, QStringList{"Trelvo"});
        // what is left also goes to the status bar
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.at(0).at(0).value<SceneObject *>(), screen->owner);
        QCOMPARE(left.at(0).at(1).toInt(), after);
    }

    // Every shape with a layout: bodies the layout stands too close in a
    // row (left/right) or a column (up/down) are kept apart when there are
    // two or three of them, and the report says no overlap is left; of four
    // in one group, what the light clearance does not part is counted.
    void everyShapeKeepsBodiesApart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dir");
        const QList<QPair<const char *, int>> shapes{{"flat", ObjFlat},          {"curved", ObjCurved},
                                                    {"partial dome", ObjPartialdome}, {"horseshoe", ObjHorseshoe},
                                                    {"round cave", ObjRoundcave},  {"cylinder", ObjCylinder}};
        // Six shapes, two counts and two directions make 24 rows; the two flat rows with four
        // bodies are added after them.
        for (const auto &shape : shapes) {
            for (int count : {2, 3}) {
                for (int dir : {0, 1})
                    QTest::addRow("%s, %d %s", shape.first, count, dir ? "stacked" : "side by side")
                        << shape.second << count << dir;
            }
        }
        QTest::newRow("flat, 4 side by side") << int(ObjFlat) << 4 << 0;
        QTest::newRow("flat, 4 stacked") << int(ObjFlat) << 4 << 1;
    }

    void everyShapeKeepsBodiesApart()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(int, dir);
        ScreenShapeModel *screen = shapeOf(type);
        screen->mLayoutRule = 2;
        screen->mCollisionDir = dir;
        screen->mRows = dir ? count : 1;
        screen->mCols = dir ? 1 : count;
        // All projectors go on the first face. Only the cave is laid out by faces, but setting the
        // list for every shape keeps the set-up the same.
        screen->mFacePrjCounts = {screen->mCols, 0, 0, 0};
        // The image centres a quarter of a metre apart sideways, or a tenth
        // upward: nearer than any body is wide or tall.
        const bool cave = type == ObjRoundcave;
        // Width ratios are fractions of the screen's width, but for the cave of its whole
        // perimeter. The middle is then the middle of the first wall: with W = 4 and D = 3, 2 / 14
        // instead of 0.5.
        const float length = cave ? 2.0f * (screen->mWidth + screen->mDepth) : screen->getWidth();
        const float middle = cave ? 0.5f * screen->mWidth / length : 0.5f;
        QList<ProjectorModel *> prjs;
        for (int i = 0; i < count; ++i)
            prjs << addProjector(screen);
        auto layOut = [&](bool collisionFree) {
            screen->mCollisionFree = collisionFree;
            for (int i = 0; i < count; ++i) {
                // Steps lie evenly around the middle: -1, 0, 1 for three bodies, -1.5 to 1.5 for
                // four. Dividing by the length or height turns metres into ratios, so 0.25 m on a
                // 5 m screen is 0.05. The ratios are written anew on each call, so the second
                // layout doesn't start from what the first left.
                const float step = float(i) - float(count - 1) / 2.0f;
                ProjectorModel *prj = prjs.at(i);
                prj->mLayoutWRatio = middle + (dir ? 0.0f : step * 0.25f / length);
                prj->mLayoutHRatio = 0.5f + (dir ? step * 0.1f / screen->getHeight() : 0.0f);
                prj->mLayoutRow = dir ? i : 0;
            }
            mPage->slotLayoutPrjToScreen(screen, prjs.first(), 3.0f);
        };
        const QVector3D m = screen->mCollisionMargin;
        QList<QList<int>> groups;
        QSignalSpy left(mPage.get(), &MainPage::sigLayoutOverlapsLeft);

        // the layout alone leaves one group of all of them
        layOut(false);
        // At least count - 1, not exactly: at this spacing bodies that aren't neighbours can
        // overlap too.
        QVERIFY(findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups) >= count - 1);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().size(), count);
        QCOMPARE(left.count(), 1);
        // With mCollisionFree off the signal still comes, once, and carries 0 although the bodies
        // do overlap: the number tells what a requested separation left over.
        QCOMPARE(left.last().at(1).toInt(), 0);

        layOut(true);
        const int overlaps = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
        QCOMPARE(left.count(), 2);
        QCOMPARE(left.last().at(0).value<SceneObject *>(), screen->owner);
        // The reported number must equal a fresh count of the final positions. For four bodies
        // this is the only demand on the overlaps, since some may remain.
        QCOMPARE(left.last().at(1).toInt(), overlaps);
        if (count <= 3) {
            QString where;
            for (ProjectorModel *prj : prjs)
                where += QStringLiteral(" (%1, %2, %3)").arg(prj->position.x()).arg(prj->position.y()).arg(prj->position.z());
            QVERIFY2(overlaps == 0, qPrintable(QStringLiteral("%1 overlaps left:%2").arg(overlaps).arg(where)));
        }
        for (ProjectorModel *prj : prjs)
            QVERIFY(std::isfinite(prj->position.x()) && std::isfinite(prj->position.y()) && std::isfinite(prj->position.z()));
        QVERIFY2(mMessages.isEmpty(), qPrintable(mMessages.join('\n')));
    }

    // The distance is set by hand because no frame measures it: from z = 3 the light reaches to z
    // = -2 and passes the body at z = 0.5. Switching the rear projector off must remove that
    // collision though nothing has moved.
    void inactiveProjectorsCastNoLightTrace()
    {
        ScreenShapeModel *screen = flatScreen(6.0f, 2.0f);
        // the projector behind shines through the one in front of it
        ProjectorModel *behind = addProjector(screen);
        ProjectorModel *ahead = addProjector(screen);
        behind->position = QVector3D(0.0f, 1.5f, 3.0f);
        ahead->position = QVector3D(0.0f, 1.5f, 0.5f);
        for (ProjectorModel *prj : {behind, ahead}) {
            prj->rotation = QVector3D(0.0f, 0.0f, 0.0f);
            prj->mProjDistance = 5.0f;
            prj->updateModelMatrix();
            scene()->refreshProjector(prj);
        }
        mPage->slotCollisionFreeAuto(screen->owner);
        QCOMPARE(mMessages.size(), 1);
        QVERIFY2(mMessages.first().startsWith("Light trace collision = 1"), qPrintable(mMessages.first()));
        behind->owner->setActive(false);
        mMessages.clear();
        mPage->slotCollisionFreeAuto(screen->owner);
        QCOMPARE(mMessages, QStringList{"Light trace collision = 0\nCube collision = 0"});
    }

    void noProjectorsNoMessage()
    {
        ScreenShapeModel *screen = flatScreen(6.0f, 2.0f);
        mPage->slotCollisionFreeAuto(screen->owner);
        QVERIFY(mMessages.isEmpty());
    }

    void blendBoundsReloadOnlyWhenBlending_data()
    {
        QTest::addColumn<float>("blend");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("no blend") << 0.0f << false;
        QTest::newRow("10 %") << 10.0f << true;
    }

    // The marker 123 shows whether the scene computed the blend again. Without a blend it must
    // survive and the bound stay at 0; with 10 % both must change. The two projectors share one
    // row, so they have a common edge to blend.
    void blendBoundsReloadOnlyWhenBlending()
    {
        QFETCH(float, blend);
        QFETCH(bool, reloaded);
        ScreenShapeModel *screen = flatScreen(6.0f, 2.0f);
        screen->mBlendH = blend;
        screen->mBlendV = blend;
        screen->mRows = 1;
        QList<ProjectorModel *> prjs{addProjector(screen), addProjector(screen)};
        // a marker the scene's reload recomputes from the new bounds
        for (ProjectorModel *prj : prjs)
            prj->mEdgeBlendFovs = {{123.0f, 123.0f, 123.0f, 123.0f}};
        mPage->slotUpdateEdgeBlendTextureBound(screen);
        QCOMPARE(prjs.first()->mEdgeBlendFovs[2] != 123.0f, reloaded);
        QCOMPARE(prjs.first()->mEdgeBlendBounds[1] > 0, reloaded);
    }

    // The target is a screen, but what is copied is the selection, and the page sends it only
    // while the current object is a projector. The selection is made as b, a, against the order of
    // creation, to show that its order is kept.
    void copyToNeedsAProjectorAsCurrentObject()
    {
        ScreenShapeModel *target = flatScreen(6.0f, 2.0f);
        ScreenShapeModel *source = flatScreen(6.0f, 2.0f);
        ProjectorModel *a = addProjector(source);
        ProjectorModel *b = addProjector(source);
        scene()->mSelectedProjectors = {b, a};
        QSignalSpy copied(mPage.get(), &MainPage::sigCopyToScreenAction);
        currentObject = source->owner;
        mPage->slotCopyToScreen(target->owner);
        QCOMPARE(copied.count(), 0);
        currentObject = a->owner;
        mPage->slotCopyToScreen(target->owner);
        QCOMPARE(copied.count(), 1);
        QCOMPARE(copied.at(0).at(0).value<SceneObject *>(), target->owner);
        QCOMPARE(copied.at(0).at(1).value<QList<SceneObject *>>(), (QList<SceneObject *>{b->owner, a->owner}));
        // The scene outlives this test while cleanup() frees both projectors, so the selection
        // must not keep pointers to them.
        scene()->mSelectedProjectors.clear();
    }

    // The throw angle is a stored value that doesn't follow the throw ratio by itself. A larger
    // ratio means a narrower beam: going from 1 to 1.5 takes the full angle from about 53 to 37
    // degrees. The angle must therefore be smaller once the slot has refreshed the listed
    // projector.
    void lensMovesRefreshTheListedProjectors()
    {
        ScreenShapeModel *screen = flatScreen(6.0f, 2.0f);
        ProjectorModel *prj = addProjector(screen);
        const float before = prj->mThrowAngleH;
        prj->mThrowRatio *= 1.5;
        mPage->slotPrjListLensMoved({prj});
        QVERIFY(prj->mThrowAngleH < before);
    }
};

TRELVO_TEST(TestMainPageArrange, "MainPageArrange")
#include "tst_MainPageArrange.moc"
