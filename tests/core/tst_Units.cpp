/*
 * Pins down the length unit helpers: the table of keys, decimals, steps and factors, the unit
 * guessed from a bounding box, and the range rule for numbers from outside. Qt Test calls a slot
 * ending in _data first and then runs the slot of the same name once per row, so column names and
 * types must match the QFETCH lines. Units are plain ints from 0 to 4 that serve both as arguments
 * and as positions in the key list.
 */
#include "testregistry.h"

#include "GeometryRecords.h"
#include "GlobalSettings.h"
#include "Units.h"

#include <QRegularExpression>
#include <QtTest>
#include <limits>

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    void unitTable_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<float>("step");
        QTest::addColumn<float>("perMetre");
        QTest::newRow("m") << 0 << "m" << 2 << 0.1f << 1.0f;
        QTest::newRow("cm") << 1 << "cm" << 1 << 1.0f << 100.0f;
        QTest::newRow("mm") << 2 << "mm" << 0 << 10.0f << 1000.0f;
        QTest::newRow("inch") << 3 << "inch" << 2 << 0.1f << 39.37008f;
        QTest::newRow("ft") << 4 << "ft" << 2 << 0.1f << 3.28084f;
    }
    void unitTable()
    {
        QFETCH(int, unit);
        QFETCH(QString, key);
        QFETCH(int, decimals);
        QFETCH(float, step);
        QFETCH(float, perMetre);
        // The key is checked in both directions and against the list position, so reordering
        // lengthUnitKeyList without the numbers fails here.
        QCOMPARE(lengthUnitKey(unit), key);
        QCOMPARE(lengthUnitFromKey(key), unit);
        QCOMPARE(lengthUnitKeyList.at(unit), key);
        QCOMPARE(lengthUnitDecimals(unit), decimals);
        QCOMPARE(lengthUnitStep(unit), step);
        // QCOMPARE compares floats with a relative tolerance, so 39.37008f need not match to the
        // last bit.
        QCOMPARE(metreToUnit(1.0f, unit), perMetre);
        // a round trip comes back within float rounding
        QCOMPARE(unitToMetre(metreToUnit(2.5f, unit), unit), 2.5f);
    }

    void unknownUnitsAndKeys()
    {
        // 5 and -1 lie just outside the table at either end; like 0, the metre, they leave the
        // value unchanged.
        for (int unit : {0, 5, -1}) {
            QCOMPARE(metreToUnit(1.234f, unit), 1.234f);
            QCOMPARE(unitToMetre(1.234f, unit), 1.234f);
        }
        // Decimals and step do not fall back to the metre's 2 and 0.1 but to zero.
        QCOMPARE(lengthUnitDecimals(5), 0);
        QCOMPARE(lengthUnitStep(5), 0.0f);
        QCOMPARE(lengthUnitKey(5), QString());
        QCOMPARE(lengthUnitKey(-1), QString());
        // Keys match exactly, so a change of case or a leading space gives 0, the same number that
        // "m" gives.
        QCOMPARE(lengthUnitFromKey(QStringLiteral("M")), 0);
        QCOMPARE(lengthUnitFromKey(QStringLiteral(" mm")), 0);
        QCOMPARE(lengthUnitFromKey(QStringLiteral("Inch")), 0);
        QCOMPARE(lengthUnitFromKey(QString()), 0);
        QCOMPARE(unitToMetre(2000.0f, lengthUnitFromKey(QStringLiteral("mm"))), 2.0f);
    }

    void guessUnit_data()
    {
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("unit");
        // The rows sit on both sides of each limit: below 10 gives 0, from 10 gives 4, from 100
        // gives 1 and from 1000 gives 2.
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("9.99") << 9.99f << 0;
        QTest::newRow("10") << 10.0f << 4;
        QTest::newRow("99.9") << 99.9f << 4;
        QTest::newRow("100") << 100.0f << 1;
        QTest::newRow("999") << 999.0f << 1;
        QTest::newRow("1000") << 1000.0f << 2;
        // A negative top and NaN fall in none of the lower ranges and end at millimetres.
        QTest::newRow("below floor") << -0.5f << 2;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 2;
    }
    void guessUnit()
    {
        QFETCH(float, top);
        QFETCH(int, unit);
        BoundingBox box;
        // The far low corner shows that only maxY counts: with a top of 0 the box is 2000 high,
        // yet metres are expected.
        box.extend(-1000, -2000, -1000);
        box.maxY = top;
        QCOMPARE(guessLengthUnit(box), unit);
    }

    void emptyBoxGuessesMillimetres()
    {
        QCOMPARE(guessLengthUnit(BoundingBox()), 2);
    }

    // The one rule for numbers from outside: kept when a float holds them as
    // a normal finite number (a length also in metres and millimetres),
    // otherwise the invalid case with a log line.
    void outsideNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unit"); // -1: not a length
        QTest::addColumn<bool>("kept");
        QTest::addColumn<float>("result");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("plain") << 2.5 << -1 << true << 2.5f;
        QTest::newRow("zero") << 0.0 << -1 << true << 0.0f;
        QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << -1 << true
                                       << std::numeric_limits<float>::max();
        // Refused rows expect 7.0f, the fallback that the test itself passes in.
        QTest::newRow("1e39") << 1e39 << -1 << false << 7.0f;
        QTest::newRow("-1e39") << -1e39 << -1 << false << 7.0f;
        // 1e-45 would become a subnormal float and 1e-50 would become zero; both are refused,
        // while an exact 0 is kept.
        QTest::newRow("1e-45") << 1e-45 << -1 << false << 7.0f;
        QTest::newRow("1e-50") << 1e-50 << -1 << false << 7.0f;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -1 << false << 7.0f;
        QTest::newRow("inf") << inf << -1 << false << 7.0f;
        QTest::newRow("-inf") << -inf << -1 << false << 7.0f;
        // The result of a length is in metres: 2000 mm gives 2.0.
        QTest::newRow("2000 mm") << 2000.0 << int(UnitMillimetre) << true << 2.0f;
        QTest::newRow("1e39 mm") << 1e39 << int(UnitMillimetre) << false << 7.0f;
        QTest::newRow("1e30 ft") << 1e30 << int(UnitFoot) << true << 1e30f * 0.3048f;
        // finite in feet and in metres, beyond the float range in millimetres
        QTest::newRow("1e37 ft") << 1e37 << int(UnitFoot) << false << 7.0f;
        QTest::newRow("-1e38 inch") << -1e38 << int(UnitInch) << false << 7.0f;
        QTest::newRow("1e-40 m") << 1e-40 << int(UnitMetre) << false << 7.0f;
        QTest::newRow("1e-36 mm") << 1e-36 << int(UnitMillimetre) << false << 7.0f; // subnormal in metres
    }
    void outsideNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, unit);
        QFETCH(bool, kept);
        QFETCH(float, result);
        // Starts as the opposite of the expected value, so the call has to write it in both cases.
        bool ok = !kept;
        // ignoreMessage also fails the test when the message never comes, which makes the log line
        // part of the check.
        if (!kept)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^key: number out of range"));
        const float got = unit < 0 ? outsideNumber(value, QStringLiteral("key"), 7.0f, &ok)
                                   : outsideLength(value, unit, QStringLiteral("key"), 7.0f, &ok);
        QCOMPARE(ok, kept);
        QCOMPARE(got, result);
    }
};

TRELVO_TEST(TestUnits, "Units")
#include "tst_Units.moc"
