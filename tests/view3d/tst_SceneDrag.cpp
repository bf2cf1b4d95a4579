/*
 * Drives the scene's drag, nudge and limit functions directly with pixel distances, and checks the
 * resulting positions and the signals the page sends. Every test gets a fresh page in a room 8
 * wide, 4.5 high and 10 deep, so x runs from -4 to 4, y from 0 to 4.5 and z from -5 to 5. A drag
 * turns pixels into metres with a scale held by the scene, moves the model along what the gizmo
 * mode allows and keeps it inside the room. Locked projectors take another path: they stay where
 * they are and the page reports offsets instead. The gizmo and the room settings are shared state,
 * set in init and undone in cleanup.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Compares the length of the difference, so eps bounds the error of the whole vector and not of
// each coordinate.
bool dragNear(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() < eps;
}
} // namespace

// The scene without a GL context: views sized by a scene rectangle, a move
// gizmo borrowed for the drag handlers.
class TestSceneDrag : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owned by the test; the scene only holds its address between init and cleanup.
    MoveGizmo mGizmo;
    float mRoom[3] = {0, 0, 0};

    OrvixScene *scene() const { return mPage->scene(); }

private slots:
    // Signal spies store arguments as QVariant, which needs these pointer types registered before
    // the first spy is made.
    void initTestCase()
    {
        qRegisterMetaType<ProjectorModel *>("ProjectorModel*");
        qRegisterMetaType<SceneObject *>("SceneObject*");
    }

    void init()
    {
        mRoom[0] = globalSettings.roomWidth;
        mRoom[1] = globalSettings.roomHeight;
        mRoom[2] = globalSettings.roomDepth;
        // Set before the page is built, so that page and scene start out with this room.
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        mPage.reset(new MainPage);
        scene()->setSceneRect(0, 0, 1280, 800);
        scene()->mMoveGizmo = &mGizmo;
        mGizmo.mMode = GizmoNone;
    }

    void cleanup()
    {
        // Taken back before the page goes, so the scene is not destroyed while still pointing at
        // an object it does not own.
        scene()->mMoveGizmo = nullptr;
        mPage.reset();
        globalSettings.roomWidth = mRoom[0];
        globalSettings.roomHeight = mRoom[1];
        globalSettings.roomDepth = mRoom[2];
    }

    void boxBlockStopsAtRightWall()
    {
        BlockModel box(nullptr);
        box.blockType = BlockBox;
        box.boxWidth = 0.5f;
        box.position = QVector3D(3.0f, 0.0f, 0.0f);
        QSignalSpy moved(mPage.get(), &MainPage::sigBlockPositionChangedByView);

        // With no arrow or square picked, even a drag of 5000 pixels neither moves the block nor
        // sends a signal.
        mGizmo.mMode = GizmoNone;
        scene()->dragBlock(&box, 5000.0, 0.0);
        QCOMPARE(box.position, QVector3D(3.0f, 0.0f, 0.0f));
        QCOMPARE(moved.count(), 0);

        mGizmo.mMode = GizmoAxisX;
        scene()->dragBlock(&box, 5000.0, 300.0);
        // A box's position is its left edge in x, so its whole width is taken off the wall at 4,
        // giving 3.5.
        QCOMPARE(box.position.x(), 8.0f / 2.0f - 0.5f);
        QCOMPARE(box.position.y(), 0.0f); // the X arrow moves x alone
        QCOMPARE(box.position.z(), 0.0f);
        QCOMPARE(moved.count(), 1); // reported on every move, not just at the release

        // A human block has no width taken off: the same drag carries it on from 3.5 to the wall
        // itself at 4.
        box.blockType = BlockHuman;
        scene()->dragBlock(&box, 5000.0, 0.0);
        QCOMPARE(box.position.x(), 4.0f);
    }

    void dragMappingDefaultView()
    {
        BlockModel box(nullptr);
        box.position = QVector3D(0.0f, 1.0f, 0.0f);
        scene()->mViewRotation = QQuaternion();
        // Fills in the metres per pixel that calcDragPosition relies on, so it has to come first.
        scene()->updateMetresPerPixel(&box);
        const double sx = scene()->mMetresPerPixelX;
        QVERIFY(sx > 0.0);

        const QVector3D xAxis = scene()->calcDragPosition(&box, 10.0, 7.0, GizmoAxisX);
        QVERIFY(qAbs(xAxis.x() - float(10.0 * sx)) < 1e-5f); // vertical motion adds nothing unturned
        QCOMPARE(xAxis.y(), 1.0f);
        QCOMPARE(xAxis.z(), 0.0f);

        // Screen y grows downwards, so -7 is a pointer moving up. The XY square leaves depth
        // alone.
        const QVector3D plane = scene()->calcDragPosition(&box, 10.0, -7.0, GizmoPlaneXY);
        QVERIFY(plane.x() > 0.0f);
        QVERIFY(plane.y() > 1.0f); // pointer up lifts
        QCOMPARE(plane.z(), 0.0f);
    }

    // Each coordinate is lowered to its upper bound, then raised to its lower one.
    void limits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<float>("roomWidth");
        QTest::addColumn<QVector3D>("in");
        QTest::addColumn<QVector3D>("out");

        QTest::newRow("room box") << "room" << 8.0f << QVector3D(9, -1, 7) << QVector3D(4, 0, 5);
        // The upper bound is 0.2 - 0.5 = -0.3 and the lower one -0.2. So x = 1 is lowered to -0.3
        // and then raised to -0.2; the other order would end at -0.3.
        QTest::newRow("box block in too narrow a room: lower bound")
            << "box" << 0.4f << QVector3D(1, 0, 0) << QVector3D(-0.2f, 0, 0);
        // Each coordinate meets a different bound: x the left wall at -4, y its upper limit 2.73,
        // z its lower limit -4.7.
        QTest::newRow("box block, depth from the front wall")
            << "box" << 8.0f << QVector3D(-9, 9, -9) << QVector3D(-4, 4.5f - 1.77f, 0.3f - 5.0f);
        // Sticking to a wall fixes the coordinate across it: z goes from 3 to -5 although 3 lies
        // inside the room, while x and y are kept.
        QTest::newRow("horseshoe on the front wall") << "horseshoe" << 8.0f << QVector3D(1, 1, 3)
                                                     << QVector3D(1, 1, -5);
        // On the floor z stops at -3, two metres short of the front wall, and the height of 3 is
        // left as it came in.
        QTest::newRow("flat screen on the floor keeps y") << "floor" << 8.0f << QVector3D(0, 3, -9)
                                                          << QVector3D(0, 3, 2.0f - 5.0f);
    }

    void limits()
    {
        QFETCH(QString, kind);
        QFETCH(float, roomWidth);
        QFETCH(QVector3D, in);
        QFETCH(QVector3D, out);
        // Changed after the page was built, so the limits must read the room size at each call.
        // cleanup puts the saved value back.
        globalSettings.roomWidth = roomWidth;

        QVector3D p = in;
        BlockModel box(nullptr);
        ScreenShapeModel screen(nullptr);
        if (kind == "room") {
            scene()->limitPointToRoom(p);
        } else if (kind == "box") {
            box.blockType = BlockBox;
            box.boxWidth = 0.5f;
            scene()->limitBlockPosition(&box, p);
        } else {
            screen.mShapeType = kind == "horseshoe" ? ShapeHorseshoe : ShapeFlat;
            screen.mStickToWall = kind == "horseshoe" ? WallFront : WallFloor;
            screen.mWidth = 0.0f;
            screen.mHeight = 2.0f;
            screen.mRadius = 1.0f;
            screen.mLegLength = 1.0f;
            scene()->limitScreenPosition(&screen, p);
        }
        QVERIFY2(dragNear(p, out), qPrintable(QString("got %1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z())));
    }

    void projectorLimit()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        float wb = 0, hb = 0, db = 0, front = 0;
        prj.getDimensions(&wb, &hb, &db);
        prj.getHdrDimensions(nullptr, nullptr, &front);
        QVector3D p(100, 100, 100);
        scene()->limitProjectorPosition(&prj, p);
        // The body is centred on its position in x and y, so half its size is taken off there,
        // while towards the back wall its whole depth counts.
        QVERIFY(dragNear(p, QVector3D(4.0f - wb / 2, 4.5f - hb / 2, 5.0f - db)));
        p = QVector3D(-100, -100, -100);
        scene()->limitProjectorPosition(&prj, p);
        QVERIFY(dragNear(p, QVector3D(wb / 2 - 4.0f, hb / 2, front - 5.0f)));

        // A room narrower than the body: the lower bound wins.
        globalSettings.roomWidth = wb / 2;
        // Half the room is now wb / 4, so the upper bound is -wb / 4 and the lower one wb / 4. The
        // 0 is first lowered, then raised to wb / 4.
        p = QVector3D(0, 1, 0);
        scene()->limitProjectorPosition(&prj, p);
        QCOMPARE(p.x(), wb / 2 - wb / 4);
    }

    void keyRepeatSteps_data()
    {
        QTest::addColumn<int>("repeats");
        QTest::addColumn<double>("metres");
        // The counts sit on both sides of each change of step: factor 1 up to 3 repeats, 3 up to
        // 10, 5 up to 30, 10 up to 49 and 20 from 50 on. Both arrays must keep the same length as
        // the loop's 11.
        const int counts[] = {0, 1, 3, 4, 10, 11, 30, 31, 49, 50, 51};
        const double steps[] = {0.05, 0.05, 0.05, 0.15, 0.15, 0.25, 0.25, 0.5, 0.5, 1.0, 1.0};
        for (int i = 0; i < 11; ++i)
            QTest::addRow("repeat %d", counts[i]) << counts[i] << steps[i];
    }

    void keyRepeatSteps()
    {
        QFETCH(int, repeats);
        QFETCH(double, metres);
        // Compared in whole centimetres, because products such as 0.05 * 3 are not exact in
        // binary.
        QCOMPARE(qRound(0.05 * OrvixScene::keyRepeatFactor(repeats) * 100.0), qRound(metres * 100.0));
    }

    void dragMovesEverySelectedProjector()
    {
        ProjectorModel a(nullptr, QString(), QString());
        ProjectorModel b(nullptr, QString(), QString());
        a.position = QVector3D(-1, 1.5f, 0);
        b.position = QVector3D(1, 1.5f, 2);
        QSignalSpy moved(mPage.get(), &MainPage::sigPrjPositionChangedByView);

        scene()->dragProjectors({&a, &b}, 20.0, 0.0, GizmoNone);
        QCOMPARE(moved.count(), 0);

        // Both take the same drag from their own starting points, and each sends its own signal.
        scene()->dragProjectors({&a, &b}, 20.0, 0.0, GizmoAxisX);
        QVERIFY(a.position.x() > -1.0f);
        QVERIFY(b.position.x() > 1.0f);
        QCOMPARE(a.position.z(), 0.0f);
        QCOMPARE(moved.count(), 2);

        // Nothing without a picked body face.
        const QVector3D before = a.position;
        scene()->nudgeProjector({&a}, 1.0, 0.0);
        QCOMPARE(a.position, before);
        scene()->nudgeProjector({}, 1.0, 0.0);
        QCOMPARE(moved.count(), 2);

        // Picked on its top face, a right-arrow step moves x alone and stops
        // with the body at the right wall.
        scene()->mPickedBodyFaces.append(qMakePair(static_cast<const ProjectorModel *>(&a), 5));
        scene()->nudgeProjector({&a}, 1.0, 0.0);
        QVERIFY(a.position.x() > before.x());
        QCOMPARE(a.position.y(), before.y());
        QCOMPARE(a.position.z(), before.z());
        // Far more than the room allows, so the limit decides the end position. The step still
        // counts as a move: two drags and two nudges make four signals.
        scene()->nudgeProjector({&a}, 100000.0, 0.0);
        float wb = 0;
        a.getDimensions(&wb);
        QCOMPARE(a.position.x(), 4.0f - wb / 2);
        QCOMPARE(moved.count(), 4);
    }

    // Aligned to itself, a diagonal drag on the XZ square moves along one axis only.
    void alignedDragMovesOneAxis()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mGuideLineAlign = 1;
        prj.rotation = QVector3D(0.0f, 40.0f, 0.0f);
        prj.position = QVector3D(0.0f, 1.5f, 0.0f);
        // Read before the drag so that the expected directions below use the scale the view has at
        // the starting position.
        scene()->updateMetresPerPixel(&prj);
        const QVector3D scale(float(scene()->mMetresPerPixelX), float(scene()->mMetresPerPixelY),
                              float(scene()->mMetresPerPixelZ));
        scene()->dragProjectors({&prj}, 15.0, 15.0, GizmoPlaneXZ);
        const QVector3D step = prj.position - QVector3D(0.0f, 1.5f, 0.0f);
        QVERIFY(step.length() > 0.0f);
        QCOMPARE(step.y(), 0.0f);
        // The step follows the turned X axis or the turned forward axis, each
        // world component scaled by its own metres per pixel.
        QMatrix4x4 turn;
        // Qt's turn about y runs opposite to the projector's yaw, hence -40 for a rotation of 40.
        turn.rotate(QQuaternion::fromEulerAngles(0.0f, -40.0f, 0.0f));
        const QVector3D dir = step.normalized();
        const QVector3D alongX = (turn.mapVector(QVector3D(1, 0, 0)) * scale).normalized();
        const QVector3D alongF = (turn.mapVector(QVector3D(0, 0, -1)) * scale).normalized();
        // The absolute value accepts a step either way along an axis. A dot product above 0.9999
        // leaves less than one degree of error, so a mix of both axes fails.
        const float best = qMax(qAbs(QVector3D::dotProduct(dir, alongX)), qAbs(QVector3D::dotProduct(dir, alongF)));
        QVERIFY(best > 0.9999f);
    }

    // A locked projector stays put; its reported offsets, turned by its pitch
    // and yaw, put it where the drag points.
    void lockDragOfTurnedProjector()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mGuideLineAlign = 0;
        prj.rotation = QVector3D(10.0f, 30.0f, 0.0f);
        prj.mLockPjn = true;
        prj.mLockBase = QVector3D(0.5f, 1.0f, -1.0f);
        prj.mLockOffset = QVector3D(0.2f, -0.1f, 2.0f);
        // Keeps the position in agreement with base plus turned offset. Otherwise the reported
        // offsets could not be checked against a target measured from the position.
        prj.position = prj.mLockBase + prj.calcLockPjnOffsetVector(0.2f, -0.1f, 2.0f);
        const QVector3D start = prj.position;
        QSignalSpy moved(mPage.get(), &MainPage::sigPrjPositionChangedByView);
        QSignalSpy lock(mPage.get(), &MainPage::sigPrjLockPositionChangedByView);

        // Asked for before the drag, as the point an unlocked projector would be taken to. The
        // check after it makes sure the drag is not empty.
        const QVector3D target = scene()->calcDragPosition(&prj, 30.0, -12.0, GizmoPlaneXZ);
        QVERIFY(!dragNear(target, start));
        scene()->dragProjectors({&prj}, 30.0, -12.0, GizmoPlaneXZ);
        QCOMPARE(prj.position, start);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(lock.count(), 1);
        // The second signal argument carries the new offsets. Turned by the projector and added to
        // the base, they must give the target again.
        const QVector3D offsets = lock.at(0).at(1).value<QVector3D>();
        QVERIFY(dragNear(prj.mLockBase + prj.calcLockPjnOffsetVector(offsets.x(), offsets.y(), offsets.z()), target));

        // Along its own X arrow the other offsets are kept, not zeroed.
        prj.mGuideLineAlign = 1;
        scene()->dragProjectors({&prj}, 30.0, 0.0, GizmoAxisX);
        QCOMPARE(lock.count(), 2);
        const QVector3D xOffsets = lock.at(1).at(1).value<QVector3D>();
        // Measured against the lock offset set at the start: x has grown from 0.2, while -0.1 and
        // 2 come back unchanged.
        QVERIFY(xOffsets.x() > 0.2f);
        QCOMPARE(xOffsets.y(), -0.1f);
        QCOMPARE(xOffsets.z(), 2.0f);
    }

    // A rolled projector's drag is reported along its image's own right, up
    // and back, so that the lens shift that follows keeps the image.
    void lockDragOfRolledProjector_data()
    {
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<int>("installation");
        QTest::newRow("roll 30") << QVector3D(0, 0, 30) << int(InstallDesktop);
        QTest::newRow("roll -45, ceiling") << QVector3D(0, 0, -45) << int(InstallCeiling);
        QTest::newRow("tilted dome") << QVector3D(35, -120, 25) << int(InstallDesktop);
    }
    void lockDragOfRolledProjector()
    {
        QFETCH(QVector3D, rotation);
        QFETCH(int, installation);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mGuideLineAlign = 0;
        prj.rotation = rotation;
        prj.mInstallation = installation;
        prj.mLockPjn = true;
        // With base and position equal, the lock starts without any offset, so what is reported
        // must be the drag's move alone.
        prj.position = prj.mLockBase = QVector3D(0.5f, 1.5f, -1.0f);
        QSignalSpy lock(mPage.get(), &MainPage::sigPrjLockPositionChangedByView);
        const QVector3D move = scene()->calcDragPosition(&prj, 30.0, -12.0, GizmoPlaneXZ) - prj.position;
        QVERIFY(move.length() > 0.01f);
        scene()->dragProjectors({&prj}, 30.0, -12.0, GizmoPlaneXZ);
        QCOMPARE(lock.count(), 1);
        const QVector3D offsets = lock.at(0).at(1).value<QVector3D>();
        QVector3D dir, right, up;
        prj.getLightFrame(&dir, &right, &up);
        // The move split along the image's own axes. The third part is negated because offsets
        // count backwards: a move of 0.1 straight along the light gives (0, 0, -0.1).
        const QVector3D own(QVector3D::dotProduct(move, right), QVector3D::dotProduct(move, up),
                            -QVector3D::dotProduct(move, dir));
        QVERIFY2(dragNear(offsets, own), qPrintable(QStringLiteral("reported %1 %2 %3")
                                                        .arg(double(offsets.x()))
                                                        .arg(double(offsets.y()))
                                                        .arg(double(offsets.z()))));
    }
};

TRELVO_TEST(TestSceneDrag, "SceneDrag")
#include "tst_SceneDrag.moc"
