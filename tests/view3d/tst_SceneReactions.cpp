/*
 * Checks what OrvixScene recomputes, and which kind of frame it asks for, after a model or a
 * setting has been changed in place. Each test builds a fresh Fixture, changes a model or a flag,
 * and passes the reaction to Fixture::run(), which clears earlier requests, calls it and reports
 * buffer rebuild, analysis and repaint separately. No frame needs to be drawn for this, since the
 * first two are read from the scene's flags and the third from its changed signal. The reactions
 * also read and write globalSettings, probeProjectors and the projector registry, so these globals
 * are reset around the tests.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// What a reaction asked of the next frame.
struct Request {
    // Taken from the scene's mBuffersDirty flag.
    bool rebuild = false;
    // Taken from the scene's mAnalysisRequested flag.
    bool analysis = false;
    // True if the scene emitted changed() at least once after the reaction.
    bool repaint = false;
};

// A scene whose GL state counts as built, so that its requests take effect,
// with one object of each kind the reactions below touch.
struct Fixture {
    // Declared first and therefore destroyed last, after the models and nodes that the reactions
    // hand to it.
    std::unique_ptr<OrvixScene> scene;
    // A plain pointer: the projector is handed to modelRegistry.projectors in the constructor, and
    // the destructor clears that list.
    ProjectorModel *prj = nullptr;
    SceneObject screenNode{QStringLiteral("Screen"), ObjFlat};
    SceneObject blockNode{QStringLiteral("Block"), ObjBlock};
    SceneObject labelNode{QStringLiteral("Label"), ObjLabel};
    SceneObject roomNode{QStringLiteral("Space"), ObjSpace};
    std::unique_ptr<FlatScreenModel> screen;
    std::unique_ptr<BlockModel> block;
    std::unique_ptr<LabelModel> label;
    std::unique_ptr<SpaceModel> room;

    Fixture()
    {
        scene = std::make_unique<OrvixScene>(nullptr);
        // The rectangle has to be set before updateAllViews(), so that the views are computed for
        // a 1280 by 800 area.
        scene->setSceneRect(0.0, 0.0, 1280.0, 800.0);
        scene->updateAllViews();
        prj = new ProjectorModel(nullptr, QString(), QString());
        prj->mThrowRatio = 1.5;
        prj->mResolutionW = 1920;
        prj->mResolutionH = 1200;
        modelRegistry.projectors.add(prj);
        screen = std::make_unique<FlatScreenModel>(&screenNode);
        screenNode.model = screen.get();
        block = std::make_unique<BlockModel>(&blockNode);
        blockNode.model = block.get();
        label = std::make_unique<LabelModel>(&labelNode);
        labelNode.model = label.get();
        room = std::make_unique<SpaceModel>(&roomNode);
        roomNode.model = room.get();
        // Set by hand and last, so that the set-up above runs with the flag still off.
        scene->mGLInitialized = true;
    }
    ~Fixture()
    {
        // Takes the hand-set flag back before the scene is destroyed, and the nodes let go of
        // their models before the unique_ptrs free them.
        scene->mGLInitialized = false;
        for (SceneObject *node : {&screenNode, &blockNode, &labelNode, &roomNode})
            node->model = nullptr;
        modelRegistry.projectors.clear();
    }

    // Runs the reaction and reports what it asked for.
    Request run(const std::function<void(Fixture &)> &reaction)
    {
        // Frames asked for while the fixture was built go first.
        QCoreApplication::processEvents();
        // Building the fixture may have raised these flags, so they are lowered just before the
        // reaction; whatever is set afterwards comes from it.
        scene->mBuffersDirty = false;
        scene->mAnalysisRequested = false;
        QSignalSpy changed(scene.get(), &QGraphicsScene::changed);
        reaction(*this);
        Request r;
        // The flags are read before the event loop runs again, so that no event handled there can
        // alter them.
        r.rebuild = scene->mBuffersDirty;
        r.analysis = scene->mAnalysisRequested;
        // QGraphicsScene emits changed() from the event loop and not from within update(), so
        // without this call the spy would still be empty.
        QCoreApplication::processEvents();
        r.repaint = !changed.isEmpty();
        return r;
    }
};

using Reaction = std::function<void(Fixture &)>;
} // namespace
// Lets QTest store a Reaction in a data column. The macro specialises a Qt template and so has to
// stand outside the namespace.
Q_DECLARE_METATYPE(Reaction)

// The reactions to models changed in place: what each recomputes and which
// frame request it ends with.
class TestSceneReactions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Reactions such as roomSizeChanged() write to the global settings, so each test starts
        // from defaults and, through cleanup(), leaves defaults behind.
        globalSettings = GlobalSettings();
        probeProjectors.clear();
        modelRegistry.projectors.clear();
    }
    void cleanup()
    {
        globalSettings = GlobalSettings();
        probeProjectors.clear();
    }

    // One row for each reaction with the three requests expected of it. A rebuild or an analysis
    // comes with a repaint in every row, while a repaint can come alone, as for a video frame.
    // Geometry that matters to the analysis, such as a screen, block or projector position, asks
    // for all three; a label asks for no analysis.
    void requestLevels_data()
    {
        QTest::addColumn<Reaction>("reaction");
        QTest::addColumn<bool>("rebuild");
        QTest::addColumn<bool>("analysis");
        QTest::addColumn<bool>("repaint");
        // Taking a Reaction parameter converts each lambda to the column's type. Streaming a bare
        // lambda into the row would not match it.
        auto row = [](const char *name, const Reaction &reaction, bool rebuild, bool analysis, bool repaint) {
            QTest::newRow(name) << reaction << rebuild << analysis << repaint;
        };
        row("projection lock", [](Fixture &f) { f.scene->pjnLockChanged(f.prj); }, true, false, true);
        row("aspect ratio", [](Fixture &f) { f.scene->prjAspectRatioChanged(f.prj); }, true, true, true);
        row("installation", [](Fixture &f) { f.scene->prjInstallationChanged(f.prj); }, true, true, true);
        row("position edit", [](Fixture &f) { f.scene->prjPosEditChanged(f.prj, true); }, true, true, true);
        row("position edit, no update", [](Fixture &f) { f.scene->prjPosEditChanged(f.prj, false); }, false, false,
            false);
        row("moved by view", [](Fixture &f) { f.scene->prjMovedByView(f.prj); }, true, true, true);
        row("keystone", [](Fixture &f) { f.scene->prjKeystoneChanged(f.prj); }, true, true, true);
        // The same projector is listed twice, which must not disturb the result.
        row("refresh projectors", [](Fixture &f) { f.scene->refreshProjectors({f.prj, f.prj}); }, true, false, true);
        row("refresh one projector", [](Fixture &f) { f.scene->refreshProjector(f.prj); }, true, false, true);
        // A null projector is accepted and asks for nothing.
        row("refresh no projector", [](Fixture &f) { f.scene->refreshProjector(nullptr); }, false, false, false);
        row("screen size", [](Fixture &f) { f.scene->screenSizeChanged(&f.screenNode); }, true, true, true);
        row("block size", [](Fixture &f) { f.scene->blockSizeChanged(&f.blockNode); }, true, true, true);
        row("block moved", [](Fixture &f) { f.scene->blockTransformChanged(&f.blockNode); }, true, true, true);
        row("label moved", [](Fixture &f) { f.scene->labelTransformChanged(&f.labelNode); }, true, false, true);
        row("label size", [](Fixture &f) { f.scene->labelSizeChanged(&f.labelNode); }, true, false, true);
        row("room property", [](Fixture &f) { f.scene->spacePropertyChanged(&f.roomNode); }, true, false, true);
        // The fixture has no legend, so there is nothing to rebuild; graphTypeWithLegend() covers
        // the other case.
        row("graph type without legend", [](Fixture &f) { f.scene->analyzeGraphTypeChanged(ANALYZE_BRIGHTNESS); },
            false, false, false);
        row("brightness readout", [](Fixture &f) { f.scene->brightnessActiveChanged(true); }, false, false, true);
        row("depth readout", [](Fixture &f) { f.scene->depthAnalysisActiveChanged(false); }, false, false, true);
        row("video frame", [](Fixture &f) { f.scene->requestUpdateScene(false); }, false, false, true);
        row("update with analysis", [](Fixture &f) { f.scene->requestUpdateScene(true); }, false, true, true);
        // a node without a model is ignored
        row("block node without model", [](Fixture &f) {
            f.blockNode.model = nullptr;
            f.scene->blockSizeChanged(&f.blockNode);
        }, false, false, false);
    }
    void requestLevels()
    {
        QFETCH(Reaction, reaction);
        QFETCH(bool, rebuild);
        QFETCH(bool, analysis);
        QFETCH(bool, repaint);
        Fixture f;
        const Request r = f.run(reaction);
        QCOMPARE(r.rebuild, rebuild);
        QCOMPARE(r.analysis, analysis);
        QCOMPARE(r.repaint, repaint);
    }

    // With false as its second argument the reaction asks for no frame, yet the model matrix must
    // already be current. Its fourth column holds the translation, which has to equal the new
    // position.
    void positionEditRecomputesWithoutRequest()
    {
        Fixture f;
        f.prj->position = QVector3D(1.0f, 2.0f, 3.0f);
        f.run([](Fixture &g) { g.scene->prjPosEditChanged(g.prj, false); });
        QCOMPARE(f.prj->modelMatrix.column(3).toVector3D(), QVector3D(1.0f, 2.0f, 3.0f));
    }

    // Before the GL set-up it still schedules a frame, and it leaves the
    // buffers-dirty flag alone.
    void updateSceneBeforeSetUp()
    {
        Fixture f;
        f.scene->mGLInitialized = false;
        const Request r = f.run([](Fixture &g) {
            // Set inside the reaction because run() lowers the flag beforehand. Finding it still
            // true afterwards shows that the update did not clear it.
            g.scene->mBuffersDirty = true;
            g.scene->requestUpdateScene(true);
        });
        QVERIFY(r.rebuild);
        QVERIFY(r.analysis);
        QVERIFY(r.repaint);
    }

    void videoRepaintKeepsAPendingAnalysis()
    {
        Fixture f;
        f.scene->requestRebuildAndAnalysis();
        // A plain repaint carries no analysis of its own, but it must not cancel the one requested
        // just before it.
        f.scene->requestUpdateScene(false);
        QVERIFY(f.scene->mAnalysisRequested);
    }

    // The expected far planes fit eight times the longest side, but never below 80: a depth of 12
    // gives 96 and a width of 15 gives 120, while the small room's 4 would give only 32 and so
    // stays at 80. The row without a room expects the 55 that the test sets itself.
    void roomSize_data()
    {
        QTest::addColumn<bool>("withRoom");
        QTest::addColumn<QVector3D>("size");
        QTest::addColumn<float>("farPlane");
        QTest::newRow("default room") << true << QVector3D(8.0f, 4.5f, 10.0f) << 80.0f;
        QTest::newRow("12 m deep") << true << QVector3D(8.0f, 4.5f, 12.0f) << 96.0f;
        QTest::newRow("15 m wide") << true << QVector3D(15.0f, 4.5f, 6.0f) << 120.0f;
        QTest::newRow("small room") << true << QVector3D(3.0f, 2.5f, 4.0f) << 80.0f;
        QTest::newRow("no room keeps the far plane") << false << QVector3D(8.0f, 4.5f, 10.0f) << 55.0f;
    }
    void roomSize()
    {
        QFETCH(bool, withRoom);
        QFETCH(QVector3D, size);
        QFETCH(float, farPlane);
        Fixture f;
        // A value that none of the rows with a room expects, so a far plane that was not updated
        // shows up.
        globalSettings.farPlane = 55.0f;
        f.room->width = size.x();
        f.room->height = size.y();
        f.room->depth = size.z();
        // Without a room the views still follow the global room size.
        globalSettings.roomDepth = withRoom ? 10.0f : 30.0f;
        const QMatrix4x4 topBefore = f.scene->mViews.at(ViewTop)->mProjection;
        const Request r = f.run([withRoom](Fixture &g) { g.scene->roomSizeChanged(withRoom ? g.room.get() : nullptr); });
        QCOMPARE(globalSettings.farPlane, farPlane);
        if (withRoom) {
            QCOMPARE(globalSettings.roomWidth, size.x());
            QCOMPARE(globalSettings.roomHeight, size.y());
            QCOMPARE(globalSettings.roomDepth, size.z());
        }
        // The top view may stay the same only if the depth is still 10 with a room given. A depth
        // of 12, 6 or 4 changes it, and so does the global depth of 30 in the row without a room,
        // whose own size column is not used for the view.
        QCOMPARE(f.scene->mViews.at(ViewTop)->mProjection == topBefore, size.z() == 10.0f && withRoom);
        QVERIFY(r.rebuild);
        QVERIFY(r.analysis);
        QVERIFY(r.repaint);
    }

    void graphTypeWithLegend()
    {
        Fixture f;
        f.scene->mLegend = new HeatMapLegend;
        // Any transform other than identity will do: it makes the reset checked below visible.
        f.scene->mLegend->modelMatrix.translate(1.0f, 2.0f, 3.0f);
        const Request r = f.run([](Fixture &g) { g.scene->analyzeGraphTypeChanged(ANALYZE_PIXEL_DEPTH); });
        QCOMPARE(f.scene->mLegend->mode, int(ANALYZE_PIXEL_DEPTH));
        QVERIFY(!f.scene->mLegend->barVertices.isEmpty());
        QVERIFY(f.scene->mLegend->modelMatrix.isIdentity());
        QVERIFY(r.rebuild);
        // A new graph type rebuilds the legend but does not ask for the analysis to run again.
        QVERIFY(!r.analysis);
    }

    // Switching a readout either on or off drops the probed projectors, so the list is filled
    // again before the second call.
    void readoutSwitchEmptiesProbe()
    {
        Fixture f;
        probeProjectors << f.prj;
        f.scene->brightnessActiveChanged(false);
        QVERIFY(probeProjectors.isEmpty());
        probeProjectors << f.prj;
        f.scene->depthAnalysisActiveChanged(true);
        QVERIFY(probeProjectors.isEmpty());
    }

    // The lens edit warps the image again only for an active keystone.
    void lensEditKeystone_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("keystone on") << true;
        QTest::newRow("keystone off") << false;
    }
    void lensEditKeystone()
    {
        QFETCH(bool, active);
        Fixture f;
        f.prj->mThrowRatioMin = 1.2;
        f.prj->mThrowRatioMax = 1.8;
        // A zoom of 50 is halfway between the throw ratios 1.2 and 1.8, which gives 1.2 + 0.5 *
        // 0.6 = 1.5, the value expected below.
        f.prj->mZoom = 50.0f;
        f.prj->mOffset = 100.0f;
        f.prj->mKeystoneActive = active;
        // The angle is set in both rows, so only the active flag decides whether the image is
        // warped. Without it the homography must stay the identity and the shrink ratio must not
        // fall below 0.99.
        f.prj->mKeystoneH = 10.0f;
        const Request r = f.run([](Fixture &g) { g.scene->prjLensEditChanged(g.prj); });
        QCOMPARE(f.prj->mThrowRatio, 1.5);
        QCOMPARE(f.prj->mShrinkRatio < 0.99f, active);
        QCOMPARE(f.prj->mHomography.isIdentity(), !active);
        QVERIFY(r.rebuild && r.analysis && r.repaint);
    }

    void edgeBlend_data()
    {
        QTest::addColumn<bool>("screenActive");
        QTest::addColumn<bool>("withProjector");
        QTest::newRow("active screen") << true << true;
        QTest::newRow("inactive screen") << false << true;
        QTest::newRow("no layout projectors") << true << false;
    }
    void edgeBlend()
    {
        QFETCH(bool, screenActive);
        QFETCH(bool, withProjector);
        Fixture f;
        f.screenNode.active = screenActive;
        f.prj->mImageAspect = PrjAR_16_10;
        f.prj->mPanelAspect = PrjAR_16_10;
        f.prj->mEdgeBlendBounds = {{192, 0, 0, 0}};
        // Prepares the throw angles before the reaction. It leaves mProjFovV at zero or below, as
        // the rows that expect no recomputation show, so a positive value later must come from the
        // reaction.
        f.prj->updateThrowAngles();
        if (withProjector)
            f.screen->mLayoutPrjs = {f.prj};
        // No group texture: the angles are recomputed all the same.
        f.screen->mGroupTexturePath.clear();
        const Request r = f.run([](Fixture &g) { g.scene->screenEdgeBlendChanged(g.screen.get()); });
        // Both conditions are needed. If the screen is inactive or has no layout projectors, the
        // reaction must leave the angles untouched and ask for no frame at all, so one value
        // serves all five comparisons.
        const bool recomputed = screenActive && withProjector;
        QCOMPARE(f.prj->mProjFovV > 0.0f, recomputed);
        QCOMPARE(f.prj->mEdgeBlendFovs[0] != 0.0f, recomputed);
        QCOMPARE(r.rebuild, recomputed);
        QCOMPARE(r.analysis, recomputed);
        QCOMPARE(r.repaint, recomputed);
        QVERIFY(!f.prj->mHasTexture);
    }
};

TRELVO_TEST(TestSceneReactions, "SceneReactions")
#include "tst_SceneReactions.moc"
