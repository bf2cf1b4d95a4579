#include "glpagefixture.h"
#include "heatmapcheck.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

#include <cmath>

// Heat maps in the real view under Xvfb, their scale taken from the light on
// the analysed screen: 16 projectors tiling a screen 4 x 4 with 10 % blends,
// blocks in and beside the light, a floor in one projector's light, and the
// view orbiting.
class TestHeatMapFrames : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    FlatScreenModel *mScreen = nullptr;
    // beside the screen, switched off until a test shows it
    FlatScreenModel *mSecond = nullptr;
    BlockModel *mBlock = nullptr;
    const QVector3D mBlockParking{-3.5f, 0.0f, 4.0f};

    OrvixScene *scene() const { return mPage->scene(); }

    QImage frame(const QString &name, bool analysis = true)
    {
        return glpage::frame(mPage, name, analysis);
    }

    QPoint pixelOf(const QVector3D &p) const { return glpage::pixelOf(scene(), p); }

    // The brightness ratio the frame shows at a world point, -1 where no
    // heat-map colour shows (a line, a body or an edge crosses it).
    double ratioAt(const QImage &image, const QVector3D &p) const
    {
        const QPoint pixel = pixelOf(p);
        return heatmapcheck::uniformAround(image, pixel) ? heatmapcheck::ratioOf(image.pixelColor(pixel)) : -1.0;
    }

    void showHeatMap(int mode)
    {
        mScreen->mGraphOn = true;
        mScreen->mAnalyzeGraph = mode;
        scene()->analyzeGraphTypeChanged(mode);
    }

    // Only the projectors of the list light the room.
    void lightOnly(const QList<ProjectorModel *> &on)
    {
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            prj->owner->active = on.contains(prj);
        scene()->requestRebuildAndAnalysis();
    }

    QList<ProjectorModel *> mTiling;

    // what blocksKeepTheScale puts into the scene
    enum Addition { BlockBeside, BlockShadow, BrighterScreen };

private slots:
    void initTestCase()
    {
        glpage::newRoot();
        mPage = new MainPage;
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));

        // 16 projectors 2 m from the screen, images overlapping by a tenth,
        // blended on every inner edge (as the layout assist tiles a screen)
        const float distance = 2.0f;
        const float imageW = distance / 1.5f;
        const float stepX = 0.9f * imageW;
        const float stepY = 0.9f * imageW * 10.0f / 16.0f;
        const float screenZ = -4.5f;
        for (int i = 0; i < 16; ++i) {
            ProjectorModel *prj = glpage::addPlainProjector(scene(), QString("Projector %1").arg(i + 1), QVector3D());
            const int col = i % 4;
            const int row = i / 4;
            prj->position = QVector3D((float(col) - 1.5f) * stepX, 0.6f + float(row) * stepY, screenZ + distance);
            const int bw = prj->mResolutionW / 10;
            const int bh = prj->mResolutionH / 10;
            prj->mEdgeBlendBounds = {{col > 0 ? bw : 0, col < 3 ? bw : 0, row < 3 ? bh : 0, row > 0 ? bh : 0}};
            prj->updateEdgeBlendFovs();
            prj->mShowPjnBorder = false;
            scene()->prjPosEditChanged(prj, true);
            mTiling << prj;
        }
        // the tiled picture, less half a metre on the left and the right:
        // there the outer images spill past the screen onto the wall
        QRectF picture;
        for (ProjectorModel *prj : qAsConst(mTiling)) {
            QRectF rect;
            prj->calcImageRect(rect, distance);
            picture |= rect.normalized().translated(prj->getLensPosition().x(), prj->getLensPosition().y());
        }
        auto *screenObj = new SceneObject("Screen", ObjFlat);
        rootObject->addChild(screenObj);
        mScreen = new FlatScreenModel(screenObj);
        scene()->addScreen(screenObj, mScreen);
        mScreen->mWidth = float(picture.width()) - 1.0f;
        mScreen->mHeight = float(picture.height());
        mScreen->setScreenShape();
        scene()->screenSizeChanged(screenObj);
        mScreen->position = QVector3D(float(picture.center().x()), float(picture.top()), screenZ);
        scene()->screenTransformChanged(screenObj);

        auto *blockObj = new SceneObject("Blocker", ObjBlock);
        rootObject->addChild(blockObj);
        mBlock = new BlockModel(blockObj);
        mBlock->boxWidth = 0.15f;
        mBlock->boxHeight = 0.15f;
        mBlock->boxDepth = 0.1f;
        // out of every light until a test moves it
        mBlock->position = mBlockParking;
        scene()->addBlock(blockObj, mBlock);

        // A small screen 1 m before the lens of the first projector, in the
        // part of its light that passes the screen's left edge (the wall's
        // part): lit from half the distance and with twice the gain, it is
        // brighter than the tiling's brightest overlap; its heat map is off.
        const ProjectorModel *first = mTiling.first();
        const QVector3D lens = first->getLensPosition();
        QRectF rect;
        first->calcImageRect(rect, 1.0f);
        const QRectF image = rect.normalized();
        const float edge = heatmapcheck::screenPoint(mScreen, 0.0, 0.5).x();
        const float passing = lens.x() + (edge - lens.x()) / (lens.z() - screenZ);
        const float left = lens.x() + float(image.left());
        auto *secondObj = new SceneObject("Second screen", ObjFlat);
        rootObject->addChild(secondObj);
        mSecond = new FlatScreenModel(secondObj);
        scene()->addScreen(secondObj, mSecond);
        mSecond->mWidth = 0.6f * (passing - left);
        mSecond->mHeight = 0.2f;
        mSecond->mScreenGain = 2.0f;
        mSecond->setScreenShape();
        scene()->screenSizeChanged(secondObj);
        mSecond->position = QVector3D((left + passing) / 2.0f, lens.y() + float(image.center().y()) - 0.1f,
                                      lens.z() - 1.0f);
        scene()->screenTransformChanged(secondObj);
        secondObj->active = false;
        scene()->resetPerspective();
        showHeatMap(ANALYZE_BRIGHTNESS);
    }

    void cleanupTestCase() { glpage::closePage(mPage); }

    // What a failed function moved goes back, so the next one starts clean.
    void cleanup()
    {
        if (mBlock->position != mBlockParking) {
            mBlock->position = mBlockParking;
            scene()->blockTransformChanged(mBlock->owner);
        }
        if (mSecond->owner->active) {
            mSecond->owner->active = false;
            scene()->requestRebuildAndAnalysis();
        }
    }

    // Blend zones brighter than single images, the four-corner overlaps the
    // brightest, at the legend's top; every colour read through the legend
    // gives the luminance of the optics.
    void tilingReadsItsOverlaps()
    {
        const QImage image = frame("heat-map-tiling");
        float top = 0.0f;
        for (int i = 0; i <= 300; ++i)
            for (int j = 0; j <= 200; ++j)
                top = std::max(top, heatmapcheck::lightAt(heatmapcheck::screenPoint(mScreen, i / 300.0, j / 200.0),
                                                          mScreen->mScreenGain).nit);
        const HeatMapLegend *legend = scene()->mLegend;
        qInfo() << "legend:" << legend->getTopText() << legend->getBottomText() << "brightest overlap:" << top;
        QCOMPARE(legend->minimum, 0.0f);
        QVERIFY2(std::abs(legend->maximum - top) <= 0.02f * top, qPrintable(legend->getTopText()));

        double byCount[5] = {-1.0, -1.0, -1.0, -1.0, -1.0};
        for (int i = 1; i < 120; ++i) {
            for (int j = 1; j < 80; ++j) {
                const QVector3D p = heatmapcheck::screenPoint(mScreen, i / 120.0, j / 80.0);
                const heatmapcheck::Light light = heatmapcheck::lightAt(p, mScreen->mScreenGain);
                const double r = ratioAt(image, p);
                if (light.count == 0 || light.edge < 0.03f || r < 0.0)
                    continue;
                QVERIFY2(std::abs(r * legend->maximum - light.nit) <= 0.05 * light.nit,
                         qPrintable(QString("%1 images: %2 nit read, %3 from the optics")
                                        .arg(light.count)
                                        .arg(r * legend->maximum)
                                        .arg(light.nit)));
                byCount[light.count] = r;
            }
        }
        QVERIFY(byCount[1] > 0.1);
        QVERIFY(byCount[2] > byCount[1] + 0.1);
        QVERIFY(byCount[4] > byCount[2] + 0.1);
        QVERIFY(byCount[4] > 0.97);
    }

    // A block beside the screen in the light, or shadowing part of one
    // image, never moves the scale; the shadow reads darker. Nor does a
    // brighter screen whose heat map is off.
    void blocksKeepTheScale_data()
    {
        QTest::addColumn<int>("addition");
        QTest::newRow("block in the light beside the screen") << int(BlockBeside);
        QTest::newRow("block in front of one projector") << int(BlockShadow);
        QTest::newRow("brighter screen, its heat map off") << int(BrighterScreen);
    }

    void blocksKeepTheScale()
    {
        QFETCH(int, addition);
        const bool shadow = addition == BlockShadow;
        frame("heat-map-blocks-before");
        const float before = scene()->mLegend->maximum;
        if (addition == BrighterScreen) {
            mSecond->owner->active = true;
            scene()->requestRebuildAndAnalysis();
            frame("heat-map-second-screen");
            // lit, and brighter than the scale's top
            const QVector3D middle = heatmapcheck::screenPoint(mSecond, 0.5, 0.5);
            const float nit = heatmapcheck::lightAt(middle, mSecond->mScreenGain).nit;
            QVERIFY2(heatmapcheck::lightAt(middle, 1.0f).count == 1 && nit > 1.5f * before,
                     qPrintable(QString("%1 nit, the scale's top %2").arg(nit).arg(before)));
            QVERIFY2(std::abs(scene()->mLegend->maximum - before) <= 0.005f * before,
                     qPrintable(scene()->mLegend->getTopText()));
            return;
        }
        ProjectorModel *prj = shadow ? mTiling.at(5) : mTiling.at(7);
        const QVector3D lens = prj->getLensPosition();
        QVector3D target; // where the block's middle points from the lens
        if (shadow) {
            // half a metre in front of the lens, in the light its image
            // adds to the blend zone on its right
            QRectF rect;
            prj->calcImageRect(rect, 0.55f);
            const QRectF image = rect.normalized();
            const QVector3D middle = lens + QVector3D(float(image.center().x() + 0.45 * image.width()),
                                                      float(image.center().y()), -0.55f);
            mBlock->position = middle + QVector3D(-0.075f, -0.075f, 0.05f);
            target = lens + (middle - lens) * (2.0f / 0.55f);
        } else {
            // a metre in front of the lens, past the screen's right edge:
            // its shadow falls on the wall
            const float edge = heatmapcheck::screenPoint(mScreen, 1.0, 0.5).x();
            const float ray = lens.x() + (edge - lens.x()) * 0.5f;
            mBlock->position = QVector3D(ray + 0.02f, lens.y() - 0.075f, lens.z() - 0.95f);
            QRectF rect;
            prj->calcImageRect(rect, 1.0f);
            QVERIFY(mBlock->position.x() + mBlock->boxWidth < lens.x() + rect.normalized().right());
        }
        scene()->blockTransformChanged(mBlock->owner);
        const QImage with = frame(shadow ? "heat-map-block-shadow" : "heat-map-block-beside");
        QVERIFY2(std::abs(scene()->mLegend->maximum - before) <= 0.005f * before,
                 qPrintable(scene()->mLegend->getTopText()));
        if (shadow) {
            mBlock->position = mBlockParking;
            scene()->blockTransformChanged(mBlock->owner);
            const QImage without = frame("heat-map-block-gone");
            const double lit = ratioAt(without, target);
            const double dark = ratioAt(with, target);
            // two images there, one of them in the shadow
            QVERIFY2(lit > 0.4 && dark > 0.1 && dark < lit - 0.1, qPrintable(QString("%1 %2").arg(dark).arg(lit)));
        }
    }

    // One projector whose image falls on the screen and, below it, on the
    // floor (or, lifted a metre with the screen, on the wall): the depth and
    // pixel-size scales are the screen's own, the floor hit or not.
    void floorNeverMovesTheScale_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("lift");
        for (const int mode : {int(ANALYZE_PIXEL_DEPTH), int(ANALYZE_PIXEL_SIZE)}) {
            const char *name = mode == ANALYZE_PIXEL_DEPTH ? "depth" : "pixel size";
            QTest::addRow("%s, floor hit", name) << mode << 0.0f;
            QTest::addRow("%s, no floor hit", name) << mode << 1.0f;
        }
    }

    void floorNeverMovesTheScale()
    {
        QFETCH(int, mode);
        QFETCH(float, lift);
        static QMap<int, HeatMapRange> seen;
        ProjectorModel *prj = mTiling.first();
        const QVector3D tilingPosition = prj->position;
        const QVector3D screenPosition = mScreen->position;
        mScreen->position = QVector3D(0.0f, lift, -4.5f);
        scene()->screenTransformChanged(mScreen->owner);
        // 4 m from the screen, the image's lower third below its bottom edge
        QRectF rect;
        prj->calcImageRect(rect, 4.0f);
        const QRectF image = rect.normalized();
        const QVector3D lens(0.0f, lift - float(image.top() + image.height() / 3.0), -0.5f);
        prj->position += lens - prj->getLensPosition();
        scene()->prjPosEditChanged(prj, true);
        lightOnly({prj});
        showHeatMap(mode);
        frame(QString("heat-map-floor-%1-%2").arg(mode).arg(lift));
        const HeatMapRange range = scene()->heatMapRange(mode);
        QVERIFY(range.valid);
        qInfo() << "scale" << range.minimum << range.maximum << "nearest hit of the image" << prj->mProjDistanceMin;
        // the screen square to the projector: one value, shown as its value ± 5 %
        const float middle = (range.minimum + range.maximum) / 2.0f;
        if (lift == 0.0f)
            QVERIFY2(prj->mProjDistanceMin < middle - 0.05f, "the floor is not hit");
        if (mode == ANALYZE_PIXEL_DEPTH)
            QVERIFY(std::abs(middle - 4.0f) < 0.02f);
        QVERIFY(range.maximum <= 1.11f * range.minimum);
        if (seen.contains(mode)) {
            QVERIFY(std::abs(seen[mode].minimum - range.minimum) <= 0.01f * range.minimum);
            QVERIFY(std::abs(seen[mode].maximum - range.maximum) <= 0.01f * range.maximum);
        }
        seen[mode] = range;

        prj->position = tilingPosition;
        scene()->prjPosEditChanged(prj, true);
        mScreen->position = screenPosition;
        scene()->screenTransformChanged(mScreen->owner);
        lightOnly(mTiling);
        showHeatMap(ANALYZE_BRIGHTNESS);
    }

    // Orbiting renders no depth pass and samples no light; a new mode of
    // the map samples it once, a change of the scene once more.
    void scaleFollowsTheSceneNotTheView()
    {
        frame("heat-map-orbit-start");
        const int passes = scene()->depthPassesRendered();
        const int runs = scene()->heatMapRangeRuns();
        const float top = scene()->mLegend->maximum;
        for (int k = 0; k < 4; ++k) {
            scene()->orbitView(8.0f, 3.0f);
            glpage::drawFrames(mPage, 1, false);
        }
        QCOMPARE(scene()->depthPassesRendered(), passes);
        QCOMPARE(scene()->heatMapRangeRuns(), runs);
        QCOMPARE(scene()->mLegend->maximum, top);

        showHeatMap(ANALYZE_PIXEL_SIZE);
        glpage::drawFrames(mPage, 2, false);
        QCOMPARE(scene()->depthPassesRendered(), passes);
        QCOMPARE(scene()->heatMapRangeRuns(), runs + 1);
        QVERIFY(scene()->heatMapRange(ANALYZE_PIXEL_SIZE).valid);

        mTiling.first()->position += QVector3D(0.0f, 0.05f, 0.0f);
        scene()->prjPosEditChanged(mTiling.first(), true);
        glpage::drawFrames(mPage, 2, true);
        QCOMPARE(scene()->heatMapRangeRuns(), runs + 2);
        showHeatMap(ANALYZE_BRIGHTNESS);
        scene()->resetPerspective();
    }
};

TRELVO_TEST(TestHeatMapFrames, "HeatMapFrames")
#include "tst_HeatMapFrames_gl.moc"
