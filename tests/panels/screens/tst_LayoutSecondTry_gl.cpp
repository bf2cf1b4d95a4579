#include "layoutcoverage.h"
#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "panels/screens/LayoutAssistSection.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>

namespace {

// Panel edits made one after another: (Change, value).
using EditSteps = QVector<QPair<int, double>>;

} // namespace

Q_DECLARE_METATYPE(EditSteps)

// A layout planned again after one of its numbers changed gives what a
// first layout at the new numbers gives; a re-plan that cannot be measured
// leaves the layout, the panel and the history as they were.
class TestLayoutSecondTry : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // A layout number the user changes and commits in the panel.
    // StandThenStart, CountThenStart, RowsThenStart: the stand height, a
    // count or rows (this many more than laid out), then Start with nothing
    // changed since.
    // Counts typed before a screen edit, beside a Change: one past the
    // layout its rows do not divide; one typed and taken back with Undo.
    static constexpr int kUnevenCount = 100;
    static constexpr int kUndoneCount = 101;
    static constexpr int kFewerCount = 102;

    // Whether the status bar's note tells every body pair the check finds
    // overlapping and counts every image it finds shaded.
    bool toldInNote(const ScreenShapeModel &screen, const coverage::Result &lit) const
    {
        const QPair<int, int> note = noteCounts(screen);
        return note.first == lit.overlapPairs && note.second >= lit.shadedImages;
    }

    enum class Change {
        Distance,
        Rows,
        Count,
        Stand,
        Installation,
        Blend,
        Start,
        StandThenStart,
        CountThenStart,
        RowsThenStart
    };

    static void change(ScreenPanelBase *panel, Change what, bool byDistance, double value)
    {
        const QString page = byDistance ? QStringLiteral("Distance") : QStringLiteral("Quantity");
        switch (what) {
        case Change::Distance:
            typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance")),
                     QString::number(value));
            break;
        case Change::Rows:
            panel->findChild<QSpinBox *>("spinBox_" + page + "Rows")->setValue(int(value));
            break;
        case Change::Count:
            panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceProjectors")
                                                    : QStringLiteral("spinBox_QuantityProjectorCount"))
                ->setValue(int(value));
            break;
        case Change::Stand:
            typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight")), QString::number(value));
            break;
        case Change::Installation:
            panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->setCurrentIndex(int(value));
            break;
        case Change::Blend:
            typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_ScreenBlendHori")),
                     QString::number(value));
            break;
        case Change::Start:
        case Change::StandThenStart:
        case Change::CountThenStart:
        case Change::RowsThenStart:
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))->click();
            break;
        }
    }
    // A change committed; false with the refusal when no layout finished.
    bool changeAndWait(ScreenPanelBase *panel, Change what, bool byDistance, double value, QString *why)
    {
        mDialogs.clear();
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        change(panel, what, byDistance, value);
        const bool ended = layoutEnded(finished);
        *why = ended ? refusals().join('\n') : QStringLiteral("no layout in 60 s");
        return ended && finished.count() >= 1 && why->isEmpty();
    }

    // The screen moved by `by`, as the view's move handles do.
    void moveScreen(ScreenShapeModel *screen, const QVector3D &by)
    {
        if (by.isNull())
            return;
        screen->position += by;
        screen->updateModelMatrix();
        page()->slotScreenTransformChanged(screen->owner);
    }

    // A dome from the tree, fitted to the small room where `fit`, laid out
    // by the rule with the numbers preset, then `*given` typed as its count:
    // none where it is 0, two fewer than laid out (a count the dome holds,
    // given rather than planned) where it is below 0. The panel; null, the
    // failure recorded, where any of it failed.
    ScreenPanelBase *domeLaidOut(const QString &action, bool fit, float distance, bool byDistance, int *given,
                                 ScreenShapeModel **screen)
    {
        mDialogs.clear();
        ScreenPanelBase *panel = addScreen(action, screen);
        QString why = panel ? QString() : QStringLiteral("no panel");
        if (why.isEmpty() && fit && !fitToRoom(panel, *screen))
            why = QStringLiteral("not fitted to the room");
        if (why.isEmpty() && !presetNumbers(panel, *screen, distance, 0.5f, 0, 10.0f))
            why = QStringLiteral("numbers not preset");
        if (why.isEmpty() && !layOut(panel, byDistance, &why) && why.isEmpty())
            why = QStringLiteral("not laid out");
        if (why.isEmpty() && *given < 0)
            *given = (*screen)->mLayoutPrjs.size() - 2;
        if (why.isEmpty() && *given > 0) {
            if (!changeAndWait(panel, Change::Count, byDistance, *given, &why) && why.isEmpty())
                why = QStringLiteral("typed count not laid out");
            else if (why.isEmpty() && (*screen)->mLayoutPrjs.size() != *given)
                why = QStringLiteral("%1 laid out, %2 typed").arg((*screen)->mLayoutPrjs.size()).arg(*given);
        }
        if (why.isEmpty())
            return panel;
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }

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

    void secondTryMatchesFreshLayout_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<bool>("smallRoom");
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("distance");
        QTest::addColumn<int>("field");
        QTest::addColumn<double>("value");
        // (at 7 m the side walls' projectors of the 6 m wide round cave
        // would stand outside it, behind the opposite wall)
        const struct {
            const char *name;
            const char *action;
            float distance;
            float shorter;
        } shapes[] = {{"flat", "actionAddFlatScreen", 7.0f, 5.0f},
                      {"curved", "actionAddCurvedScreen", 7.0f, 5.0f},
                      {"full dome", "actionAddFullDome", 7.0f, 5.0f},
                      {"half dome", "actionAddHalfDome", 7.0f, 5.0f},
                      {"partial dome", "actionAddPartialDome", 7.0f, 5.0f},
                      {"horseshoe", "actionAddHorseshoe", 7.0f, 5.0f},
                      {"cylinder", "actionAddCylinder", 7.0f, 5.0f},
                      {"round cave", "actionAddRoundCave", 5.0f, 4.0f}};
        // Rows, count and installation take their values from the first layout.
        struct ChangeRow {
            const char *name;
            Change field;
            double value;
            bool byDistanceOnly;
        };
        const ChangeRow changes[] = {
            {"distance", Change::Distance, 0.0, true},        {"rows", Change::Rows, 0.0, false},
            {"count", Change::Count, 0.0, false},             {"stand height", Change::Stand, 1.1, false},
            {"installation", Change::Installation, 0.0, false}, {"blend", Change::Blend, 15.0, false},
            {"start again", Change::Start, 0.0, false},
        };
        for (const auto &shape : shapes) {
            for (bool byDistance : {true, false}) {
                for (const auto &c : changes) {
                    if (c.byDistanceOnly && !byDistance)
                        continue;
                    const bool shortened = c.field == Change::Distance;
                    QString name = QStringLiteral("%1 %2 %3")
                                       .arg(QLatin1String(shape.name), byDistance ? "distance" : "quantity",
                                            QLatin1String(c.name));
                    if (shortened)
                        name += QStringLiteral(" %1 to %2").arg(double(shape.distance)).arg(double(shape.shorter));
                    QTest::newRow(qPrintable(name)) << shape.action << "QZ-H22K" << byDistance << false << 1
                                                    << shape.distance << int(c.field)
                                                    << (shortened ? double(shape.shorter) : c.value);
                }
            }
        }
        QTest::newRow("flat distance 5 to 6 desk")
            << "actionAddFlatScreen" << "QZ-H22K" << true << false << 0 << 5.0f << int(Change::Distance) << 6.0;
        QTest::newRow("flat distance off-axis 7 to 5 desk")
            << "actionAddFlatScreen" << "QZ-C4300H" << true << false << 0 << 7.0f << int(Change::Distance) << 5.0;
        // the rows' pitch is found from where the projectors start
        QTest::newRow("flat quantity off-axis stand then start desk")
            << "actionAddFlatScreen" << "QZ-C4300H" << false << false << 0 << 7.0f << int(Change::StandThenStart)
            << 1.1;
        QTest::newRow("curved quantity off-axis stand then start desk")
            << "actionAddCurvedScreen" << "QZ-C4300H" << false << false << 0 << 7.0f << int(Change::StandThenStart)
            << 1.1;
        // a dome's arrangement picks its rows: Start spreads the count given again
        QTest::newRow("half dome quantity off-axis count then start desk small room")
            << "actionAddHalfDome" << "QZ-C4300H" << false << true << 0 << 7.0f << int(Change::CountThenStart)
            << -2.0;
        // the layers typed are laid out again, not the plan's
        QTest::newRow("full dome quantity rows then start desk")
            << "actionAddFullDome" << "QZ-N5200U" << false << false << 0 << 7.0f << int(Change::RowsThenStart) << -1.0;
        QTest::newRow("half dome quantity off-axis rows then start desk")
            << "actionAddHalfDome" << "QZ-C4300H" << false << false << 0 << 7.0f << int(Change::RowsThenStart) << -1.0;
        // the desk's Best plans smaller images in the small room; the
        // ceiling's plan stands its projectors outside the ring, lighting its
        // back: refused, as a fresh layout is
        QTest::newRow("cylinder quantity off-axis installation desk to ceiling small room")
            << "actionAddCylinder" << "QZ-C4300H" << false << true << 0 << 7.0f << int(Change::Installation) << 0.0;
    }
    void secondTryMatchesFreshLayout()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(bool, smallRoom);
        QFETCH(int, installation);
        QFETCH(float, distance);
        QFETCH(int, field);
        QFETCH(double, value);
        const auto what = Change(field);
        mDialogs.clear();
        answerLayoutProjector(model);
        QVERIFY(sizeRoom(smallRoom ? QVector3D(4.0f, 3.0f, 4.0f) : QVector3D(8.0f, 4.5f, 10.0f)));

        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        if (smallRoom)
            QVERIFY(fitToRoom(panel, screen));
        QVERIFY(presetNumbers(panel, screen, distance, 0.5f, installation, 10.0f));
        QString why;
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        if (byDistance)
            QCOMPARE(screen->mLayoutDistance, distance);
        const LayoutShot first = shoot(screen, panel);
        const int firstCount = screen->mLayoutPrjs.size();
        QVERIFY(firstCount > 0);
        if (what == Change::Installation)
            value = 1 - installation;
        else if (what == Change::Rows)
            value = std::max(1, screen->mRows) + 1;
        else if (what == Change::Count)
            value = firstCount + 2;

        if (what == Change::StandThenStart || what == Change::CountThenStart || what == Change::RowsThenStart) {
            // The edit lays out again; Start with nothing changed since keeps that layout.
            const Change edit = what == Change::StandThenStart ? Change::Stand
                                : what == Change::CountThenStart ? Change::Count
                                                                 : Change::Rows;
            if (edit == Change::Count)
                value += firstCount;
            else if (edit == Change::Rows)
                value += screen->mRows;
            QVERIFY2(changeAndWait(panel, edit, byDistance, value, &why), qPrintable(why));
            const LayoutShot edited = shoot(screen, panel);
            QVERIFY(!edited.sameAs(first));
            if (edit == Change::Count)
                QCOMPARE(screen->mLayoutPrjs.size(), int(value));
            if (edit == Change::Rows)
                QCOMPARE(screen->mRows, int(value));
            const int steps = page()->commandCareTaker()->undoSteps();
            QVERIFY2(changeAndWait(panel, what, byDistance, value, &why), qPrintable(why));
            const LayoutShot again = shoot(screen, panel);
            QVERIFY2(again.sameAs(edited),
                     qPrintable(QStringLiteral("again:\n%1edited:\n%2").arg(again.describe(), edited.describe())));
            // nothing changed, so nothing to undo
            QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
            return;
        }
        // A dome's rows are its layers, which its projectors may not make.
        const bool domeLayers = what == Change::Rows && !byDistance
                                && (screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome);
        const int steps = page()->commandCareTaker()->undoSteps();
        if (!changeAndWait(panel, what, byDistance, value, &why)) {
            // A refused re-plan names why and leaves the first layout whole;
            // a fresh layout at that distance (given those layers) is
            // refused alike. So are rows, or an installation, whose plan
            // needs a throw the ring cannot hold.
            const bool ringTooSmall = why.contains(QLatin1String(" is too small for this projector"));
            const bool refusedRows = domeLayers || (what == Change::Rows && ringTooSmall);
            const bool refusedInstallation = what == Change::Installation && ringTooSmall;
            QVERIFY2((what == Change::Distance || refusedRows || refusedInstallation) && !why.isEmpty(),
                     qPrintable(why));
            const LayoutShot kept = shoot(screen, panel);
            QVERIFY2(kept.sameAs(first),
                     qPrintable(QStringLiteral("kept:\n%1first:\n%2").arg(kept.describe(), first.describe())));
            dropScreensAddedSince(mScreensBefore);
            mDialogs.clear();
            ScreenShapeModel *fresh = nullptr;
            panel = addScreen(action, &fresh);
            QVERIFY(panel);
            if (smallRoom)
                QVERIFY(fitToRoom(panel, fresh));
            QVERIFY(presetNumbers(panel, fresh, what == Change::Distance ? float(value) : distance, 0.5f,
                                  refusedInstallation ? int(value) : installation, 10.0f));
            QString freshWhy;
            if (refusedRows) {
                QVERIFY2(layOut(panel, byDistance, &freshWhy), qPrintable(freshWhy));
                const int laidOut = fresh->mLayoutPrjs.size();
                QVERIFY(!changeAndWait(panel, what, byDistance, value, &freshWhy));
                QCOMPARE(fresh->mLayoutPrjs.size(), laidOut);
            } else {
                QVERIFY(!layOut(panel, byDistance, &freshWhy));
                QVERIFY(fresh->mLayoutPrjs.isEmpty());
            }
            QCOMPARE(freshWhy, why);
            return;
        }
        const LayoutShot second = shoot(screen, panel);
        const QStringList secondReports = mDialogs.messages;
        if (what == Change::Count)
            QCOMPARE(screen->mLayoutPrjs.size(), int(value));
        if (what == Change::Start) {
            // the same numbers as the first layout
            QVERIFY2(second.sameAs(first),
                     qPrintable(QStringLiteral("again:\n%1first:\n%2").arg(second.describe(), first.describe())));
            QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
            return;
        }
        const float d = screen->mLayoutDistance, stand = screen->mStandHeight, blend = screen->mBlendH;
        const int inst = screen->mLayoutInstallation;
        const QVector3D place = screen->position, turn = screen->rotation;
        dropScreensAddedSince(mScreensBefore);

        // The same numbers, laid out afresh.
        mDialogs.clear();
        ScreenShapeModel *fresh = nullptr;
        panel = addScreen(action, &fresh);
        QVERIFY(panel);
        if (smallRoom)
            QVERIFY(fitToRoom(panel, fresh));
        QCOMPARE(fresh->position, place);
        QCOMPARE(fresh->rotation, turn);
        QVERIFY(presetNumbers(panel, fresh, d, stand, inst, blend));
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        if (what == Change::Rows || what == Change::Count)
            QVERIFY2(changeAndWait(panel, what, byDistance, value, &why), qPrintable(why));
        const LayoutShot afresh = shoot(fresh, panel);
        // the same report of bodies outside the room, if any
        QCOMPARE(mDialogs.messages, secondReports);
        QVERIFY2(second.sameAs(afresh),
                 qPrintable(QStringLiteral("second try:\n%1fresh:\n%2").arg(second.describe(), afresh.describe())));
        QVERIFY(!progressOpen());
    }

    // Start after a run of edits (counts typed below the plan, rows, blend,
    // stand height or installation) keeps the layout the last edit made, and
    // that is what a fresh layout with those numbers gives: every image
    // centre on the screen.
    void startAfterEditsKeepsTheLayout_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<EditSteps>("edits");
        const auto c = [](Change what) { return int(what); };
        const EditSteps counts = {{c(Change::Count), 38}, {c(Change::Count), 36}, {c(Change::Rows), 4},
                                  {c(Change::Blend), 15}};
        EditSteps stand = counts, installation = counts;
        stand << qMakePair(c(Change::Stand), 1.1);
        installation << qMakePair(c(Change::Installation), 1.0);
        QTest::newRow("horseshoe off-axis typed counts, stand") << "actionAddHorseshoe" << stand;
        QTest::newRow("horseshoe off-axis typed counts, installation") << "actionAddHorseshoe" << installation;
        // (fewer columns, or more blend, widen the images until their throw
        // stands the projectors outside the ring: refused)
        QTest::newRow("cylinder off-axis typed counts, stand")
            << "actionAddCylinder"
            << EditSteps{{c(Change::Count), 15}, {c(Change::Rows), 3},
                         {c(Change::Blend), 5}, {c(Change::Stand), 1.1}};
        // a count its rows do not divide
        QTest::newRow("horseshoe off-axis count 38") << "actionAddHorseshoe" << EditSteps{{c(Change::Count), 38}};
        // Start sizes a row of twelve as the count typed does: images wide
        // enough to keep the bodies apart on their ring
        QTest::newRow("cylinder off-axis count 12 in 1 row, stand")
            << "actionAddCylinder"
            << EditSteps{{c(Change::Count), 12}, {c(Change::Rows), 1}, {c(Change::Stand), 1.1}};
        // Rows typed after a count they do not divide: sized as Start sizes
        // the grid, its short row spread.
        QTest::newRow("cylinder off-axis count 13 in 2 rows")
            << "actionAddCylinder" << EditSteps{{c(Change::Count), 13}, {c(Change::Rows), 2}};
        QTest::newRow("cylinder off-axis planned count in 1 row")
            << "actionAddCylinder" << EditSteps{{c(Change::Rows), 1}};
    }
    void startAfterEditsKeepsTheLayout()
    {
        QFETCH(QString, action);
        QFETCH(EditSteps, edits);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QVERIFY(presetNumbers(panel, screen, 7.0f, 0.5f, 0, 10.0f));
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        // the typed counts lie below the plan
        int most = 0;
        for (const auto &edit : qAsConst(edits)) {
            if (Change(edit.first) == Change::Count)
                most = std::max(most, int(edit.second));
        }
        QVERIFY2(screen->mLayoutPrjs.size() > most, qPrintable(QString::number(screen->mLayoutPrjs.size())));
        for (const auto &edit : qAsConst(edits)) {
            QVERIFY2(changeAndWait(panel, Change(edit.first), false, edit.second, &why), qPrintable(why));
            switch (Change(edit.first)) {
            case Change::Count:
                QCOMPARE(screen->mLayoutPrjs.size(), int(edit.second));
                break;
            case Change::Rows:
                QCOMPARE(screen->mQtyRows, int(edit.second));
                break;
            case Change::Blend:
                QCOMPARE(screen->mBlendH, float(edit.second));
                break;
            case Change::Stand:
                QCOMPARE(screen->mStandHeight, float(edit.second));
                break;
            case Change::Installation:
                QCOMPARE(screen->mLayoutInstallation, int(edit.second));
                break;
            default:
                break;
            }
        }
        // the numbers typed last, for the fresh layout
        int count = 0, rows = 0;
        for (const auto &edit : qAsConst(edits)) {
            if (Change(edit.first) == Change::Count)
                count = int(edit.second);
            else if (Change(edit.first) == Change::Rows)
                rows = int(edit.second);
        }
        // none typed: the plan's
        if (count == 0)
            count = screen->mLayoutPrjs.size();
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        const LayoutShot edited = shoot(screen, panel);

        QVERIFY2(changeAndWait(panel, Change::Start, false, 0.0, &why), qPrintable(why));
        const LayoutShot again = shoot(screen, panel);
        QVERIFY2(again.sameAs(edited),
                 qPrintable(QStringLiteral("again:\n%1edited:\n%2").arg(again.describe(), edited.describe())));
        const coverage::Result lit = coverage::measure(*screen);
        QVERIFY2(lit.centresMissing == 0, qPrintable(lit.centresMissingNames().join(' ')));
        QVERIFY2(toldInNote(*screen, lit), qPrintable(QStringLiteral("note: ") + noteText()));

        // The same numbers, laid out afresh.
        const float stand = screen->mStandHeight, blend = screen->mBlendH;
        const int inst = screen->mLayoutInstallation;
        dropScreensAddedSince(mScreensBefore);
        mDialogs.clear();
        ScreenShapeModel *fresh = nullptr;
        panel = addScreen(action, &fresh);
        QVERIFY(panel);
        QVERIFY(presetNumbers(panel, fresh, 7.0f, stand, inst, blend));
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        // typed where the plan differs
        if (fresh->mLayoutPrjs.size() != count)
            QVERIFY2(changeAndWait(panel, Change::Count, false, count, &why), qPrintable(why));
        if (rows > 0 && fresh->mQtyRows != rows)
            QVERIFY2(changeAndWait(panel, Change::Rows, false, rows, &why), qPrintable(why));
        QCOMPARE(fresh->mLayoutPrjs.size(), count);
        const LayoutShot afresh = shoot(fresh, panel);
        QVERIFY2(again.sameAs(afresh),
                 qPrintable(QStringLiteral("again:\n%1fresh:\n%2").arg(again.describe(), afresh.describe())));
        QVERIFY(!progressOpen());
    }

    // Start by quantity after the screen's size changed lays the same count
    // and rows out for the screen as it is now: what a fresh layout of the
    // edited screen given that count and those rows gives, or refused as
    // that is, the layout kept. A dome's count its arrangement planned is
    // planned anew; one typed before the edit (`typed`: a count one more
    // than laid out or two fewer, a count past it its rows do not divide,
    // or layers one fewer) stays. A count typed and taken back with Undo is
    // the plan's again.
    void startAfterScreenEditMatchesFreshLayout_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("typed");
        const int none = -1, count = int(Change::Count), layers = int(Change::Rows);
        const int uneven = kUnevenCount, undone = kUndoneCount, fewer = kFewerCount;
        QTest::newRow("flat width 8 to 3") << "actionAddFlatScreen" << "QZ-N5200U" << 0 << "spinBox_Width" << 3.0
                                           << none;
        QTest::newRow("cylinder off-axis ceiling opening 0 to 30")
            << "actionAddCylinder" << "QZ-C4300H" << 1 << "spinBox_Opening" << 30.0 << none;
        QTest::newRow("horseshoe off-axis radius 4 to 2.5")
            << "actionAddHorseshoe" << "QZ-C4300H" << 0 << "spinBox_Radius" << 2.5 << none;
        QTest::newRow("curved radius to 4") << "actionAddCurvedScreen" << "QZ-N5200U" << 0 << "spinBox_Radius" << 4.0
                                            << none;
        QTest::newRow("partial dome radius to 4")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_Radius" << 4.0 << none;
        QTest::newRow("partial dome top opening to 40")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_TopOpenRate" << 40.0 << none;
        QTest::newRow("partial dome typed count, top opening to 40")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_TopOpenRate" << 40.0 << count;
        QTest::newRow("full dome radius to 2.5")
            << "actionAddFullDome" << "QZ-N5200U" << 0 << "spinBox_Radius" << 2.5 << none;
        QTest::newRow("half dome off-axis cap size to 60")
            << "actionAddHalfDome" << "QZ-C4300H" << 0 << "spinBox_CapSize" << 60.0 << none;
        QTest::newRow("half dome typed layers, radius to 3")
            << "actionAddHalfDome" << "QZ-N5200U" << 0 << "spinBox_Radius" << 3.0 << layers;
        QTest::newRow("partial dome typed rows, radius to 4")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_Radius" << 4.0 << layers;
        QTest::newRow("partial dome count undone, radius to 4")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_Radius" << 4.0 << undone;
        QTest::newRow("horseshoe off-axis count undone, radius 4 to 2.5")
            << "actionAddHorseshoe" << "QZ-C4300H" << 0 << "spinBox_Radius" << 2.5 << undone;
        QTest::newRow("flat uneven count, width 8 to 3")
            << "actionAddFlatScreen" << "QZ-N5200U" << 0 << "spinBox_Width" << 3.0 << uneven;
        QTest::newRow("curved uneven count, radius to 4")
            << "actionAddCurvedScreen" << "QZ-N5200U" << 0 << "spinBox_Radius" << 4.0 << uneven;
        QTest::newRow("cylinder off-axis ceiling uneven count, opening 0 to 30")
            << "actionAddCylinder" << "QZ-C4300H" << 1 << "spinBox_Opening" << 30.0 << uneven;
        // Images sized for the smaller ring's height are too wide for a row
        // of the count typed: it spreads over the width, overlapping more.
        QTest::newRow("horseshoe off-axis typed count, radius 4 to 2.5")
            << "actionAddHorseshoe" << "QZ-C4300H" << 0 << "spinBox_Radius" << 2.5 << count;
        QTest::newRow("horseshoe off-axis ceiling count typed below the plan, radius 4 to 3")
            << "actionAddHorseshoe" << "QZ-C4300H" << 1 << "spinBox_Radius" << 3.0 << fewer;
    }
    void startAfterScreenEditMatchesFreshLayout()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(int, installation);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(int, typed);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QVERIFY(presetNumbers(panel, screen, 7.0f, 0.5f, installation, 10.0f));
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        const bool dome = screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome
                          || screen->mShapeType == ShapePartialdome;
        const bool typedCount = typed == int(Change::Count) || typed == kUnevenCount || typed == kFewerCount;
        const Change typedChange = typedCount ? Change::Count : Change::Rows;
        int typedValue = 0;
        if (typed == kUndoneCount) {
            const int planned = screen->mLayoutPrjs.size();
            QVERIFY2(changeAndWait(panel, Change::Count, false, planned + 1, &why), qPrintable(why));
            QCOMPARE(screen->mLayoutPrjs.size(), planned + 1);
            page()->undo();
            glpage::drawFrames(page(), 2, true, QStringLiteral("undone count"));
            QCOMPARE(screen->mLayoutPrjs.size(), planned);
            QCOMPARE(panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"))->value(), planned);
        } else if (typed == kUnevenCount) {
            // The first count past the layout its rows (as the count picks
            // them) do not divide.
            const int planned = screen->mLayoutPrjs.size();
            for (typedValue = planned + 1; typedValue <= planned + 3; ++typedValue) {
                QVERIFY2(changeAndWait(panel, Change::Count, false, typedValue, &why), qPrintable(why));
                QCOMPARE(screen->mLayoutPrjs.size(), typedValue);
                if (typedValue % std::max(1, screen->mQtyRows) != 0)
                    break;
            }
            QVERIFY2(typedValue % std::max(1, screen->mQtyRows) != 0,
                     qPrintable(QStringLiteral("%1 in %2 rows").arg(typedValue).arg(screen->mQtyRows)));
        } else if (typed >= 0) {
            typedValue = typed == kFewerCount ? int(screen->mLayoutPrjs.size()) - 2
                         : typedCount         ? int(screen->mLayoutPrjs.size()) + 1
                                              : screen->mRows - 1;
            QVERIFY(typedValue > 0);
            QVERIFY2(changeAndWait(panel, typedChange, false, typedValue, &why), qPrintable(why));
            QCOMPARE(typedCount ? int(screen->mLayoutPrjs.size()) : screen->mRows, typedValue);
        }
        // A dome's planned count may change; a count typed, or a grid elsewhere, stays.
        const bool keepsCount = !dome || typedCount;
        const int count = screen->mLayoutPrjs.size(), rows = screen->mQtyRows;
        QVERIFY(count > 1);
        const auto shapeOf = [](const ScreenShapeModel *s) {
            return QVector<float>{s->getWidth(),    s->getHeight(),    s->mRadius,        s->mOpenRate,
                                  s->mRingOpening, s->mCapSize,       s->mTopOpening,    s->mBottomOpening};
        };
        const QVector<float> shapeBefore = shapeOf(screen);
        auto *edit = panel->findChild<QDoubleSpinBox *>(field);
        QVERIFY(edit);
        QVERIFY(edit->value() != value);
        typeInto(edit, QString::number(value));
        QCOMPARE(edit->value(), value);
        // the screen itself changed, its projectors did not
        QVERIFY(shapeOf(screen) != shapeBefore);
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        const LayoutShot edited = shoot(screen, panel);
        const int steps = page()->commandCareTaker()->undoSteps();

        mDialogs.clear();
        const bool laidOut = changeAndWait(panel, Change::Start, false, 0.0, &why);
        const LayoutShot second = shoot(screen, panel);
        if (keepsCount || !laidOut) {
            QCOMPARE(screen->mLayoutPrjs.size(), count);
            QCOMPARE(screen->mQtyRows, rows);
        }
        if (!laidOut) {
            QVERIFY(!why.isEmpty());
            QVERIFY2(second.sameAs(edited),
                     qPrintable(QStringLiteral("kept:\n%1edited:\n%2").arg(second.describe(), edited.describe())));
            QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        } else {
            if (typed == int(Change::Rows))
                QCOMPARE(screen->mRows, typedValue);
            if (typedCount)
                QCOMPARE(int(screen->mLayoutPrjs.size()), typedValue);
            const coverage::Result lit = coverage::measure(*screen);
            QVERIFY2(lit.centresMissing == 0, qPrintable(lit.centresMissingNames().join(' ')));
            QVERIFY2(toldInNote(*screen, lit), qPrintable(QStringLiteral("note: ") + noteText()));
        }
        const float stand = screen->mStandHeight, blend = screen->mBlendH;
        dropScreensAddedSince(mScreensBefore);

        // The edited screen laid out afresh, given that count and those rows.
        mDialogs.clear();
        ScreenShapeModel *fresh = nullptr;
        panel = addScreen(action, &fresh);
        QVERIFY(panel);
        typeInto(panel->findChild<QDoubleSpinBox *>(field), QString::number(value));
        QVERIFY(presetNumbers(panel, fresh, 7.0f, stand, installation, blend));
        QString freshWhy;
        bool freshLaidOut = layOut(panel, false, &freshWhy);
        if (freshLaidOut && typedValue > 0
            && (typedCount ? int(fresh->mLayoutPrjs.size()) : fresh->mRows) != typedValue)
            freshLaidOut = changeAndWait(panel, typedChange, false, typedValue, &freshWhy);
        if (!freshLaidOut && laidOut && typedCount) {
            // The edited screen takes no plan of its own (a horseshoe's
            // bodies would stand beyond the ring's reach) yet holds the count
            // typed: planned before the edit, the count typed after it.
            dropScreensAddedSince(mScreensBefore);
            mDialogs.clear();
            panel = addScreen(action, &fresh);
            QVERIFY(panel);
            QVERIFY(presetNumbers(panel, fresh, 7.0f, stand, installation, blend));
            QVERIFY2(layOut(panel, false, &freshWhy), qPrintable(freshWhy));
            QVERIFY(int(fresh->mLayoutPrjs.size()) != typedValue);
            typeInto(panel->findChild<QDoubleSpinBox *>(field), QString::number(value));
            freshLaidOut = changeAndWait(panel, Change::Count, false, typedValue, &freshWhy);
        }
        if (!laidOut) {
            QVERIFY(!freshLaidOut);
            QCOMPARE(freshWhy, why);
            return;
        }
        QVERIFY2(freshLaidOut, qPrintable(freshWhy));
        if (keepsCount && fresh->mLayoutPrjs.size() != count)
            QVERIFY2(changeAndWait(panel, Change::Count, false, count, &why), qPrintable(why));
        if (keepsCount && fresh->mQtyRows != rows)
            QVERIFY2(changeAndWait(panel, Change::Rows, false, rows, &why), qPrintable(why));
        if (keepsCount)
            QCOMPARE(fresh->mLayoutPrjs.size(), count);
        const LayoutShot afresh = shoot(fresh, panel);
        QVERIFY2(second.sameAs(afresh),
                 qPrintable(QStringLiteral("second:\n%1fresh:\n%2").arg(second.describe(), afresh.describe())));
        QVERIFY(!progressOpen());
    }

    // In a room shallower than a new screen's layout distance the distance
    // box shows the room's depth: that is the distance laid out, and Undo
    // leaves box and screen agreeing.
    void distanceAfterFitIsTheOneShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::addColumn<bool>("frontOpen");
        QTest::newRow("flat off-axis ceiling") << "actionAddFlatScreen" << "QZ-C4300H" << 1 << false;
        QTest::newRow("curved desk") << "actionAddCurvedScreen" << "QZ-N5200U" << 0 << false;
        QTest::newRow("round cave front open ceiling") << "actionAddRoundCave" << "QZ-N5200U" << 1 << true;
    }
    void distanceAfterFitIsTheOneShown()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(int, installation);
        QFETCH(bool, frontOpen);
        mDialogs.clear();
        answerLayoutProjector(model);
        QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QVERIFY(fitToRoom(panel, screen));
        if (frontOpen) {
            auto *front = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_FrontsideOpen"));
            QVERIFY(front);
            // ticked: the side stands
            QVERIFY(front->isChecked() && !screen->mFrontOpen);
            front->click();
            QVERIFY(screen->mFrontOpen);
        }
        QVERIFY(chooseInstallation(panel, screen, installation));
        auto *box = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"));
        // the box shows the room's depth, short of the distance a screen starts with
        QCOMPARE(box->value(), double(metreToUnit(4.0f, lengthUnit)));
        QCOMPARE(box->maximum(), box->value());
        QCOMPARE(screen->mLayoutDistance, 4.0f);
        const int steps = page()->commandCareTaker()->undoSteps();

        QString why;
        const bool laidOut = layOut(panel, true, &why);
        QVERIFY2(!why.contains(QLatin1String("shorten the distance")), qPrintable(why));
        QVERIFY2(laidOut, qPrintable(why));
        QCOMPARE(screen->mLayoutDistance, 4.0f);
        QCOMPARE(box->value(), double(metreToUnit(4.0f, lengthUnit)));
        // as many laid out as the panel counts
        QCOMPARE(panel->findChild<QSpinBox *>(QStringLiteral("spinBox_DistanceProjectors"))->value(),
                 screen->mLayoutPrjs.size());
        QVERIFY(page()->commandCareTaker()->undoSteps() > steps);
        page()->undo();
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QVERIFY(screen->mLayoutPrjs.isEmpty());
        QCOMPARE(screen->mLayoutDistance, 4.0f);
        QCOMPARE(box->value(), double(metreToUnit(4.0f, lengthUnit)));
        QVERIFY(!progressOpen());
    }

    // A dome re-plan refused once its arrangement measured (a typed count
    // its bodies cannot stand apart at) leaves the layout and every number
    // of the panel as they were: the next edit lays out what a fresh layout
    // with the kept numbers and that edit gives (or is refused as it is).
    void refusedDomeReplanKeepsThePanel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<bool>("typedFirst");
        QTest::addColumn<int>("next");
        QTest::addColumn<double>("value");
        const struct {
            const char *name;
            const char *action;
        } domes[] = {{"half dome", "actionAddHalfDome"}, {"full dome", "actionAddFullDome"}};
        // rows: one more than laid out
        const struct {
            const char *name;
            Change what;
            double value;
            bool planned;
        } nexts[] = {{"installation", Change::Installation, 1.0, true},
                     {"installation", Change::Installation, 1.0, false},
                     {"rows", Change::Rows, 0.0, false},
                     {"start", Change::Start, 0.0, false}};
        for (const auto &dome : domes) {
            for (const auto &next : nexts) {
                QTest::newRow(qPrintable(QStringLiteral("%1 quantity %2 refused count then %3")
                                             .arg(dome.name, next.planned ? "planned" : "typed count", next.name)))
                    << dome.action << false << !next.planned << int(next.what) << next.value;
            }
            // by distance the rows edit lays out the count kept
            QTest::newRow(qPrintable(QStringLiteral("%1 distance refused count then rows").arg(dome.name)))
                << dome.action << true << false << int(Change::Rows) << 0.0;
        }
    }
    void refusedDomeReplanKeepsThePanel()
    {
        QFETCH(QString, action);
        QFETCH(bool, byDistance);
        QFETCH(bool, typedFirst);
        QFETCH(int, next);
        QFETCH(double, value);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        ScreenShapeModel *screen = nullptr;
        int given = typedFirst ? -1 : 0;
        ScreenPanelBase *panel = domeLaidOut(action, true, 3.0f, byDistance, &given, &screen);
        QVERIFY(panel);
        QString why;
        if (Change(next) == Change::Rows)
            value = screen->mRows + 1;
        const LayoutShot first = shoot(screen, panel);
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        LayoutAssistSection *section = panel->layoutSection();
        const int count = byDistance ? section->distancePrjCount() : section->quantityPrjCount();
        const int steps = page()->commandCareTaker()->undoSteps();
        const QString shownPage = currentPage();

        // far more than the dome holds: refused once the arrangement measured
        const int typed = 3 * prjs.size();
        QVERIFY(!changeAndWait(panel, Change::Count, byDistance, typed, &why));
        QTRY_VERIFY(!refusals().isEmpty());
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(screen->mLayoutPrjs, prjs);
        QCOMPARE(byDistance ? section->distancePrjCount() : section->quantityPrjCount(), count);
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(currentPage(), shownPage);
        const LayoutShot kept = shoot(screen, panel);
        QVERIFY2(kept.sameAs(first),
                 qPrintable(QStringLiteral("kept:\n%1first:\n%2").arg(kept.describe(), first.describe())));

        // laid out, or refused as the fresh layout is
        QString nextWhy;
        const bool laidOut = changeAndWait(panel, Change(next), byDistance, value, &nextWhy);
        const LayoutShot second = shoot(screen, panel);
        QVERIFY(screen->mLayoutPrjs.size() < typed);
        const float stand = screen->mStandHeight, blend = screen->mBlendH;
        const int inst = screen->mLayoutInstallation;
        dropScreensAddedSince(mScreensBefore);

        // The kept numbers and the edit, laid out afresh.
        ScreenShapeModel *fresh = nullptr;
        panel = domeLaidOut(action, true, 3.0f, byDistance, &given, &fresh);
        QVERIFY(panel);
        QCOMPARE(changeAndWait(panel, Change(next), byDistance, value, &why), laidOut);
        QCOMPARE(why, nextWhy);
        QCOMPARE(fresh->mStandHeight, stand);
        QCOMPARE(fresh->mBlendH, blend);
        QCOMPARE(fresh->mLayoutInstallation, inst);
        const LayoutShot afresh = shoot(fresh, panel);
        QVERIFY2(second.sameAs(afresh),
                 qPrintable(QStringLiteral("second:\n%1fresh:\n%2").arg(second.describe(), afresh.describe())));
        QVERIFY(!progressOpen());
    }

    // Undo of a count typed on a dome brings the count typed before back:
    // the next edit lays that out, as a fresh layout given that count does.
    void undoneDomeCountKeepsThePanel()
    {
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        ScreenShapeModel *screen = nullptr;
        int given = -1;
        ScreenPanelBase *panel = domeLaidOut(QStringLiteral("actionAddHalfDome"), false, 7.0f, false, &given, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(changeAndWait(panel, Change::Count, false, given - 3, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutPrjs.size(), given - 3);
        page()->undo();
        QCOMPARE(screen->mLayoutPrjs.size(), given);
        QCOMPARE(panel->layoutSection()->quantityPrjCount(), given);
        QVERIFY2(changeAndWait(panel, Change::Installation, false, 1.0, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutPrjs.size(), given);
        const LayoutShot second = shoot(screen, panel);
        dropScreensAddedSince(mScreensBefore);

        ScreenShapeModel *fresh = nullptr;
        panel = domeLaidOut(QStringLiteral("actionAddHalfDome"), false, 7.0f, false, &given, &fresh);
        QVERIFY(panel);
        QVERIFY2(changeAndWait(panel, Change::Installation, false, 1.0, &why), qPrintable(why));
        const LayoutShot afresh = shoot(fresh, panel);
        QVERIFY2(second.sameAs(afresh),
                 qPrintable(QStringLiteral("second:\n%1fresh:\n%2").arg(second.describe(), afresh.describe())));
        QVERIFY(!progressOpen());
    }

    // A re-plan that cannot be measured (another screen stands between the
    // reference and its screen) is refused with the reason, and the layout
    // before it stands whole: projectors, panel, selection and undo history.
    void unmeasurableReplanKeepsTheLayout()
    {
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-H22K"));
        ScreenShapeModel *blocker = nullptr;
        ScreenPanelBase *panel = addScreen(QStringLiteral("actionAddFlatScreen"), &blocker);
        QVERIFY(panel);
        // off the wall, out in the room
        blocker->mStickToWall = WallFree;
        blocker->position.setZ(-1.0f);
        blocker->updateModelMatrix();
        page()->slotScreenTransformChanged(blocker->owner);
        ScreenShapeModel *screen = nullptr;
        panel = addScreen(QStringLiteral("actionAddFlatScreen"), &screen);
        QVERIFY(panel);
        QCOMPARE(screen->position.z(), -5.0f);
        QVERIFY(presetNumbers(panel, screen, 3.0f, 0.5f, 1, 10.0f));
        QString why;
        QVERIFY2(layOut(panel, true, &why), qPrintable(why));
        const LayoutShot before = shoot(screen, panel);
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        QStringList names;
        for (const ProjectorModel *prj : prjs)
            names << prj->getName();
        const int total = modelRegistry.projectors.size();
        const int steps = page()->commandCareTaker()->undoSteps();
        const QString shownPage = currentPage();
        QVERIFY(prjs.size() > 1);

        QVERIFY(!changeAndWait(panel, Change::Distance, true, 7.0, &why));
        QTRY_VERIFY(!refusals().isEmpty());
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        QVERIFY2(refusals().first().contains(blocker->getName()), qPrintable(refusals().first()));
        QCOMPARE(screen->mLayoutPrjs, prjs);
        QCOMPARE(modelRegistry.projectors.size(), total);
        for (int i = 0; i < prjs.size(); ++i)
            QCOMPARE(prjs.at(i)->getName(), names.at(i));
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(currentPage(), shownPage);
        QCOMPARE(screen->mLayoutDistance, 3.0f);
        const LayoutShot after = shoot(screen, panel);
        QVERIFY2(after.sameAs(before),
                 qPrintable(QStringLiteral("after:\n%1before:\n%2").arg(after.describe(), before.describe())));
        QVERIFY(!progressOpen());
    }

    // A screen that pokes through a wall where the reference image would
    // land is refused naming it and what mends it (Fit where its panel
    // offers it, else a move), adding nothing; mended so, it lays out.
    void pokingScreenIsNamed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVector3D>("room");
        QTest::addColumn<QVector3D>("move");
        QTest::addColumn<float>("distance");
        QTest::addColumn<QString>("mend");
        QTest::addColumn<bool>("byDistance");
        // the image the wall takes
        QTest::addColumn<QString>("image");
        const QString reference = QStringLiteral("the reference projector's image");
        // the default cylinder is wider and deeper than the small room
        QTest::newRow("cylinder in a small room") << "actionAddCylinder" << QVector3D(4.0f, 3.0f, 4.0f)
                                                  << QVector3D() << 3.0f << "press Fit" << true << reference;
        QTest::newRow("cylinder through the front wall")
            << "actionAddCylinder" << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(0.0f, 0.0f, -2.0f) << 2.8f
            << "press Fit" << true << reference;
        // off its wall, nothing for Fit to fit it to
        QTest::newRow("free flat screen behind the front wall")
            << "actionAddFlatScreen" << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(0.0f, 0.0f, -1.0f) << 3.0f
            << "move it into the room" << true << reference;
        // by quantity the plan tiles the whole screen, the part behind the wall too
        QTest::newRow("cylinder in a small room by quantity") << "actionAddCylinder" << QVector3D(4.0f, 3.0f, 4.0f)
                                                              << QVector3D() << 3.0f << "press Fit" << false
                                                              << reference;
        QTest::newRow("free flat screen behind the front wall by quantity")
            << "actionAddFlatScreen" << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(0.0f, 0.0f, -1.0f) << 3.0f
            << "move it into the room" << false << reference;
        // the reference's image lands in the room, its neighbour's past the right wall
        QTest::newRow("flat screen past the right wall by quantity")
            << "actionAddFlatScreen" << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(3.0f, 0.0f, 0.0f) << 3.0f
            << "press Fit" << false << "an image planned for Row 1";
        // the partial dome's panel has no Fit
        QTest::newRow("partial dome through the front wall by quantity")
            << "actionAddPartialDome" << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(0.0f, 0.0f, -2.0f) << 3.0f
            << "move it into the room" << false << reference;
    }
    void pokingScreenIsNamed()
    {
        QFETCH(QString, action);
        QFETCH(QVector3D, room);
        QFETCH(QVector3D, move);
        QFETCH(float, distance);
        QFETCH(QString, mend);
        QFETCH(bool, byDistance);
        QFETCH(QString, image);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        QVERIFY(sizeRoom(room));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        const bool free = mend != QLatin1String("press Fit");
        if (free) {
            auto *stick = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_StickToWall"));
            QVERIFY(stick && stick->isChecked());
            stick->click();
            QCOMPARE(screen->mStickToWall, int(WallFree));
        }
        moveScreen(screen, move);
        glpage::drawFrames(page(), 1, false, QStringLiteral("poking"));
        QVERIFY(!insideRoom(*screen));
        const auto *fit = panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"));
        QCOMPARE(fit && fit->isEnabled(), !free);
        QVERIFY(presetNumbers(panel, screen, distance, 0.5f, 0, 10.0f));
        const int total = modelRegistry.projectors.size();

        QString why;
        QVERIFY(!layOut(panel, byDistance, &why));
        QVERIFY2(why.startsWith(screen->getName() + QStringLiteral(" reaches outside the room")), qPrintable(why));
        QVERIFY2(why.contains(mend), qPrintable(why));
        QVERIFY2(why.contains(image), qPrintable(why));
        QCOMPARE(modelRegistry.projectors.size(), total);
        QVERIFY(screen->mLayoutPrjs.isEmpty());

        mDialogs.clear();
        if (free)
            moveScreen(screen, -2.0f * move);
        else
            QVERIFY(fitToRoom(panel, screen));
        glpage::drawFrames(page(), 1, false, QStringLiteral("mended"));
        QVERIFY(insideRoom(*screen));
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        QVERIFY(screen->mLayoutPrjs.size() > 1);
        QVERIFY(!progressOpen());
        if (byDistance)
            return;

        // Pushed through the front wall once laid out: Start plans anew and
        // is refused the same way, the layout before kept whole.
        moveScreen(screen, QVector3D(0.0f, 0.0f, -2.5f));
        glpage::drawFrames(page(), 1, false, QStringLiteral("poked again"));
        QVERIFY(!insideRoom(*screen));
        const LayoutShot before = shoot(screen, panel);
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        const int steps = page()->commandCareTaker()->undoSteps();
        const QString shownPage = currentPage();
        QVERIFY(!changeAndWait(panel, Change::Start, false, 0.0, &why));
        QVERIFY2(why.startsWith(screen->getName() + QStringLiteral(" reaches outside the room")), qPrintable(why));
        QCOMPARE(screen->mLayoutPrjs, prjs);
        QCOMPARE(modelRegistry.projectors.size(), total + prjs.size());
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(currentPage(), shownPage);
        const LayoutShot after = shoot(screen, panel);
        QVERIFY2(after.sameAs(before),
                 qPrintable(QStringLiteral("after:\n%1before:\n%2").arg(after.describe(), before.describe())));
        QVERIFY(!progressOpen());
    }

    // A first layout that stops after it began (its reference image cannot
    // be measured: other domes stand around it) takes the projector it
    // added away again: the count and the tree are as before.
    void refusedFirstLayoutLeavesNothing()
    {
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        ScreenShapeModel *full = nullptr;
        ScreenPanelBase *panel = addScreen(QStringLiteral("actionAddFullDome"), &full);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        QVERIFY(full->mLayoutPrjs.size() > 1);
        ScreenShapeModel *partial = nullptr;
        QVERIFY(addScreen(QStringLiteral("actionAddPartialDome"), &partial));
        ScreenShapeModel *half = nullptr;
        panel = addScreen(QStringLiteral("actionAddHalfDome"), &half);
        QVERIFY(panel);
        QVERIFY(half->mLayoutPrjs.isEmpty());
        const int total = modelRegistry.projectors.size();
        const int steps = page()->commandCareTaker()->undoSteps();
        SceneObject *group = half->owner->findProjectorGroup();
        QVERIFY(group);
        const int children = group->children.size();

        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-H22K"));
        QVERIFY(!layOut(panel, true, &why));
        QTRY_VERIFY(!refusals().isEmpty());
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(modelRegistry.projectors.size(), total);
        QVERIFY(half->mLayoutPrjs.isEmpty());
        QCOMPARE(group->children.size(), children);
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(half->mDistModel, QString());
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_DistancePrjModel"))->text(), QString());
        QVERIFY(!progressOpen());
    }
};

TRELVO_TEST(TestLayoutSecondTry, "LayoutSecondTry")
#include "tst_LayoutSecondTry_gl.moc"
