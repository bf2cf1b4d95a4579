#include "testregistry.h"

#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>
#include <cmath>
#include <memory>

namespace {
// Throw ratio 1 at 2 m: lock range x = -h shift range x 2 m / 100,
// y = -v shift range x 1.25 m / 100 (16:10 image).
struct PrjSpec {
    QVector3D pos;
    float hMin = -40, hMax = 40, vMin = -40, vMax = 40;
    float heightRatio = 0.5f;
    int installation = InstallDesktop;
};

std::unique_ptr<ProjectorModel> makePrj(const PrjSpec &s)
{
    std::unique_ptr<ProjectorModel> prj(new ProjectorModel(nullptr, QStringLiteral("Q-1"), QString()));
    prj->position = s.pos;
    prj->mThrowRatio = 1.0;
    // At the wide end: no axial lock offset.
    prj->mThrowRatioMin = 1.0;
    prj->mThrowRatioMax = 1.5;
    prj->mProjDistance = 2.0f;
    prj->mImageAspect = PrjAR_16_10;
    prj->mLensShift.mode = 3;
    prj->mLensShift.hMin = s.hMin;
    prj->mLensShift.hMax = s.hMax;
    prj->mLensShift.vMin = s.vMin;
    prj->mLensShift.vMax = s.vMax;
    prj->mLayoutHRatio = s.heightRatio;
    prj->mInstallation = s.installation;
    prj->mDimensions = QVector3D(0.432f, 0.181f, 0.345f);
    prj->mBodyMargins = QVector3D(0.05f, 0.05f, 0.05f);
    prj->mBodyBounds.reset();
    prj->mBodyBounds.extend(-0.216f, 0.0f, -0.345f);
    prj->mBodyBounds.extend(0.216f, 0.181f, 0.0f);
    prj->mFrameMatrix.setToIdentity();
    prj->mFrameMatrix.translate(s.pos);
    return prj;
}

bool finite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool collisionNear(float a, float b)
{
    return std::fabs(a - b) < 1e-4f;
}
} // namespace

class TestCollisionResolution : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<ProjectorModel>> mPrjs;
    std::unique_ptr<ScreenShapeModel> mScreen;

    ScreenShapeModel &screenWith(const QList<PrjSpec> &specs, int dir)
    {
        mPrjs.clear();
        mScreen.reset(new ScreenShapeModel(nullptr));
        mScreen->mCollisionDir = dir;
        for (int i = 0; i < specs.size(); ++i) {
            mPrjs.push_back(makePrj(specs.at(i)));
            mPrjs.back()->mPrjIndex = i;
            mScreen->addLayoutPrj(mPrjs.back().get());
        }
        return *mScreen;
    }

    ProjectorModel &prj(int i) { return *mPrjs.at(size_t(i)); }

private slots:
    void cleanup()
    {
        mScreen.reset();
        mPrjs.clear();
    }

    // Left/right: the outer projectors go to opposite ends as far as both
    // ranges allow, a middle one stays centred; a second run starts from
    // the same lock base and gives the same result.
    void leftRightSpreadsSymmetrically_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("yaw");
        QTest::newRow("two") << 2 << 0.0f;
        QTest::newRow("three") << 3 << 0.0f;
        QTest::newRow("two, turned to face +x") << 2 << -90.0f;
    }

    void leftRightSpreadsSymmetrically()
    {
        QFETCH(int, count);
        QFETCH(float, yaw);
        // Left: x range [-0.4, 0.8]; right: [-0.3, 0.6]; middle: [-0.8, 0.8].
        PrjSpec left{QVector3D(0.0f, 2.0f, 1.0f), -40, 20};
        PrjSpec right{QVector3D(0.3f, 2.0f, 1.0f), -30, 15};
        PrjSpec middle{QVector3D(0.15f, 2.0f, 1.0f)};
        QList<PrjSpec> specs{right, left};
        QList<int> group{0, 1};
        if (count == 3) {
            specs.append(middle);
            group.append(2);
        }
        ScreenShapeModel &screen = screenWith(specs, 0);
        for (auto &p : mPrjs)
            p->rotation.setY(yaw);
        // Turned by -90 degrees the projectors' right points along -z.
        const QVector3D along = yaw == 0.0f ? QVector3D(1, 0, 0) : QVector3D(0, 0, -1);
        if (yaw != 0.0f) {
            prj(0).position = QVector3D(0.0f, 2.0f, 1.0f - 0.3f);
            prj(1).position = QVector3D(0.0f, 2.0f, 1.0f);
        }
        const QVector3D start0 = prj(0).position;
        const QVector3D start1 = prj(1).position;

        for (int run = 0; run < 2; ++run) {
            QCOMPARE(screen.resolveCollision({group}), 1);
            QVERIFY(collisionNear(prj(1).mLockOffset.x(), -0.4f));
            QVERIFY(collisionNear(prj(0).mLockOffset.x(), 0.4f));
            QVERIFY(collisionNear(QVector3D::dotProduct(prj(1).position - start1, along), -0.4f));
            QVERIFY(collisionNear(QVector3D::dotProduct(prj(0).position - start0, along), 0.4f));
            QVERIFY(collisionNear(prj(1).position.y(), 2.0f));
            if (count == 3)
                QVERIFY(collisionNear(prj(2).mLockOffset.x(), 0.0f));
        }
        // The lens shift keeps the image where it was: the body moved left,
        // so the lens shifts right, up to the end of its range.
        QVERIFY(collisionNear(prj(1).mLensShift.shiftH, 20.0f));
        QVERIFY(collisionNear(prj(0).mLensShift.shiftH, -20.0f));
    }

    void upDownStacksAColumn_data()
    {
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("lowVMax");
        QTest::addColumn<float>("upperRatio");
        QTest::addColumn<float>("lowOffset");
        QTest::addColumn<float>("upOffset");
        // prjH 0.181 + 2 x 0.05 clearance - 0.1 apart = 0.181 to make up.
        QTest::newRow("desktop: the upper one rises") << int(InstallDesktop) << 40.0f << 0.75f << 0.0f << 0.181f;
        QTest::newRow("ceiling: the lower one drops") << int(InstallCeiling) << 40.0f << 0.75f << -0.181f << 0.0f;
        // Low can only drop 0.1 (v max 8 % of 1.25 m): the upper takes the rest.
        QTest::newRow("ceiling, short range: the upper one rises") << int(InstallCeiling) << 8.0f << 0.75f << -0.1f
                                                                   << 0.081f;
        // One row shares a height ratio: one of the two still moves.
        QTest::newRow("ceiling, same row") << int(InstallCeiling) << 40.0f << 0.25f << -0.181f << 0.0f;
    }

    void upDownStacksAColumn()
    {
        QFETCH(int, installation);
        QFETCH(float, lowVMax);
        QFETCH(float, upperRatio);
        QFETCH(float, lowOffset);
        QFETCH(float, upOffset);
        PrjSpec low{QVector3D(1.0f, 1.0f, 0.0f), -40, 40, -40, lowVMax, 0.25f, installation};
        PrjSpec up{QVector3D(1.0f, 1.1f, 0.0f), -40, 40, -40, 40, upperRatio, installation};
        ScreenShapeModel &screen = screenWith({low, up}, 1);
        for (int run = 0; run < 2; ++run) {
            screen.resolveCollision({{0, 1}});
            QVERIFY2(collisionNear(prj(0).mLockOffset.y(), lowOffset), qPrintable(QString::number(prj(0).mLockOffset.y())));
            QVERIFY2(collisionNear(prj(1).mLockOffset.y(), upOffset), qPrintable(QString::number(prj(1).mLockOffset.y())));
            QVERIFY(collisionNear(prj(0).position.y(), 1.0f + lowOffset));
            QVERIFY(collisionNear(prj(1).position.y(), 1.1f + upOffset));
        }
    }

    // Offsets never leave the lock range, also where the layout itself
    // would ask for more (three stacked projectors).
    void offsetsStayInTheLockRange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("dir");
        QTest::newRow("up/down, two") << 2 << 1;
        QTest::newRow("up/down, three") << 3 << 1;
        QTest::newRow("left/right, range on one side") << 2 << 0;
    }

    void offsetsStayInTheLockRange()
    {
        QFETCH(int, count);
        QFETCH(int, dir);
        // y range [-0.1, 0.1]; x range of the left one [0.2, 0.8].
        QList<PrjSpec> specs;
        for (int i = 0; i < count; ++i)
            specs.append({QVector3D(0.1f * i, 1.0f + 0.01f * i, 0.0f), -40, -10, -8, 8, 0.2f + 0.3f * i});
        ScreenShapeModel &screen = screenWith(specs, dir);
        QList<int> group;
        for (int i = 0; i < count; ++i)
            group.append(i);
        screen.resolveCollision({group});
        for (int i = 0; i < count; ++i) {
            const ProjectorModel &p = prj(i);
            QVERIFY(finite(p.position));
            const float offset = dir == 0 ? p.mLockOffset.x() : p.mLockOffset.y();
            const LockRange &range = dir == 0 ? p.mLockRangeX : p.mLockRangeY;
            QVERIFY(offset >= range.min - 1e-6f && offset <= range.max + 1e-6f);
        }
        if (dir == 1) {
            // The upper one rises to its maximum and no further.
            QVERIFY(collisionNear(prj(count - 1).mLockOffset.y(), 0.1f));
        } else {
            QVERIFY(collisionNear(prj(0).mLockOffset.x(), 0.2f));
        }
    }

    // A lens without shift on an axis gives an empty lock range: that
    // projector stays, its partner still moves, and nothing becomes NaN.
    void emptyRangeIsSkipped_data()
    {
        QTest::addColumn<int>("dir");
        QTest::newRow("left/right") << 0;
        QTest::newRow("up/down") << 1;
    }

    void emptyRangeIsSkipped()
    {
        QFETCH(int, dir);
        PrjSpec fixed{QVector3D(0.0f, 1.0f, 0.0f), 0, 0, 0, 0, 0.75f};
        PrjSpec moving{QVector3D(0.2f, 1.0f, 0.0f), -40, 40, -40, 40, 0.25f};
        ScreenShapeModel &screen = screenWith({fixed, moving}, dir);
        screen.resolveCollision({{0, 1}});
        QCOMPARE(prj(0).position, QVector3D(0.0f, 1.0f, 0.0f));
        QVERIFY(finite(prj(0).mLockOffset) && finite(prj(1).position));
        QVERIFY(std::isfinite(prj(0).mLensShift.shiftH) && std::isfinite(prj(0).mLensShift.shiftV));
        if (dir == 0)
            QVERIFY(collisionNear(prj(1).mLockOffset.x(), 0.8f));
    }

    void groupsLeftAlone_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<QList<QList<int>>>("groups");
        QTest::newRow("one projector") << 0 << QList<QList<int>>{{1}};
        QTest::newRow("four projectors, left/right") << 0 << QList<QList<int>>{{0, 1, 2, 3}};
        QTest::newRow("four projectors, up/down") << 1 << QList<QList<int>>{{0, 1, 2, 3}};
        QTest::newRow("indexes past the list") << 0 << QList<QList<int>>{{7, 9}, {-1, 3}};
        QTest::newRow("unknown direction") << 2 << QList<QList<int>>{{0, 1}};
        QTest::newRow("no groups") << 0 << QList<QList<int>>{};
    }

    void groupsLeftAlone()
    {
        QFETCH(int, dir);
        QFETCH(QList<QList<int>>, groups);
        QList<PrjSpec> specs;
        for (int i = 0; i < 4; ++i)
            specs.append({QVector3D(0.1f * i, 1.0f, 0.0f)});
        ScreenShapeModel &screen = screenWith(specs, dir);
        QCOMPARE(screen.resolveCollision(groups), 1);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(prj(i).position, specs.at(i).pos);
            QCOMPARE(prj(i).mLensShift.shiftH, 0.0f);
            QCOMPARE(prj(i).mLensShift.shiftV, 0.0f);
        }
    }
};

TRELVO_TEST(TestCollisionResolution, "CollisionResolution")
#include "tst_CollisionResolution.moc"
