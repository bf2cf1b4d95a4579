#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"

// Another projector model chosen for a laid-out screen (or for one whose
// layout was refused) lays the screen out as a first layout with that model
// does, in the default room and in a small one.
class TestLayoutModelChange : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow());
    }

    void cleanup()
    {
        QCOMPARE(dropAddedScreens(), 0);
        QVERIFY(sizeRoom(QVector3D(8.0f, 4.5f, 10.0f)));
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    // Another model chosen after a layout, or after a refusal, lays out as a
    // fresh layout with that model does; refused, it leaves the layout whole.
    void modelChangeMatchesFreshLayout_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<bool>("smallRoom");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const struct {
            const char *name;
            const char *action;
        } shapes[] = {{"flat", "actionAddFlatScreen"},       {"curved", "actionAddCurvedScreen"},
                      {"full dome", "actionAddFullDome"},     {"half dome", "actionAddHalfDome"},
                      {"partial dome", "actionAddPartialDome"}, {"horseshoe", "actionAddHorseshoe"},
                      {"cylinder", "actionAddCylinder"},      {"round cave", "actionAddRoundCave"}};
        for (const auto &shape : shapes) {
            for (bool small : {false, true}) {
                // (the partial dome's band does not fit the small room's box)
                if (small && QLatin1String(shape.action) == QLatin1String("actionAddPartialDome"))
                    continue;
                const QString room = small ? QStringLiteral(" small room") : QString();
                const QString name = QLatin1String(shape.name);
                QTest::newRow(qPrintable(QStringLiteral("%1 distance centred to off-axis%2").arg(name, room)))
                    << shape.action << true << small << "QZ-N5200U" << "QZ-C4300H";
                QTest::newRow(qPrintable(QStringLiteral("%1 quantity off-axis to centred%2").arg(name, room)))
                    << shape.action << false << small << "QZ-C4300H" << "QZ-N5200U";
            }
        }
    }
    void modelChangeMatchesFreshLayout()
    {
        QFETCH(QString, action);
        QFETCH(bool, byDistance);
        QFETCH(bool, smallRoom);
        QFETCH(QString, from);
        QFETCH(QString, to);
        mDialogs.clear();
        answerLayoutProjector(from);
        QVERIFY(sizeRoom(smallRoom ? QVector3D(4.0f, 3.0f, 4.0f) : QVector3D(8.0f, 4.5f, 10.0f)));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        if (smallRoom)
            QVERIFY(fitToRoom(panel, screen));
        const float distance = smallRoom ? 3.0f : action == QLatin1String("actionAddRoundCave") ? 5.0f : 7.0f;
        QVERIFY(presetNumbers(panel, screen, distance, 0.5f, 0, 10.0f));
        // a first layout refused is a reason to choose another model too
        QString why;
        const bool firstLaid = layOut(panel, byDistance, &why);
        QVERIFY2(firstLaid || !why.isEmpty(), "the first layout neither finished nor was refused");
        const LayoutShot first = shoot(screen, panel);
        mDialogs.clear();
        answerLayoutProjector(to);
        const bool secondLaid = layOut(panel, byDistance, &why);
        const LayoutShot second = shoot(screen, panel);
        const QString secondWhy = why;
        const float d = screen->mLayoutDistance, stand = screen->mStandHeight, blend = screen->mBlendH;
        const int inst = screen->mLayoutInstallation;
        dropScreensAddedSince(mScreensBefore);
        mDialogs.clear();
        ScreenShapeModel *fresh = nullptr;
        panel = addScreen(action, &fresh);
        QVERIFY(panel);
        if (smallRoom)
            QVERIFY(fitToRoom(panel, fresh));
        QVERIFY(presetNumbers(panel, fresh, d, stand, inst, blend));
        const bool freshLaid = layOut(panel, byDistance, &why);
        const LayoutShot afresh = shoot(fresh, panel);
        QCOMPARE(secondLaid, freshLaid);
        if (!secondLaid) {
            QCOMPARE(secondWhy, why);
            QVERIFY2(second.sameAs(first), qPrintable(second.describe() + first.describe()));
            return;
        }
        QVERIFY2(second.sameAs(afresh),
                 qPrintable(QStringLiteral("second try:\n%1fresh:\n%2").arg(second.describe(), afresh.describe())));
    }
};

TRELVO_TEST(TestLayoutModelChange, "LayoutModelChange")
#include "tst_LayoutModelChange_gl.moc"
