/*
 * Checks the arithmetic that turns a projector's depth map into distances, angles, world points
 * and screen hits, using float arrays built in memory as maps. Static conversions are tested with
 * bare numbers; the rest run on a fresh ProjectorModel, usually prepared by
 * geometrySetupProjector, so rows share no state. Where a surface is needed, FakeScreen replaces
 * the real shape with a predicate and counts how often it is asked, which exposes the search order
 * and early exits as well as the answer. Data slots supply the rows that the slot of the same name
 * fetches.
 */
#include "testregistry.h"

#include "depthmaps.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace depthmaps;

namespace {

// Throw ratio 2 on a 16:10 panel at the origin, looking down -z.
void geometrySetupProjector(ProjectorModel &prj, float offset = 50.0f)
{
    prj.position = QVector3D(0.0f, 0.0f, 0.0f);
    prj.rotation = QVector3D(0.0f, 0.0f, 0.0f);
    prj.mThrowRatio = 2.0;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_10;
    prj.mOffset = offset;
    // Assigning the fields above recalculates nothing, so the angles and the matrix are refreshed
    // last. A test that changes optics afterwards has to repeat these calls.
    prj.updateProjectorFovs();
    prj.updateProjectorSpaceMatrix();
}

// A screen whose surface test is a function of the world point; counts the tests.
class FakeScreen : public ScreenShapeModel
{
public:
    explicit FakeScreen(std::function<bool(const QVector3D &)> hit) : ScreenShapeModel(nullptr), mHit(std::move(hit)) {}
    bool isPointOnSurface(const QVector3D &p) const override
    {
        // Counted before the predicate runs, so misses are included; the counter is mutable
        // because the overridden method is const.
        ++calls;
        return mHit(p);
    }
    mutable int calls = 0;

private:
    std::function<bool(const QVector3D &)> mHit;
};
} // namespace

// Depth values to distances, pixels to angles and world points, pixel sizes
// and the screen tests of a projector's depth map.
class TestDepthMapGeometry : public QObject
{
    Q_OBJECT
private slots:
    void linearDepth_data()
    {
        QTest::addColumn<float>("L");
        QTest::newRow("near") << 0.5f;
        QTest::newRow("room") << 3.0f;
        QTest::newRow("far away") << 50.0f;
    }
    void linearDepth()
    {
        QFETCH(float, L);
        // A depth of 1.0 is what a cleared, unhit pixel holds, and it must map to the far plane
        // exactly, hence no tolerance here. The next check is relative: at L = 50 it allows an
        // error of 0.005.
        QCOMPARE(ProjectorModel::linearDepth(1.0f), globalSettings.farPlane);
        QVERIFY(std::fabs(ProjectorModel::linearDepth(depthValue(L)) - L) <= L * 1e-4f);
    }

    void pixelAngleRoundTrip_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("top-left") << QPoint(0, 0);
        QTest::newRow("axis") << QPoint(W / 2, H / 2);
        QTest::newRow("bottom-right") << QPoint(W - 1, H - 1);
        QTest::newRow("inner") << QPoint(123, 987);
        QTest::newRow("inner 2") << QPoint(1555, 77);
    }
    void pixelAngleRoundTrip()
    {
        QFETCH(QPoint, pixel);
        const float fovH = 0.637f, fovV = 0.406f;
        float h = 0.0f, v = 0.0f;
        ProjectorModel::depthPixelToAngles(pixel.x(), pixel.y(), fovH, fovV, &h, &v);
        // Starting from -1 exposes outputs that were not written. For the top-left pixel an x of
        // -1 would still pass the one-pixel allowance below, so the separate range check is what
        // catches it.
        int x = -1, y = -1;
        ProjectorModel::anglesToDepthPixel(fovH, fovV, h, v, &x, &y);
        // truncation may land one pixel to the left or one below
        QVERIFY2((x == pixel.x() || x == pixel.x() - 1) && (y == pixel.y() || y == pixel.y() + 1),
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
        QVERIFY(x >= 0 && x < W && y >= 0 && y < H);
    }

    void anglesBeyondFieldClamp()
    {
        int x = -1, y = -1;
        // Positive h points right and positive v points up, while y counts downwards, so (1.5,
        // -1.5) must end at the bottom-right pixel. Both angles lie far outside the half-fields of
        // about 0.32 and 0.20.
        ProjectorModel::anglesToDepthPixel(0.637f, 0.406f, 1.5f, -1.5f, &x, &y);
        QCOMPARE(QPoint(x, y), QPoint(W - 1, H - 1));
        ProjectorModel::anglesToDepthPixel(0.637f, 0.406f, -1.5f, 1.5f, &x, &y);
        QCOMPARE(QPoint(x, y), QPoint(0, 0));
        float h = 0.0f;
        // The first column sits exactly on the left edge of the field, at minus half of fovH.
        // Passing null skips the angle that isn't wanted.
        ProjectorModel::depthPixelToAngles(0, H / 2, 0.637f, 0.406f, &h, nullptr);
        QVERIFY(std::fabs(h + 0.637f / 2.0f) < 1e-6f);
    }

    void worldPoints_data()
    {
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<bool>("ust");
        QTest::addColumn<QVector3D>("axisDir");
        QTest::newRow("straight") << QVector3D(0, 0, 0) << false << QVector3D(0, 0, -1);
        QTest::newRow("straight ust") << QVector3D(0, 0, 0) << true << QVector3D(0, 0, -1);
        QTest::newRow("yaw 90 turns right") << QVector3D(0, 90, 0) << false << QVector3D(1, 0, 0);
        QTest::newRow("pitch 90 looks up") << QVector3D(90, 0, 0) << false << QVector3D(0, 1, 0);
    }
    void worldPoints()
    {
        QFETCH(QVector3D, rotation);
        QFETCH(bool, ust);
        QFETCH(QVector3D, axisDir);
        ProjectorModel prj(nullptr, QString(), QString());
        geometrySetupProjector(prj);
        prj.position = QVector3D(1.0f, 2.0f, 3.0f);
        // The pose changes after the set-up and the matrix is not rebuilt, so the rotated rows
        // pass only if depthPixelToWorld works from the current pose rather than from that older
        // matrix.
        prj.rotation = rotation;
        prj.mIsUst = ust;
        prj.mPupilWide = 0.12f;
        prj.mPupilTele = 0.12f;
        prj.mHdrDimensions.setZ(0.02f);
        // the rays start at the lens, 0.1 behind the body along the axis, or
        // at the body for an ultra-short throw
        const QVector3D start = ust ? prj.position : prj.position - 0.10f * axisDir;
        // For "straight" the lens is at (1, 2, 3.1), because 0.12 - 0.02 = 0.10 lies behind the
        // body, and the point 4 further on is (1, 2, -0.9). The ultra-short-throw row starts at z
        // = 3 and ends at z = -1.
        const QVector3D p = prj.depthPixelToWorld(W / 2, H / 2, 4.0f);
        QVERIFY2((p - (start + axisDir * 4.0f)).length() < 1e-4f, qPrintable(QString("%1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z())));
    }

    // Row 0 of the image is the last row in memory.
    void rowsAreBottomUp()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        geometrySetupProjector(prj);
        QVector<float> map = planeMap(5.0f);
        // Image pixel (x, y) is stored at x + (H - 1 - y) * W. One differing value in the last
        // stored row shows a flipped lookup at once: it would read 5 for row 0 instead of 2.
        map[7 + (H - 1) * W] = depthValue(2.0f);
        QVERIFY(std::fabs(ProjectorModel::linearDepthAt(map.constData(), 7, 0) - 2.0f) < 1e-3f);
        QVERIFY(std::fabs(ProjectorModel::linearDepthAt(map.constData(), 7, H - 1) - 5.0f) < 1e-3f);
        // The last argument is added to the depth, so 2 - 0.01 puts the point at z = -1.99. Depth
        // is measured along the axis, not along the ray, which is why a corner pixel gives the
        // same z.
        const QVector3D p = prj.pixelSurfacePoint(map.constData(), 7, 0, -0.01f);
        QVERIFY(std::fabs(p.z() + 1.99f) < 1e-3f);
    }

    void borderScan()
    {
        const float tau = 0.00017453292519943296f;
        ProjectorModel prj(nullptr, QString(), QString());
        // An offset of 80 makes the upper and lower angles differ, so mixing them up would show.
        // mProjFovs holds top, bottom, left and right as signed angles, with bottom and left
        // taking the tolerance with the opposite sign.
        geometrySetupProjector(prj, 80.0f);
        QPoint lt, rb;
        // Every side is checked with two pixels: the reported one must lie inside the limit
        // narrowed by tau, and its outer neighbour must lie outside it.
        prj.scanPjnBorderPixels(&lt, &rb);
        auto h = [&](int x) { float a; ProjectorModel::depthPixelToAngles(x, H / 2, prj.mProjFovH, prj.mProjFovV, &a, nullptr); return a; };
        auto v = [&](int y) { float a; ProjectorModel::depthPixelToAngles(W / 2, y, prj.mProjFovH, prj.mProjFovV, nullptr, &a); return a; };
        // each is the first pixel inside the half-angle from its side
        QVERIFY(v(lt.y()) <= prj.mProjFovs[0] - tau && v(lt.y() - 1) > prj.mProjFovs[0] - tau);
        QVERIFY(v(rb.y()) >= prj.mProjFovs[1] + tau && v(rb.y() + 1) < prj.mProjFovs[1] + tau);
        QVERIFY(h(lt.x()) >= prj.mProjFovs[2] + tau && h(lt.x() - 1) < prj.mProjFovs[2] + tau);
        QVERIFY(h(rb.x()) <= prj.mProjFovs[3] - tau && h(rb.x() + 1) > prj.mProjFovs[3] - tau);
    }

    // On a plane facing the projector the pixel spacing is the same everywhere.
    void pixelSize_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("centre") << QPoint(W / 2, H / 2);
        // A corner has no neighbours on its outer sides, yet the result must equal the one at the
        // centre.
        QTest::newRow("top-left corner") << QPoint(0, 0);
        QTest::newRow("bottom-right corner") << QPoint(W - 1, H - 1);
        QTest::newRow("left edge") << QPoint(0, 321);
        QTest::newRow("bottom edge") << QPoint(444, H - 1);
    }
    void pixelSize()
    {
        QFETCH(QPoint, pixel);
        ProjectorModel prj(nullptr, QString(), QString());
        geometrySetupProjector(prj);
        const float Z = 3.0f;
        const QVector<float> map = planeMap(Z);
        // Half the plane's width at distance Z, divided by half the pixel count, gives the spacing
        // across; sy does the same for the height. The expected size is the geometric mean of
        // both, times 1000 to go from metres to millimetres.
        const double sx = Z * std::tan(prj.mProjFovH / 2.0) / (W / 2.0);
        const double sy = Z * std::tan(prj.mProjFovV / 2.0) / (H / 2.0);
        const double expected = std::sqrt(sx * sy) * 1000.0;
        const float size = prj.calcPixelSize(pixel.x(), pixel.y(), map.constData());
        QVERIFY2(std::fabs(size - expected) < expected * 1e-3, qPrintable(QString("%1 vs %2").arg(size).arg(expected)));
    }

    void pixelOnScreen()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        geometrySetupProjector(prj);
        const QVector<float> map = planeMap(3.0f);
        FakeScreen left([](const QVector3D &p) { return p.x() < 0.0f; });
        QVector3D point;
        QVERIFY(prj.isPixelOnScreen(100, 600, map.constData(), &left, &point));
        // The returned point lies on the surface itself at z = -3, without the 0.01 pull towards
        // the lens used in other tests.
        QVERIFY(std::fabs(point.z() + 3.0f) < 1e-3f);
        QVERIFY(!prj.isPixelOnScreen(1800, 600, map.constData(), &left, &point));
    }

    void anyPixelOnScreen_data()
    {
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("calls");
        const QList<QPoint> wide{QPoint(100, 100), QPoint(420, 100), QPoint(420, 420), QPoint(100, 420)};
        QTest::newRow("first listed pixel hits") << wide << QPoint(100, 100) << true << 1;
        // The listed pixels span 320 x 320, so a step of 320 / 16 = 20 leaves 15 inner nodes per
        // direction, 120 to 400. A complete miss therefore costs 4 + 225 = 229 surface tests.
        QTest::newRow("nothing: listed and 15 x 15 grid") << wide << QPoint(-1, -1) << false << 4 + 15 * 15;
        // (120, 140) is one step across and two down from the corner at 100. A count of -1 means
        // the number of tests isn't checked.
        QTest::newRow("grid node hits") << wide << QPoint(120, 140) << true << -1;
        // under 16 pixels the grid steps one pixel at a time
        const QList<QPoint> narrow{QPoint(500, 500), QPoint(508, 500), QPoint(508, 506)};
        QTest::newRow("narrow rectangle") << narrow << QPoint(503, 505) << true << -1;
        // The rectangle is 8 x 6 pixels, which leaves 7 x 5 inner nodes at a step of one; with the
        // three listed pixels that makes 38 tests.
        QTest::newRow("narrow, nothing") << narrow << QPoint(-1, -1) << false << 3 + 7 * 5;
    }
    void anyPixelOnScreen()
    {
        QFETCH(QList<QPoint>, pixels);
        QFETCH(QPoint, target);
        QFETCH(bool, expected);
        QFETCH(int, calls);
        ProjectorModel prj(nullptr, QString(), QString());
        geometrySetupProjector(prj);
        const QVector<float> map = planeMap(3.0f);
        const QVector3D t = prj.pixelSurfacePoint(map.constData(), target.x(), target.y(), -0.01f);
        // The target was computed with the same -0.01 shift that the search is expected to apply;
        // without it the points would differ by about 0.01 and miss the 1e-4 limit. A negative
        // target makes the predicate false for every point.
        FakeScreen screen([&](const QVector3D &p) { return target.x() >= 0 && (p - t).length() < 1e-4f; });
        QCOMPARE(prj.anyPixelOnScreen(map.constData(), &screen, pixels), expected);
        if (calls >= 0)
            QCOMPARE(screen.calls, calls);
    }

    void pixelInBorder_data()
    {
        QTest::addColumn<QVector<QPoint>>("top");
        QTest::addColumn<QVector<QPoint>>("right");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("expected");
        const QVector<QPoint> top{QPoint(100, 50), QPoint(1800, 50)};
        const QVector<QPoint> right{QPoint(1800, 50), QPoint(1800, 1100)};
        QTest::newRow("no border") << QVector<QPoint>() << QVector<QPoint>() << QPoint(0, 0) << true;
        // A line needs two pixels to give a limit, so a single one counts as no border.
        QTest::newRow("one-pixel lines") << QVector<QPoint>{QPoint(500, 500)} << QVector<QPoint>{QPoint(500, 500)}
                                         << QPoint(0, 0) << true;
        // The top line's x values limit the columns to 100..1800 and the right line's y values
        // limit the rows to 50..1100. Both ends belong to the inside, as this pixel on two limits
        // shows.
        QTest::newRow("inside") << top << right << QPoint(100, 1100) << true;
        QTest::newRow("left of top line") << top << right << QPoint(99, 600) << false;
        QTest::newRow("right of top line") << top << right << QPoint(1801, 600) << false;
        QTest::newRow("above right line") << top << right << QPoint(900, 49) << false;
        QTest::newRow("below right line") << top << right << QPoint(900, 1101) << false;
    }
    void pixelInBorder()
    {
        QFETCH(QVector<QPoint>, top);
        QFETCH(QVector<QPoint>, right);
        QFETCH(QPoint, pixel);
        QFETCH(bool, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mProjTopPixels = top;
        prj.mProjRightPixels = right;
        QCOMPARE(prj.isPixelInPjnBorder(pixel.x(), pixel.y()), expected);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output is included after it; without
// that the meta-object holding the test slots would be missing at link time.
TRELVO_TEST(TestDepthMapGeometry, "DepthMapGeometry")
#include "tst_DepthMapGeometry.moc"
