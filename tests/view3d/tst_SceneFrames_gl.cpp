#include "glpagefixture.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/MakeGeo3D.h"
#include "core/MeasureObjectModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The real view under Xvfb: depth maps are rendered only when the scene
// changes, never for a change of the view alone; and the per-tile projector
// lists with the lean program give the same picture as every fragment
// visiting every projector in the full program.
class TestSceneFrames : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    ProjectorModel *mPrj = nullptr;
    FlatScreenModel *mScreen = nullptr;
    BlockModel *mBlock = nullptr;
    ProjectorModel *mWide = nullptr;
    CurvedScreenModel *mCurved = nullptr;
    Custom3DModel *mCustom = nullptr;
    MeasureModel *mMeasure = nullptr;
    QTemporaryDir mFiles;

    OrvixScene *scene() const { return mPage->scene(); }

    void drawFrames(int count, bool analysis = false) { glpage::drawFrames(mPage, count, analysis); }

    // The view as the X server shows it, saved into test-frames/ for a look.
    QImage grab(const QString &name) { return glpage::grabView(mPage, name); }

    ProjectorModel *addProjector(const QString &name, const QVector3D &position)
    {
        return glpage::addPlainProjector(scene(), name, position);
    }

    struct Comparison {
        int differing = 0;
        QImage all;          // the reference frame
        int leanFrames = 0;  // lean passes while drawing the tiled frame
        int fullScreens = 0; // screens the full program drew in them
    };

    // The frame with per-tile lists and the lean program against every
    // fragment visiting every projector in the full program.
    Comparison tiledAgainstAll(const QString &name)
    {
        Comparison c;
        scene()->setTileListsEnabled(true);
        const int leanBefore = scene()->mLeanFrames;
        const int fullScreensBefore = scene()->mFullScreenDraws;
        drawFrames(2, true);
        const QImage tiled = grab("tiles-" + name);
        c.leanFrames = scene()->mLeanFrames - leanBefore;
        c.fullScreens = scene()->mFullScreenDraws - fullScreensBefore;
        scene()->setTileListsEnabled(false);
        scene()->setShaderVariantsEnabled(false);
        drawFrames(2, true);
        c.all = grab("all-projectors-" + name);
        scene()->setTileListsEnabled(true);
        scene()->setShaderVariantsEnabled(true);
        c.differing = glpage::differingPixels(tiled, c.all, "tiles-diff-" + name);
        return c;
    }

    // A wide, bright projector at the back whose light reaches the floor,
    // the block, the first projector's body, a curved screen, a custom model
    // and a measurement.
    void addLitSurfaces()
    {
        mWide = addProjector("Wide", QVector3D(0.0f, 3.5f, 2.0f));
        mWide->mThrowRatio = 0.5;
        mWide->rotation = QVector3D(-40.0f, 0.0f, 0.0f);
        mWide->mBrightness = 60000.0f;
        // only its light may tell its frames apart
        mWide->mShowPjnBorder = false;
        currentSpace->floorColor = QColor(150, 150, 150);
        // a dim room, so that light shows on every surface
        globalSettings.ambientLux = 60.0f;
        // all on the floor the light lands on
        mBlock->position = QVector3D(-1.2f, 0.2f, -3.5f);
        scene()->blockTransformChanged(mBlock->owner);
        mPrj->position = QVector3D(0.6f, 0.3f, -3.0f);
        scene()->prjPosEditChanged(mPrj, true);

        auto *curvedObj = new SceneObject("Curved", ObjCurved);
        rootObject->addChild(curvedObj);
        mCurved = new CurvedScreenModel(curvedObj);
        scene()->addScreen(curvedObj, mCurved);
        mCurved->mWidth = 1.2f;
        mCurved->mHeight = 0.8f;
        scene()->screenSizeChanged(curvedObj);
        mCurved->position = QVector3D(1.0f, 0.2f, -2.8f);
        scene()->screenTransformChanged(curvedObj);

        auto *customObj = new SceneObject("Custom", ObjCustom3D);
        rootObject->addChild(customObj);
        mCustom = new Custom3DModel(customObj);
        QVERIFY(scene()->add3DScreen(customObj, mCustom, QString(), nullptr, Custom3DDefault));
        mCustom->position = QVector3D(-0.3f, 0.0f, -3.3f);
        mCustom->updateModelMatrix();
        scene()->screenTransformChanged(customObj);

        mMeasure = currentSpace->addMeasure();
        mMeasure->endPoints[0]->position = QVector3D(-1.5f, 0.0f, -3.0f);
        mMeasure->endPoints[1]->position = QVector3D(1.5f, 0.0f, -3.2f);
        mMeasure->updateTransform();
        scene()->addMeasure(mMeasure);
    }

private slots:
    void initTestCase()
    {
        glpage::newRoot();
        mPage = new MainPage;
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));

        mScreen = glpage::addFlatScreen(scene(), "Screen");
        mPrj = addProjector("Projector", QVector3D(0.0f, 1.25f, 0.0f));
        mBlock = glpage::addBox(scene(), "Blocker", QVector3D(0.6f, 1.05f, -2.0f));
        drawFrames(2, true);
    }

    void cleanupTestCase()
    {
        glpage::closePage(mPage);
    }

    // A drag of the move gizmo: the very next frame shows the shadow where
    // the block now stands, the same frame as one with depth maps surely new.
    void blockMovedByGizmoMovesItsShadow()
    {
        scene()->resetPerspective();
        // The block on the ray from the lens through the image's left part.
        const QVector3D lens = mPrj->getLensPosition();
        QRectF rect;
        mPrj->calcImageRect(rect, lens.z() - mScreen->position.z());
        const QVector3D target(lens.x() + float(rect.left() + 0.3 * rect.width()),
                               lens.y() + float(rect.top() + 0.5 * rect.height()), mScreen->position.z());
        mBlock->position = lens + (target - lens) * 0.6f;
        scene()->blockTransformChanged(mBlock->owner);
        scene()->selectBlockByClick(mBlock);
        drawFrames(2);
        const QImage before = grab("gizmo-block-before");

        QVERIFY(scene()->mMoveGizmo);
        scene()->mMoveGizmo->mMode = GizmoAxisX;
        const QVector3D start = mBlock->position;
        for (int i = 0; i < 80 && std::abs(mBlock->position.x() - start.x()) < 0.5f; ++i)
            scene()->dragBlock(mBlock, 10.0, 0.0);
        scene()->mMoveGizmo->mMode = GizmoNone;
        QVERIFY2(std::abs(mBlock->position.x() - start.x()) >= 0.5f, qPrintable(QString::number(mBlock->position.x())));
        drawFrames(1);
        const QImage after = grab("gizmo-block-after");
        scene()->markSceneChanged();
        drawFrames(1);
        const QImage fresh = grab("gizmo-block-fresh");

        const int moved = glpage::differingPixels(after, before);
        const int stale = glpage::differingPixels(after, fresh, "gizmo-block-stale");
        QVERIFY2(moved > 5000, qPrintable(QString::number(moved)));
        QCOMPARE(stale, 0);
    }

    void depthMapsFollowTheSceneNotTheView_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("renders");
        QTest::newRow("orbit") << "orbit" << false;
        QTest::newRow("pan") << "pan" << false;
        QTest::newRow("zoom") << "zoom" << false;
        QTest::newRow("view switch") << "view switch" << false;
        QTest::newRow("selection") << "selection" << false;
        QTest::newRow("block moved") << "block moved" << true;
        QTest::newRow("projector moved") << "projector moved" << true;
        QTest::newRow("screen moved") << "screen moved" << true;
        QTest::newRow("room resized") << "room resized" << true;
        QTest::newRow("lens changed") << "lens changed" << true;
        QTest::newRow("keystone changed") << "keystone changed" << true;
    }

    void depthMapsFollowTheSceneNotTheView()
    {
        QFETCH(QString, change);
        QFETCH(bool, renders);
        drawFrames(1);
        const int before = scene()->depthPassesRendered();
        if (change == "orbit") {
            scene()->orbitView(12.0f, 5.0f);
        } else if (change == "pan") {
            scene()->panView(20.0f, -10.0f);
        } else if (change == "zoom") {
            scene()->zoomView(1);
        } else if (change == "view switch") {
            scene()->setViewType(ViewTop);
            drawFrames(1);
            scene()->setViewType(ViewScene);
        } else if (change == "selection") {
            scene()->selectBlockByClick(mBlock);
            drawFrames(1);
            scene()->selectScreenByClick(mScreen);
        } else if (change == "block moved") {
            mBlock->position += QVector3D(0.05f, 0.0f, 0.0f);
            scene()->blockTransformChanged(mBlock->owner);
        } else if (change == "projector moved") {
            mPrj->position += QVector3D(0.02f, 0.0f, 0.0f);
            scene()->prjPosEditChanged(mPrj, true);
        } else if (change == "screen moved") {
            mScreen->position += QVector3D(0.0f, 0.05f, 0.0f);
            scene()->screenTransformChanged(mScreen->owner);
        } else if (change == "room resized") {
            currentSpace->width += 0.5f;
            scene()->roomSizeChanged(currentSpace);
        } else if (change == "lens changed") {
            mPrj->mThrowRatio = 1.4;
            scene()->prjLensEditChanged(mPrj);
        } else if (change == "keystone changed") {
            mPrj->mKeystoneActive = true;
            mPrj->mKeystoneH = 5.0f;
            scene()->prjKeystoneChanged(mPrj);
        }
        drawFrames(1);
        const int rendered = scene()->depthPassesRendered() - before;
        QCOMPARE(rendered, renders ? 1 : 0);
        // and kept for the frames after it
        drawFrames(2);
        QCOMPARE(scene()->depthPassesRendered() - before, rendered);

        if (change == "keystone changed") {
            mPrj->mKeystoneActive = false;
            mPrj->mKeystoneH = 0.0f;
            scene()->prjKeystoneChanged(mPrj);
        } else if (change == "lens changed") {
            mPrj->mThrowRatio = 1.5;
            scene()->prjLensEditChanged(mPrj);
        }
        scene()->resetPerspective();
        drawFrames(1);
    }

    void tileListsDrawTheSameFrame_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("heatMap");
        QTest::newRow("projector behind a block") << "shadow" << int(ANALYZE_NONE);
        QTest::newRow("brightness heat map") << "heat map" << int(ANALYZE_BRIGHTNESS);
        QTest::newRow("pixel size heat map") << "heat map" << int(ANALYZE_PIXEL_SIZE);
        QTest::newRow("pixel depth heat map") << "heat map" << int(ANALYZE_PIXEL_DEPTH);
        QTest::newRow("pixel width heat map") << "heat map" << int(ANALYZE_PIXEL_SIZE_H);
        QTest::newRow("pixel height heat map") << "heat map" << int(ANALYZE_PIXEL_SIZE_V);
        QTest::newRow("picture on the screen") << "picture" << int(ANALYZE_NONE);
        QTest::newRow("4 x 4 tiling") << "tiling" << int(ANALYZE_NONE);
    }

    void tileListsDrawTheSameFrame()
    {
        QFETCH(QString, setUp);
        QFETCH(int, heatMap);
        scene()->resetPerspective();
        if (setUp == "heat map") {
            if (!mScreen->mLayoutPrjs.contains(mPrj))
                mScreen->mLayoutPrjs.append(mPrj);
            mScreen->mGraphOn = true;
            mScreen->mAnalyzeGraph = heatMap;
            scene()->mLegend->mode = heatMap;
            scene()->mLegend->rebuildBar();
            scene()->mLegend->resetMatrix();
        } else if (setUp == "picture") {
            mScreen->mGraphOn = false;
            QImage picture(64, 32, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb(x * 4, 255 - y * 8, (x + y) % 2 ? 40 : 200));
            QVERIFY(mFiles.isValid());
            const QString file = mFiles.filePath("picture.png");
            QVERIFY(picture.save(file));
            QVERIFY(mScreen->openScreenTexture(file));
            mScreen->mTextureVisible = true;
        } else if (setUp == "tiling") {
            mScreen->mGraphOn = false;
            mScreen->mLayoutPrjs.clear();
            // 16 projectors 2 m from the screen, images overlapping by a
            // tenth, blended on every inner edge.
            const float distance = 2.0f;
            const float imageW = distance / 1.5f;
            const float stepX = 0.9f * imageW;
            const float stepY = 0.9f * imageW * 10.0f / 16.0f;
            while (modelRegistry.projectors.size() < 16)
                addProjector(QString("Projector %1").arg(modelRegistry.projectors.size() + 1), QVector3D());
            for (int i = 0; i < 16; ++i) {
                ProjectorModel *prj = modelRegistry.projectors.models.at(i);
                const int col = i % 4;
                const int row = i / 4;
                prj->position = QVector3D((float(col) - 1.5f) * stepX, 0.6f + float(row) * stepY,
                                          mScreen->position.z() + distance);
                const int bw = prj->mResolutionW / 10;
                const int bh = prj->mResolutionH / 10;
                prj->mEdgeBlendBounds = {{col > 0 ? bw : 0, col < 3 ? bw : 0, row < 3 ? bh : 0, row > 0 ? bh : 0}};
                prj->updateEdgeBlendFovs();
                scene()->prjPosEditChanged(prj, true);
            }
        }
        const QString name = QString(QTest::currentDataTag()).replace(' ', '-');
        const Comparison c = tiledAgainstAll(name);
        mScreen->mGraphOn = false;
        mScreen->mTextureVisible = false;
        // the lean program draws the frame; a screen with a heat map or a
        // picture is drawn by the full one
        QVERIFY(c.leanFrames > 0);
        QCOMPARE(c.fullScreens > 0, heatMap != int(ANALYZE_NONE) || setUp == "picture");
        const QImage &all = c.all;
        const int differing = c.differing;
        // Lit pixels at all, or the comparison says nothing.
        int lit = 0;
        for (int y = 0; y < all.height(); y += 4)
            for (int x = 0; x < all.width(); x += 4)
                lit += qGray(all.pixel(x, y)) > 100;
        QVERIFY2(lit > 200, qPrintable(QString::number(lit)));
        QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ").arg(differing)));
    }

    // Each kind of surface the scene pass lights, alone in a wide
    // projector's light (nothing else lit that could cover its tiles): the
    // lists must name the projector wherever its light lands.
    void tileListsReachEveryKindOfLitSurface_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"floor", "block", "projector body", "curved screen", "custom model", "measurement"})
            QTest::newRow(kind) << QString(kind);
    }

    void tileListsReachEveryKindOfLitSurface()
    {
        QFETCH(QString, kind);
        scene()->resetPerspective();
        if (!mWide)
            addLitSurfaces();
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            prj->owner->setActive(prj == mWide || (prj == mPrj && kind == "projector body"));
        mPrj->mShowBody = kind == "projector body";
        mScreen->owner->setActive(false);
        currentSpace->floorVisible = kind == "floor";
        mBlock->owner->setActive(kind == "block");
        mCurved->owner->setActive(kind == "curved screen");
        mCustom->owner->setActive(kind == "custom model");
        mMeasure->visible = kind == "measurement";
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            scene()->prjPosEditChanged(prj, true);
        scene()->markSceneChanged();

        const QString name = "surface-" + QString(kind).replace(' ', '-');
        const int differing = tiledAgainstAll(name).differing;
        // the light shows on it at all, or the comparison says nothing
        scene()->setTileListsEnabled(false);
        drawFrames(2, true);
        const QImage lit = grab(name + "-lit");
        mWide->owner->setActive(false);
        scene()->prjPosEditChanged(mWide, true);
        drawFrames(2, true);
        const QImage dark = grab(name + "-dark");
        scene()->setTileListsEnabled(true);
        const int lightShows = glpage::differingPixels(lit, dark, name + "-light");
        QVERIFY2(lightShows > 100, qPrintable(QString::number(lightShows)));
        QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ").arg(differing)));
    }

    // A custom model is drawn at the size, turn and place its transform
    // gives (its hit-test faces use the same), not in its file's raw units.
    void customModelDrawnAtItsSize()
    {
        scene()->resetPerspective();
        if (!mWide)
            addLitSurfaces();
        // no light, so no shadow of it either
        for (ProjectorModel *prj : modelRegistry.projectors.models)
            prj->owner->setActive(false);
        mCustom->owner->setActive(false);
        scene()->markSceneChanged();
        drawFrames(2);
        const QImage without = grab("custom-model-without");
        mCustom->owner->setActive(true);
        scene()->markSceneChanged();
        drawFrames(2);
        const QImage with = grab("custom-model-with");
        QCOMPARE(with.size(), without.size());

        // where its box lands in the view, in image pixels
        const MakeGeo3D *geo = mCustom->currentGeo();
        QVERIFY(geo);
        const BoundingBox &b = geo->mBounds;
        const ViewCamera *view = scene()->currentView();
        const QMatrix4x4 pv = view->mProjection * view->mView;
        QRectF box;
        for (int k = 0; k < 8; ++k) {
            const QVector3D local((k & 1) ? b.maxX : b.minX, (k & 2) ? b.maxY : b.minY, (k & 4) ? b.maxZ : b.minZ);
            const QVector4D clip = pv * QVector4D(mCustom->mTransform.map(local), 1.0f);
            QVERIFY(clip.w() > 0.0f);
            // the viewport may reach past the widget; GL counts rows from the bottom
            const QRectF &vp = view->mViewport;
            const QPointF pixel(vp.x() + (clip.x() / clip.w() + 1.0) * 0.5 * vp.width(),
                                with.height() - (vp.y() + (clip.y() / clip.w() + 1.0) * 0.5 * vp.height()));
            box = box.isNull() ? QRectF(pixel, QSizeF(1, 1)) : box.united(QRectF(pixel, QSizeF(1, 1)));
        }
        box.adjust(-3, -3, 3, 3);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                (box.contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside) += 1;
            }
        }
        QVERIFY2(inside > 2000, qPrintable(QString::number(inside)));
        QVERIFY2(outside <= 20, qPrintable(QString("%1 pixels outside its box").arg(outside)));
    }
};

TRELVO_TEST(TestSceneFrames, "SceneFrames")
#include "tst_SceneFrames_gl.moc"
