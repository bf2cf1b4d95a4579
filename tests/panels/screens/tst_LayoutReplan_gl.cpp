#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/ModelRegistry.h"
#include "panels/screens/ScreenPanelBase.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

// Layouts planned again in the real window: a committed distance after a
// count the user gave lets the arrangement decide the count anew, row
// edits that re-plan keep the projectors the user has made his own, and a
// count raised past what the screen holds side by side keeps every image
// on it.
class TestLayoutReplan : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // A screen added from the tree, chosen, its layout section open and
    // its collisions left alone.
    ScreenPanelBase *addLooseScreen(const QString &action, ScreenShapeModel **screenOut)
    {
        ScreenPanelBase *panel = addScreen(action, screenOut);
        return panel && keepBodiesApart(panel, *screenOut, false) ? panel : nullptr;
    }

    // The rule by quantity and then the model, as the user picks them.
    static void pickModelByQuantity(ScreenPanelBase *panel)
    {
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_ByQuantity"))->click();
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_QuantitySelPrjModel"))->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow(QStringLiteral("QZ-N5200U")));
    }

    void cleanup()
    {
        QCOMPARE(dropAddedScreens(), 0);
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    // Two projectors given by the user; a committed distance then decides
    // the count: as many as the estimate needs, each on an image of its own.
    void committedDistanceDecidesCount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("metres");
        QTest::newRow("round cave") << "actionAddRoundCave" << 3.5;
        // past the axis: nearer the radius the ring's bodies crowd on it
        QTest::newRow("cylinder") << "actionAddCylinder" << 4.9;
    }
    void committedDistanceDecidesCount()
    {
        QFETCH(QString, action);
        QFETCH(double, metres);
        mDialogs.clear();
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addLooseScreen(action, &screen);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_ByDistance"))->click();
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_DistanceSelPrjModel"))->click();
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_DistanceProjectors"))->setValue(2);
        QTRY_COMPARE_WITH_TIMEOUT(screen->mLayoutPrjs.size(), 2, 60000);
        QVERIFY(!screen->mLayoutAssisted);
        QTest::qWait(200);

        finished.clear();
        auto *distance = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"));
        typeInto(distance, QString::number(metres, 'f', 1));
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(distance->value(), metres);
        QCOMPARE(screen->mLayoutDistance, float(metres));
        QVERIFY(screen->mAutoArranged);
        QVERIFY(screen->mLayoutAssisted);
        QVERIFY(screen->mLayoutPrjs.size() > 2);
        QCOMPARE(screen->mLayoutPrjs.size(), screen->mNeededPrjCount);
        // No two on one image, none left without.
        QSet<QPair<float, float>> cells;
        for (ProjectorModel *prj : screen->mLayoutPrjs)
            cells.insert(qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio));
        QCOMPARE(cells.size(), screen->mLayoutPrjs.size());
        QVERIFY(!progressOpen());
    }

    // A projector renamed and given another lens by the user is planned
    // again, not replaced, when the stand height (domes, cylinder) or the
    // cylinder's installation changes under the rule by quantity.
    void rowEditKeepsProjectors_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("edit");
        // whether the edit's plan takes another count
        QTest::addColumn<bool>("recounted");
        QTest::newRow("full dome stand height") << "actionAddFullDome" << "stand" << false;
        QTest::newRow("half dome stand height") << "actionAddHalfDome" << "stand" << false;
        QTest::newRow("cylinder stand height") << "actionAddCylinder" << "stand" << false;
        // from the ceiling the bodies' shadows leave the ring dark: Best
        // plans smaller images, more of them
        QTest::newRow("cylinder installation") << "actionAddCylinder" << "installation" << true;
    }
    void rowEditKeepsProjectors()
    {
        QFETCH(QString, action);
        QFETCH(QString, edit);
        QFETCH(bool, recounted);
        mDialogs.clear();
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addLooseScreen(action, &screen);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        pickModelByQuantity(panel);
        QVERIFY(layoutEnded(finished));
        QTest::qWait(300);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QVERIFY(screen->mLayoutPrjs.size() >= 2);
        ProjectorModel *own = screen->mLayoutPrjs.at(1);
        own->owner->name = QStringLiteral("Left of the door");
        own->mLensPartName = QStringLiteral("QZ-LENS-TEST");
        const QList<ProjectorModel *> before = screen->mLayoutPrjs;

        finished.clear();
        if (edit == QLatin1String("stand")) {
            panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->setValue(1.2);
            QCOMPARE(screen->mStandHeight, 1.2f);
        } else {
            auto *installation = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
            installation->setCurrentIndex(1 - installation->currentIndex());
        }
        QVERIFY(layoutEnded(finished));
        QTest::qWait(300);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        if (recounted)
            QVERIFY2(screen->mLayoutPrjs.size() != before.size(), qPrintable(QString::number(before.size())));
        QVERIFY(screen->mLayoutPrjs.contains(own));
        QCOMPARE(own->getName(), QStringLiteral("Left of the door"));
        QCOMPARE(own->mLensPartName, QStringLiteral("QZ-LENS-TEST"));
        // A dome's arrangement may drop projectors from the end, or add
        // some there, for its rows; none is replaced.
        for (int i = 0; i < std::min(before.size(), screen->mLayoutPrjs.size()); ++i)
            QCOMPARE(screen->mLayoutPrjs.at(i), before.at(i));
        QVERIFY(!progressOpen());
    }

    // A number typed key by key into a layout field is taken when the user
    // is done typing (Enter or leaving the field), not per key: each key
    // re-planned or rebuilt the layout, the window chose the screen again
    // and the field lost what was being typed ("1.2" became 1). The layout
    // follows the typed number once, every projector of a row tilted alike
    // (a round cave's alike on each pair of opposite faces: where the
    // corners meet one pair steps back at a tilt of its own); an arrow step
    // still acts at once.
    void typedLayoutNumberReplans_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("focusOut");
        // The off-axis lens throws up from a desk: the top row would stand
        // lower than the typed height and is lifted onto it.
        QTest::newRow("cylinder stand height") << "actionAddCylinder" << "StandHeight" << "1.2" << 1.2 << false;
        QTest::newRow("partial dome stand height") << "actionAddPartialDome" << "StandHeight" << "1.2" << 1.2 << true;
        QTest::newRow("full dome stand height") << "actionAddFullDome" << "StandHeight" << "1.2" << 1.2 << false;
        QTest::newRow("half dome stand height") << "actionAddHalfDome" << "StandHeight" << "1.2" << 1.2 << true;
        QTest::newRow("horseshoe stand height") << "actionAddHorseshoe" << "StandHeight" << "1.4" << 1.4 << false;
        QTest::newRow("flat stand height") << "actionAddFlatScreen" << "StandHeight" << "1.2" << 1.2 << true;
        QTest::newRow("curved stand height") << "actionAddCurvedScreen" << "StandHeight" << "1.2" << 1.2 << false;
        QTest::newRow("round cave stand height") << "actionAddRoundCave" << "StandHeight" << "1.2" << 1.2 << true;
        QTest::newRow("curved blend") << "actionAddCurvedScreen" << "ScreenBlendHori" << "12.5" << 12.5 << false;
    }
    void typedLayoutNumberReplans()
    {
        QFETCH(QString, action);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(bool, focusOut);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addLooseScreen(action, &screen);
        panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->setCurrentIndex(0);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        pickModelByQuantity(panel);
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        const auto places = [screen] {
            QList<QVector3D> out;
            for (ProjectorModel *prj : screen->mLayoutPrjs)
                out << prj->position << prj->rotation;
            return out;
        };
        const QList<QVector3D> before = places();

        for (const char *part : {"toolButton_LayoutProperty", "toolButton_LayoutImage"})
            panel->findChild<QToolButton *>(QLatin1String(part))->setChecked(true);
        auto *spin = panel->findChild<QDoubleSpinBox *>("spinBox_" + field);
        QVERIFY(spin && spin->isVisible());
        const auto shown = [spin] { return spin->value(); };
        // Under the rule by quantity a re-plan lays the projectors out anew
        // (a dome's goes through the arrangement).
        QSignalSpy laidOut(panel, &ScreenPanelBase::sigLayoutPrjToScreen);
        QSignalSpy arranged(panel, &ScreenPanelBase::sigStartAutoArrange);
        finished.clear();
        spin->activateWindow();
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        if (focusOut)
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_RowColor"))->setFocus();
        else
            QTest::keyClick(spin, Qt::Key_Return);
        QTest::qWait(200);
        if (focusOut)
            QVERIFY(!spin->hasFocus());
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(shown(), value);
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(laidOut.count() + arranged.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(places() != before);
        QMap<int, float> rowPitch;
        float lowest = INFINITY;
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            // a cave's side faces turned a quarter from its front and back
            const bool side = screen->mShapeType == ShapeRoundcave
                              && std::fabs(std::sin(qDegreesToRadians(prj->rotation.y() - screen->rotation.y())))
                                     > 0.5f;
            const int key = 2 * prj->mLayoutRow + (side ? 1 : 0);
            const float pitch = rowPitch.value(key, prj->rotation.x());
            QVERIFY2(std::fabs(prj->rotation.x() - pitch) < 0.01f,
                     qPrintable(QStringLiteral("%1 in row %2: %3, not %4")
                                    .arg(prj->getName())
                                    .arg(prj->mLayoutRow)
                                    .arg(double(prj->rotation.x()))
                                    .arg(double(pitch))));
            rowPitch.insert(key, pitch);
            // A dome's rings stand with their centres on the height.
            const float y = prj->position.y() - float(value);
            lowest = std::min({lowest, std::fabs(y), std::fabs(y - 0.5f * prj->mDimensions.y())});
        }
        if (field == QLatin1String("StandHeight")) {
            QCOMPARE(screen->mStandHeight, float(value));
            QVERIFY2(lowest < 1e-3f, qPrintable(QStringLiteral("no projector stands on the typed height: %1 off")
                                                    .arg(double(lowest))));
        } else {
            QCOMPARE(screen->mBlendH, float(value));
        }
        const QList<QVector3D> typedPlan = places();
        finished.clear();
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        QVERIFY(shown() > value);
        QVERIFY(places() != typedPlan);
        QVERIFY(!progressOpen());
    }

    // The quantity count changed after the model's own plan: more columns
    // than the band holds images side by side, or a cave's count its face
    // plan does not hold. Every projector gets a place of its own on the
    // screen and every image centre, as the analysed frame measures it,
    // lands on the screen: none is aimed past the band's edge at the walls
    // behind, and no projector is reported outside the room.
    void changedCountKeepsImagesOnScreen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("count");
        QTest::newRow("partial dome 24 in 3 rows") << "actionAddPartialDome" << "QZ-N5200U" << 3 << 24;
        QTest::newRow("round cave 24 in 1 row") << "actionAddRoundCave" << "QZ-H22K" << 1 << 24;
        QTest::newRow("round cave 30 in 2 rows") << "actionAddRoundCave" << "QZ-N5200U" << 2 << 30;
        QTest::newRow("round cave 20 in 1 row") << "actionAddRoundCave" << "QZ-N5200U" << 1 << 20;
    }
    void changedCountKeepsImagesOnScreen()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(int, rows);
        QFETCH(int, count);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addLooseScreen(action, &screen);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        pickModelByQuantity(panel);
        QVERIFY(layoutEnded(finished));
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->setValue(rows);
        QTest::qWait(200);
        QCOMPARE(screen->mQtyRows, rows);
        QVERIFY(screen->mLayoutPrjs.size() != count);

        finished.clear();
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"))->setValue(count);
        QVERIFY(layoutEnded(finished));
        QTest::qWait(200);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        QCOMPARE(screen->mRows, rows);

        page()->scene()->mArrangementFrame = true;
        glpage::drawFrames(page(), 1, true, QStringLiteral("measure"));
        QString report;
        bool onScreen = true;
        // every projector on a place of its own
        QSet<QPair<float, float>> places;
        for (const ProjectorModel *prj : screen->mLayoutPrjs)
            places.insert(qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio));
        QCOMPARE(places.size(), count);
        for (const ProjectorModel *prj : screen->mLayoutPrjs) {
            const QVector3D &c = prj->mProjCenterPoint;
            const bool placed = prj->mLayoutWRatio >= 0.0f && prj->mLayoutWRatio <= 1.0f
                                && prj->mLayoutHRatio >= 0.0f && prj->mLayoutHRatio <= 1.0f;
            const bool landed = screen->isPointOnSurface(c);
            onScreen = onScreen && placed && landed;
            report += QStringLiteral("%1 place (%2 %3) image centre (%4 %5 %6)%7\n")
                          .arg(prj->getName())
                          .arg(double(prj->mLayoutWRatio), 0, 'f', 3)
                          .arg(double(prj->mLayoutHRatio), 0, 'f', 3)
                          .arg(double(c.x()), 0, 'f', 2)
                          .arg(double(c.y()), 0, 'f', 2)
                          .arg(double(c.z()), 0, 'f', 2)
                          .arg(landed ? QString() : QStringLiteral(" off the screen"));
        }
        page()->switchToFrontView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("front view"));
        QString picture = QStringLiteral("layout-replan-%1.png").arg(QTest::currentDataTag());
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
        page()->resetView();
        QVERIFY2(onScreen, qPrintable(report));
    }

    // Under the rule by distance a count typed below the rows the distance
    // planned leaves no row empty: the rows follow the count, the panel
    // shows them, and each image, the distance's size, stands whole on the
    // screen rather than hanging off its top corner.
    void distanceCountBelowRows_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("count");
        QTest::newRow("curved QZ-N5200U 1") << "QZ-N5200U" << 1;
        QTest::newRow("curved QZ-C4300H 1") << "QZ-C4300H" << 1;
    }
    void distanceCountBelowRows()
    {
        QFETCH(QString, model);
        QFETCH(int, count);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(QStringLiteral("actionAddCurvedScreen"), &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, true, &why), qPrintable(why));
        // the distance planned more rows than the count typed below
        QVERIFY(screen->mRows > count);

        QVERIFY2(giveCount(panel, count, &why), qPrintable(why));
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        QCOMPARE(screen->mRows, count);
        QCOMPARE(panel->findChild<QSpinBox *>(QStringLiteral("spinBox_DistanceRows"))->value(), count);
        QSet<int> rows;
        for (const ProjectorModel *prj : screen->mLayoutPrjs)
            rows.insert(prj->mLayoutRow);
        QCOMPARE(rows.size(), count);

        measureImages();
        QString report;
        bool whole = true;
        for (const ProjectorModel *prj : screen->mLayoutPrjs) {
            for (const QVector3D &edge : prj->mProjEdgeCenters) {
                if (!screen->isPointOnSurface(edge)) {
                    whole = false;
                    report += QStringLiteral("%1: edge (%2 %3 %4) off the screen\n")
                                  .arg(prj->getName())
                                  .arg(double(edge.x()), 0, 'f', 2)
                                  .arg(double(edge.y()), 0, 'f', 2)
                                  .arg(double(edge.z()), 0, 'f', 2);
                }
            }
        }
        page()->resetView();
        QVERIFY2(whole, qPrintable(report));
    }

    // Under the rule by quantity a count typed below the rows leaves no row
    // empty either: the rows follow the count, the panel shows them, and the
    // projectors stand where Start puts them again and where a plan of that
    // count and rows puts them.
    void quantityCountBelowRows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("count");
        QTest::newRow("horseshoe 2 in 3 rows") << "actionAddHorseshoe" << 3 << 2;
        QTest::newRow("partial dome 3 in 4 rows") << "actionAddPartialDome" << 4 << 3;
        QTest::newRow("partial dome 2 in 3 rows") << "actionAddPartialDome" << 3 << 2;
    }
    void quantityCountBelowRows()
    {
        QFETCH(QString, action);
        QFETCH(int, rows);
        QFETCH(int, count);
        const auto rowsUsed = [](const ScreenShapeModel *screen) {
            QSet<int> used;
            for (const ProjectorModel *prj : screen->mLayoutPrjs)
                used.insert(prj->mLayoutRow);
            return used.size();
        };
        // Best, then the rows and the count typed, as the user types them.
        const auto plan = [&](int typedRows, ScreenPanelBase **panelOut, ScreenShapeModel **screenOut) {
            mDialogs.clear();
            ScreenPanelBase *panel = addScreen(action, screenOut);
            QVERIFY(panel);
            *panelOut = panel;
            QString why;
            QVERIFY2(layOut(panel, false, &why), qPrintable(why));
            panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->setValue(typedRows);
            QTest::qWait(200);
            QCOMPARE((*screenOut)->mQtyRows, typedRows);
            QVERIFY((*screenOut)->mLayoutPrjs.size() > count);
            QCOMPARE(rowsUsed(*screenOut), typedRows);
            QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
            panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"))->setValue(count);
            QVERIFY2(layoutFinished(finished, &why), qPrintable(why));
            QCOMPARE((*screenOut)->mLayoutPrjs.size(), count);
        };

        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = nullptr;
        plan(rows, &panel, &screen);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(screen->mQtyRows, count);
        QCOMPARE(screen->mRows, count);
        QCOMPARE(panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->value(), count);
        QCOMPARE(rowsUsed(screen), count);
        const ProjectorPlaces laid = ProjectorPlaces::of(*screen);
        const auto samePlaces = [&laid](const ProjectorPlaces &other) {
            bool same = other.places.size() == laid.places.size();
            for (int i = 0; same && i < laid.places.size(); ++i)
                same = laid.places.at(i).distanceToPoint(other.places.at(i)) < 0.01f;
            return same;
        };

        // a second try of the same numbers
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
        QString why;
        QVERIFY2(layoutFinished(finished, &why), qPrintable(why));
        const ProjectorPlaces again = ProjectorPlaces::of(*screen);
        QVERIFY2(samePlaces(again),
                 qPrintable(QStringLiteral("laid out:\n%1again:\n%2").arg(laid.describe(), again.describe())));
        QCOMPARE(dropAddedScreens(), 0);

        // the count planned in as many rows from the start
        plan(count, &panel, &screen);
        if (QTest::currentTestFailed())
            return;
        const ProjectorPlaces fresh = ProjectorPlaces::of(*screen);
        QVERIFY2(samePlaces(fresh), qPrintable(QStringLiteral("typed below the rows:\n%1planned in %2 rows:\n%3")
                                      .arg(laid.describe())
                                      .arg(count)
                                      .arg(fresh.describe())));
    }
};

TRELVO_TEST(TestLayoutReplan, "LayoutReplan")
#include "tst_LayoutReplan_gl.moc"
