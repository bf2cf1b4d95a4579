/*
 * Checks how the projector dialog turns a screen's layout rule, its filters and its search boxes
 * into a model table and a lens table. A refresh fills the model table and selects its first row;
 * the selected model decides which lenses are listed. The selection is published in the static
 * sPrjModelName and sLensName, which callers read after the dialog closes. Most tests run on small
 * fixture databases with FX- models, and the last one repeats general checks on the shipped data.
 * The rule has to be set before refreshTables(), since it decides the candidates and which columns
 * are filled.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "dialogtestdata.h"
#include "../app/ModalDriver.h"

#include "widgets/MyTableWidget.h"
#include "dialogs/SelectProjectorDialog.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// With visibleOnly set, rows hidden by a search are skipped, which separates what the search shows
// from what the table holds. A cell without an item yields an empty string, so the result keeps
// one entry per row considered.
QStringList columnTexts(const QTableWidget *table, int column, bool visibleOnly = false)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (visibleOnly && table->isRowHidden(row))
            continue;
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    }
    return texts;
}

// Looks a row up by its first cell, so expectations do not depend on row order. The first match
// wins, and the marker text keeps a missing row distinct from a cell that is really empty, as
// FX-NORES has in its resolution column.
QString cellText(const QTableWidget *table, const QString &firstCell, int column)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == firstCell)
            return table->item(row, column)->text();
    }
    return QStringLiteral("<no row>");
}

// Callers often pass qPrintable() of a temporary string. That pointer lives only until the end of
// the full expression, so the name must be used inside the call and not stored.
template <class T>
T *child(QObject *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Ticks a filter's check box and picks its item, as the user does.
void setFilter(SelectProjectorDialog *dialog, const QString &filter, int index)
{
    // The item is chosen before the box is ticked, so the filter takes effect with the wanted
    // index and not first with the default one.
    child<QComboBox>(dialog, qPrintable("comboBox_" + filter))->setCurrentIndex(index);
    child<QCheckBox>(dialog, qPrintable("checkBox_" + filter))->setChecked(true);
}

} // namespace

// QtTest calls init() before every test function and again before every data row, so each row
// starts from the fixture databases, even after a row that loaded the shipped ones.
class TestSelectProjectorDialog : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local, so the directory exists for all rows of shippedDatabases() and
    // is removed when the test object is destroyed.
    QTemporaryDir mShipped;

private slots:
    void init()
    {
        dialogtest::loadFixtureDatabases();
        // The static brand and the default brand are both set, because doSelectProjector()
        // overwrites the first with the second.
        SelectProjectorDialog::sPrjBrand = BrandQZ;
        globalSettings.defaultPrjBrand = BrandQZ;
        // Cleared so that a name left by an earlier test cannot satisfy a check on the selection.
        SelectProjectorDialog::sPrjModelName.clear();
        SelectProjectorDialog::sLensName.clear();
    }

    void cleanupTestCase()
    {
        dialogtest::unloadDatabases();
    }

    void startState_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("disabled");
        QTest::newRow("add or replace") << 0 << "LuminanceFilter";
        // The empty string equals no filter name, so this row expects all six filters to be
        // enabled.
        QTest::newRow("by quantity") << 1 << "";
        QTest::newRow("by distance") << 2 << "DistanceFilter";
    }
    void startState()
    {
        QFETCH(int, rule);
        QFETCH(QString, disabled);
        FlatScreenModel screen(nullptr);
        // Here the rule reaches the dialog through the screen given to the constructor, while
        // other tests assign mLayoutAssistRule on the dialog itself.
        screen.mLayoutRule = rule;
        SelectProjectorDialog dialog(&screen);
        dialog.refreshTables();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Projector"));
        // Each pair holds a filter name and the combo index expected before any input.
        // searchBoxes() also relies on the brightness filter not starting at 3.
        const QList<QPair<QString, int>> combos{{"BrightnessFilter", 4}, {"LuminanceFilter", 1},
                                                {"DistanceFilter", 2},   {"ResolutionFilter", 5},
                                                {"ThrowRatioFilter", 2}, {"AspectRatioFilter", 0}};
        for (const auto &combo : combos) {
            QCOMPARE(child<QComboBox>(&dialog, qPrintable("comboBox_" + combo.first))->currentIndex(), combo.second);
            auto *box = child<QCheckBox>(&dialog, qPrintable("checkBox_" + combo.first));
            QVERIFY(!box->isChecked());
            // Box and combo have to be disabled together, otherwise the user could still change an
            // item whose filter cannot be ticked.
            QCOMPARE(box->isEnabled(), combo.first != disabled);
            QCOMPARE(child<QComboBox>(&dialog, qPrintable("comboBox_" + combo.first))->isEnabled(),
                     combo.first != disabled);
        }
        QVERIFY(child<QCheckBox>(&dialog, "checkBox_OptionalLens")->isChecked());
        QVERIFY(child<QComboBox>(&dialog, "comboBox_Brand")->isHidden());
        QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_SearchText")->text(), QStringLiteral("Search projectors"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_SearchTextLens")->text(), QStringLiteral("Search Lens"));
        QCOMPARE(dialog.projectorTable()->columnCount(), 9);
        QCOMPARE(dialog.lensTable()->columnCount(), 8);
        // whatever is listed, the results name the first rows
        if (dialog.projectorTable()->rowCount() > 0)
            QCOMPARE(SelectProjectorDialog::sPrjModelName, dialog.projectorTable()->item(0, 0)->text());
    }

    void filtersNarrowTheCandidates_data()
    {
        QTest::addColumn<bool>("optionalOnly");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("models");
        const QStringList lensModels{"FX-4000", "FX-LENS2", "FX-TR"};
        // An empty filter name means that no filter is ticked, so the index is ignored and only
        // the optional lens box matters.
        QTest::newRow("optional lens only") << true << "" << 0 << lensModels;
        QTest::newRow("every model") << false << "" << 0
                                     << QStringList{"FX-4000", "FX-LENS2", "FX-NORES", "FX-NOSIZE", "FX-OWN", "FX-TR"};
        // Range ends are inclusive on both sides: FX-4000 with its 4000 lm is expected here and
        // again in the 4000 - 6000 row.
        QTest::newRow("4000 lm in 2000 - 4000") << false << "BrightnessFilter" << 1 << QStringList{"FX-4000"};
        QTest::newRow("4000 lm in 4000 - 6000")
            << false << "BrightnessFilter" << 2 << QStringList{"FX-4000", "FX-NORES", "FX-OWN"};
        // FX-NORES has no resolution and so no aspect ratio to compare. It must drop out under
        // this filter, and the resolution rows leave it out as well.
        QTest::newRow("16:10, no resolution fails") << false << "AspectRatioFilter" << 0 << lensModels;
        QTest::newRow("16:9") << false << "AspectRatioFilter" << 1 << QStringList{"FX-NOSIZE"};
        QTest::newRow("4:3") << false << "AspectRatioFilter" << 2 << QStringList{"FX-OWN"};
        QTest::newRow("1080p") << false << "ResolutionFilter" << 2 << QStringList{"FX-NOSIZE"};
        QTest::newRow("WUXGA") << false << "ResolutionFilter" << 5 << lensModels;
        QTest::newRow("throw ratio 3.0 - 5.0, lens ends touch") << false << "ThrowRatioFilter" << 5
                                                                << QStringList{"FX-4000"};
        QTest::newRow("throw ratio 0 - 0.5") << false << "ThrowRatioFilter" << 0 << QStringList();
        // FX-NOSIZE reaches from 1 to 20, so it only touches this range at 20 and still counts.
        // The next range, 40 - 60, matches no model.
        QTest::newRow("distance 20 - 40") << false << "DistanceFilter" << 5
                                          << QStringList{"FX-4000", "FX-LENS2", "FX-NOSIZE"};
        QTest::newRow("distance 40 - 60") << false << "DistanceFilter" << 6 << QStringList();
    }
    void filtersNarrowTheCandidates()
    {
        QFETCH(bool, optionalOnly);
        QFETCH(QString, filter);
        QFETCH(int, index);
        QFETCH(QStringList, models);
        FlatScreenModel screen(nullptr);
        SelectProjectorDialog dialog(&screen);
        // Set between construction and the first refresh, so that the tables are filled under rule
        // 0.
        dialog.mLayoutAssistRule = 0;
        dialog.refreshTables();
        // The box starts ticked, and Qt sends no toggled signal when the state stays the same. For
        // optionalOnly rows the tables therefore come from the explicit refresh above.
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(optionalOnly);
        if (!filter.isEmpty())
            setFilter(&dialog, filter, index);
        QCOMPARE(columnTexts(dialog.projectorTable(), 0), models);
        // value(0) gives an empty string for an empty list, so this also checks that the model
        // name is cleared when nothing matches.
        QCOMPARE(SelectProjectorDialog::sPrjModelName, models.value(0));
        if (models.isEmpty()) {
            // With no model selected there is nothing to list lenses for, and the lens name has to
            // be emptied too, or a stale lens would stay published.
            QCOMPARE(dialog.lensTable()->rowCount(), 0);
            QVERIFY(SelectProjectorDialog::sLensName.isEmpty());
        }
    }

    void cellsOfRuleZero()
    {
        FlatScreenModel screen(nullptr);
        SelectProjectorDialog dialog(&screen);
        dialog.mLayoutAssistRule = 0;
        dialog.refreshTables();
        // the first model and its first lens are chosen, the lens by its whole identifier
        QCOMPARE(SelectProjectorDialog::sPrjModelName, QStringLiteral("FX-4000"));
        // Two lenses show the same text ABC in the table, so the cell alone could not tell which
        // one was chosen.
        QCOMPARE(SelectProjectorDialog::sLensName, QStringLiteral("ABC%%4K-UHD"));
        const MyTableWidget *lenses = dialog.lensTable();
        // the lens the database lacks is passed over
        QCOMPARE(columnTexts(lenses, 0), (QStringList{"ABC", "ABC", "%%X", "NOBRI"}));
        QCOMPARE(lenses->item(0, 1)->text(), QStringLiteral("80.0"));
        QCOMPARE(lenses->item(3, 1)->text(), QStringLiteral("(100)"));
        for (int column : {2, 3, 4})
            QCOMPARE(lenses->item(0, column)->text(), QStringLiteral("-"));
        // Cells 5 to 7 hold the lens's throw ratio, distance range and image size. Columns 2 to 4
        // depend on a layout, so rule 0 leaves them as dashes.
        QCOMPARE(lenses->item(0, 5)->text(), QStringLiteral("0.77 -  1.36:1"));
        QCOMPARE(lenses->item(0, 6)->text(), QStringLiteral("1.000 -  10.000"));
        QCOMPARE(lenses->item(0, 7)->text(), QStringLiteral("50 - 300"));

        // Unticking adds the models without optional lenses, such as FX-NOSIZE and FX-OWN, whose
        // own ranges are checked next.
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(false);
        const MyTableWidget *models = dialog.projectorTable();
        QCOMPARE(cellText(models, "FX-NOSIZE", 6), QStringLiteral("0.8 -  1.4"));
        QCOMPARE(cellText(models, "FX-NOSIZE", 7), QStringLiteral("1.000 -  20.000"));
        // A model without an image-size range shows its -1 limits as they are, not a dash.
        QCOMPARE(cellText(models, "FX-NOSIZE", 8), QStringLiteral("-1 - -1"));
        QCOMPARE(cellText(models, "FX-OWN", 8), QStringLiteral("70.6 - 125.4"));
        QCOMPARE(cellText(models, "FX-OWN", 1), QStringLiteral("XGA"));
        // An empty result proves that the row exists, since cellText() returns its marker text for
        // a missing one.
        QCOMPARE(cellText(models, "FX-NORES", 1), QString());
        QCOMPARE(cellText(models, "FX-4000", 2), QStringLiteral("4000"));
        for (int column : {3, 4, 5})
            QCOMPARE(cellText(models, "FX-OWN", column), QStringLiteral("-"));
        // FX-4000 takes optional lenses, so its own range columns are dashes too. FX-OWN has
        // dashes only in the layout columns 3 to 5.
        for (int column : {3, 4, 5, 6, 7, 8})
            QCOMPARE(cellText(models, "FX-4000", column), QStringLiteral("-"));
        QCOMPARE(models->columnWidth(0), 180);
    }

    void layoutRulesFillTheirColumns()
    {
        FlatScreenModel screen(nullptr);
        screen.mLayoutRule = 1;
        SelectProjectorDialog dialog(&screen);
        dialog.refreshTables();
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(false);
        const MyTableWidget *models = dialog.projectorTable();
        // FX-NOSIZE has no image-size range: never a by-quantity candidate
        QVERIFY(!columnTexts(models, 0).contains(QStringLiteral("FX-NOSIZE")));
        const int own = columnTexts(models, 0).indexOf(QStringLiteral("FX-OWN"));
        // Whether FX-OWN can serve this screen by quantity is not asserted. The cell checks apply
        // only when it is listed.
        if (own >= 0) {
            for (int column = 3; column < 9; ++column)
                QVERIFY2(models->item(own, column)->text() != QStringLiteral("-"), qPrintable(QString::number(column)));
            // Column 5 of the model table holds the layout as two numbers joined by x. In the lens
            // table the same information sits in column 4.
            QVERIFY(QRegularExpression(QStringLiteral("^\\d+x\\d+$")).match(models->item(own, 5)->text()).hasMatch());
        }
        for (int row = 0; row < dialog.lensTable()->rowCount(); ++row)
            QVERIFY(QRegularExpression(QStringLiteral("^\\d+x\\d+$"))
                        .match(dialog.lensTable()->item(row, 4)->text())
                        .hasMatch());

        // by distance: every row carries the screen's distance, no layout
        FlatScreenModel far(nullptr);
        far.mLayoutRule = 2;
        far.mLayoutDistance = 5.0f;
        far.mDistLumLimit = 10.0f;
        SelectProjectorDialog byDistance(&far);
        byDistance.refreshTables();
        child<QCheckBox>(&byDistance, "checkBox_OptionalLens")->setChecked(false);
        const QStringList names = columnTexts(byDistance.projectorTable(), 0);
        // Guards the loop below, which would pass without checking a single row if the table were
        // empty.
        QVERIFY(!names.isEmpty());
        for (int row = 0; row < names.size(); ++row) {
            QCOMPARE(byDistance.projectorTable()->item(row, 4)->text(), QStringLiteral("5.000"));
            QCOMPARE(byDistance.projectorTable()->item(row, 5)->text(), QStringLiteral("-"));
        }
        // a lens whose distance range excludes the screen's distance gets no row
        for (int row = 0; row < byDistance.lensTable()->rowCount(); ++row)
            QCOMPARE(byDistance.lensTable()->item(row, 4)->text(), QStringLiteral("-"));
    }

    void zeroDistanceListsNothing()
    {
        // nothing lies at a throw distance of 0, and nothing breaks
        FlatScreenModel screen(nullptr);
        screen.mLayoutRule = 2;
        screen.mLayoutDistance = 0.0f;
        screen.mDistLumLimit = 0.0f;
        SelectProjectorDialog dialog(&screen);
        dialog.refreshTables();
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(false);
        QCOMPARE(columnTexts(dialog.projectorTable(), 0), QStringList());
        QVERIFY(SelectProjectorDialog::sPrjModelName.isEmpty());
    }

    void searchBoxes()
    {
        FlatScreenModel screen(nullptr);
        SelectProjectorDialog dialog(&screen);
        dialog.mLayoutAssistRule = 0;
        dialog.refreshTables();
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(false);
        const MyTableWidget *models = dialog.projectorTable();
        auto *box = child<QLineEdit>(&dialog, "lineEdit_SearchText");
        // The box starts with its prompt as real text, so typing without clearing would search for
        // "Search projectors" plus the new characters.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("no*"));
        // The pattern may match anywhere in the name and ignores case: "no*" finds the NO in
        // FX-NORES and FX-NOSIZE.
        QCOMPARE(columnTexts(models, 0, true), (QStringList{"FX-NORES", "FX-NOSIZE"}));
        // "?" stands for exactly one character, so "fx-?wn" matches FX-OWN. Text without
        // wildcards, as in the next call, is searched as a plain part of the name.
        dialog.filterProjectorRows(QStringLiteral("fx-?wn"));
        QCOMPARE(columnTexts(models, 0, true), QStringList{"FX-OWN"});
        dialog.filterProjectorRows(QStringLiteral("FX-n"));
        QCOMPARE(columnTexts(models, 0, true), (QStringList{"FX-NORES", "FX-NOSIZE"}));
        // The cancel button has to do two things: empty the box and bring the hidden rows back.
        child<QToolButton>(&dialog, "toolButton_Cancel")->click();
        QCOMPARE(columnTexts(models, 0, true).size(), models->rowCount());
        QVERIFY(box->text().isEmpty());

        auto *lensBox = child<QLineEdit>(&dialog, "lineEdit_SearchTextLens");
        lensBox->clear();
        child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(true); // FX-4000 first again
        QTest::keyClicks(lensBox, QStringLiteral("abc"));
        QCOMPARE(columnTexts(dialog.lensTable(), 0, true), (QStringList{"ABC", "ABC"}));
        // a refresh shows every row again although the box still holds text
        child<QComboBox>(&dialog, "comboBox_BrightnessFilter")->setCurrentIndex(3);
        // Changing the combo refreshes even though its check box is not ticked, so FX-4000 stays
        // selected and all four of its lenses are back.
        QCOMPARE(columnTexts(dialog.lensTable(), 0, true).size(), 4);
        // The box still holds "abc", so the search is now for "abcx" and finds nothing. An emptied
        // box would have searched for "x" and found %%X.
        QTest::keyClicks(lensBox, QStringLiteral("x"));
        QCOMPARE(columnTexts(dialog.lensTable(), 0, true), QStringList());
        child<QToolButton>(&dialog, "toolButton_CancelLens")->click();
        QCOMPARE(columnTexts(dialog.lensTable(), 0, true).size(), 4);

        // a text that is no wildcard pattern (an unmatched "[") is searched as it stands
        dialog.projectorTable()->selectRow(1);
        QCOMPARE(SelectProjectorDialog::sPrjModelName, QStringLiteral("FX-LENS2"));
        dialog.filterLensRows(QStringLiteral("r[a"));
        QCOMPARE(columnTexts(dialog.lensTable(), 0, true), QStringList{"BR[A"});
    }

    void searchButtonsShowTheirPictures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("notPicture");
        // The third column names a picture that must not appear. For the two lens buttons it is
        // the _down variant, so a button drawn as pressed would fail.
        QTest::newRow("search") << "toolButton_Search" << "Left_icon_magnifier.png" << "Left_icon_cancel.png";
        QTest::newRow("search lens") << "toolButton_SearchLens" << "Left_icon_magnifier.png"
                                     << "Left_icon_magnifier_down.png";
        QTest::newRow("cancel") << "toolButton_Cancel" << "Left_icon_cancel.png" << "Left_icon_magnifier.png";
        QTest::newRow("cancel lens") << "toolButton_CancelLens" << "Left_icon_cancel.png"
                                     << "Left_icon_cancel_down.png";
    }
    void searchButtonsShowTheirPictures()
    {
        QFETCH(QString, button);
        QFETCH(QString, picture);
        QFETCH(QString, notPicture);
        FlatScreenModel screen(nullptr);
        SelectProjectorDialog dialog(&screen);
        const QImage shot = child<QToolButton>(&dialog, qPrintable(button))->grab().toImage();
        const QImage shown(QStringLiteral(":res/Icons/") + picture);
        const QImage other(QStringLiteral(":res/Icons/") + notPicture);
        // An image that fails to load is null and would make the picture searches below
        // meaningless, so both resources are checked first.
        QVERIFY(!shown.isNull() && !other.isNull());
        QVERIFY2(testsupport::containsPicture(shot, shown), qPrintable(picture));
        QVERIFY2(!testsupport::containsPicture(shot, other), qPrintable(notPicture));
    }

    void placement()
    {
        // The dialog is centred on the rectangle and then shifted by the last argument. Here (600
        // - 980) / 2 is -190 and (400 - 743) / 2 is -171 after integer division drops the half,
        // giving (-70, -91). The position is not clamped to the rectangle or to zero.
        const QPoint at = SelectProjectorDialog::placementInRect(QRect(100, 50, 600, 400), QSize(980, 743),
                                                                 QPoint(20, 30));
        QCOMPARE(at, QPoint(100 - 190 + 20, 50 - 171 + 30));
        // Without a shift, (1200 - 980) / 2 is 110 and (900 - 743) / 2 becomes 78.
        QCOMPARE(SelectProjectorDialog::placementInRect(QRect(0, 0, 1200, 900), QSize(980, 743), QPoint()),
                 QPoint(110, 78));
    }

    void entryPointOk()
    {
        FlatScreenModel screen(nullptr);
        bool ran = false;
        QPoint shownAt;
        QSize shownSize;
        whenModal<SelectProjectorDialog>(
            [&](SelectProjectorDialog *dialog) {
                // Position and size are copied while the dialog is open, because the static entry
                // point returns only a bool and leaves the test no dialog to ask.
                shownAt = dialog->pos();
                shownSize = dialog->size();
                child<QPushButton>(dialog, "pushButton_Ok")->click();
            },
            &ran);
        // An area the dialog, at the size it opens with, fits into.
        const QRect area(100, 50, 1200, 800);
        QVERIFY(SelectProjectorDialog::doSelectProjectorInRect(&screen, area));
        QVERIFY(ran);
        QVERIFY(shownSize.width() <= area.width() && shownSize.height() <= area.height());
        // The expected place is worked out from the size actually shown, so the check holds
        // whatever size the dialog opens with.
        QCOMPARE(shownAt, SelectProjectorDialog::placementInRect(area, shownSize, QPoint()));
        QCOMPARE(SelectProjectorDialog::sPrjModelName, QStringLiteral("FX-4000"));
        QCOMPARE(SelectProjectorDialog::sLensName, QStringLiteral("ABC%%4K-UHD"));
    }

    void entryPointCancelKeepsTheSelection()
    {
        FlatScreenModel screen(nullptr);
        screen.mLayoutRule = 2;
        screen.mLayoutDistance = 5.0f;
        screen.mDistLumLimit = 10.0f;
        globalSettings.defaultPrjBrand = BrandQZ;
        SelectProjectorDialog::sPrjBrand = BrandKLV; // the layout-assist entry takes the default brand
        bool ran = false;
        QString rowModel;
        whenModal<SelectProjectorDialog>(
            [&](SelectProjectorDialog *dialog) {
                QVERIFY(!child<QCheckBox>(dialog, "checkBox_DistanceFilter")->isEnabled());
                // Moves off the first row, so the name checked after Cancel can only come from
                // this selection and not from the initial one.
                dialog->projectorTable()->selectRow(1);
                rowModel = dialog->projectorTable()->item(1, 0)->text();
                child<QPushButton>(dialog, "pushButton_Cancel")->click();
            },
            &ran);
        // Cancel is reported only through the return value. The static names keep the last
        // selected row, so a caller must test the result before using them.
        QVERIFY(!SelectProjectorDialog::doSelectProjector(&screen));
        QVERIFY(ran);
        QCOMPARE(SelectProjectorDialog::sPrjBrand, int(BrandQZ));
        QCOMPARE(SelectProjectorDialog::sPrjModelName, rowModel);
        QVERIFY(!rowModel.isEmpty());
    }

    void entryPointsAnswered_data()
    {
        QTest::addColumn<bool>("inRect");
        QTest::addColumn<bool>("ok");
        QTest::newRow("layout assist, OK") << false << true;
        QTest::newRow("layout assist, Cancel") << false << false;
        QTest::newRow("in a rectangle, OK") << true << true;
        QTest::newRow("in a rectangle, Cancel") << true << false;
    }
    void entryPointsAnswered()
    {
        QFETCH(bool, inRect);
        QFETCH(bool, ok);
        FlatScreenModel screen(nullptr);
        screen.mLayoutRule = 1;
        bool ran = false;
        int rule = -1;
        whenModal<SelectProjectorDialog>(
            [&](SelectProjectorDialog *dialog) {
                rule = dialog->mLayoutAssistRule;
                child<QPushButton>(dialog, ok ? "pushButton_Ok" : "pushButton_Cancel")->click();
            },
            &ran);
        const bool accepted = inRect ? SelectProjectorDialog::doSelectProjectorInRect(&screen, QRect(0, 0, 1000, 800))
                                     : SelectProjectorDialog::doSelectProjector(&screen);
        QCOMPARE(accepted, ok);
        QVERIFY(ran);
        // The screen asks for rule 1 in every row. The layout-assist entry passes it on, while the
        // rectangle entry always works with rule 0.
        QCOMPARE(rule, inRect ? 0 : 1);
    }

    void noCandidateAcceptsEmptyNames()
    {
        FlatScreenModel screen(nullptr);
        bool ran = false;
        whenModal<SelectProjectorDialog>(
            [&](SelectProjectorDialog *dialog) {
                // Item 6 is the 40 - 60 distance range, which no fixture model reaches, so both
                // tables end up empty.
                setFilter(dialog, QStringLiteral("DistanceFilter"), 6);
                QCOMPARE(dialog->projectorTable()->rowCount(), 0);
                child<QPushButton>(dialog, "pushButton_Ok")->click();
            },
            &ran);
        // OK still returns true with nothing selected, so callers have to handle an empty model
        // name as well as a false result.
        QVERIFY(SelectProjectorDialog::doSelectProjectorInRect(&screen, QRect(0, 0, 800, 600)));
        QVERIFY(ran);
        QVERIFY(SelectProjectorDialog::sPrjModelName.isEmpty());
        QVERIFY(SelectProjectorDialog::sLensName.isEmpty());
    }

    void shippedDatabases_data()
    {
        QTest::addColumn<int>("brand");
        QTest::addColumn<int>("rule");
        // Two brands with three rules each give six rows, named like "brand 0 rule 2".
        for (int brand : {0, 1}) {
            for (int rule : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("brand %1 rule %2").arg(brand).arg(rule))) << brand << rule;
        }
    }
    void shippedDatabases()
    {
        QFETCH(int, brand);
        QFETCH(int, rule);
        // Replaces the fixture data loaded by init(), so it has to come before the dialog is built
        // and its tables are filled.
        QVERIFY(dialogtest::loadShippedDatabases(mShipped.path()));
        SelectProjectorDialog::sPrjBrand = brand;
        FlatScreenModel screen(nullptr);
        screen.mLayoutRule = rule;
        SelectProjectorDialog dialog(&screen);
        dialog.refreshTables();
        for (bool optionalOnly : {true, false}) {
            child<QCheckBox>(&dialog, "checkBox_OptionalLens")->setChecked(optionalOnly);
            const QStringList names = columnTexts(dialog.projectorTable(), 0);
            // Rules 1 and 2 may leave no candidate for this screen, so an empty table counts as a
            // failure only under rule 0.
            QVERIFY2(!names.isEmpty() || rule != 0, "rule 0 lists every model with optional lenses");
            for (const QString &name : names)
                QVERIFY(getModelsOfType(brand, 0).contains(name));
            QCOMPARE(SelectProjectorDialog::sPrjModelName, names.value(0));
            // Checked in both directions: a lens name is published exactly when the lens table has
            // rows.
            QCOMPARE(SelectProjectorDialog::sLensName.isEmpty(), dialog.lensTable()->rowCount() == 0);
            for (int row = 0; row < dialog.projectorTable()->rowCount(); ++row) {
                for (int column = 0; column < 9; ++column) {
                    const QString text = dialog.projectorTable()->item(row, column)->text();
                    // A division by zero in the range or layout arithmetic would reach the user as
                    // "nan" or "inf" in a cell, so every cell is searched for both.
                    QVERIFY2(!text.contains(QLatin1String("nan")) && !text.contains(QLatin1String("inf")),
                             qPrintable(text));
                }
            }
        }
    }
};

TRELVO_TEST(TestSelectProjectorDialog, "SelectProjectorDialog")
#include "tst_SelectProjectorDialog.moc"
