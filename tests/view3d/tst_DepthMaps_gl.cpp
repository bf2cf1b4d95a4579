#include "glpagefixture.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

#include <map>

// The real view under Xvfb: a change renders again only the depth maps it
// reaches, reads back and analyses only those, and the frames and readouts
// that follow equal those of maps all rendered from scratch.
//
// Two projectors light the screen on the front wall from 4 m (P0 on the
// left, P1 on the right); two more light the right wall from behind (P2,
// P3). No body stands in another projector's light.
class TestDepthMaps : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    FlatScreenModel *mScreen = nullptr;
    BlockModel *mBlock = nullptr;
    QList<ProjectorModel *> mPrj;
    QStringList mAnalysed;

    OrvixScene *scene() const { return mPage->scene(); }

    // Frames until nothing is left to render or analyse.
    void settle() { glpage::drawFrames(mPage, 2, false); }

    QStringList renderedMaps() const
    {
        QStringList names;
        for (int index : scene()->lastRenderedMaps())
            names << modelRegistry.projectors.models.at(index)->getName();
        names.sort();
        return names;
    }

    ProjectorModel *byName(const QString &name) const
    {
        for (ProjectorModel *prj : modelRegistry.projectors.models) {
            if (prj->getName() == name)
                return prj;
        }
        return nullptr;
    }

    // In front of P0's lens, in no other light.
    QVector3D besideLens(const ProjectorModel *prj, float metres) const
    {
        return prj->getLensPosition() + QVector3D(0.0f, 0.0f, -metres);
    }

    struct Readout {
        float distance, minimum, maximum, sizeAtMin, sizeAtMax;
        QVector3D centre, minPoint;
        std::array<QVector3D, 4> corners, edges;
        QVector<QVector3D> border;
        bool operator==(const Readout &o) const
        {
            return distance == o.distance && minimum == o.minimum && maximum == o.maximum
                   && sizeAtMin == o.sizeAtMin && sizeAtMax == o.sizeAtMax && centre == o.centre
                   && minPoint == o.minPoint && corners == o.corners && edges == o.edges && border == o.border;
        }
    };

    std::map<QString, Readout> readouts() const
    {
        std::map<QString, Readout> all;
        for (const ProjectorModel *prj : modelRegistry.projectors.models) {
            Readout r{prj->mProjDistance,    prj->mProjDistanceMin,      prj->mProjDistanceMax,
                      prj->mPixelSizeAtMin,  prj->mPixelSizeAtMax,       prj->mProjCenterPoint,
                      prj->mProjDistanceMinPoint, prj->mImageCorners,    prj->mProjEdgeCenters,
                      {}};
            for (const GLVertex &v : prj->mProjBorderVertices)
                r.border << QVector3D(v.position[0], v.position[1], v.position[2]);
            all[prj->getName()] = r;
        }
        return all;
    }

private slots:
    void initTestCase()
    {
        glpage::newRoot();
        mPage = new MainPage;
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));
        mScreen = glpage::addFlatScreen(scene(), "Screen");

        const QVector3D places[4] = {{-0.6f, 1.25f, -1.0f}, {0.6f, 1.25f, -1.0f}, {1.0f, 1.0f, 2.0f},
                                     {1.0f, 2.4f, 2.0f}};
        for (int i = 0; i < 4; ++i) {
            ProjectorModel *prj = glpage::addPlainProjector(scene(), QString("P%1").arg(i), places[i]);
            // P2 and P3 turn to the right wall
            if (i >= 2)
                prj->rotation.setY(90.0f);
            scene()->prjPosEditChanged(prj, true);
            mPrj << prj;
        }
        auto *blockObj = new SceneObject("Small block", ObjBlock);
        rootObject->addChild(blockObj);
        mBlock = new BlockModel(blockObj);
        mBlock->boxWidth = mBlock->boxHeight = mBlock->boxDepth = 0.1f;
        mBlock->position = besideLens(mPrj[0], 0.6f) - QVector3D(0.0f, 0.05f, 0.0f);
        scene()->addBlock(blockObj, mBlock);
        connect(mPage, &MainPage::sigProjectionValuesChanged, this,
                [this](ProjectorModel *prj) { mAnalysed << prj->getName(); });
        settle();
    }

    void cleanupTestCase() { glpage::closePage(mPage); }

    // Each change, through the road the program takes, and the maps the
    // frame after it renders again (and then reads back and analyses).
    void mapsRenderedForEachChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("maps");
        const QStringList all{"P0", "P1", "P2", "P3"};
        QTest::newRow("view orbited") << "orbit" << QStringList();
        QTest::newRow("projector moved 1 mm (typed)") << "typed move" << QStringList{"P3"};
        QTest::newRow("projector dragged") << "dragged" << QStringList{"P2"};
        QTest::newRow("lens changed") << "lens" << QStringList{"P0"};
        QTest::newRow("keystone") << "keystone" << QStringList{"P1"};
        QTest::newRow("block moved inside one light") << "block inside" << QStringList{"P0"};
        QTest::newRow("block resized inside one light") << "block size" << QStringList{"P0"};
        QTest::newRow("block moved, no reaction") << "block unmarked" << QStringList{"P0"};
        QTest::newRow("block moved outside every light") << "block outside" << QStringList();
        QTest::newRow("light source moved") << "light" << QStringList();
        QTest::newRow("screen resized") << "screen size" << QStringList{"P0", "P1"};
        // the same number of points, each elsewhere
        QTest::newRow("screen resized, no reaction") << "screen unmarked" << QStringList{"P0", "P1"};
        QTest::newRow("room resized") << "room" << all;
        // later projectors change layers
        QTest::newRow("projector switched off, no reaction") << "off unmarked" << QStringList{"P2", "P3"};
        QTest::newRow("projector switched on, no reaction") << "on unmarked" << QStringList{"P1", "P2", "P3"};
        // the inspector's switch asks for a full update
        QTest::newRow("projector switched off") << "off" << QStringList{"P0", "P2", "P3"};
        QTest::newRow("projector switched on") << "on" << all;
        // the page renews every model after a deletion and after its undo
        QTest::newRow("projector deleted") << "delete" << QStringList{"P0", "P1", "P3"};
        QTest::newRow("deletion undone") << "undo delete" << all;
    }

    void mapsRenderedForEachChange()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, maps);
        settle();
        const int passes = scene()->depthPassesRendered();
        mAnalysed.clear();
        ProjectorModel *p0 = byName("P0");
        if (change == "orbit") {
            scene()->orbitView(10.0f, 4.0f);
        } else if (change == "typed move") {
            ProjectorModel *prj = byName("P3");
            prj->position += QVector3D(0.001f, 0.0f, 0.0f);
            mPage->slotPrjPosEditChanged(prj);
        } else if (change == "dragged") {
            ProjectorModel *prj = byName("P2");
            prj->position += QVector3D(0.0f, 0.0f, 0.01f);
            scene()->prjMovedByView(prj);
        } else if (change == "lens") {
            p0->mThrowRatio = 1.45;
            mPage->slotPrjLensEditChanged(p0);
        } else if (change == "keystone") {
            ProjectorModel *prj = byName("P1");
            prj->mKeystoneActive = true;
            prj->mKeystoneH = 4.0f;
            mPage->slotKeystoneChanged(prj);
        } else if (change == "block inside") {
            mBlock->position += QVector3D(0.0f, 0.02f, 0.0f);
            scene()->blockTransformChanged(mBlock->owner);
        } else if (change == "block size") {
            mBlock->boxWidth = 0.12f;
            scene()->blockSizeChanged(mBlock->owner);
        } else if (change == "block unmarked") {
            mBlock->position -= QVector3D(0.0f, 0.02f, 0.0f);
            mBlock->updateModelMatrix();
            scene()->requestRebuildAndAnalysisOfMarked();
        } else if (change == "block outside") {
            // the room's own figure by the front right corner
            BlockModel *figure = modelRegistry.blocks.models.first();
            QVERIFY(figure != mBlock);
            figure->position += QVector3D(0.0f, 0.0f, 0.1f);
            scene()->blockTransformChanged(figure->owner);
        } else if (change == "light") {
            LightingSourceModel *light = modelRegistry.lightings.models.first();
            light->position += QVector3D(0.3f, 0.0f, 0.0f);
            scene()->lightSourceTransformChanged(light->owner);
        } else if (change == "screen size") {
            mScreen->mWidth -= 1.0f;
            scene()->screenSizeChanged(mScreen->owner);
        } else if (change == "screen unmarked") {
            const int points = mScreen->mVertices.size();
            mScreen->mWidth += 1.0f;
            mScreen->setScreenShape();
            mScreen->updateModelMatrix();
            QCOMPARE(mScreen->mVertices.size(), points);
            scene()->requestRebuildAndAnalysisOfMarked();
        } else if (change == "room") {
            currentSpace->width += 0.5f;
            scene()->roomSizeChanged(currentSpace);
        } else if (change == "off unmarked" || change == "on unmarked") {
            byName("P1")->owner->setActive(change == "on unmarked");
            scene()->requestRebuildAndAnalysisOfMarked();
        } else if (change == "off" || change == "on") {
            byName("P1")->owner->setActive(change == "on");
            mPage->slotRequestUpdateScene();
        } else if (change == "delete") {
            SceneObject *node = byName("P2")->owner;
            scene()->delProjector(node);
            rootObject->deleteChild(node);
            scene()->renewAllModels();
        } else if (change == "undo delete") {
            // the projector back as it was, then the renewal the undo runs
            ProjectorModel *prj = glpage::addPlainProjector(scene(), "P2", QVector3D(1.0f, 1.0f, 2.0f));
            prj->rotation.setY(90.0f);
            scene()->renewAllModels();
        }
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), maps);
        QCOMPARE(scene()->depthPassesRendered() - passes, maps.isEmpty() ? 0 : 1);
        // read back and analysed: the same maps, once each
        mAnalysed.sort();
        QCOMPARE(mAnalysed, maps);
        settle();
        QCOMPARE(scene()->depthPassesRendered() - passes, maps.isEmpty() ? 0 : 1);
        // a keystone's light is bounded nowhere: every change would reach it
        if (change == "keystone") {
            ProjectorModel *prj = byName("P1");
            prj->mKeystoneActive = false;
            prj->mKeystoneH = 0.0f;
            mPage->slotKeystoneChanged(prj);
        }
    }

    // The update a layout defers after moving its projectors: every map is
    // analysed again, only the moved one's rendered again, and the readouts
    // equal those of every map rendered anew.
    void deferredUpdateRendersOnlyWhatMoved()
    {
        settle();
        ProjectorModel *p3 = byName("P3");
        p3->position += QVector3D(0.001f, 0.0f, 0.0f);
        scene()->refreshProjector(p3);
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), QStringList{"P3"});
        mAnalysed.clear();
        mPage->slotDeferUpdateScene();
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), QStringList());
        mAnalysed.sort();
        QCOMPARE(mAnalysed, (QStringList{"P0", "P1", "P2", "P3"}));
        QVERIFY(!scene()->mAnalysisRequested);
        const auto kept = readouts();
        scene()->markSceneChanged();
        glpage::drawFrames(mPage, 1, true);
        QCOMPARE(scene()->lastRenderedMaps().size(), modelRegistry.projectors.size());
        const auto fresh = readouts();
        for (const auto &[name, readout] : fresh)
            QVERIFY2(kept.count(name) && kept.at(name) == readout, qPrintable(name));
    }

    // An arrangement frame renders and analyses its reference's map alone;
    // the frame after it renders every map with the bodies, and its
    // readouts equal those of a full render.
    void arrangementFrameMeasuresItsReferenceAlone()
    {
        settle();
        const auto settled = readouts();
        mAnalysed.clear();
        scene()->mArrangementFrame = true;
        scene()->mArrangementReference = byName("P1");
        scene()->requestUpdateScene(true);
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), QStringList{"P1"});
        QCOMPARE(mAnalysed, QStringList{"P1"});
        QVERIFY(!scene()->mArrangementFrame);
        QVERIFY(!scene()->mArrangementReference);

        mAnalysed.clear();
        scene()->requestAnalysisOfAllMaps();
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), (QStringList{"P0", "P1", "P2", "P3"}));
        mAnalysed.sort();
        QCOMPARE(mAnalysed, (QStringList{"P0", "P1", "P2", "P3"}));
        const auto after = readouts();
        for (const auto &[name, readout] : after)
            QVERIFY2(settled.count(name) && settled.at(name) == readout, qPrintable(name));
    }

    // A block moved out of one projector's light into another's: the next
    // frame shows its shadow in the second light and no longer in the first,
    // the same frame as one with every map rendered anew.
    void shadowFollowsABlockIntoASecondLight()
    {
        scene()->resetPerspective();
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            prj->owner->setActive(true);
        ProjectorModel *left = byName("P0");
        ProjectorModel *right = byName("P1");
        mBlock->boxWidth = mBlock->boxHeight = mBlock->boxDepth = 0.1f;
        mBlock->position = besideLens(left, 0.6f) - QVector3D(0.0f, 0.05f, 0.0f);
        scene()->blockSizeChanged(mBlock->owner);
        scene()->markSceneChanged();
        glpage::drawFrames(mPage, 2, true);
        const QImage before = glpage::grabView(mPage, "depth-maps-shadow-in-first-light");

        mBlock->position = besideLens(right, 0.6f) - QVector3D(0.0f, 0.05f, 0.0f);
        scene()->blockTransformChanged(mBlock->owner);
        glpage::drawFrames(mPage, 1, false);
        QCOMPARE(renderedMaps(), (QStringList{"P0", "P1"}));
        const QImage after = glpage::grabView(mPage, "depth-maps-shadow-in-second-light");
        scene()->markSceneChanged();
        glpage::drawFrames(mPage, 1, false);
        const QImage fresh = glpage::grabView(mPage, "depth-maps-shadow-fresh");

        const int moved = glpage::differingPixels(after, before, "depth-maps-shadow-moved");
        QVERIFY2(moved > 2000, qPrintable(QString::number(moved)));
        QCOMPARE(glpage::differingPixels(after, fresh, "depth-maps-shadow-stale"), 0);
    }

    // After a run of edits, each rendering only what it reached, every
    // projector's analysis and the heat maps' ranges equal those of all maps
    // rendered, analysed and sampled anew.
    void analysisAfterEditsEqualsAFullRender()
    {
        // a pixel-size map: every part of the light is sampled
        mScreen->mGraphOn = true;
        mScreen->mAnalyzeGraph = ANALYZE_PIXEL_SIZE;
        settle();
        const int runs = scene()->heatMapRangeRuns();
        auto edit = [this](const std::function<void()> &change) {
            change();
            glpage::drawFrames(mPage, 1, false);
        };
        ProjectorModel *p0 = byName("P0");
        ProjectorModel *p1 = byName("P1");
        ProjectorModel *p3 = byName("P3");
        edit([&] {
            p3->position += QVector3D(0.0f, 0.0f, -0.2f);
            mPage->slotPrjPosEditChanged(p3);
        });
        edit([&] {
            mBlock->position = besideLens(p0, 0.8f);
            scene()->blockTransformChanged(mBlock->owner);
        });
        edit([&] {
            p1->mThrowRatio = 1.3;
            mPage->slotPrjLensEditChanged(p1);
        });
        edit([&] {
            mScreen->mWidth -= 0.5f;
            scene()->screenSizeChanged(mScreen->owner);
        });
        edit([&] {
            p0->position += QVector3D(0.3f, 0.1f, 0.0f);
            scene()->prjMovedByView(p0);
        });
        // the block before P1's whole lens: P1 lights nothing, the brightest
        // point is lit by one projector less
        edit([&] {
            mBlock->boxWidth = mBlock->boxHeight = mBlock->boxDepth = 0.4f;
            mBlock->position = besideLens(p1, 0.4f) - QVector3D(0.0f, 0.2f, 0.0f);
            scene()->blockSizeChanged(mBlock->owner);
        });
        settle();
        QVERIFY(scene()->heatMapRangeRuns() >= runs + 6);
        const auto kept = readouts();
        const int modes[] = {ANALYZE_BRIGHTNESS, ANALYZE_PIXEL_DEPTH, ANALYZE_PIXEL_SIZE, ANALYZE_PIXEL_SIZE_H,
                             ANALYZE_PIXEL_SIZE_V};
        std::vector<HeatMapRange> keptRanges;
        for (int mode : modes)
            keptRanges.push_back(scene()->heatMapRange(mode));
        scene()->markSceneChanged();
        glpage::drawFrames(mPage, 1, true);
        QCOMPARE(scene()->lastRenderedMaps().size(), modelRegistry.projectors.size());
        for (size_t k = 0; k < std::size(modes); ++k) {
            const HeatMapRange fresh = scene()->heatMapRange(modes[k]);
            QVERIFY(fresh.valid);
            QCOMPARE(keptRanges[k].valid, fresh.valid);
            QCOMPARE(keptRanges[k].minimum, fresh.minimum);
            QCOMPARE(keptRanges[k].maximum, fresh.maximum);
        }
        mScreen->mGraphOn = false;
        const auto fresh = readouts();
        QCOMPARE(kept.size(), fresh.size());
        for (const auto &[name, readout] : fresh) {
            QVERIFY2(kept.count(name), qPrintable(name));
            QVERIFY2(kept.at(name) == readout, qPrintable(name));
        }
    }

    // An edit writes only the changed model's buffers, and its frame equals
    // one where every model's buffers were written again.
    void editUploadsOnlyTheChangedModel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("projector moved") << "projector";
        QTest::newRow("screen shape edited") << "screen";
    }

    void editUploadsOnlyTheChangedModel()
    {
        QFETCH(QString, change);
        scene()->resetPerspective();
        settle();
        const QImage before = glpage::grabView(mPage, "upload-" + change + "-before");
        const SceneObjectModel *changed = nullptr;
        if (change == "projector") {
            ProjectorModel *prj = byName("P0");
            prj->position += QVector3D(0.3f, 0.2f, 0.0f);
            mPage->slotPrjPosEditChanged(prj);
            changed = prj;
        } else {
            mScreen->mWidth -= 0.5f;
            scene()->screenSizeChanged(mScreen->owner);
            changed = mScreen;
        }
        glpage::drawFrames(mPage, 1, false);
        QVERIFY(!scene()->lastUploadWasFull());
        QCOMPARE(scene()->lastUploadedModels(), QSet<const SceneObjectModel *>{changed});
        settle();
        const QImage edited = glpage::grabView(mPage, "upload-" + change + "-edited");
        scene()->requestRebuild();
        glpage::drawFrames(mPage, 1, false);
        QVERIFY(scene()->lastUploadWasFull());
        const QImage full = glpage::grabView(mPage, "upload-" + change + "-full");
        const int moved = glpage::differingPixels(edited, before);
        QVERIFY2(moved > 500, qPrintable(QString::number(moved)));
        QCOMPARE(glpage::differingPixels(edited, full, "upload-" + change + "-stale"), 0);
    }
};

TRELVO_TEST(TestDepthMaps, "DepthMaps")
#include "tst_DepthMaps_gl.moc"
