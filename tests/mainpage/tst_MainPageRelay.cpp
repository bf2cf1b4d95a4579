/*
 * Checks how MainPage puts off work and passes changes on, without waiting for real time. Tests
 * request deferred work, look at the timer's interval, and let fire() deliver the timeout at once,
 * so the outcome does not depend on the event loop. The page lives for the whole run, while each
 * test builds its own nodes and registers their models in modelRegistry by hand. What a test
 * leaves on the page, such as an arranged screen or a running timer, must therefore be undone by
 * that test.
 */
#include "mainpagetypes.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

// Deferred requests with their timers fired by hand, the late placement of
// a duplicated projector and the change counting of the relays.
class TestMainPageRelay : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Held by pointer so that the addresses handed out by node() stay good when the vector grows.
    std::vector<std::unique_ptr<SceneObject>> mNodes;

    OrvixScene *scene() const { return mPage->scene(); }

    SceneObject *node(int type)
    {
        mNodes.emplace_back(new SceneObject(QStringLiteral("N%1").arg(mNodes.size()), type));
        return mNodes.back().get();
    }

    // The model is linked to its node and listed in the registry by hand, which is all the page's
    // lookups in these tests need; no slot of the page runs.
    ProjectorModel *projector()
    {
        SceneObject *obj = node(ObjProjector);
        auto *prj = new ProjectorModel(obj, QString(), QString());
        obj->model = prj;
        modelRegistry.projectors.add(prj);
        return prj;
    }

    ScreenShapeModel *screen()
    {
        SceneObject *obj = node(ObjFlat);
        auto *model = new FlatScreenModel(obj);
        obj->model = model;
        modelRegistry.screens.add(model);
        return model;
    }

    // The firing the event loop would give, now.
    static void fire(QTimer *timer)
    {
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        // A single-shot timer is already inactive when it times out. Stopping it first keeps that
        // state, so a slot that starts it again can be told from one that does not.
        timer->stop();
        // QTimer::timeout is a private signal that outside code cannot emit, so it is invoked
        // through the meta object. A failed check leaves only this helper; the calling test runs
        // on with the failure recorded.
        QVERIFY(QMetaMethod::fromSignal(&QTimer::timeout).invoke(timer, Qt::DirectConnection));
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record only argument types the meta system knows, so they are registered
        // before the first spy.
        registerMainPageTypes();
        mPage.reset(new MainPage);
    }

    void cleanup()
    {
        // The registry is emptied before the nodes go, so no list still names a model whose node
        // is freed.
        modelRegistry.clearAll();
        currentSpace = nullptr;
        mNodes.clear();
    }

    void cleanupTestCase() { mPage.reset(); }

    void shrinkRatioShowsTheLastProjectorOnce()
    {
        ProjectorModel *first = projector();
        ProjectorModel *second = projector();
        QSignalSpy shown(mPage.get(), &MainPage::sigShowShrinkRatioInfo);
        mPage->slotCalcShrinkRato(first);
        // The second request comes before the first was answered and takes its place: one signal
        // follows, with the later projector.
        mPage->slotCalcShrinkRato(second);
        QCOMPARE(mPage->shrinkRatioTimer()->interval(), 300);
        fire(mPage->shrinkRatioTimer());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<ProjectorModel *>(), second);
        QVERIFY(!mPage->shrinkRatioTimer()->isActive());
    }

    void readoutsAnswerEveryRequestInOrder()
    {
        QStringList order;
        QList<float> values;
        auto lum = connect(mPage.get(), &MainPage::sigShowLuminance, this, [&](float v, QVector3D) {
            order << QStringLiteral("luminance");
            values << v;
        });
        auto ready = connect(mPage.get(), &MainPage::sigShowReady, this, [&] { order << QStringLiteral("ready"); });

        // Two kinds of request share one timer; a single firing answers both, in the order they
        // were made.
        mPage->deferShowLuminance(12.5f, QVector3D(1, 2, 3));
        mPage->deferShowReady();
        QCOMPARE(mPage->readoutTimer()->interval(), 100);
        fire(mPage->readoutTimer());
        QCOMPARE(order, (QStringList{"luminance", "ready"}));

        // One request per firing: each answered once, never repeated.
        order.clear();
        values.clear();
        for (float v : {1.0f, 2.0f, 3.0f}) {
            mPage->deferShowLuminance(v, QVector3D());
            fire(mPage->readoutTimer());
        }
        QCOMPARE(values, (QList<float>{1.0f, 2.0f, 3.0f}));
        // The lambdas refer to locals of this test while their context object lives on, so they
        // must be disconnected before the return.
        disconnect(lum);
        disconnect(ready);
    }

    void requestsForDeletedObjectsAreDropped()
    {
        ProjectorModel *prj = projector();
        QSignalSpy shown(mPage.get(), &MainPage::sigShowShrinkRatioInfo);
        mPage->slotCalcShrinkRato(prj);
        // The model itself still exists here; leaving the registry is enough for the request to be
        // dropped.
        modelRegistry.projectors.remove(prj);
        fire(mPage->shrinkRatioTimer());
        QCOMPARE(shown.count(), 0);

        QSignalSpy announced(mPage.get(), &MainPage::sigAutoProjectors);
        ScreenShapeModel *kept = screen();
        mPage->setArrangedScreen(kept);
        mPage->deferAutoProjectors();
        fire(mPage->autoProjectorsTimer());
        QCOMPARE(announced.count(), 1);
        ScreenShapeModel *gone = screen();
        mPage->setArrangedScreen(gone);
        mPage->deferAutoProjectors();
        modelRegistry.screens.remove(gone);
        fire(mPage->autoProjectorsTimer());
        QCOMPARE(announced.count(), 1);
        // The page outlives the nodes freed in cleanup, so it must not keep a screen of this test.
        mPage->setArrangedScreen(nullptr);
    }

    void deferredUpdatesCoalesce()
    {
        scene()->mAnalysisRequested = false;
        mPage->deferUpdateScene();
        mPage->deferUpdateScene();
        QVERIFY(!scene()->mAnalysisRequested);
        fire(mPage->deferredUpdateTimer());
        QVERIFY(scene()->mAnalysisRequested);
        QVERIFY(!mPage->deferredUpdateTimer()->isActive());
        scene()->mAnalysisRequested = false;
    }

    void latePlacementOfADuplicate_data()
    {
        QTest::addColumn<float>("yaw");
        QTest::addColumn<QVector3D>("imageTopLeft");
        QTest::addColumn<QVector3D>("expected");
        // Screen corner K = (-2, 3, -5); offset (0.5, -0.25) along the screen.
        QTest::newRow("facing") << 0.0f << QVector3D(-1.5f, 2.5f, -5.0f) << QVector3D(0.0f, 2.25f, 0.0f);
        // A yaw of 90 degrees turns the screen's right to -z, so the target is K + (0, -0.25,
        // -0.5). The image corner already lies on K, and the projector moves by that whole
        // difference from (0, 2, 0).
        QTest::newRow("turned") << 90.0f << QVector3D(-2.0f, 3.0f, -5.0f) << QVector3D(0.0f, 1.75f, -0.5f);
    }

    void latePlacementOfADuplicate()
    {
        QFETCH(float, yaw);
        QFETCH(QVector3D, imageTopLeft);
        QFETCH(QVector3D, expected);
        ScreenShapeModel *flat = screen();
        flat->rotation = QVector3D(0.0f, yaw, 0.0f);
        // The box's top left (-2, 2, 0), moved by the placement (0, 1, -5), gives K. Facing, the
        // target K + (0.5, -0.25) is (-1.5, 2.75, -5), which is 0.25 above the image corner, so
        // the projector rises from 2 to 2.25.
        flat->mBounds.reset();
        flat->mBounds.extend(-2.0f, 0.0f, 0.0f);
        flat->mBounds.extend(2.0f, 2.0f, 0.0f);
        flat->mBounds.placement.setToIdentity();
        flat->mBounds.placement.translate(0.0f, 1.0f, -5.0f);
        ProjectorModel *copy = projector();
        copy->mProjScreen = flat;
        copy->position = QVector3D(0.0f, 2.0f, 0.0f);
        copy->mImageCorners[0] = imageTopLeft;
        copy->mPlacementOffset = QPointF(0.5, -0.25);
        copy->mPendingPlacement = true;

        // Not the frame after a duplication: nothing moves.
        scene()->mPlacementFrame = false;
        emit mPage->sigProjectionDistanceChanged(copy);
        QCOMPARE(copy->position, QVector3D(0.0f, 2.0f, 0.0f));

        scene()->mPlacementFrame = true;
        emit mPage->sigProjectionDistanceChanged(copy);
        QVERIFY((copy->position - expected).length() < 1e-5f);
        QVERIFY(!copy->mPendingPlacement);
        QVERIFY(mPage->deferredUpdateTimer()->isActive());
        // A later report of the same projector leaves it where it is.
        emit mPage->sigProjectionDistanceChanged(copy);
        QVERIFY((copy->position - expected).length() < 1e-5f);
        scene()->mPlacementFrame = false;
        // The placement has asked for a scene update; left running, the timer could fire into a
        // later test.
        mPage->deferredUpdateTimer()->stop();
    }

    void roomEditsCountOnlyWhenTheyChangeTheProject()
    {
        SceneObject *roomObj = node(ObjSpace);
        auto *room = new SpaceModel(roomObj);
        roomObj->model = room;
        modelRegistry.spaces.add(room);
        QSignalSpy edits(mPage.get(), &MainPage::sigIncModifyCount);
        // A changed reference coordinate is passed on without counting as an edit, while a changed
        // room property counts once.
        mPage->slotRefCoordChanged(roomObj);
        QCOMPARE(edits.count(), 0);
        mPage->slotSpacePropertyChanged(roomObj);
        QCOMPARE(edits.count(), 1);
    }
};

TRELVO_TEST(TestMainPageRelay, "MainPageRelay")
#include "tst_MainPageRelay.moc"
