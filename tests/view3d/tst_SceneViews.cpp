/*
 * Puts an OrvixScene through start eye, presets, zoom, view changes and window fitting, and
 * compares its fields with numbers worked out by hand. Each test gets a fresh room and scene from
 * init, which cleanup takes down again. The room's sizes live both in globalSettings and in the
 * SpaceModel, so tests change them through setRoom and then rebuild the scene with makeScene.
 * Camera tests lend stack objects to modelRegistry and have to take them out again before they
 * return.
 */
#include "testregistry.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"

#include <QtTest>

#include <cmath>
#include <memory>

// The view switch, the scene view's presets, zoom in every view and the
// viewport fitting, on a scene without GL.
class TestSceneViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<SceneObject> mRoomNode;
    // Built on the raw pointer of mRoomNode, so the node is declared first: members are destroyed
    // in reverse order, the room before its node.
    std::unique_ptr<SpaceModel> mRoom;
    std::unique_ptr<OrvixScene> mScene;
    SpaceModel *mSavedSpace = nullptr;

    // Keeps the global settings and the room model at the same sizes. At the end of cleanup the
    // model is already gone and only the globals change.
    void setRoom(float w, float h, float d)
    {
        globalSettings.roomWidth = w;
        globalSettings.roomHeight = h;
        globalSettings.roomDepth = d;
        // The default 8 x 4.5 x 10 m room gives 80 from both arguments; a 12 m deep room gives 96.
        globalSettings.farPlane = std::max(80.0f, 8.0f * std::max({w, h, d}));
        if (mRoom) {
            mRoom->width = w;
            mRoom->height = h;
            mRoom->depth = d;
            mRoom->calcRoomCorners();
        }
    }

    void makeScene(double w = 1280.0, double h = 800.0)
    {
        mScene.reset(new OrvixScene(nullptr));
        mScene->setSceneRect(0.0, 0.0, w, h);
        mScene->updateAllViews();
    }

private slots:
    void init()
    {
        mRoomNode.reset(new SceneObject(QStringLiteral("Space"), ObjSpace));
        mRoom.reset(new SpaceModel(mRoomNode.get()));
        mSavedSpace = currentSpace;
        currentSpace = mRoom.get();
        setRoom(8.0f, 4.5f, 10.0f);
        makeScene();
    }

    void cleanup()
    {
        // The scene goes while its room still exists, and currentSpace is put back before the room
        // is freed, so it never points at a deleted model.
        mScene.reset();
        currentSpace = mSavedSpace;
        // A failed check leaves the test at once and skips its own tidying, so the camera pointers
        // are dropped here as well.
        modelRegistry.cameras.models.clear();
        modelRegistry.cameras.current = -1;
        mRoom.reset();
        mRoomNode.reset();
        setRoom(8.0f, 4.5f, 10.0f);
    }

    void startEye_data()
    {
        QTest::addColumn<float>("depth");
        QTest::addColumn<QVector3D>("eye");
        QTest::newRow("10 m deep") << 10.0f << QVector3D(0.0f, 8.0f, 10.5f);
        // Height to distance stays 16:21 as the eye moves back: 8 m up at 10.5 m, about 9.14 m up
        // at 12 m.
        QTest::newRow("12 m deep") << 12.0f << QVector3D(0.0f, 12.0f * 16.0f / 21.0f, 12.0f);
    }

    void startEye()
    {
        QFETCH(float, depth);
        QFETCH(QVector3D, eye);
        setRoom(8.0f, 4.5f, depth);
        makeScene();
        QVERIFY(qFuzzyCompare(mScene->mEye, eye));
        // A reset after an orbit and zoom returns to the same eye and tilt.
        mScene->mEye = QVector3D(1.0f, 2.0f, 3.0f);
        mScene->mViewRotation = QQuaternion::fromEulerAngles(10.0f, 20.0f, 0.0f);
        mScene->resetPerspective();
        QVERIFY(qFuzzyCompare(mScene->mEye, eye));
        QVERIFY(qAbs(mScene->mEulerAngles.x() + 16.0f) < 1e-3f);
    }

    void presets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<float>("z");
        QTest::addColumn<QVector3D>("angles");
        // About 0.2662 rad. The front preset expects half the width over this plus half the depth,
        // 4 / 0.2662 + 5 or about 20.02 m; the left one swaps the two, 5 / 0.2662 + 4 or about
        // 22.78 m. Top and bottom expect the front's distance.
        const float a = std::atan(0.5f * 50.0f / 1.6f * 0.017453292f);
        QTest::newRow("front") << 0 << 4.0f / a + 5.0f << QVector3D(0, 0, 0);
        QTest::newRow("back") << 1 << 4.0f / a + 5.0f << QVector3D(0, 180, 0);
        QTest::newRow("left") << 2 << 5.0f / a + 4.0f << QVector3D(0, 90, 0);
        QTest::newRow("right") << 3 << 5.0f / a + 4.0f << QVector3D(0, -90, 0);
        QTest::newRow("top") << 4 << 4.0f / a + 5.0f << QVector3D(90, 0, 0);
        QTest::newRow("bottom") << 5 << 4.0f / a + 5.0f << QVector3D(-90, 0, 0);
    }

    void presets()
    {
        QFETCH(int, preset);
        QFETCH(float, z);
        QFETCH(QVector3D, angles);
        QVERIFY(qAbs(std::atan(0.5f * 50.0f / 1.6f * 0.017453292f) - 0.2662f) < 1e-4f);
        // Values the preset has to replace, so that the pan and zoom checks below cannot pass on
        // untouched defaults.
        mScene->mViews[0]->mZoomScale = 3.0f;
        mScene->mViews[0]->mPanX = 40.0;
        // Indexed by the preset column, so the order here has to follow the row numbers 0 to 5.
        void (OrvixScene::*const presetOps[])() = {
            &OrvixScene::setPerspectiveFront, &OrvixScene::setPerspectiveBack, &OrvixScene::setPerspectiveLeft,
            &OrvixScene::setPerspectiveRight, &OrvixScene::setPerspectiveTop, &OrvixScene::setPerspectiveBottom};
        (mScene.get()->*presetOps[preset])();
        QCOMPARE(mScene->mEye.x(), 0.0f);
        QCOMPARE(mScene->mEye.y(), 0.0f);
        QVERIFY(qAbs(mScene->mEye.z() - z) < 1e-3f);
        // One orientation has several sets of angles, a yaw of 180 or -180 for example, so the
        // expected set is first brought into the form Qt returns.
        const QVector3D expected = QQuaternion::fromEulerAngles(angles).toEulerAngles();
        QVERIFY((mScene->mEulerAngles - expected).length() < 1e-2f);
        QCOMPARE(mScene->mViews[0]->mPanX, 0.0);
        // The scene view sets its own fit factor again.
        QVERIFY(mScene->mViews[0]->mZoomScale < 1.0f);
    }

    void sceneZoom()
    {
        const QVector3D start = mScene->mEye;
        mScene->applyZoom(120);
        QVERIFY(qFuzzyCompare(mScene->mEye, start / 1.035f));
        mScene->applyZoom(-120);
        QVERIFY(qFuzzyCompare(mScene->mEye, start));

        // Zooming out stops before a room corner passes the far plane.
        for (int i = 0; i < 400; ++i)
            mScene->applyZoom(-1200);
        QVERIFY(mScene->isRoomInDepthRange());
        const QVector3D stopped = mScene->mEye;
        // The start eye is about 13.2 m from the origin, so a limit that cuts in before some 39.6
        // m fails here.
        QVERIFY(stopped.length() > start.length() * 3.0f);
        mScene->applyZoom(-120);
        QCOMPARE(mScene->mEye, stopped);
        QVERIFY(mScene->isRoomInDepthRange());
    }

    void cameraZoom()
    {
        SceneObject node(QStringLiteral("Camera"), ObjCamera);
        CameraModel camera(&node);
        camera.position = QVector3D(0.0f, 1.5f, 3.0f);
        // The registry holds a plain pointer to a stack object, hence the clearing before the
        // camera goes out of scope.
        modelRegistry.cameras.models.append(&camera);
        modelRegistry.cameras.current = 0;
        mScene->setViewType(ViewThroughCamera);

        mScene->applyZoom(120);
        QCOMPARE(camera.position.z(), 2.5f);
        // At 0.5 m a step thirty steps would cover 15 m, but the fourteenth already reaches -4.5;
        // one more would touch the front wall at z = -5.
        for (int i = 0; i < 30; ++i)
            mScene->applyZoom(120);
        QCOMPARE(camera.position.z(), -4.5f);
        // Zooming out never carries the camera through the back wall.
        for (int i = 0; i < 30; ++i)
            mScene->applyZoom(-120);
        QVERIFY(camera.position.z() < 5.0f);
        QVERIFY(OrvixScene::isPointInRoom(camera.position.x(), camera.position.y(), camera.position.z()));
        modelRegistry.cameras.models.clear();
        modelRegistry.cameras.current = -1;
    }

    void cameraViewport_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QRectF>("viewport");
        QTest::addColumn<float>("zoom");
        // The view keeps 1.6:1 and covers the window, the surplus hanging over evenly on both
        // sides. Here 2000 / 1.6 = 1250 is 450 more than 800, hence y = -225. In the narrow row
        // 1000 * 1.6 = 1600 is 600 too wide, hence x = -300.
        QTest::newRow("wide") << 2000.0 << 800.0 << QRectF(0, -225, 2000, 1250) << 800.0f / 1250.0f;
        QTest::newRow("1.6:1") << 1600.0 << 1000.0 << QRectF(0, 0, 1600, 1000) << 1.0f;
        QTest::newRow("narrow") << 1000.0 << 1000.0 << QRectF(-300, 0, 1600, 1000) << 1000.0f / 1600.0f;
    }

    void cameraViewport()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QRectF, viewport);
        QFETCH(float, zoom);
        SceneObject node(QStringLiteral("Camera"), ObjCamera);
        CameraModel camera(&node);
        modelRegistry.cameras.models.append(&camera);
        modelRegistry.cameras.current = 0;
        makeScene(w, h);
        mScene->setViewType(ViewThroughCamera);
        const ViewCamera *view = mScene->mViews[ViewThroughCamera];
        QCOMPARE(view->mViewport, viewport);
        QVERIFY(qAbs(view->mZoomScale - zoom) < 1e-5f);
        modelRegistry.cameras.models.clear();
        modelRegistry.cameras.current = -1;
    }

    void topViewZoomAndCentre()
    {
        makeScene(1600.0, 800.0);
        mScene->setViewType(ViewTop);
        const ViewCamera *view = mScene->currentView();
        // W:D = 0.8 in a 2:1 window: bars left and right.
        QCOMPARE(view->mViewport, QRectF(480.0, 0.0, 640.0, 800.0));
        mScene->applyZoom(120);
        QVERIFY(qAbs(view->mViewport.width() - 640.0 * 1.035) < 1e-2);
        QVERIFY(qAbs(view->mViewport.height() - 800.0 * 1.035) < 1e-2);
        QVERIFY(qAbs(view->mViewport.center().x() - 800.0) < 1e-3);
        QVERIFY(qAbs(view->mViewport.center().y() - 400.0) < 1e-3);
        mScene->currentView()->mPanX = 55.0;
        mScene->centerView();
        QCOMPARE(view->mViewport, QRectF(480.0, 0.0, 640.0, 800.0));
        mScene->applyZoom(-240);
        // In the top view a reset restores the zoom but must not switch back to the scene view.
        mScene->resetPerspective();
        QCOMPARE(mScene->mCurrentView, int(ViewTop));
        QCOMPARE(view->mZoomScale, 1.0f);
    }

    // The angles of an orientation build it again, straight up and down,
    // next to there and elsewhere.
    void eulerAnglesRebuildTheOrientation_data()
    {
        QTest::addColumn<QVector3D>("angles"); // pitch, yaw, roll
        QTest::newRow("level") << QVector3D(-16, 0, 0);
        QTest::newRow("turned") << QVector3D(35, -120, 50);
        QTest::newRow("down, turned") << QVector3D(90, 40, 0);
        // At a pitch of 90 yaw and roll turn about the same axis, so this equals pitch 90, yaw 65,
        // roll 0. In the next row yaw -170 and roll 60 combine to -110.
        QTest::newRow("down, turned and rolled") << QVector3D(90, 40, -25);
        QTest::newRow("up, turned and rolled") << QVector3D(-90, -170, 60);
        QTest::newRow("nearly down") << QVector3D(89.9999f, 70, 10);
        QTest::newRow("nearly up") << QVector3D(-89.999f, -30, 80);
    }
    void eulerAnglesRebuildTheOrientation()
    {
        QFETCH(QVector3D, angles);
        const QQuaternion q = QQuaternion::fromEulerAngles(angles);
        const QVector3D back = viewEulerAngles(q);
        const QQuaternion d = q.conjugated() * QQuaternion::fromEulerAngles(back);
        // q and -q are the same orientation, hence the absolute scalar. atan2 stays accurate for
        // tiny angles, where an arc cosine near 1 loses its digits: 0.001 degrees is a vector
        // length of about 8.7e-6.
        const double off = 2.0 * std::atan2(double(d.vector().length()), std::abs(double(d.scalar()))) * 180.0 / M_PI;
        QVERIFY2(off < 0.001, qPrintable(QStringLiteral("%1 degrees off").arg(off)));
        // Straight up or down the whole turn is a yaw.
        if (std::abs(std::abs(angles.x()) - 90.0f) < 1e-6f)
            QCOMPARE(back.z(), 0.0f);
    }

    void orthographicSwitch_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("angles");
        QTest::newRow("top") << int(ViewTop) << QVector3D(90, 0, 0);
        QTest::newRow("side") << int(ViewSide) << QVector3D(0, 90, 0);
        QTest::newRow("front") << int(ViewFront) << QVector3D(0, 0, 0);
    }

    void orthographicSwitch()
    {
        QFETCH(int, type);
        QFETCH(QVector3D, angles);
        mScene->mViewRotation = QQuaternion::fromEulerAngles(-30.0f, 75.0f, 5.0f);
        mScene->setViewType(type);
        QCOMPARE(mScene->mCurrentView, type);
        QCOMPARE(currentViewType, type);
        const QVector3D expected = QQuaternion::fromEulerAngles(angles).toEulerAngles();
        // Angles and rotation are separate fields, so both are checked: one could change without
        // the other.
        QVERIFY((mScene->mEulerAngles - expected).length() < 1e-2f);
        QVERIFY((mScene->mViewRotation.toEulerAngles() - expected).length() < 1e-2f);
        // The side view looks from -x: the room centre lies in front of the eye.
        const QVector3D inView = mScene->currentView()->mView.map(QVector3D(0.0f, 1.0f, 0.0f));
        // Eye space looks along -z, so a negative z is in front.
        QVERIFY(inView.z() < 0.0f);
        // currentViewType is global and cleanup leaves it alone, so it is put back here.
        mScene->setViewType(ViewScene);
        currentViewType = ViewScene;
    }
};

TRELVO_TEST(TestSceneViews, "SceneViews")
#include "tst_SceneViews.moc"
