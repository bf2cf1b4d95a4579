#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/ModelRegistry.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The installation a screen's layout panel shows is the one its projectors
// get: on a new screen with the combo left alone, and after each choice.
class TestLayoutInstallation : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // The layout projectors whose installation is not `installation`.
    static QStringList otherInstallation(const ScreenShapeModel &screen, int installation)
    {
        QStringList out;
        for (const ProjectorModel *prj : screen.mLayoutPrjs) {
            if (prj->mInstallation != installation)
                out << QStringLiteral("%1 has %2").arg(prj->getName()).arg(prj->mInstallation);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow(QStringLiteral("QZ-N5200U")));
    }

    void cleanup()
    {
        QCOMPARE(dropAddedScreens(), 0);
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    // Laid out by quantity with the combo as the new screen shows it, then
    // the other installation chosen and the first one again.
    void projectorsFollowTheCombo_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("flat") << "actionAddFlatScreen";
        QTest::newRow("curved") << "actionAddCurvedScreen";
        QTest::newRow("full dome") << "actionAddFullDome";
        QTest::newRow("half dome") << "actionAddHalfDome";
        QTest::newRow("partial dome") << "actionAddPartialDome";
        QTest::newRow("horseshoe") << "actionAddHorseshoe";
        QTest::newRow("cylinder") << "actionAddCylinder";
        QTest::newRow("round cave") << "actionAddRoundCave";
    }
    void projectorsFollowTheCombo()
    {
        QFETCH(QString, action);
        mDialogs.clear();
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        // the row section open, where the user reads the combo
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_LayoutProperty"))->setChecked(true);
        auto *combo = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        QVERIFY(combo && combo->isVisibleTo(panel));
        const int shown = combo->currentIndex();
        QVERIFY(shown == 0 || shown == 1);
        QCOMPARE(screen->mLayoutInstallation, shown);

        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutRule, 1);
        QVERIFY(screen->mLayoutPrjs.size() > 1);
        QCOMPARE(combo->currentIndex(), shown);
        QStringList wrong = otherInstallation(*screen, shown);
        QVERIFY2(wrong.isEmpty(), qPrintable(combo->currentText() + " shown; " + wrong.join(", ")));

        for (const int chosen : {1 - shown, shown}) {
            QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
            combo->setCurrentIndex(chosen);
            QVERIFY2(layoutFinished(finished, &why), qPrintable(why));
            QCOMPARE(screen->mLayoutInstallation, chosen);
            QVERIFY(screen->mLayoutPrjs.size() > 1);
            wrong = otherInstallation(*screen, chosen);
            QVERIFY2(wrong.isEmpty(), qPrintable(combo->currentText() + " chosen; " + wrong.join(", ")));
        }
    }
};

TRELVO_TEST(TestLayoutInstallation, "LayoutInstallation")
#include "tst_LayoutInstallation_gl.moc"
