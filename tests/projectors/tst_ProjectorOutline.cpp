#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {
// A screen that holds the points a rule accepts.
class RuleScreen : public ScreenShapeModel
{
public:
    RuleScreen(int shape, std::function<bool(const QVector3D &)> rule)
        : ScreenShapeModel(nullptr), mRule(std::move(rule))
    {
        mShapeType = shape;
    }
    bool isPointOnSurface(const QVector3D &point) const override { return mRule(point); }
    std::function<bool(const QVector3D &)> mRule;
};

// Depth-buffer value of a linear depth.
float depthValue(float L)
{
    const double n = globalSettings.nearPlane, f = globalSettings.farPlane;
    const double z = (f + n - 2.0 * n * f / L) / (f - n);
    return float((z + 1.0) / 2.0);
}

enum Region { Whole, UpperHalf, Nowhere };
} // namespace

// A projector at the origin looking down -z onto a small synthetic depth map.
class TestProjectorOutline : public QObject
{
    Q_OBJECT
    int mSavedW = 0, mSavedH = 0;
    static constexpr int kW = 160, kH = 100;

    static void aim(ProjectorModel &prj)
    {
        prj.position = QVector3D(0.0f, 0.0f, 0.0f);
        prj.rotation = QVector3D(0.0f, 0.0f, 0.0f);
        prj.mIsUst = true; // rays from the body position
        prj.mProjFovs = {{0.25f, -0.25f, -0.35f, 0.35f}};
        prj.mProjFovH = 2.0f * std::atan(1.3f * std::tan(0.35f));
        prj.mProjFovV = 2.0f * std::atan(1.3f * std::tan(0.25f));
    }

    // linear depth(x, y), rows counted from the top; stored bottom-up
    static std::vector<float> depthMap(const std::function<float(int, int)> &linear)
    {
        std::vector<float> map(size_t(kW * kH), 1.0f);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float L = linear(x, y);
                map[size_t(x + (kH - 1 - y) * kW)] = L > 0.0f ? depthValue(L) : 1.0f;
            }
        return map;
    }

private slots:
    void initTestCase()
    {
        mSavedW = globalSettings.depthMapWidth;
        mSavedH = globalSettings.depthMapHeight;
        globalSettings.depthMapWidth = kW;
        globalSettings.depthMapHeight = kH;
    }
    void cleanupTestCase()
    {
        globalSettings.depthMapWidth = mSavedW;
        globalSettings.depthMapHeight = mSavedH;
    }

    void screenOutline_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("segments");
        QTest::newRow("flat, whole image") << int(ShapeFlat) << int(Whole) << 1;
        QTest::newRow("round cave scans like flat") << int(ShapeRoundcave) << int(Whole) << 1;
        QTest::newRow("flat, upper half") << int(ShapeFlat) << int(UpperHalf) << 1;
        QTest::newRow("flat, not reached") << int(ShapeFlat) << int(Nowhere) << 0;
        QTest::newRow("curved, whole image") << int(ShapeCurved) << int(Whole) << 4;
        QTest::newRow("dome, upper half") << int(ShapeFulldome) << int(UpperHalf) << 2;
        QTest::newRow("curved, not reached") << int(ShapeCurved) << int(Nowhere) << 0;
    }

    void screenOutline()
    {
        QFETCH(int, shape);
        QFETCH(int, region);
        QFETCH(int, segments);
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
        aim(prj);
        const std::vector<float> map = depthMap([](int, int) { return 3.0f; });
        auto rule = [region](const QVector3D &p) {
            return std::abs(p.z() + 3.0f) < 0.05f && (region == Whole || (region == UpperHalf && p.y() > 0.001f));
        };
        RuleScreen screen(shape, rule);
        const bool flat = shape == ShapeFlat || shape == ShapeRoundcave;

        prj.setPjnScreenOutline(map.data(), &screen);
        QCOMPARE(prj.mScreenOutlineCount, segments);
        QCOMPARE(prj.mScreenOutlineSegments.size(), segments);
        QCOMPARE(prj.mScreenOutlinePixelSegments.size(), segments);
        for (int s = 0; s < segments; ++s) {
            const QVector<GLVertex> &vertices = prj.mScreenOutlineSegments.at(s);
            const QVector<QPoint> &pixels = prj.mScreenOutlinePixelSegments.at(s);
            QCOMPARE(vertices.size(), pixels.size());
            QVERIFY(!pixels.isEmpty());
            for (const GLVertex &v : vertices) {
                QVERIFY(rule(QVector3D(v.position[0], v.position[1], v.position[2])));
                QCOMPARE(v.color[2], flat ? 0.0f : 1.0f);
            }
            // Every chain walks round its region and comes back to its start corner.
            QPoint corner = pixels.first();
            for (const QPoint &p : pixels)
                corner = QPoint(qMin(corner.x(), p.x()), qMin(corner.y(), p.y()));
            QCOMPARE(pixels.last(), corner);
        }

        if (flat && region == Whole) {
            // down the left column, along the bottom row, up the right column, back along the top row
            QPoint leftTop, rightBottom;
            prj.scanPjnBorderPixels(&leftTop, &rightBottom);
            const int rows = rightBottom.y() - leftTop.y() + 1, cols = rightBottom.x() - leftTop.x() + 1;
            const QVector<QPoint> &chain = prj.mScreenOutlinePixelSegments.first();
            QCOMPARE(chain.size(), 2 * rows + 2 * cols);
            QCOMPARE(chain.at(0), leftTop);
            QCOMPARE(chain.at(rows - 1), QPoint(leftTop.x(), rightBottom.y()));
            QCOMPARE(chain.at(rows + cols - 1), rightBottom);
            QCOMPARE(chain.at(2 * rows + cols - 1), QPoint(rightBottom.x(), leftTop.y()));
        }

        // A missing screen leaves the last outline; a new one replaces it.
        prj.setPjnScreenOutline(map.data(), nullptr);
        QCOMPARE(prj.mScreenOutlineCount, segments);
        RuleScreen nothing(shape, [](const QVector3D &) { return false; });
        prj.setPjnScreenOutline(map.data(), &nothing);
        QCOMPARE(prj.mScreenOutlineCount, 0);
        QVERIFY(prj.mScreenOutlineSegments.isEmpty());
    }

    // Each edge over a wall at one depth keeps its first and last point;
    // the loop is closed, green within the lens's range and red beyond it.
    // The depths are measured from the lens, which may stand before the
    // body and turn with it.
    void keystoneBorder_data()
    {
        QTest::addColumn<float>("depth");
        QTest::addColumn<double>("maxDistance");
        QTest::addColumn<bool>("keystone");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("green");
        QTest::addColumn<float>("extension"); // of a lens turned by yaw 90; 0: rays from the body
        QTest::newRow("within range") << 3.0f << 5.0 << true << 9 << true << 0.0f;
        QTest::newRow("beyond range") << 3.0f << 2.0 << true << 9 << false << 0.0f;
        QTest::newRow("nothing hit") << 0.0f << 5.0 << true << 0 << true << 0.0f;
        QTest::newRow("keystone off") << 3.0f << 5.0 << false << 0 << true << 0.0f;
        QTest::newRow("from a turned lens") << 3.0f << 5.0 << true << 9 << true << 0.3f;
    }

    void keystoneBorder()
    {
        QFETCH(float, depth);
        QFETCH(double, maxDistance);
        QFETCH(bool, keystone);
        QFETCH(int, count);
        QFETCH(bool, green);
        QFETCH(float, extension);
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
        aim(prj);
        if (extension > 0.0f) {
            prj.mIsUst = false;
            prj.rotation = QVector3D(0.0f, 90.0f, 0.0f);
            prj.setHdrDimensions(0.2f, 0.1f, extension);
        }
        const QVector3D lens = prj.getLensPosition();
        QVector3D dir;
        prj.getLightFrame(&dir, nullptr, nullptr);
        setKeystoneLines(prj, 20);
        prj.mKeystoneActive = keystone;
        prj.mDistanceMin = 1.0;
        prj.mDistanceMax = maxDistance;
        prj.mKeystoneBorderVertices.append(GLVertex());
        const std::vector<float> map = depthMap([depth](int, int) { return depth; });

        prj.createKeystoneBorder(map.data());
        const GLVertexList &border = prj.mKeystoneBorderVertices;
        QCOMPARE(border.size(), count);
        if (count == 0)
            return;
        QCOMPARE(QVector3D(border.first().position[0], border.first().position[1], border.first().position[2]),
                 QVector3D(border.last().position[0], border.last().position[1], border.last().position[2]));
        for (const GLVertex &v : border) {
            const QVector3D p(v.position[0], v.position[1], v.position[2]);
            QVERIFY2(std::fabs(QVector3D::dotProduct(p - lens, dir) - (depth - 0.05f)) < 1e-4f,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z())));
            QCOMPARE(v.color[0], green ? 0.0f : 1.0f);
            QCOMPARE(v.color[1], green ? 1.0f : 0.0f);
        }
    }

    // A border that changes depth at every pair is thinned to the buffer and
    // still runs along all four edges and closes.
    void keystoneBorderFitsTheBuffer()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
        aim(prj);
        setKeystoneLines(prj, 400);
        prj.mKeystoneActive = true;
        prj.mDistanceMin = 1.0;
        prj.mDistanceMax = 9.0;
        const std::vector<float> map = depthMap([](int x, int y) { return 2.0f + 0.01f * float(x + y); });

        prj.mMaxOutlineVerts = 100000;
        prj.createKeystoneBorder(map.data());
        const int whole = prj.mKeystoneBorderVertices.size();
        QVERIFY(whole > 200);

        prj.mMaxOutlineVerts = 41;
        prj.createKeystoneBorder(map.data());
        const GLVertexList &border = prj.mKeystoneBorderVertices;
        QCOMPARE(border.size(), 41);
        QCOMPARE(border.first().position[0], border.last().position[0]);
        QCOMPARE(border.first().position[1], border.last().position[1]);
        // top-left start; the left edge comes last, left of the axis and below the top
        QVERIFY(border.first().position[0] < 0.0f && border.first().position[1] > 0.0f);
        const GLVertex &lastLeft = border.at(39);
        QVERIFY(lastLeft.position[0] < 0.0f && lastLeft.position[1] < border.first().position[1]);
    }

private:
    // Edges of a plain rectangle inside the image, in the projector's order:
    // top, left, right, bottom.
    static void setKeystoneLines(ProjectorModel &prj, int n)
    {
        const float h = 0.3f, v = 0.2f;
        for (QVector<QPointF> &list : prj.mKeystoneLines)
            list.clear();
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / float(n - 1);
            prj.mKeystoneLines[0].append(QPointF(-h + 2 * h * t, v));
            prj.mKeystoneLines[1].append(QPointF(-h, v - 2 * v * t));
            prj.mKeystoneLines[2].append(QPointF(h, v - 2 * v * t));
            prj.mKeystoneLines[3].append(QPointF(-h + 2 * h * t, -v));
        }
    }
};

TRELVO_TEST(TestProjectorOutline, "ProjectorOutline")
#include "tst_ProjectorOutline.moc"
