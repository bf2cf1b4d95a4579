#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "projectors/ProjectorModel.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace {

// Within a centimetre and a tenth of a degree: what the file keeps.
bool keptByTheFile(const ProjectorPlaces &saved, const ProjectorPlaces &reopened)
{
    if (saved.places.size() != reopened.places.size())
        return false;
    for (int i = 0; i < saved.places.size(); ++i) {
        const QVector3D turn = saved.turns.at(i) - reopened.turns.at(i);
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

private slots:
    void initTestCase()
    {
        // Files really written and read.
        QVERIFY(startWindowWithProjectFiles());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
    }

    void cleanup()
    {
        dropScreensAddedSince({});
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    void startAfterOpeningKeepsTheLayout_data()
    {
        QTest::addColumn<QString>("action");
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
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->setValue(double(stand));
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_ScreenBlendHori"))->setValue(12.0);
        if (installation >= 0)
            QVERIFY(chooseInstallation(panel, screen, installation));
        QCOMPARE(screen->mStandHeight, stand);
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        const auto installationShown = [](ScreenPanelBase *p) {
            return p->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->currentIndex();
        };
        const int shown = installationShown(panel);
        const int rowsInstallation = screen->mAllRowsProp->installation;
        if (installation >= 0)
            QVERIFY(shown == installation && rowsInstallation == installation);
        else
            QVERIFY(shown == 0 && rowsInstallation == 0);
        const ProjectorPlaces laid = ProjectorPlaces::of(*screen);
        QVERIFY(!laid.places.isEmpty());

        const QString file = mHome.filePath(QStringLiteral("reopened.json"));
        QVERIFY(mWindow->saveProjectFile(file));
        dropScreensAddedSince({});
        QVERIFY(modelRegistry.screens.isEmpty());
        QVERIFY(mWindow->openProjectFile(file));
        QCOMPARE(modelRegistry.screens.size(), 1);
        screen = modelRegistry.screens.models.first();
        QCOMPARE(screen->mLayoutPrjs.size(), laid.places.size());
        panel = layoutPanelOf(screen);
        QVERIFY(panel);
        QCOMPARE(installationShown(panel), shown);
        QCOMPARE(screen->mAllRowsProp->installation, rowsInstallation);
        QCOMPARE(float(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"))->value()), stand);

        mDialogs.clear();
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
        QVERIFY2(layoutFinished(finished, &why), qPrintable(why));
        const ProjectorPlaces again = ProjectorPlaces::of(*screen);
        QVERIFY2(keptByTheFile(laid, again),
                 qPrintable(QStringLiteral("after Start:\n%1laid out:\n%2").arg(again.describe(), laid.describe())));
        QVERIFY(!progressOpen());
    }
};

TRELVO_TEST(TestLayoutReopen, "LayoutReopen")
#include "tst_LayoutReopen_gl.moc"
