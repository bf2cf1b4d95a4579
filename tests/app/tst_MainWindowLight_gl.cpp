#include "testregistry.h"
#include "mainwindowfixture.h"

#include "glpagefixture.h"
#include "heatmapcheck.h"
#include "panels/screens/FlatScreenWidget.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QComboBox>
#include <QOpenGLWidget>

#include <cmath>

// Projector light in the real main window, as the user gets there: a screen
// and four overlapping projectors added through the scene tree, the screen's
// brightness heat map on, the window at 1544 x 814. The frame is drawn by
// the fast path (per-tile lists, the lean program, the full one only for the
// heat-mapped screen) and must be the frame of the plain path; the legend
// runs from no light to the brightest overlap, and the colours read through
// it give the luminance the projectors' optics give.
class TestMainWindowLight : public QObject, protected MainWindowCase
{
    Q_OBJECT

    MainPage *page() const { return mWindow->mainPage(); }
    OrvixScene *scene() const { return page()->scene(); }

    ScreenShapeModel *mScreen = nullptr;
    QImage mView; // the view as drawn by the fast path

    QVector3D screenPoint(double fx, double fy) const { return heatmapcheck::screenPoint(mScreen, fx, fy); }
    heatmapcheck::Light lightAt(const QVector3D &p) const { return heatmapcheck::lightAt(p, mScreen->mScreenGain); }

    // A pixel of a legend label's text.
    static bool isLabelInk(const QColor &c) { return c.red() < 120 && c.green() > 100 && c.blue() > 100; }

    // Rows (top, bottom) of the legend's three value labels in a view
    // picture: runs of rows with the labels' cyan in the view's top left.
    static QVector<QPair<int, int>> labelRows(const QImage &view)
    {
        QVector<QPair<int, int>> runs;
        for (int y = 0; y < view.height() / 2; ++y) {
            bool text = false;
            for (int x = 0; x < 200 && !text; ++x) {
                const QColor c = view.pixelColor(x, y);
                text = c.red() < 120 && c.green() > 150 && c.blue() > 150;
            }
            if (!text)
                continue;
            if (!runs.isEmpty() && y - runs.last().second <= 3)
                runs.last().second = y;
            else
                runs.append(qMakePair(y, y));
        }
        return runs;
    }

    // Every label ends in "nit": the height of its "t" from the label's
    // lowest row, for the three labels ("6 6 6"). A glyph laid between two
    // pixel rows loses its top row or gains a faint one.
    static QString labelHeights(const QImage &view, const QVector<QPair<int, int>> &rows)
    {
        QStringList heights;
        for (const auto &run : rows) {
            int right = 0;
            for (int y = run.first; y <= run.second; ++y)
                for (int x = 0; x < 200; ++x)
                    if (isLabelInk(view.pixelColor(x, y)))
                        right = std::max(right, x);
            int top = run.second + 1;
            for (int y = run.first - 2; y <= run.second; ++y)
                for (int x = right - 3; x <= right; ++x)
                    if (isLabelInk(view.pixelColor(x, y)))
                        top = std::min(top, y);
            heights << QString::number(run.second - top);
        }
        return heights.join(' ');
    }
    static bool labelsEquallyTall(const QString &heights)
    {
        const QStringList h = heights.split(' ');
        return h.size() == 3 && h.count(h.first()) == 3;
    }

    QPoint pixelOf(const QVector3D &p) const { return glpage::pixelOf(scene(), p); }

    // The view as the fast path draws it, grabbed by the first function
    // that needs it.
    const QImage &fastView()
    {
        if (mView.isNull()) {
            QTest::qWait(200);
            glpage::drawFrames(page(), 3, true);
            mView = glpage::grabView(page(), "mainwindow-light-fast");
        }
        return mView;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        mWindow->resize(1544, 814);
        SceneWidget *tree = mWindow->sceneWidget();
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        QCOMPARE(modelRegistry.screens.size(), 1);
        mScreen = screen;
        tree->slotAddProjectors(mScreen->owner, QStringLiteral("QZ-N5200U"), QString(), 4);
        QCOMPARE(modelRegistry.projectors.size(), 4);
        // Side by side 4 m from the screen, every other one higher, all above
        // the floor: the images overlap in twos, threes and fours.
        const QVector3D centre = screenPoint(0.5, 0.5);
        for (int i = 0; i < 4; ++i) {
            ProjectorModel *prj = modelRegistry.projectors.models.at(i);
            prj->position = QVector3D(-1.2f + 0.8f * float(i), centre.y() - 0.6f + 0.3f * float(i % 2),
                                      mScreen->position.z() + 4.0f);
            page()->slotPrjPosEditChanged(prj);
        }
        mScreen->mLayoutPrjs = modelRegistry.projectors.models;
        mScreen->mGraphOn = true;
        mScreen->mAnalyzeGraph = ANALYZE_BRIGHTNESS;
        scene()->mLegend->mode = ANALYZE_BRIGHTNESS;
        scene()->mLegend->rebuildBar();
        scene()->mLegend->resetMatrix();
        scene()->resetPerspective();
    }
    void cleanupTestCase() { closeWindow(); }

    void fastPathDrawsThePlainFrame()
    {
        const int lean = scene()->mLeanFrames;
        const int fullScreens = scene()->mFullScreenDraws;
        mView = QImage();
        fastView();
        const QImage window = screenFrame(mWindow.get());
        QVERIFY(saveTestFrame(window, QStringLiteral("mainwindow-heat-map.png")));
        // the legend, four times as large, for a look at its labels
        const QPoint view = page()->glWidget()->mapTo(mWindow.get(), QPoint(0, 0));
        QVERIFY(saveTestFrame(window.copy(QRect(view, QSize(200, 300))).scaled(800, 1200),
                              QStringLiteral("mainwindow-heat-map-legend.png")));
        QVERIFY(scene()->mLeanFrames > lean);
        QVERIFY(scene()->mFullScreenDraws > fullScreens);

        scene()->setTileListsEnabled(false);
        scene()->setShaderVariantsEnabled(false);
        glpage::drawFrames(page(), 2, true);
        const QImage plain = glpage::grabView(page(), "mainwindow-light-plain");
        scene()->setTileListsEnabled(true);
        scene()->setShaderVariantsEnabled(true);

        const int differing = glpage::differingPixels(mView, plain, "mainwindow-light-diff");
        QVERIFY2(differing <= 20, qPrintable(QString("%1 pixels differ").arg(differing)));
    }

    // From no light to the brightest overlap on the screen, and every lit
    // screen pixel read through the legend gives the optics' luminance.
    void legendSpansTheSummedLuminanceAndColoursFollowIt()
    {
        QVERIFY(!fastView().isNull());
        float top = 0.0f;
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 100; ++j)
                top = std::max(top, lightAt(screenPoint(i / 200.0, j / 100.0)).nit);
        const HeatMapLegend *legend = scene()->mLegend;
        qInfo() << "legend:" << legend->getTopText() << legend->getMidText() << legend->getBottomText()
                << "brightest overlap from the optics:" << top << "nit";
        QCOMPARE(legend->minimum, 0.0f);
        QVERIFY2(std::abs(legend->maximum - top) <= 0.02f * top, qPrintable(legend->getTopText()));

        double ratioByCount[5] = {-1.0, -1.0, -1.0, -1.0, -1.0};
        QColor colourByCount[5];
        int checked = 0;
        for (int i = 1; i < 60; ++i) {
            for (int j = 1; j < 30; ++j) {
                const QVector3D p = screenPoint(i / 60.0, j / 30.0);
                const heatmapcheck::Light light = lightAt(p);
                if (light.count == 0 || light.edge < 0.05f)
                    continue;
                const QPoint pixel = pixelOf(p);
                // where a line, a body or a frustum crosses the screen, no heat map shows
                if (!heatmapcheck::uniformAround(mView, pixel))
                    continue;
                const QColor c = mView.pixelColor(pixel);
                const double r = heatmapcheck::ratioOf(c);
                const double nit = r * legend->maximum;
                // neither black nor past the top
                QVERIFY2(r > 0.1 && light.nit <= 1.02f * legend->maximum, qPrintable(c.name()));
                QVERIFY2(std::abs(nit - light.nit) <= 0.05 * light.nit,
                         qPrintable(QString("%1 projectors: %2 nit read, %3 nit from the optics")
                                        .arg(light.count)
                                        .arg(nit)
                                        .arg(light.nit)));
                ratioByCount[light.count] = r;
                colourByCount[light.count] = c;
                ++checked;
            }
        }
        QVERIFY2(checked > 200, qPrintable(QString::number(checked)));
        // one, two, three and four projectors: four colours, brighter in turn
        for (int k = 1; k <= 4; ++k) {
            QVERIFY2(ratioByCount[k] >= 0.0, qPrintable(QString("no area lit by %1").arg(k)));
            if (k > 1) {
                QVERIFY(ratioByCount[k] > ratioByCount[k - 1] + 0.1);
                QVERIFY(colourByCount[k] != colourByCount[k - 1]);
            }
        }
    }

    // At 1544 x 814 every label is whole (all three as tall as their text
    // is) and nothing drawn before shows through them: with a white room
    // background, the labels' boxes hold only text on their dark backing.
    void legendLabelsStayWholeOverTheRoom()
    {
        QVERIFY(!fastView().isNull());
        const QVector<QPair<int, int>> rows = labelRows(mView);
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows.first().first > 2, qPrintable(QString::number(rows.first().first)));
        const QString heights = labelHeights(mView, rows);
        QVERIFY2(labelsEquallyTall(heights), qPrintable(heights));

        const QColor background = currentSpace->backgroundColor;
        currentSpace->backgroundColor = Qt::white;
        glpage::drawFrames(page(), 2, false);
        const QImage white = glpage::grabView(page(), "mainwindow-heat-map-white-room");
        currentSpace->backgroundColor = background;
        glpage::drawFrames(page(), 1, false);
        for (const auto &run : rows) {
            int left = 200, right = 0;
            for (int y = run.first; y <= run.second; ++y) {
                for (int x = 0; x < 200; ++x) {
                    const QColor c = white.pixelColor(x, y);
                    if (c.red() < 120 && c.green() > 150 && c.blue() > 150) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY(left < right);
            int bright = 0;
            for (int y = run.first - 1; y <= run.second + 1; ++y)
                for (int x = left; x <= right; ++x)
                    bright += white.pixelColor(x, y).red() > 200;
            QCOMPARE(bright, 0);
            // and beside the label the room's white
            QCOMPARE(white.pixelColor(right + 20, (run.first + run.second) / 2), QColor(Qt::white));
        }
    }

    // The window's width sets the view's scale: the labels' rows are whole
    // at widths that put the view's edge between two pixels as well.
    void legendLabelsStayWholeAtOtherWidths_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {1500, 1537, 1563, 1590})
            QTest::addRow("%d px", width) << width;
    }
    void legendLabelsStayWholeAtOtherWidths()
    {
        QFETCH(int, width);
        const QSize size = mWindow->size();
        mWindow->resize(width, size.height());
        QTRY_COMPARE(mWindow->width(), width);
        QTest::qWait(200);
        glpage::drawFrames(page(), 3, true);
        const QImage view = glpage::grabView(page(), "mainwindow-light-width");
        mWindow->resize(size);
        QTRY_COMPARE(mWindow->size(), size);
        const QVector<QPair<int, int>> rows = labelRows(view);
        QCOMPARE(rows.size(), 3);
        const QString heights = labelHeights(view, rows);
        QVERIFY2(labelsEquallyTall(heights), qPrintable(heights));
    }

    // The four projectors stand square to the screen, 4 m from it: its depth
    // and its pixel sizes are one value each. Chosen in the screen's panel,
    // every such map still has three different labels, and every lit pixel
    // of the screen shows the map's middle colour, none the screen's own.
    void oneValueShowsTheMiddleColour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("pixel depth") << int(ANALYZE_PIXEL_DEPTH);
        QTest::newRow("pixel size") << int(ANALYZE_PIXEL_SIZE);
    }

    void oneValueShowsTheMiddleColour()
    {
        QFETCH(int, mode);
        select(mScreen->owner);
        auto *graph = mWindow->inspectorWidget()->flatScreenWidget()->findChild<QComboBox *>(
            QStringLiteral("comboBox_AnalyzeGraph"));
        QVERIFY(graph && graph->isEnabled());
        graph->setCurrentIndex(mode);
        QCOMPARE(mScreen->mAnalyzeGraph, mode);
        glpage::drawFrames(page(), 3, true);
        const QImage view = glpage::grabView(page(), QStringLiteral("mainwindow-one-value-%1").arg(mode));
        const HeatMapLegend *legend = scene()->mLegend;
        const int shown = legend->mode;
        const QString texts[3] = {legend->getTopText(), legend->getMidText(), legend->getBottomText()};
        graph->setCurrentIndex(ANALYZE_BRIGHTNESS);
        qInfo() << "legend:" << texts[0] << texts[1] << texts[2];
        QCOMPARE(shown, mode);
        QVERIFY(texts[0] != texts[1] && texts[1] != texts[2] && texts[0] != texts[2]);

        int checked = 0;
        for (int i = 1; i < 60; ++i) {
            for (int j = 1; j < 30; ++j) {
                const QVector3D p = screenPoint(i / 60.0, j / 30.0);
                const heatmapcheck::Light light = lightAt(p);
                const QPoint pixel = pixelOf(p);
                if (light.count == 0 || light.edge < 0.05f || !heatmapcheck::uniformAround(view, pixel))
                    continue;
                const QColor c = view.pixelColor(pixel);
                double off = 0.0;
                const double r = heatmapcheck::ratioOf(c, DepthColorMapId, &off);
                QVERIFY2(off < 6.0 && std::abs(r - 0.5) <= 0.06,
                         qPrintable(QString("%1 at %2, %3: ratio %4, %5 off the map")
                                        .arg(c.name())
                                        .arg(pixel.x())
                                        .arg(pixel.y())
                                        .arg(r)
                                        .arg(off)));
                ++checked;
            }
        }
        QVERIFY2(checked > 200, qPrintable(QString::number(checked)));
    }
};

TRELVO_TEST(TestMainWindowLight, "MainWindowLight")
#include "tst_MainWindowLight_gl.moc"
