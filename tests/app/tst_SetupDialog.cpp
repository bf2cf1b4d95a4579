/*
 * Tests the settings dialog through its static doSetup() call: what the boxes show at first, which
 * change flags it sets and what it writes to the global settings. Since doSetup() blocks while the
 * dialog is open, a callback prepared beforehand plays the user, picking entries and then
 * confirming, cancelling or pressing Escape. The settings are globals, so they are restored after
 * every test.
 */
#include "testregistry.h"

#include "ModalDriver.h"
#include "SetupDialog.h"
#include "core/GlobalSettings.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestSetupDialog : public QObject
{
    Q_OBJECT

    struct Saved {
        // The initializers read the globals when the test object is made, before a test has
        // changed them.
        int unit = lengthUnit;
        bool comma = decimalPointComma;
        int brand = globalSettings.defaultPrjBrand;
    } saved;

private slots:
    // Qt Test calls this after every data row, also after a failed one, so no row sees the
    // settings of another.
    void cleanup()
    {
        lengthUnit = saved.unit;
        decimalPointComma = saved.comma;
        globalSettings.defaultPrjBrand = saved.brand;
    }

    void presetsAndFlags_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("brand");
        // The user's picks, in order: "unit:N" or "point:N" (combo indexes).
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("flags"); // unit, point, brand changed as 0/1
        QTest::addColumn<int>("unitAfter");
        QTest::addColumn<bool>("commaAfter");

        // Presets are no change: whatever the settings, nothing is flagged.
        QTest::newRow("start values unchanged") << 0 << false << 1 << QStringList() << true << true << "000" << 0 << false;
        QTest::newRow("mm and comma unchanged") << 2 << true << 1 << QStringList() << true << true << "000" << 2 << true;
        QTest::newRow("unit and point changed") << 0 << false << 1 << QStringList{"unit:2", "point:1"} << true << true << "110" << 2 << true;
        // The flag compares the final pick with the setting and does not count moves: 3 to 4 and
        // back to 3 gives 0.
        QTest::newRow("there and back is no change") << 3 << false << 1 << QStringList{"unit:4", "unit:3"} << true << true << "000" << 3 << false;
        // The flag tells what was picked, not what was stored: after a cancel it is still 1 while
        // the setting stays false. Callers must therefore look at the result of doSetup() too.
        QTest::newRow("comma then cancel") << 0 << false << 1 << QStringList{"point:1"} << false << false << "010" << 0 << false;
        QTest::newRow("comma back to dot") << 1 << true << 0 << QStringList{"point:0"} << true << true << "010" << 1 << false;
        // Unit 9 has no entry, so index 0 is shown and OK stores 0. The correction does not count
        // as a change, hence "000".
        QTest::newRow("unknown unit shows metre") << 9 << false << 1 << QStringList() << true << true << "000" << 0 << false;
    }

    void presetsAndFlags()
    {
        QFETCH(int, unit);
        QFETCH(bool, comma);
        QFETCH(int, brand);
        QFETCH(QStringList, picks);
        QFETCH(bool, confirm);
        QFETCH(bool, result);
        QFETCH(QString, flags);
        QFETCH(int, unitAfter);
        QFETCH(bool, commaAfter);

        lengthUnit = unit;
        decimalPointComma = comma;
        globalSettings.defaultPrjBrand = brand;
        // All three start as true, so a flag that doSetup() forgets to reset shows up as a 1 in
        // the result.
        SetupDialog::lengthUnitChanged = SetupDialog::decimalPointChanged = SetupDialog::defPrjBrandChanged = true;

        bool ran = false;
        // -1 matches no expected index, and the brand flag starts as true, so values the callback
        // did not set fail the checks below.
        int shownUnit = -1;
        int shownPoint = -1;
        bool brandRowVisible = true;
        whenModal<SetupDialog>([&](SetupDialog *d) {
            auto *unitBox = d->findChild<QComboBox *>("comboBox_LengthUnit");
            auto *pointBox = d->findChild<QComboBox *>("comboBox_DecimalPoint");
            shownUnit = unitBox->currentIndex();
            shownPoint = pointBox->currentIndex();
            brandRowVisible = d->findChild<QComboBox *>("comboBox_DefaultBrand")->isVisible();
            for (const QString &pick : picks) {
                // "unit:2" splits into "unit" and "2": the first part chooses the box, the second
                // is the index to set.
                const QStringList parts = pick.split(':');
                (parts[0] == "unit" ? unitBox : pointBox)->setCurrentIndex(parts[1].toInt());
            }
            d->findChild<QPushButton *>(confirm ? "pushButton_OK" : "pushButton_Cancel")->click();
        }, &ran);
        QCOMPARE(SetupDialog::doSetup(), result);
        QVERIFY(ran);

        // A unit from 0 to 4 is its own index. For 9, qBound gives 4, which differs from 9, so
        // index 0 is expected.
        QCOMPARE(shownUnit, qBound(0, unit, 4) == unit ? unit : 0);
        QCOMPARE(shownPoint, comma ? 1 : 0);
        QVERIFY(!brandRowVisible);
        const QString got = QString("%1%2%3")
                                .arg(int(SetupDialog::lengthUnitChanged))
                                .arg(int(SetupDialog::decimalPointChanged))
                                .arg(int(SetupDialog::defPrjBrandChanged));
        // The digits stand for unit, point and brand in this order, so "110" means unit and point
        // changed but not the brand.
        QCOMPARE(got, flags);
        QCOMPARE(lengthUnit, unitAfter);
        QCOMPARE(decimalPointComma, commaAfter);
        // The brand row is hidden, so the user cannot change the brand and the value must come
        // through untouched.
        QCOMPARE(globalSettings.defaultPrjBrand, brand);
    }

    void escapeLeavesSettings()
    {
        lengthUnit = UnitInch;
        bool ran = false;
        // A different unit is picked before Escape; otherwise an Escape that stored the box would
        // go unnoticed.
        whenModal<SetupDialog>([](SetupDialog *d) {
            d->findChild<QComboBox *>("comboBox_LengthUnit")->setCurrentIndex(UnitFoot);
            QTest::keyClick(d, Qt::Key_Escape);
        }, &ran);
        QVERIFY(!SetupDialog::doSetup());
        QVERIFY(ran);
        QCOMPARE(lengthUnit, int(UnitInch));
    }
};

TRELVO_TEST(TestSetupDialog, "SetupDialog")
#include "tst_SetupDialog.moc"
