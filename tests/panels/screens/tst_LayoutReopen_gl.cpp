/*
 * Drives the layout panel of a real window to check that a laid-out screen survives being saved,
 * dropped and opened again. Each test lays projectors out, keeps their places as a ProjectorPlaces
 * value, saves the project and gets the screen back through reopened(). It then checks the panel's
 * numbers and ends in startKeeps(), which lays out once more and compares with the places from
 * before the save. The window is shared by all data rows, so the scene has to be emptied between
 * them. Screen pointers taken before a reopening must not be used after it.
 */
#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "projectors/ProjectorModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <functional>

namespace {

// Within a centimetre and a tenth of a degree: what the file keeps.
bool keptByTheFile(const ProjectorPlaces &saved, const ProjectorPlaces &reopened)
{
    // Has to come before the loop, which indexes both lists with the same i. Two empty lists count
    // as kept, so a caller must make sure that something was laid out.
    if (saved.places.size() != reopened.places.size())
        return false;
    // Projectors are paired by their position in the list, so the same places in another order do
    // not pass.
    for (int i = 0; i < saved.places.size(); ++i) {
        const QVector3D turn = saved.turns.at(i) - reopened.turns.at(i);
        // The distance is measured straight through space: 0.008 m off in x and 0.008 m in z make
        // about 0.0113 m and fail, though either alone would pass. Turns are judged axis by axis:
        // 30.00 against 30.08 degrees passes, 30.00 against 30.20 fails even if the other two axes
        // agree.
        if (saved.places.at(i).distanceToPoint(reopened.places.at(i)) >= 0.01f
            || std::max({std::fabs(turn.x()), std::fabs(turn.y()), std::fabs(turn.z())}) > 0.1f)
            return false;
    }
    return true;
}

} // namespace

// A layout saved to a project file and opened again: its panel shows the
// numbers it was laid out with, and Start with nothing changed keeps it.
class TestLayoutReopen : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // The project saved to `file` opened in an empty scene: its one screen,
    // if it came back with `prjCount` projectors.
    ScreenShapeModel *reopened(const QString &file, int prjCount)
    {
        dropScreensAddedSince({});
        // The order of the conditions matters: the file is opened only once the scene is known to
        // be empty, so the one screen counted afterwards can only have come from the file.
        if (!modelRegistry.screens.isEmpty() || !mWindow->openProjectFile(file) || modelRegistry.screens.size() != 1)
            return nullptr;
        ScreenShapeModel *screen = modelRegistry.screens.models.first();
        // A null result stands for a scene not emptied, a file not opened, a wrong number of
        // screens or a wrong number of projectors alike.
        return screen->mLayoutPrjs.size() == prjCount ? screen : nullptr;
    }

    // Start with nothing changed leaves the reopened layout where it was laid out.
    void startKeeps(ScreenPanelBase *panel, const ScreenShapeModel &screen, const ProjectorPlaces &laid)
    {
        QString why;
        mDialogs.clear();
        // The spy must exist before the click, or a layout that finishes during the click would go
        // uncounted.
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
        QVERIFY2(layoutFinished(finished, &why), qPrintable(why));
        // Compared with the places from before the save, not with those just read from the file,
        // so what the file rounds and what Start moves must fit into one tolerance together.
        const ProjectorPlaces again = ProjectorPlaces::of(screen);
        QVERIFY2(keptByTheFile(laid, again),
                 qPrintable(QStringLiteral("after Start:\n%1laid out:\n%2").arg(again.describe(), laid.describe())));
        QVERIFY(!progressOpen());
    }

private slots:
    // If a check fails here, Qt Test runs none of the test functions.
    void initTestCase()
    {
        // Files really written and read.
        QVERIFY(startWindowWithProjectFiles());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
    }

    // Runs after a failed data row too, so a test that returned early leaves no screen behind for
    // the next one.
    void cleanup()
    {
        dropScreensAddedSince({});
        // Projectors have a registry of their own; one that outlived its screen would show up
        // here.
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    void startAfterOpeningKeepsTheLayout_data()
    {
        QTest::addColumn<QString>("action");
        // The index in the installation combo box: 0 for desk, 1 for ceiling. -1 is no index but
        // tells the test to leave the box untouched.
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("stand");
        QTest::newRow("flat desk") << "actionAddFlatScreen" << 0 << 0.5f;
        QTest::newRow("flat desk stand 1.1") << "actionAddFlatScreen" << 0 << 1.1f;
        QTest::newRow("flat ceiling") << "actionAddFlatScreen" << 1 << 0.5f;
        QTest::newRow("horseshoe desk") << "actionAddHorseshoe" << 0 << 0.5f;
        QTest::newRow("partial dome desk") << "actionAddPartialDome" << 0 << 0.5f;
        // Not chosen: a new dome lays out from a desk, as its panel shows,
        // and comes back so.
        QTest::newRow("full dome as created") << "actionAddFullDome" << -1 << 0.5f;
        QTest::newRow("half dome as created") << "actionAddHalfDome" << -1 << 0.5f;
    }
    void startAfterOpeningKeepsTheLayout()
    {
        QFETCH(QString, action);
        QFETCH(int, installation);
        QFETCH(float, stand);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        QVERIFY(modelRegistry.screens.isEmpty());
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        // 1.1f widened to double is about 1.10000002; the spin box rounds it to its decimals, and
        // casting back to float gives 1.1f again, so the exact comparisons below hold.
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->setValue(double(stand));
        // The blend is not compared by itself after reopening; a lost one could only show through
        // the projectors' places.
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_ScreenBlendHori"))->setValue(12.0);
        if (installation >= 0)
            QVERIFY(chooseInstallation(panel, screen, installation));
        // Checked after the installation is chosen, so a choice that altered the stand height
        // fails here and not later as a moved projector.
        QCOMPARE(screen->mStandHeight, stand);
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        const auto installationShown = [](ScreenPanelBase *p) {
            return p->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->currentIndex();
        };
        // Both the index the panel shows and the value the screen stores are noted and must agree
        // before the save, so a difference found later comes from saving or opening.
        const int shown = installationShown(panel);
        const int rowsInstallation = screen->mAllRowsProp->installation;
        if (installation >= 0)
            QVERIFY(shown == installation && rowsInstallation == installation);
        else
            QVERIFY(shown == 0 && rowsInstallation == 0);
        const ProjectorPlaces laid = ProjectorPlaces::of(*screen);
        // Without this, a layout of no projectors would match an equally empty one after
        // reopening.
        QVERIFY(!laid.places.isEmpty());

        const QString file = mHome.filePath(QStringLiteral("reopened.json"));
        QVERIFY(mWindow->saveProjectFile(file));
        screen = reopened(file, laid.places.size());
        QVERIFY(screen);
        // Looked up anew for the reopened screen, since the earlier panel pointer belonged to the
        // dropped one's selection.
        panel = layoutPanelOf(screen);
        QVERIFY(panel);
        QCOMPARE(installationShown(panel), shown);
        QCOMPARE(screen->mAllRowsProp->installation, rowsInstallation);
        QCOMPARE(float(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->value()), stand);
        startKeeps(panel, *screen, laid);
    }

    // An installation and stand height set row by row (Apply to all rows
    // off) come back row by row: each row shows its own, and Start lays
    // the projectors out where they stood.
    void rowByRowSettingsComeBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("byDistance");
        QTest::newRow("flat by quantity") << "actionAddFlatScreen" << false;
        QTest::newRow("curved by distance") << "actionAddCurvedScreen" << true;
    }
    void rowByRowSettingsComeBack()
    {
        QFETCH(QString, action);
        QFETCH(bool, byDistance);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        // Each edit below lays out again.
        const auto edit = [&](const std::function<void()> &change) {
            // Setting a spin box or combo box to the value it already has emits no change signal,
            // so no layout would follow and the wait would fail. That is why the edits below first
            // compare the current value where it may already be the wanted one.
            QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
            change();
            return layoutFinished(finished, &why);
        };
        // Each rule has its own spin box for rows; the projector count is set only under the rule
        // by quantity.
        auto *rowSpin = panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceRows")
                                                                : QStringLiteral("spinBox_QuantityRows"));
        if (!byDistance) {
            auto *count = panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"));
            if (count->value() != 4)
                QVERIFY2(edit([&] { count->setValue(4); }), qPrintable(why));
        }
        if (rowSpin->value() != 2)
            QVERIFY2(edit([&] { rowSpin->setValue(2); }), qPrintable(why));
        QCOMPARE(screen->mRows, 2);

        panel->findChild<QToolButton *>(QStringLiteral("toolButton_LayoutProperty"))->setChecked(true);
        auto *allRows = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_ApplyToAllRows"));
        auto *rowCombo = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutRow"));
        auto *installation = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        auto *stand = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"));
        QVERIFY(allRows->isChecked());
        QVERIFY2(edit([&] { allRows->setChecked(false); }), qPrintable(why));
        QCOMPARE(rowCombo->count(), 2);
        // Row 1 on desks 0.9 m high, row 2 hung 0.6 m from the ceiling.
        const int settings[2] = {0, 1};
        // Both settings differ between the rows, so rows swapped, or one row's numbers spread over
        // both, cannot pass.
        const float heights[2] = {0.9f, 0.6f};
        for (int row = 0; row < 2; ++row) {
            // The row chosen here decides which row the installation and stand height fields edit,
            // so it must be set first.
            rowCombo->setCurrentIndex(row);
            if (installation->currentIndex() != settings[row])
                QVERIFY2(edit([&] { installation->setCurrentIndex(settings[row]); }), qPrintable(why));
            QVERIFY2(edit([&] { stand->setValue(double(heights[row])); }), qPrintable(why));
        }
        QVERIFY(!screen->mSameForAllRows);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(screen->mRowProps.at(row)->installation, settings[row]);
            QCOMPARE(screen->mRowProps.at(row)->standHeight, heights[row]);
        }
        // Both rows laid out, each from its own installation.
        QSet<int> rowsLaid;
        for (const ProjectorModel *prj : screen->mLayoutPrjs) {
            rowsLaid << prj->mLayoutRow;
            // The bound keeps the index inside the two-element array: a projector with row -1
            // would be compared with settings[0].
            QCOMPARE(prj->mInstallation, settings[qBound(0, prj->mLayoutRow, 1)]);
        }
        QCOMPARE(rowsLaid.size(), 2);
        const ProjectorPlaces laid = ProjectorPlaces::of(*screen);
        // Row 1 chosen again: the panel shows its settings, not row 2's
        // last edited.
        rowCombo->setCurrentIndex(0);
        QCOMPARE(installation->currentIndex(), settings[0]);
        QCOMPARE(float(stand->value()), heights[0]);
        // The screen's single stand height stays at row 2's 0.6 while the panel shows row 1's 0.9.
        // A panel filled from this number after opening would therefore show row 1 wrongly and
        // fail below.
        QCOMPARE(screen->mStandHeight, heights[1]);

        const QString file = mHome.filePath(QStringLiteral("rows.json"));
        QVERIFY(mWindow->saveProjectFile(file));
        dropScreensAddedSince({});
        // The panel last showed a screen of one row set on its own.
        ScreenShapeModel *other = nullptr;
        // The same panel must serve the new screen, so allRows and rowCombo still point at its
        // widgets. It is left with one row entry, and opening the file has to bring back two.
        QCOMPARE(addScreen(action, &other), panel);
        allRows->setChecked(false);
        QCOMPARE(rowCombo->count(), 1);
        // This also drops the other screen, so the one from the file stands alone.
        screen = reopened(file, laid.places.size());
        QVERIFY(screen);
        panel = layoutPanelOf(screen);
        QVERIFY(panel);
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_LayoutProperty"))->setChecked(true);
        allRows = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_ApplyToAllRows"));
        rowCombo = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutRow"));
        installation = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        stand = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"));
        QVERIFY(!allRows->isChecked());
        QVERIFY(rowCombo->isEnabled());
        QCOMPARE(rowCombo->count(), 2);
        // Either row may be the one shown after opening; the checks follow whichever it is.
        const int shownRow = rowCombo->currentIndex();
        QVERIFY(shownRow == 0 || shownRow == 1);
        QCOMPARE(installation->currentIndex(), settings[shownRow]);
        QCOMPARE(float(stand->value()), heights[shownRow]);
        // The other row comes first, because choosing the row already shown would change nothing.
        // With row 0 shown the order is 1, 0, which leaves the panel on the row it opened with.
        for (const int row : {1 - shownRow, shownRow}) {
            rowCombo->setCurrentIndex(row);
            QCOMPARE(installation->currentIndex(), settings[row]);
            QCOMPARE(float(stand->value()), heights[row]);
        }
        // Comes after both rows have been shown, so numbers of one row written into the other
        // while switching would move projectors here.
        startKeeps(panel, *screen, laid);
    }
};

TRELVO_TEST(TestLayoutReopen, "LayoutReopen")
#include "tst_LayoutReopen_gl.moc"
