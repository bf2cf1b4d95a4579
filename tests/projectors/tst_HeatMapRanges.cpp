#include "testregistry.h"
#include "depthmaps.h"
#include "glpagefixture.h"

#include "projectors/HeatMapRanges.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/FlatScreenModel.h"

#include <QtTest>

#include <cmath>
#include <memory>

// The light sampled over the analysed screens from depth maps built on the
// CPU: a flat screen 4 m in front of projectors looking straight at it, so
// that every map is one plane at one distance.
class TestHeatMapRanges : public QObject
{
    Q_OBJECT

    static constexpr float kDistance = 4.0f;

    static std::unique_ptr<FlatScreenModel> makeScreen()
    {
        auto screen = std::make_unique<FlatScreenModel>(nullptr);
        // one-sided: its back takes no light
        screen->mSeeThrough = true;
        screen->mWidth = 4.0f;
        screen->mHeight = 2.0f;
        screen->position = QVector3D(0.0f, 0.5f, -5.0f);
        screen->setScreenShape();
        screen->updateModelMatrix();
        return screen;
    }

    // A 6000 lm projector aimed down -z with its lens kDistance in front of
    // the screen, x metres to the side of its centre.
    static std::unique_ptr<ProjectorModel> makeProjector(float x)
    {
        auto prj = std::make_unique<ProjectorModel>(nullptr, QString(), QString());
        glpage::setPlainOptics(prj.get());
        prj->mIsUst = true; // the lens at the body's position
        prj->position = QVector3D(x, 1.5f, -5.0f + kDistance);
        prj->updateModelMatrix();
        prj->updateProjectorFovs();
        prj->updateProjectorSpaceMatrix();
        return prj;
    }

    // What a block between the lens and the screen leaves of a projector's
    // map: the left `share` of the image sees it 1 m from the lens.
    static QVector<float> blockedMap(double share)
    {
        QVector<float> map = depthmaps::planeMap(kDistance);
        const float nearer = depthmaps::depthValue(1.0f);
        for (int y = 0; y < depthmaps::H; ++y)
            for (int x = 0; x < int(depthmaps::W * share); ++x)
                map[y * depthmaps::W + x] = nearer;
        return map;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(globalSettings.depthMapWidth, depthmaps::W);
        QCOMPARE(globalSettings.depthMapHeight, depthmaps::H);
    }

    void nothingSampledNothingLit()
    {
        HeatMapSampler sampler;
        sampler.begin({});
        sampler.addProjector(nullptr, nullptr);
        QVERIFY(sampler.finish().isEmpty());
        QVERIFY(!heatMapRange({}, {}, ANALYZE_BRIGHTNESS).valid);

        // a screen without light: no range, no legend
        const auto screen = makeScreen();
        sampler.begin({screen.get()});
        QVERIFY(sampler.pointCount() > 1000);
        for (int mode : {ANALYZE_BRIGHTNESS, ANALYZE_PIXEL_DEPTH, ANALYZE_PIXEL_SIZE})
            QVERIFY(!heatMapRange(sampler.finish(), {screen.get()}, mode).valid);
    }

    // The brightest point sums the projectors that light it, as the shader
    // adds them; what does not reach the screen's front adds nothing.
    void lightSummedWhereItLands_data()
    {
        QTest::addColumn<int>("projectors"); // side by side, 0.5 m apart: their images overlap
        QTest::addColumn<double>("blocked"); // the first one's image shadowed from the left, share
        QTest::addColumn<bool>("turned");    // the screen faces away
        QTest::addColumn<bool>("rear");      // rear projection
        QTest::addColumn<int>("pattern");    // the first one shows a test pattern
        QTest::addColumn<int>("lighting");   // projectors whose light sums at the brightest point

        QTest::newRow("one projector") << 1 << 0.0 << false << false << 0 << 1;
        QTest::newRow("two overlapping") << 2 << 0.0 << false << false << 0 << 2;
        QTest::newRow("three overlapping") << 3 << 0.0 << false << false << 0 << 3;
        QTest::newRow("half in a block's shadow") << 1 << 0.5 << false << false << 0 << 1;
        QTest::newRow("two, one behind a block") << 2 << 1.0 << false << false << 0 << 1;
        QTest::newRow("a test pattern adds no brightness") << 2 << 0.0 << false << false << 1 << 1;
        QTest::newRow("screen facing away") << 2 << 0.0 << true << false << 0 << 0;
        QTest::newRow("rear projection through it") << 2 << 0.0 << true << true << 0 << 2;
    }

    void lightSummedWhereItLands()
    {
        QFETCH(int, projectors);
        QFETCH(double, blocked);
        QFETCH(bool, turned);
        QFETCH(bool, rear);
        QFETCH(int, pattern);
        QFETCH(int, lighting);
        const auto screen = makeScreen();
        if (turned) {
            screen->rotation = QVector3D(0.0f, 180.0f, 0.0f);
            screen->updateModelMatrix();
        }
        screen->mRearProjection = rear;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < projectors; ++i)
            prjs.push_back(makeProjector(-0.25f + 0.25f * float(i)));
        prjs.front()->mTestPatternType = pattern;

        HeatMapSampler sampler;
        sampler.begin({screen.get()});
        const QVector<float> plane = depthmaps::planeMap(kDistance);
        const QVector<float> shadowed = blockedMap(blocked);
        for (size_t i = 0; i < prjs.size(); ++i)
            sampler.addProjector(prjs[i].get(), (i == 0 ? shadowed : plane).constData());
        const QVector<ScreenHeatStats> stats = sampler.finish();
        QCOMPARE(stats.size(), 1);
        const float lux = prjs.front()->calcIlluminanceAtDistance(kDistance);
        QVERIFY2(std::abs(stats.first().maxLux - lighting * lux) <= 0.001f * lux,
                 qPrintable(QString("%1 lx, one projector %2 lx").arg(stats.first().maxLux).arg(lux)));
        QCOMPARE(stats.first().lit, lighting > 0);
        if (lighting == 0)
            return;
        // what every lit point shows of depth: the plane's distance
        QVERIFY(std::abs(stats.first().minDepth - kDistance) < 0.01f);
        QVERIFY(std::abs(stats.first().maxDepth - kDistance) < 0.01f);
        // the width of one map texel on the plane
        const float texel = 2.0f * kDistance * std::tan(prjs.front()->mProjFovH / 2.0f) / 1920.0f * 1000.0f;
        QVERIFY2(std::abs(stats.first().minSize[1] - texel) < 0.02f * texel,
                 qPrintable(QString::number(stats.first().minSize[1])));
        QVERIFY(stats.first().maxSize[1] < 1.02f * texel);
    }

    // The screen is sampled where its turn puts it: turned about its foot, the
    // part a projector to its right lights stands off the plane the map saw.
    void turnedScreenSampledWhereItStands_data()
    {
        QTest::addColumn<float>("yaw");
        QTest::addColumn<bool>("lit");
        QTest::newRow("facing the projector") << 0.0f << true;
        QTest::newRow("turned away by 20 degrees") << 20.0f << false;
    }

    void turnedScreenSampledWhereItStands()
    {
        QFETCH(float, yaw);
        QFETCH(bool, lit);
        const auto screen = makeScreen();
        screen->rotation = QVector3D(0.0f, yaw, 0.0f);
        screen->updateModelMatrix();
        // its image misses the axis of the turn (x = 0)
        const auto prj = makeProjector(1.5f);
        HeatMapSampler sampler;
        sampler.begin({screen.get()});
        sampler.addProjector(prj.get(), depthmaps::planeMap(kDistance).constData());
        const QVector<ScreenHeatStats> stats = sampler.finish();
        QCOMPARE(stats.size(), 1);
        QCOMPARE(stats.first().lit, lit);
    }

    // A custom model's own mesh is sampled, within the budget; it shows no
    // brightness map, so its light never sets that scale.
    void customModelSampledOnItsMesh()
    {
        Custom3DModel car(nullptr);
        QVERIFY(car.load3DModel(QString(), nullptr, Custom3DDefault));
        car.position = QVector3D(0.0f, 0.0f, -4.0f);
        car.updateModelMatrix();
        HeatMapSampler sampler;
        sampler.begin({&car});
        QVERIFY(sampler.pointCount() > 1000);
        QVERIFY(sampler.pointCount() <= HeatMapSampler::kPointBudget);
        QVector<ScreenHeatStats> stats = sampler.finish();
        QVERIFY(!stats.first().brightnessShown);
        stats.first().lit = true;
        stats.first().maxLux = 1000.0f;
        QVERIFY(!heatMapRange(stats, {&car}, ANALYZE_BRIGHTNESS).valid);
    }

    // One range over every analysed screen, each summed with its own gain;
    // a screen whose heat map is off (or that is gone) never moves it.
    void oneRangeOverTheAnalysedScreens()
    {
        const auto left = makeScreen();
        const auto right = makeScreen();
        const auto custom = makeScreen();
        right->mScreenGain = 2.0f;
        ScreenHeatStats lit;
        lit.screen = left.get();
        lit.lit = true;
        lit.maxLux = 900.0f;
        lit.shown = true;
        lit.sized = true;
        lit.minDepth = 3.0f;
        lit.maxDepth = 4.0f;
        ScreenHeatStats brighterGain = lit;
        brighterGain.screen = right.get();
        brighterGain.maxLux = 600.0f;
        brighterGain.minDepth = 2.0f;
        brighterGain.maxSize[2] = 7.5f;
        ScreenHeatStats model = lit;
        model.screen = custom.get();
        model.brightnessShown = false;
        model.maxLux = 5000.0f;
        model.maxDepth = 9.0f;
        const QVector<ScreenHeatStats> stats{lit, brighterGain, model};

        const float pi = 3.14159265f;
        HeatMapRange both = heatMapRange(stats, {left.get(), right.get()}, ANALYZE_BRIGHTNESS);
        QVERIFY(both.valid);
        QCOMPARE(both.minimum, 0.0f);
        QVERIFY(qFuzzyCompare(both.maximum, 1200.0f / pi));
        const HeatMapRange leftOnly = heatMapRange(stats, {left.get()}, ANALYZE_BRIGHTNESS);
        QVERIFY(qFuzzyCompare(leftOnly.maximum, 900.0f / pi));
        // a custom model shows no brightness map: its light sets no scale
        QVERIFY(qFuzzyCompare(heatMapRange(stats, {left.get(), custom.get()}, ANALYZE_BRIGHTNESS).maximum,
                              900.0f / pi));

        const HeatMapRange depth = heatMapRange(stats, {left.get(), right.get(), custom.get()}, ANALYZE_PIXEL_DEPTH);
        QCOMPARE(depth.minimum, 2.0f);
        QCOMPARE(depth.maximum, 9.0f);
        QCOMPARE(heatMapRange(stats, {left.get()}, ANALYZE_PIXEL_DEPTH).minimum, 3.0f);
        QCOMPARE(heatMapRange(stats, {right.get()}, ANALYZE_PIXEL_SIZE_V).maximum, 7.5f);
        QVERIFY(!heatMapRange(stats, {left.get()}, ANALYZE_NONE).valid);
    }

    // A range of one value (ends within 0.5 %) is shown as that value ± 5 %:
    // the screen takes the middle colour, the legend's labels differ. Any
    // other range, the brightness from 0 nit included, is shown as it is.
    void oneValueWidened_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("high");
        QTest::addColumn<float>("shownLow");
        QTest::addColumn<float>("shownHigh");
        QTest::newRow("one depth") << int(ANALYZE_PIXEL_DEPTH) << 4.986f << 4.986f << 4.7367f << 5.2353f;
        QTest::newRow("one pixel size") << int(ANALYZE_PIXEL_SIZE) << 2.0f << 2.0f << 1.9f << 2.1f;
        QTest::newRow("depths 0.4 % apart") << int(ANALYZE_PIXEL_DEPTH) << 2.0f << 2.008f << 1.9038f << 2.1042f;
        QTest::newRow("depths 0.6 % apart") << int(ANALYZE_PIXEL_DEPTH) << 2.0f << 2.012f << 2.0f << 2.012f;
        QTest::newRow("brightness from 0 nit") << int(ANALYZE_BRIGHTNESS) << 0.0f << 350.0f << 0.0f << 350.0f;
        QTest::newRow("lit with no brightness") << int(ANALYZE_BRIGHTNESS) << 0.0f << 0.0f << 0.0f << 0.0f;
    }

    void oneValueWidened()
    {
        QFETCH(int, mode);
        QFETCH(float, low);
        QFETCH(float, high);
        QFETCH(float, shownLow);
        QFETCH(float, shownHigh);
        const auto screen = makeScreen();
        ScreenHeatStats s;
        s.screen = screen.get();
        s.lit = s.shown = s.sized = true;
        s.maxLux = high * 3.14159265f / screen->mScreenGain;
        s.minDepth = low;
        s.maxDepth = high;
        s.minSize[0] = low;
        s.maxSize[0] = high;
        const HeatMapRange range = heatMapRange({s}, {screen.get()}, mode);
        QVERIFY(range.valid);
        QVERIFY2(std::abs(range.minimum - shownLow) <= 1e-4f && std::abs(range.maximum - shownHigh) <= 1e-4f * shownHigh,
                 qPrintable(QString("%1 to %2").arg(range.minimum).arg(range.maximum)));
    }

    // A projector's light sampled again takes the place of its old light;
    // the lights kept fold in the order given (the last one lighting a point
    // colours it): the same stats as sampling afresh in that order.
    void lightsReplacedAndFoldedInOrder()
    {
        const auto screen = makeScreen();
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 3; ++i)
            prjs.push_back(makeProjector(-0.25f + 0.25f * float(i)));
        // a solid test pattern hides the analysis where it lands, if it comes last
        prjs[1]->mTestPatternType = 1;
        ProjectorModel *a = prjs[0].get();
        ProjectorModel *b = prjs[1].get();
        ProjectorModel *c = prjs[2].get();
        const QVector<float> plane = depthmaps::planeMap(kDistance);
        // a block before the whole lens: this light reaches nothing
        const QVector<float> blocked = blockedMap(1.0);
        auto same = [](const QVector<ScreenHeatStats> &x, const QVector<ScreenHeatStats> &y) {
            if (x.size() != y.size())
                return false;
            for (int k = 0; k < x.size(); ++k) {
                const ScreenHeatStats &p = x.at(k);
                const ScreenHeatStats &q = y.at(k);
                if (p.maxLux != q.maxLux || p.lit != q.lit || p.shown != q.shown || p.sized != q.sized
                    || p.minDepth != q.minDepth || p.maxDepth != q.maxDepth
                    || !std::equal(p.minSize, p.minSize + 3, q.minSize)
                    || !std::equal(p.maxSize, p.maxSize + 3, q.maxSize))
                    return false;
            }
            return true;
        };
        // a's map blocked, the others plain
        auto fresh = [&](const std::vector<ProjectorModel *> &order) {
            HeatMapSampler sampler;
            sampler.begin({screen.get()});
            for (ProjectorModel *prj : order)
                sampler.addProjector(prj, (prj == a ? blocked : plane).constData());
            return sampler.finish();
        };

        HeatMapSampler kept;
        kept.begin({screen.get()});
        kept.addProjector(a, plane.constData());
        kept.addProjector(b, plane.constData());
        kept.addProjector(c, plane.constData());
        const QVector<ScreenHeatStats> before = kept.finish();
        kept.addProjector(a, blocked.constData());
        QVERIFY(!same(kept.finish(), before));
        QVERIFY(same(kept.finish(), fresh({a, b, c})));

        kept.keepProjectors({c, b, a});
        QVERIFY(same(kept.finish(), fresh({c, b, a})));
        QVERIFY(!same(kept.finish(), fresh({b, c, a})));
        kept.keepProjectors({a, b});
        QVERIFY(!kept.hasProjector(c));
        QVERIFY(same(kept.finish(), fresh({a, b})));
    }
};

TRELVO_TEST(TestHeatMapRanges, "HeatMapRanges")
#include "tst_HeatMapRanges.moc"

