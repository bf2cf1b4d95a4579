#include "testregistry.h"
#include "mainwindowfixture.h"

#include "glpagefixture.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"

#include <QAction>

// Projector light in the real main window, as the user gets there: a screen
// and projectors added through the scene tree, the screen's brightness heat
// map on. The frame is drawn by the fast path (per-tile lists, the lean
// program, the full one only for the heat-mapped screen) and must be the
// frame of the plain path, every fragment visiting every projector.
class TestMainWindowLight : public QObject, protected MainWindowCase
{
    Q_OBJECT

    MainPage *page() const { return mWindow->mainPage(); }
    OrvixScene *scene() const { return page()->scene(); }

private slots:
    void initTestCase() { QVERIFY(startWindow()); }
    void cleanupTestCase() { closeWindow(); }

    void heatMappedScreenLitByFourProjectors()
    {
        SceneWidget *tree = mWindow->sceneWidget();
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        QCOMPARE(modelRegistry.screens.size(), 1);
        tree->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 4);
        QCOMPARE(modelRegistry.projectors.size(), 4);
        // side by side, 4 m from the screen
        for (int i = 0; i < 4; ++i) {
            ProjectorModel *prj = modelRegistry.projectors.models.at(i);
            prj->position = QVector3D(-1.8f + 1.2f * float(i), screen->position.y() + 0.5f * float(i % 2),
                                      screen->position.z() + 4.0f);
            page()->slotPrjPosEditChanged(prj);
        }
        screen->mLayoutPrjs = modelRegistry.projectors.models;
        screen->mGraphOn = true;
        screen->mAnalyzeGraph = ANALYZE_BRIGHTNESS;
        scene()->mLegend->mode = ANALYZE_BRIGHTNESS;
        scene()->mLegend->rebuildBar();
        scene()->mLegend->resetMatrix();
        scene()->resetPerspective();

        const int lean = scene()->mLeanFrames;
        const int fullScreens = scene()->mFullScreenDraws;
        glpage::drawFrames(page(), 3, true);
        const QImage fast = glpage::grabView(page(), "mainwindow-light-fast");
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("mainwindow-heat-map.png")));
        QVERIFY(scene()->mLeanFrames > lean);
        QVERIFY(scene()->mFullScreenDraws > fullScreens);

        scene()->setTileListsEnabled(false);
        scene()->setShaderVariantsEnabled(false);
        glpage::drawFrames(page(), 2, true);
        const QImage plain = glpage::grabView(page(), "mainwindow-light-plain");
        scene()->setTileListsEnabled(true);
        scene()->setShaderVariantsEnabled(true);

        // the heat map's colours are on screen at all
        int coloured = 0;
        for (int y = 0; y < plain.height(); y += 4)
            for (int x = 0; x < plain.width(); x += 4)
                coloured += plain.pixelColor(x, y).saturation() > 80;
        QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
        const int differing = glpage::differingPixels(fast, plain, "mainwindow-light-diff");
        QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ").arg(differing)));
    }
};

TRELVO_TEST(TestMainWindowLight, "MainWindowLight")
#include "tst_MainWindowLight_gl.moc"
