#include "testregistry.h"
#include "glpagefixture.h"
#include "layoutcoverage.h"

#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

// The coverage check the layout tables measure with, on scenes whose lit
// shares follow from the optics: a 4 x 2 m flat screen 4 m in front of
// projectors of a 1.5 throw ratio and 16:10 images (2.67 x 1.67 m there)
// aimed straight at it.
class TestCoverageCheck : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<SceneObject>> mNodes;
    std::vector<std::unique_ptr<ProjectorModel>> mProjectors;
    std::vector<std::unique_ptr<ScreenShapeModel>> mScreens;

    SceneObject *node(const QString &name, int type)
    {
        mNodes.emplace_back(new SceneObject(name, type));
        return mNodes.back().get();
    }

    // A flat screen of width x height whose bottom edge's middle stands at position.
    FlatScreenModel *addScreen(float width, float height, const QVector3D &position, bool seeThrough = true)
    {
        auto *screen = new FlatScreenModel(node(QStringLiteral("Screen"), ObjFlat));
        mScreens.emplace_back(screen);
        screen->mSeeThrough = seeThrough;
        screen->mWidth = width;
        screen->mHeight = height;
        screen->position = position;
        screen->setScreenShape();
        screen->updateModelMatrix();
        return screen;
    }

    // A projector of the plain optics, aimed down -z (turned about y by yaw
    // degrees), its body behind its lens.
    ProjectorModel *addProjector(const QString &name, const QVector3D &position, float yaw = 0.0f)
    {
        auto *prj = new ProjectorModel(node(name, ObjProjector), QString(), QString());
        mProjectors.emplace_back(prj);
        glpage::setPlainOptics(prj);
        // no pupil, no lens extension: the lens at the body's front
        prj->position = position;
        prj->rotation = QVector3D(0.0f, yaw, 0.0f);
        prj->createBodyBorderMesh();
        prj->updateModelMatrix();
        prj->updateProjectorFovs();
        return prj;
    }

    static coverage::Scene sceneOf(const QList<const ScreenShapeModel *> &screens,
                                   const QList<ProjectorModel *> &projectors)
    {
        coverage::Scene scene;
        scene.screens = screens;
        for (const ProjectorModel *prj : projectors)
            scene.projectors.append(prj);
        return scene;
    }

private slots:
    void cleanup()
    {
        for (auto &screen : mScreens)
            screen->mLayoutPrjs.clear();
        mScreens.clear();
        mProjectors.clear();
        mNodes.clear();
    }

    void nothingToSampleNothingCounted()
    {
        auto *screen = addScreen(0.0f, 0.0f, QVector3D(0.0f, 0.5f, -5.0f));
        const coverage::Result r = coverage::measure(*screen, sceneOf({screen}, {}));
        QCOMPARE(r.counted, 0);
        QCOMPARE(r.share(1), 0.0);
        QVERIFY(r.projectors.isEmpty());
    }

    // Each row: what the scene holds besides the screen and the projector
    // "A" at (0, 1.5, -1), and what the check must find.
    void sharesFollowTheOptics_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<double>("litLeast");
        QTest::addColumn<double>("litMost");
        QTest::addColumn<double>("twice"); // share lit twice or more
        QTest::addColumn<bool>("centreOnScreen");
        QTest::addColumn<QStringList>("shadedBy"); // A's shades
        QTest::addColumn<int>("overlaps");

        // 2.67 x 1.67 m of 8 square metres
        QTest::newRow("one image inside the screen") << "alone" << 0.545 << 0.567 << 0.0 << true << QStringList() << 0;
        // a second image 1.4 m to the side: 4 x 1.67 m lit, 1.27 x 1.67 m of it twice
        QTest::newRow("two images overlapping") << "beside" << 0.822 << 0.845 << 0.264 << true << QStringList() << 0;
        // A 2.5 m to the side: 0.83 m of its width on the screen, its centre off it
        QTest::newRow("most of an image off the screen") << "aside" << 0.163 << 0.185 << 0.0 << false << QStringList()
                                                         << 0;
        // B, not laid out on this screen, 2 m before A's lens and turned
        // away: its body's shadow (about 0.86 x 0.36 m on the screen) taken
        // from A's image
        QTest::newRow("a body in the light") << "body" << 0.48 << 0.54 << 0.0 << true << QStringList{"B"} << 0;
        // a 1 m square screen halfway: a 2 m shadow across the image, the
        // image's middle on that screen
        QTest::newRow("a screen in the light") << "screen" << 0.128 << 0.150 << 0.0 << false << QStringList() << 0;
        QTest::newRow("the screen facing away") << "turned" << 0.0 << 0.0 << 0.0 << true << QStringList() << 0;
        // the back drawn in the same list, 2 cm behind: not counted
        QTest::newRow("a two-sided screen") << "two-sided" << 0.545 << 0.567 << 0.0 << true << QStringList() << 0;
        // B 0.45 m beside A: the 0.43 m wide bodies do not touch but come
        // within the 5 cm margins; 3.12 x 1.67 m lit, 2.22 x 1.67 m twice
        QTest::newRow("two bodies too close") << "close" << 0.638 << 0.660 << 0.462 << true << QStringList() << 1;
    }
    void sharesFollowTheOptics()
    {
        QFETCH(QString, scene);
        QFETCH(double, litLeast);
        QFETCH(double, litMost);
        QFETCH(double, twice);
        QFETCH(bool, centreOnScreen);
        QFETCH(QStringList, shadedBy);
        QFETCH(int, overlaps);

        FlatScreenModel *screen = addScreen(4.0f, 2.0f, QVector3D(0.0f, 0.5f, -5.0f), scene != "two-sided");
        if (scene == "turned") {
            screen->rotation = QVector3D(0.0f, 180.0f, 0.0f);
            screen->updateModelMatrix();
        }
        QList<const ScreenShapeModel *> screens{screen};
        const float x = scene == "aside" ? 2.5f : scene == "beside" ? -0.7f : 0.0f;
        QList<ProjectorModel *> prjs{addProjector(QStringLiteral("A"), QVector3D(x, 1.5f, -1.0f))};
        if (scene == "beside")
            prjs << addProjector(QStringLiteral("B"), QVector3D(0.7f, 1.5f, -1.0f));
        if (scene == "body")
            prjs << addProjector(QStringLiteral("B"), QVector3D(0.0f, 1.5f, -3.0f), 180.0f);
        if (scene == "close")
            prjs << addProjector(QStringLiteral("B"), QVector3D(0.45f, 1.5f, -1.0f));
        if (scene == "screen")
            screens << addScreen(1.0f, 1.0f, QVector3D(0.0f, 1.0f, -3.0f));
        screen->mLayoutPrjs = scene == "body" ? prjs.mid(0, 1) : prjs;

        const coverage::Result r = coverage::measure(*screen, sceneOf(screens, prjs));
        const QString report = QStringLiteral("lit %1, twice %2, shading %3\n%4")
                                   .arg(r.share(1))
                                   .arg(r.share(2))
                                   .arg(r.shadingText(), r.holeMap(40, 10));
        QCOMPARE(r.counted, 20000);
        QVERIFY2(r.share(1) >= litLeast && r.share(1) <= litMost, qPrintable(report));
        QVERIFY2(std::fabs(r.share(2) - twice) < 0.012, qPrintable(report));
        QCOMPARE(r.projectors.size(), screen->mLayoutPrjs.size());
        QCOMPARE(r.projectors.first().name, QStringLiteral("A"));
        QCOMPARE(r.projectors.first().centreOnScreen, centreOnScreen);
        QCOMPARE(r.centresMissing, centreOnScreen ? 0 : 1);
        QCOMPARE(r.projectors.first().shadedBy, shadedBy);
        QCOMPARE(r.overlapPairs, overlaps);
        // the unlit points lie where no light is
        QCOMPARE(r.unlit().size(), r.counted - r.lit[0]);
    }

    // A dome counts its points from its equator up and maps them by azimuth
    // and elevation.
    void domeCountsFromItsEquatorUp()
    {
        auto *dome = new FulldomeModel(node(QStringLiteral("Dome"), ObjFulldome));
        mScreens.emplace_back(dome);
        dome->mOpenRate = 70.0f; // reaching below its equator
        dome->setScreenShape();
        dome->updateModelMatrix();
        const float base = dome->layoutBaseElevation();
        QVERIFY(qFuzzyIsNull(base));

        coverage::Options options;
        const coverage::Result all = coverage::measure(*dome, sceneOf({dome}, {}), options);
        int below = 0;
        for (const coverage::Sample &s : all.samples)
            below += dome->calcElevationFromCenter(s.point) < base - 1e-3f ? 1 : 0;
        QVERIFY2(below > 1000, qPrintable(QString::number(below)));

        options.counted = coverage::domeFromEquator(*dome);
        options.map = coverage::domeAngles(*dome);
        const coverage::Result upper = coverage::measure(*dome, sceneOf({dome}, {}), options);
        QCOMPARE(upper.counted, 20000);
        for (const coverage::Sample &s : upper.samples) {
            QVERIFY(dome->calcElevationFromCenter(s.point) >= base - 1e-3f);
            QVERIFY(s.map.x() >= 0.0 && s.map.x() <= 1.0 && s.map.y() >= -1e-3 && s.map.y() <= 1.0 + 1e-3);
        }
        // nothing lit: every cell of the map is a hole
        QVERIFY(!upper.holeMap(20, 5).contains(QLatin1Char('.')));
        QVERIFY(upper.holeMap(20, 5).contains(QLatin1Char('#')));
    }
};

TRELVO_TEST(TestCoverageCheck, "CoverageCheck")
#include "tst_CoverageCheck.moc"
