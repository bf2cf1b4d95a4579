#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

#include <memory>

namespace {
constexpr double kSceneW = 1280.0;
constexpr double kSceneH = 800.0;

// The world point that the test view shows at scene point p (z = 0).
GLVertex worldAt(const QPointF &p)
{
    return GLVertex(float(p.x()), float(kSceneH - p.y()), 0.0f);
}

// One projection part: the scene polygon and the image pixel of each corner.
struct Part {
    QVector<QPointF> scene;
    QVector<QPoint> pixels;
};

// The square (100, 100)-(300, 300) of the view, landing on the image moved by offset.
Part shiftedSquare(const QPoint &offset)
{
    Part part;
    part.scene = {QPointF(100, 100), QPointF(300, 100), QPointF(300, 300), QPointF(100, 300)};
    for (const QPointF &p : part.scene)
        part.pixels << p.toPoint() + offset;
    return part;
}
} // namespace
Q_DECLARE_METATYPE(Part)

// The probe's point test: which projectors light a clicked point of the
// selected screen, and which image pixel lands there.
class TestProbeContainment : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvixScene> mScene;
    std::unique_ptr<FlatScreenModel> mScreen;

    // A projector at the end of the global list with the given parts.
    ProjectorModel *addProjector(const QList<Part> &parts, float distance = 3.0f)
    {
        auto *prj = new ProjectorModel(nullptr, QString(), QString());
        for (const Part &part : parts) {
            QVector<GLVertex> points;
            for (const QPointF &p : part.scene)
                points << worldAt(p);
            prj->mScreenOutlineSegments << points;
            prj->mScreenOutlinePixelSegments << part.pixels;
        }
        prj->mScreenOutlineCount = parts.size();
        prj->mProjDistance = distance;
        prj->mProbePixel = QPoint(-7, -7);
        modelRegistry.projectors.add(prj);
        return prj;
    }

private slots:
    void init()
    {
        modelRegistry.projectors.clear();
        probeProjectors.clear();
        mScene = std::make_unique<OrvixScene>(nullptr);
        mScene->setSceneRect(0.0, 0.0, kSceneW, kSceneH);
        // A view that shows world (x, y) at scene (x, height - y).
        ViewCamera *view = mScene->currentView();
        view->mProjection.setToIdentity();
        view->mProjection.ortho(0.0f, float(kSceneW), 0.0f, float(kSceneH), -1.0f, 1.0f);
        view->mView.setToIdentity();
        view->mViewport = QRectF(0.0, 0.0, kSceneW, kSceneH);
        mScreen = std::make_unique<FlatScreenModel>(nullptr);
    }
    void cleanup()
    {
        probeProjectors.clear();
        modelRegistry.projectors.clear();
        mScene.reset();
        mScreen.reset();
    }

    // The click at (200, 200) lands on pixel (200, 200) + offset of the image.
    void imageEdges_data()
    {
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QPoint>("pixel");
        const QPointF c(200.0, 200.0);
        QTest::newRow("left column") << c << QPoint(-200, 300) << true << QPoint(0, 500);
        QTest::newRow("right column") << c << QPoint(1719, 300) << true << QPoint(1919, 500);
        QTest::newRow("top row") << c << QPoint(300, -200) << true << QPoint(500, 0);
        QTest::newRow("bottom row") << c << QPoint(300, 999) << true << QPoint(500, 1199);
        QTest::newRow("past the right") << c << QPoint(1720, 300) << false << QPoint();
        QTest::newRow("before the left") << c << QPoint(-201, 300) << false << QPoint();
        QTest::newRow("past the bottom") << c << QPoint(300, 1000) << false << QPoint();
        QTest::newRow("above the top") << c << QPoint(300, -201) << false << QPoint();
        QTest::newRow("rounds down to the last column") << QPointF(200.4, 200.0) << QPoint(1719, 300) << true
                                                        << QPoint(1919, 500);
        QTest::newRow("rounds up to the first column") << QPointF(199.6, 200.0) << QPoint(-200, 300) << true
                                                       << QPoint(0, 500);
        QTest::newRow("outside the part") << QPointF(350.0, 200.0) << QPoint(0, 0) << false << QPoint();
    }
    void imageEdges()
    {
        QFETCH(QPointF, click);
        QFETCH(QPoint, offset);
        QFETCH(bool, hit);
        QFETCH(QPoint, pixel);
        ProjectorModel *prj = addProjector({shiftedSquare(offset)}, 4.5f);
        QCOMPARE(mScene->containsPoint(0, mScreen.get(), click), hit);
        if (hit) {
            QCOMPARE(probeProjectors, QList<ProjectorModel *>{prj});
            QCOMPARE(prj->mProbePixel, pixel);
            QCOMPARE(prj->mProbeDistance, 4.5f);
        } else {
            QVERIFY(probeProjectors.isEmpty());
            QCOMPARE(prj->mProbePixel, QPoint(-7, -7));
        }
    }

    // Parts that cannot give a pixel are passed over, without an exception,
    // and a usable part after them still counts.
    void unusableParts_data()
    {
        QTest::addColumn<Part>("part");
        Part three = shiftedSquare(QPoint(100, 100));
        three.scene = {QPointF(100, 100), QPointF(300, 100), QPointF(200, 300)};
        three.pixels.removeLast();
        QTest::newRow("three points") << three;
        Part tooFewPixels = shiftedSquare(QPoint(100, 100));
        tooFewPixels.pixels.resize(3);
        QTest::newRow("three pixels") << tooFewPixels;
        Part onePixel = shiftedSquare(QPoint(100, 100));
        onePixel.pixels.fill(QPoint(600, 600));
        QTest::newRow("all corners on one pixel") << onePixel;
        Part line = shiftedSquare(QPoint(100, 100));
        line.pixels = {QPoint(100, 100), QPoint(200, 200), QPoint(300, 300), QPoint(400, 400)};
        QTest::newRow("corners on a line") << line;
    }
    void unusableParts()
    {
        QFETCH(Part, part);
        ProjectorModel *prj = addProjector({part});
        bool inside = true;
        try {
            inside = mScene->containsPoint(0, mScreen.get(), QPointF(200, 250));
        } catch (...) {
            QFAIL("the point test threw");
        }
        QVERIFY(!inside);
        QVERIFY(probeProjectors.isEmpty());
        QCOMPARE(prj->mProbePixel, QPoint(-7, -7));

        // The same part ahead of a usable one: the second part gives the pixel.
        ProjectorModel *second = addProjector({part, shiftedSquare(QPoint(10, 20))});
        QVERIFY(mScene->containsPoint(1, mScreen.get(), QPointF(200, 250)));
        QCOMPARE(probeProjectors, QList<ProjectorModel *>{second});
        QCOMPARE(second->mProbePixel, QPoint(210, 270));
    }

    void twoProjectorsOverlap()
    {
        ProjectorModel *a = addProjector({shiftedSquare(QPoint(0, 0))}, 2.0f);
        ProjectorModel *outside = addProjector({shiftedSquare(QPoint(0, 0))}, 2.5f);
        ProjectorModel *b = addProjector({shiftedSquare(QPoint(500, 400))}, 3.0f);
        // the second projector's image lies elsewhere in the view
        for (QVector<GLVertex> &points : outside->mScreenOutlineSegments)
            for (GLVertex &v : points)
                v.position[0] += 600.0f;
        a->mNit = 300.0f;
        b->mNit = 200.0f;
        const QPointF click(150.0, 250.0);
        for (int i = 0; i < modelRegistry.projectors.size(); ++i)
            mScene->containsPoint(i, mScreen.get(), click);
        QCOMPARE(probeProjectors, (QList<ProjectorModel *>{a, b}));
        QCOMPARE(a->mProbePixel, QPoint(150, 250));
        QCOMPARE(b->mProbePixel, QPoint(650, 650));
        QCOMPARE(a->mProbeDistance, 2.0f);
        QCOMPARE(b->mProbeDistance, 3.0f);
        QCOMPARE(mScene->probeLuminanceSum(), 500.0f);

        // A second test of the same click does not add the projector twice.
        QVERIFY(mScene->containsPoint(0, mScreen.get(), click));
        QCOMPARE(probeProjectors.size(), 2);
    }

    void withoutScreenOrProjector()
    {
        addProjector({shiftedSquare(QPoint(0, 0))});
        QVERIFY(!mScene->containsPoint(0, nullptr, QPointF(200, 200)));
        QVERIFY(!mScene->containsPoint(5, mScreen.get(), QPointF(200, 200)));
        QVERIFY(probeProjectors.isEmpty());
    }
};

TRELVO_TEST(TestProbeContainment, "ProbeContainment")
#include "tst_ProbeContainment.moc"
