/*
 * Feeds made-up depth maps to ProjectorModel and checks where the projected image lands. Most
 * tests set up a projector at the origin, looking along negative z, and fill a map of W by H
 * depths with a flat wall, single spots or nothing at all. They then call analyzeDepthMap() for
 * the border, corners and grid nodes, or calcMinMaxPjnDistance() for the nearest and farthest hit.
 * Expected values come from plain geometry, from calcImageRect() or from a slow scan of the
 * pixels.
 */
#include "testregistry.h"

#include "depthmaps.h"

#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace depthmaps;

namespace {

// Pixel rows are counted from the top, but the map stores the bottom row first, so y = 0 lands in
// the last stored row. A distance at or beyond the far plane is stored as 1.0, the value of a
// pixel where nothing was hit.
void setDepth(QVector<float> &map, int x, int y, float L)
{
    map[x + (H - 1 - y) * W] = L >= globalSettings.farPlane ? 1.0f : depthValue(L);
}

// The two update calls come last because they work from the fields set above them. With the
// projector at the origin, world and projector coordinates share their zero point, so a wall at 3
// m lies at z = -3.
void setupProjector(ProjectorModel &prj, float offset, float shiftH)
{
    prj.position = QVector3D(0.0f, 0.0f, 0.0f);
    prj.mThrowRatio = 2.0;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_10;
    prj.mOffset = offset;
    prj.mLensShift.shiftH = shiftH;
    // The throw range of 1 to 4 m decides the border colour: a wall at 3 m is inside it and one at
    // 5 m is outside.
    prj.mDistanceMin = 1.0;
    prj.mDistanceMax = 4.0;
    prj.mProjBorderColor = QColor(0, 255, 0);
    prj.updateProjectorFovs();
    prj.updateProjectorSpaceMatrix();
}

// Screen stand-in whose hit test, azimuth and elevation are simple functions.
class AnalysisFakeScreen : public ScreenShapeModel
{
public:
    // Each point gets the same answer from the hit test, so a test chooses between a screen that
    // is hit everywhere and one that is never hit.
    AnalysisFakeScreen(SceneObject *owner, bool hits) : ScreenShapeModel(owner), mHits(hits) {}
    bool isPointOnSurface(const QVector3D &) const override { return mHits; }
    // Both angles are in radians and are 0 straight ahead along negative z. A point at (3, 0, -3)
    // has an azimuth of pi/4, and one to the left has a negative azimuth.
    float calcAzimuthFromCenter(const QVector3D &p) const override { return std::atan2(p.x(), -p.z()); }
    float calcElevationFromCenter(const QVector3D &p) const override { return std::atan2(p.y(), -p.z()); }

private:
    bool mHits;
};
} // namespace

// Where the projected image lands: border, corners, centre distance, grid
// nodes, the nearest and farthest hit, the probe and the dome coverage.
class TestDepthMapAnalysis : public QObject
{
    Q_OBJECT
private slots:
    // The shared list holds plain pointers to projectors that live on a test's stack. It is
    // emptied after each test, even a failed one, so no pointer outlives its projector.
    void cleanup() { probeProjectors.clear(); }

    void planeFacingProjector_data()
    {
        QTest::addColumn<float>("Z");
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("shiftH");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("centred, 3 m") << 3.0f << 50.0f << 0.0f << true;
        QTest::newRow("offset 100, 2 m") << 2.0f << 100.0f << 0.0f << true;
        // 5 m is beyond the maximum of 4 m. The border is still computed in full, and only its
        // colour differs.
        QTest::newRow("shifted, beyond the throw range") << 5.0f << 80.0f << 20.0f << false;
    }
    void planeFacingProjector()
    {
        QFETCH(float, Z);
        QFETCH(float, offset);
        QFETCH(float, shiftH);
        QFETCH(bool, inRange);
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, offset, shiftH);
        const QVector<float> map = planeMap(Z);
        prj.analyzeDepthMap(map.constData());

        QRectF rect;
        prj.calcImageRect(rect, Z);
        // The size in metres of one map pixel on the wall: half the image width at distance Z,
        // divided by half the number of pixels. The border is found in whole pixels, so this is
        // the precision that can be expected of it.
        const double pixelW = Z * std::tan(prj.mProjFovH / 2.0) / (W / 2.0);
        const double pixelH = Z * std::tan(prj.mProjFovV / 2.0) / (H / 2.0);
        // the border rows and columns lie within a pixel and the 0.01 degree tolerance inside
        const double tolerance = Z * 0.00017453292519943296;
        // top-left, top-right, bottom-left, bottom-right; the vertices sit 1 cm in front
        const QPointF expected[4] = {QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()),
                                     QPointF(rect.left(), rect.bottom()), QPointF(rect.right(), rect.bottom())};
        for (int i = 0; i < 4; ++i) {
            // The corner lies 1 cm in front of the wall on the ray from the projector. Scaling by
            // Z / (Z - 0.01), about 1.0033 at 3 m, moves it along that ray onto the wall, where
            // calcImageRect() measures.
            const QVector3D c = prj.mImageCorners[i] * (Z / (Z - 0.01f));
            QVERIFY2(std::fabs(c.x() - expected[i].x()) <= pixelW + tolerance
                         && std::fabs(c.y() - expected[i].y()) <= pixelH + tolerance,
                     qPrintable(QString("corner %1: %2,%3 vs %4,%5").arg(i).arg(c.x()).arg(c.y())
                                    .arg(expected[i].x()).arg(expected[i].y())));
            QVERIFY(std::fabs(prj.mImageCorners[i].z() + (Z - 0.01f)) < 1e-3f);
        }
        // The centre distance is that of the wall itself, without the 1 cm by which the drawn
        // vertices are brought forward.
        QVERIFY(std::fabs(prj.mProjDistance - Z) < 1e-3f);
        QVERIFY(std::fabs(prj.mProjCenterPoint.x() - rect.center().x()) <= 2 * pixelW);
        QVERIFY(std::fabs(prj.mProjCenterPoint.y() - rect.center().y()) <= 2 * pixelH);
        QVERIFY(std::fabs(prj.mProjTopCenter.x() - rect.center().x()) <= 2 * pixelW);
        QCOMPARE(prj.mProjEdgeCenters[3], prj.mProjBottomCenter);
        // The sides' middles on the image's middle row, wherever the lens
        // casts it (offset 100: wholly above the lens axis).
        const double sides[2] = {rect.left(), rect.right()};
        // In mProjEdgeCenters, index 1 is the left side, 2 the right and 3 the bottom. The array
        // sides starts at 0, hence side - 1.
        for (int side : {1, 2}) {
            const QVector3D m = prj.mProjEdgeCenters[side];
            QVERIFY2(std::fabs(m.y() - rect.center().y()) <= 2 * pixelH
                         && std::fabs(m.x() - sides[side - 1]) <= pixelW + tolerance,
                     qPrintable(QString("side %1: %2,%3 vs %4,%5").arg(side).arg(m.x()).arg(m.y())
                                    .arg(sides[side - 1]).arg(rect.center().y())));
        }

        // a flat wall at one depth keeps only the ends of each line
        QCOMPARE(prj.mProjTopPixels.size(), 2);
        QCOMPARE(prj.mProjRightPixels.size(), 2);
        QCOMPARE(prj.mProjBottomPixels.size(), 2);
        QCOMPARE(prj.mProjLeftPixels.size(), 2);
        // Four sides with two end points each, since the pixels between them add nothing to a
        // straight line at one depth.
        QCOMPARE(prj.mProjBorderVertices.size(), 8);
        QCOMPARE(prj.mProjBorderPixels.size(), 8);
        const GLVertex &v = prj.mProjBorderVertices.first();
        const QVector3D colour(v.color[0], v.color[1], v.color[2]);
        // Green is the border colour given in setupProjector(). Red replaces it when the distance
        // is outside the throw range.
        QCOMPARE(colour, inRange ? QVector3D(0, 1, 0) : QVector3D(1, 0, 0));

        // every pixel of the wall is as near as it is far
        prj.calcMinMaxPjnDistance(map.constData());
        QVERIFY(std::fabs(prj.mProjDistanceMin - Z) < 1e-3f);
        QVERIFY(std::fabs(prj.mProjDistanceMax - Z) < 1e-3f);
        // The pixel size is one number in millimetres, compared here with the geometric mean of
        // width and height. One per cent of difference is allowed.
        const float pixelMm = float(std::sqrt(pixelW * pixelH) * 1000.0);
        QVERIFY(std::fabs(prj.mPixelSizeAtMax - pixelMm) < pixelMm * 1e-2f);
        // Like the centre distance, this point lies on the wall and not 1 cm in front of it.
        QVERIFY(std::fabs(prj.mProjDistanceMaxPoint.z() + Z) < 1e-3f);
    }

    void nothingHit()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        prj.mShowGridNode = true;
        // An old node is put in place so that the check below shows the list being emptied, not
        // merely left empty.
        prj.mGridNodePoints = {QVector3D(1, 1, 1)};
        const QVector<float> map(W * H, 1.0f);
        prj.analyzeDepthMap(map.constData());
        QVERIFY(prj.mProjBorderVertices.isEmpty());
        QVERIFY(prj.mProjTopPixels.isEmpty() && prj.mProjLeftPixels.isEmpty());
        for (const QVector3D &c : prj.mImageCorners)
            QCOMPARE(c, QVector3D());
        QCOMPARE(prj.mProjDistance, globalSettings.farPlane);
        // no corners to place grid nodes by
        QVERIFY(prj.mGridNodePoints.isEmpty());
        QVERIFY(prj.mGridNodeAngles.isEmpty());

        prj.calcMinMaxPjnDistance(map.constData());
        // With no valid pixel the search ends on its starting values, so the minimum is larger
        // than the maximum. Code that uses the two has to expect that state.
        QCOMPARE(prj.mProjDistanceMin, 99999.0f);
        QCOMPARE(prj.mProjDistanceMax, 0.0f);
    }

    void invisibleProjectorOnlyDropsItsBorder()
    {
        SceneObject node(QStringLiteral("P"), ObjProjector);
        ProjectorModel prj(&node, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        const QVector<float> map = planeMap(3.0f);
        prj.analyzeDepthMap(map.constData());
        const QVector3D corner = prj.mImageCorners[0];
        // Fills the outline by hand, so that its removal can be seen once the node is inactive.
        prj.mScreenOutlineSegments.append(QVector<GLVertex>(3));
        prj.mScreenOutlineCount = 1;
        node.active = false;
        // The second map has its wall at 2 m. The corner and the distance checked below are still
        // those of the 3 m map, which shows that an inactive projector loses its border and
        // outline but is not analysed again.
        prj.analyzeDepthMap(planeMap(2.0f).constData());
        QVERIFY(prj.mProjBorderVertices.isEmpty());
        QCOMPARE(prj.mScreenOutlineCount, 0);
        QVERIFY(prj.mScreenOutlineSegments.isEmpty());
        QCOMPARE(prj.mImageCorners[0], corner);
        QVERIFY(std::fabs(prj.mProjDistance - 3.0f) < 1e-3f);
    }

    void borderRunsAndGaps()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        QVector<float> map = planeMap(3.0f);
        prj.analyzeDepthMap(map.constData());
        const QVector<QPoint> flatTop = prj.mProjTopPixels;
        // The row and the first column are taken from the analysis of the flat wall, so the steps
        // below are cut into the row that the border really uses.
        const int row = flatTop.first().y();
        const int a = flatTop.first().x() + 100;
        // a nearer step from column a on, a hole where nothing is hit, then nearer still
        for (int x = a; x < W; ++x)
            setDepth(map, x, row, x < a + 210 ? 2.5f : 2.2f);
        for (int x = a + 200; x < a + 210; ++x)
            setDepth(map, x, row, globalSettings.farPlane);
        prj.analyzeDepthMap(map.constData());
        // each run keeps its ends; the pixel before a change closes the run at the run's depth
        const QVector<QPoint> expected{flatTop.first(), QPoint(a - 1, row), QPoint(a, row),
                                       QPoint(a + 209, row), QPoint(a + 210, row), flatTop.last()};
        QCOMPARE(prj.mProjTopPixels, expected);
        const QVector<GLVertex> &verts = prj.mProjBorderVertices;
        // Each depth less the 1 cm offset, with a minus sign: 3.0 gives -2.99, 2.5 gives -2.49 and
        // 2.2 gives -2.19. The vertices of the top side come first in the border list, so the
        // first six belong to this row.
        const float z[] = {-2.99f, -2.99f, -2.49f, -2.49f, -2.19f, -2.19f};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::fabs(verts.at(i).position[2] - z[i]) < 1e-3f, qPrintable(QString::number(i)));
    }

    void gridNodes()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        prj.mShowGridNode = true;
        const QVector<float> map = planeMap(3.0f);
        prj.analyzeDepthMap(map.constData());
        QCOMPARE(prj.mGridNodePoints.size(), 13);
        QCOMPARE(prj.mGridNodeAngles.size(), 13);
        // The outer nodes are set 32 pixels in from the image corners. The bottom side is listed
        // from right to left, so its first pixel is the bottom right corner and both offsets are
        // negative there.
        const QPoint tl = prj.mProjTopPixels.first() + QPoint(32, 32);
        const QPoint br = prj.mProjBottomPixels.first() + QPoint(-32, -32);
        float h = 0.0f, v = 0.0f;
        ProjectorModel::depthPixelToAngles(tl.x(), tl.y(), prj.mProjFovH, prj.mProjFovV, &h, &v);
        QCOMPARE(prj.mGridNodeAngles.first(), QPointF(h, v));
        ProjectorModel::depthPixelToAngles(br.x(), br.y(), prj.mProjFovH, prj.mProjFovV, &h, &v);
        QCOMPARE(prj.mGridNodeAngles.last(), QPointF(h, v));
        // the middle node lies on the axis of a centred image
        QVERIFY(std::fabs(prj.mGridNodePoints.at(6).x()) < 0.01f && std::fabs(prj.mGridNodePoints.at(6).y()) < 0.01f);
        // Grid nodes lie on the wall at -3.0, without the 1 cm offset of the border vertices.
        QVERIFY(std::fabs(prj.mGridNodePoints.at(0).z() + 3.0f) < 1e-3f);
    }

    void minMax_data()
    {
        QTest::addColumn<QPoint>("nearPixel");
        QTest::addColumn<QPoint>("farPixel");
        QTest::addColumn<bool>("onlyTwo");
        QTest::newRow("wall with a near and a far spot") << QPoint(300, 700) << QPoint(1500, 200) << false;
        // Puts the far spot at row 100 and the near one at row 900, the reverse of the first row,
        // so that the result does not depend on which is met first.
        QTest::newRow("far spot first in scan order") << QPoint(1500, 900) << QPoint(200, 100) << false;
        QTest::newRow("only two valid pixels") << QPoint(400, 400) << QPoint(401, 400) << true;
    }
    void minMax()
    {
        QFETCH(QPoint, nearPixel);
        QFETCH(QPoint, farPixel);
        QFETCH(bool, onlyTwo);
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        QVector<float> map = onlyTwo ? QVector<float>(W * H, 1.0f) : planeMap(3.0f);
        setDepth(map, nearPixel.x(), nearPixel.y(), 2.0f);
        // 4.5 m is beyond the throw range of 4 m and still counts as the farthest hit: the search
        // is bounded by the near and far planes, not by the range of the lens.
        setDepth(map, farPixel.x(), farPixel.y(), 4.5f);
        prj.calcMinMaxPjnDistance(map.constData());
        QVERIFY(std::fabs(prj.mProjDistanceMin - 2.0f) < 1e-3f);
        QVERIFY(std::fabs(prj.mProjDistanceMax - 4.5f) < 1e-3f);
        // The reported point has to be the one that belongs to the spot's pixel, so a right
        // distance taken from the wrong pixel fails here.
        QVERIFY((prj.mProjDistanceMinPoint - prj.depthPixelToWorld(nearPixel.x(), nearPixel.y(), 2.0f)).length() < 1e-3f);
        QVERIFY((prj.mProjDistanceMaxPoint - prj.depthPixelToWorld(farPixel.x(), farPixel.y(), 4.5f)).length() < 1e-3f);
        QVERIFY(prj.mPixelSizeAtMin > 0.0f && std::isfinite(prj.mPixelSizeAtMin));
    }

    // The nearest and farthest hit are those of testing every pixel inside
    // the image border in scan order, first hit kept, on a rough map with
    // repeated depths, cleared pixels, pixels at the near plane and NaN.
    void minMaxMatchesAFullScan()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        QVector<float> map = planeMap(3.0f);
        prj.analyzeDepthMap(map.constData());
        quint32 seed = 12345;
        // A fixed seed makes the same map in each run, so a failure can be repeated. The shift
        // drops the low bits, which in a generator of this kind repeat after a few steps and would
        // make next() % 8 follow a pattern.
        auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        for (int k = 0; k < 4000; ++k) {
            const int x = int(next() % W), y = int(next() % H);
            const quint32 kind = next() % 8;
            // Three kinds of eight give a cleared pixel, a depth at the near plane and NaN. The
            // other five pick one of the depths 2.0, 2.5, 3.0, 3.5 and 4.0 m, so the same depth
            // turns up at many pixels.
            const float value = kind == 0   ? 1.0f
                                : kind == 1 ? 0.0f
                                : kind == 2 ? std::numeric_limits<float>::quiet_NaN()
                                            : depthValue(2.0f + float(next() % 5) * 0.5f);
            map[x + (H - 1 - y) * W] = value;
        }
        float minL = 99999.0f, maxL = 0.0f;
        QPoint minPixel, maxPixel;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!prj.isPixelInPjnBorder(x, y))
                    continue;
                const float L = ProjectorModel::linearDepthAt(map.constData(), x, y);
                // Written as a negated range test so that NaN is skipped too: both comparisons
                // with NaN are false. Testing for L outside the range instead would let it
                // through.
                if (!(globalSettings.nearPlane < L && L < globalSettings.farPlane))
                    continue;
                // The strict comparison keeps the first pixel in scan order when depths are equal.
                // Many pixels share the smallest depth, so with <= the point compared at the end
                // would be a different one.
                if (L < minL) {
                    minL = L;
                    minPixel = QPoint(x, y);
                }
                if (L > maxL) {
                    maxL = L;
                    maxPixel = QPoint(x, y);
                }
            }
        prj.calcMinMaxPjnDistance(map.constData());
        QCOMPARE(prj.mProjDistanceMin, minL);
        QCOMPARE(prj.mProjDistanceMax, maxL);
        QCOMPARE(prj.mProjDistanceMinPoint, prj.depthPixelToWorld(minPixel.x(), minPixel.y(), minL));
        QCOMPARE(prj.mProjDistanceMaxPoint, prj.depthPixelToWorld(maxPixel.x(), maxPixel.y(), maxL));
    }

    // The first valid pixel is the nearest and the farthest so far.
    void singleValidPixel()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        QVector<float> map(W * H, 1.0f);
        setDepth(map, 900, 500, 2.5f);
        prj.calcMinMaxPjnDistance(map.constData());
        QVERIFY(std::fabs(prj.mProjDistanceMin - 2.5f) < 1e-3f);
        // The one pixel has to pass both comparisons. If the test for the maximum were tried only
        // when the one for the minimum failed, the maximum would stay at 0.
        QVERIFY(std::fabs(prj.mProjDistanceMax - 2.5f) < 1e-3f);
        QCOMPARE(prj.mProjDistanceMinPoint, prj.mProjDistanceMaxPoint);
    }

    void probe()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        prj.mPrjIndex = 2;
        prj.mProbePixel = QPoint(W / 2, H / 2);
        const QVector<float> map = planeMap(3.0f);
        QVector3D point;
        // The projector is not yet in probeProjectors, so there is no result. The same call
        // succeeds once it has been added.
        QVERIFY(!prj.calcProbeLuminance(map.constData(), &point));
        probeProjectors.append(&prj);
        QVERIFY(prj.calcProbeLuminance(map.constData(), &point));
        QVERIFY(std::fabs(prj.mProbeDistance - 3.0f) < 1e-3f);
        // The middle pixel looks along the axis, so the probe point is straight ahead and 1 cm in
        // front of the wall at 3 m. With 0.0f as its second argument, probePixelToWorld() gives
        // the point on the wall itself.
        QVERIFY((point - QVector3D(0, 0, -2.99f)).length() < 1e-3f);
        QCOMPARE(prj.mProbePoint, point);
        QVERIFY((prj.probePixelToWorld(map.constData(), 0.0f) - QVector3D(0, 0, -3.0f)).length() < 1e-3f);
    }

    void shrinkRatio_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("recomputed");
        // The ratio is worked out for full and half domes while the option is on. A flat screen or
        // a cleared option leaves the earlier values alone.
        QTest::newRow("flat screen") << int(ObjFlat) << true << false;
        QTest::newRow("dome, option off") << int(ObjFulldome) << false << false;
        QTest::newRow("dome not hit") << int(ObjFulldome) << true << true;
        QTest::newRow("half dome not hit") << int(ObjHalfdome) << true << true;
    }
    void shrinkRatio()
    {
        QFETCH(int, kind);
        QFETCH(bool, option);
        QFETCH(bool, recomputed);
        SceneObject node(QStringLiteral("S"), kind);
        AnalysisFakeScreen screen(&node, false);
        ProjectorModel prj(nullptr, QString(), QString());
        setupProjector(prj, 50.0f, 0.0f);
        // The projector keeps a plain pointer to a screen on the stack. The screen is declared
        // first, so it is destroyed after the projector.
        prj.mProjScreen = &screen;
        prj.mShowShrinkRatio = option;
        // A computed ratio is never below 0, as checked further down, so -7 still being there
        // means that nothing was computed.
        prj.mShrinkRatioH = prj.mShrinkRatioV = -7.0f;
        prj.analyzeDepthMap(planeMap(3.0f).constData());
        if (!recomputed) {
            QCOMPARE(prj.mShrinkRatioH, -7.0f);
            QCOMPARE(prj.mShrinkRatioV, -7.0f);
            return;
        }
        // The screen reports no hit for any point, and the ratios and the limits in longitude and
        // latitude still have to be finite numbers.
        for (float value : {prj.mShrinkRatioH, prj.mShrinkRatioV, prj.mLongitudeL, prj.mLongitudeR, prj.mLatitudeT,
                            prj.mLatitudeB})
            QVERIFY(std::isfinite(value));
        QVERIFY(prj.mShrinkRatioH >= 0.0f && prj.mShrinkRatioV >= 0.0f);
        QVERIFY(!prj.mShrinkRatioVertices.isEmpty());
        QCOMPARE(prj.mShrinkRatioVertices.size(), prj.mShrinkRatioPixels.size());
        // The lines are drawn in red when the dome is not hit.
        for (const GLVertex &v : prj.mShrinkRatioVertices)
            QCOMPARE(QVector3D(v.color[0], v.color[1], v.color[2]), QVector3D(1, 0, 0));
    }
};

TRELVO_TEST(TestDepthMapAnalysis, "DepthMapAnalysis")
#include "tst_DepthMapAnalysis.moc"
