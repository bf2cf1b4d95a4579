/*
 * Checks how a lens the user defines moves between JSON text, a CustomLens value and
 * customLens.json in a folder. The reader and the writer are first tested alone, through
 * readCustomLens() and writeCustomLensJson(). CustomLensModel is then built on a temporary folder,
 * which makes it load that folder's file, and it is edited, saved and loaded again by a second
 * model. The idea running through the tests is that a value in memory equals what its written text
 * reads back as, so rounding and refusal happen on entry rather than at the next start.
 */
#include "testregistry.h"

#include "projectors/CustomLens.h"

#include <QtTest>

#include <limits>

namespace {

// Text that does not parse gives a null document and so an empty object, with no error raised. A
// caller that wants to notice a typo in its JSON has to test for an empty result itself.
QJsonObject parseLens(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The writer fills a QVariantMap, so the map is turned into a QJsonObject here to let the tests
// look at the same keys and nested objects that a reader would get.
QJsonObject recordOf(const CustomLens &lens)
{
    QVariantMap map;
    writeCustomLensJson(lens, map);
    return QJsonObject::fromVariantMap(map);
}

// Fields other than the two set here keep the defaults of CustomLens. The throw ratio maximum is
// then 2.27, so a finite trMin has to stay at or below that for the pair to be in order.
CustomLens named(const QString &name, float trMin = 1.0f)
{
    CustomLens lens;
    lens.partName = name;
    lens.throwRatioMin = trMin;
    return lens;
}

// A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling test
// carries on. The bytes are flushed when f goes out of scope, so the file is complete once the
// call returns. Opening with WriteOnly drops earlier content, which lets a test write the same
// path several times.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The slots with a _data partner run once for each row it adds, and a row's name is what appears
// in a failure message. Q_OBJECT in a .cpp file is why the generated .moc is included at the end.
class TestCustomLens : public QObject
{
    Q_OBJECT
private slots:
    void readRecord_data()
    {
        // expected: name, tr min, tr max, distance min, max, lens ext, bri ratio, pupil wide, tele
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<float>>("values");
        // Lengths are held in metres whatever the unit in the text: 150 cm becomes 1.5, 45 mm
        // becomes 0.045 and a pupil of 20 mm becomes 0.02. The throw ratio and the brightness
        // ratio have no unit and are taken as they stand.
        QTest::newRow("texts")
            << QByteArray(R"({"Part Name": "L1", "Throw Ratio": {"min": "1.50", "max": "2.00"},
                "Distance": {"min": "150", "max": "900", "unit": "cm"}, "Lens Ext": {"val": "45", "unit": "mm"},
                "Bri Ratio": "95.5", "Pupil": {"wide": "20", "tele": "10", "unit": "mm"}})")
            << "L1" << QList<float>{1.5f, 2.0f, 1.5f, 9.0f, 0.045f, 95.5f, 0.02f, 0.01f};
        // Plain JSON numbers are accepted as well as texts. The absent Lens Ext and Pupil read as
        // 0, not as an error.
        QTest::newRow("json numbers")
            << QByteArray(R"({"Part Name": "L2", "Throw Ratio": {"min": 1.5, "max": 2},
                "Distance": {"min": 1450, "max": 3000, "unit": "mm"}, "Bri Ratio": 90})")
            << "L2" << QList<float>{1.5f, 2.0f, 1.45f, 3.0f, 0.0f, 90.0f, 0.0f, 0.0f};
        // Unit names are matched by exact case. "MM" is not taken as millimetres, so 2 stays 2 m,
        // and a length without a unit counts as metres too, which makes the lens extension 45 m.
        QTest::newRow("no unit, other case unit")
            << QByteArray(R"({"Part Name": "L3", "Throw Ratio": {"min": "1", "max": "1"},
                "Distance": {"min": "2", "max": "3", "unit": "MM"}, "Lens Ext": {"val": "45"}})")
            << "L3" << QList<float>{1.0f, 1.0f, 2.0f, 3.0f, 45.0f, 0.0f, 0.0f, 0.0f};
        // An empty record gives an empty name and the throw ratio pair 1.73 to 2.27, while both
        // distances are expected to be 0. The distance defaults 1.45 and 24.85 appear in the row
        // with min above max, where a pair is present but refused.
        QTest::newRow("nothing given: throw ratio and distance keep the defaults")
            << QByteArray("{}") << "" << QList<float>{1.73f, 2.27f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        // "1,5" reads as 0, which is no usable throw ratio, and that discards the valid maximum of
        // 2 along with it. A pair is accepted or refused as a whole, so a given end is never
        // combined with a default one.
        QTest::newRow("decimal comma and junk read as 0")
            << QByteArray(R"({"Part Name": "L4", "Throw Ratio": {"min": "1,5", "max": "2"},
                "Bri Ratio": "lots", "Pupil": {"wide": true, "tele": [1]}})")
            << "L4" << QList<float>{1.73f, 2.27f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        QTest::newRow("negative throw ratio")
            << QByteArray(R"({"Part Name": "L5", "Throw Ratio": {"min": "-1", "max": "2"}})")
            << "L5" << QList<float>{1.73f, 2.27f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        // Both pairs are well formed but in the wrong order. They are not swapped: each falls back
        // to its own defaults.
        QTest::newRow("min above max")
            << QByteArray(R"({"Part Name": "L6", "Throw Ratio": {"min": "3", "max": "2"},
                "Distance": {"min": "9", "max": "1"}})")
            << "L6" << QList<float>{1.73f, 2.27f, 1.45f, 24.85f, 0.0f, 0.0f, 0.0f, 0.0f};
        // A value of the wrong JSON type acts like a missing one: the number 7 gives an empty
        // name, and an array for Distance gives 0 and 0.
        QTest::newRow("wrong types")
            << QByteArray(R"({"Part Name": 7, "Throw Ratio": "1.5", "Distance": [1, 2], "Pupil": "x"})")
            << "" << QList<float>{1.73f, 2.27f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    }
    void readRecord()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QList<float>, values);
        const QJsonObject record = parseLens(json);
        // Guards against a typo in a row: raw JSON that failed to parse would give an empty record
        // and could pass for the row that gives nothing.
        QVERIFY(!record.isEmpty() || json == "{}");
        CustomLens lens;
        // Set to the opposite of a fresh lens, so that the last check can tell whether the reader
        // touched the flag.
        lens.changed = true;
        readCustomLens(lens, record);
        QCOMPARE(lens.partName, name);
        const QList<float> got{lens.throwRatioMin, lens.throwRatioMax, lens.distanceMin, lens.distanceMax,
                               lens.lensExt,       lens.briRatio,      lens.pupilWide,   lens.pupilTele};
        // The tolerance is 1e-5 in absolute terms up to a value of 1 and relative above it, so
        // 95.5 may be off by about 0.00096. A NaN fails as well, since a comparison with NaN is
        // false.
        for (int i = 0; i < values.size(); ++i)
            QVERIFY2(qAbs(got[i] - values[i]) < 1e-5f * qMax(1.0f, qAbs(values[i])),
                     qPrintable(QStringLiteral("value %1: %2 != %3").arg(i).arg(got[i]).arg(values[i])));
        QVERIFY(lens.changed); // the flag is never read
    }

    void writeRecord()
    {
        // defaults as fixed-point texts, lengths of the lens in millimetres
        const QJsonObject r = recordOf(CustomLens());
        QCOMPARE(r.value("Part Name").toString(), QStringLiteral("Custom Lens"));
        QCOMPARE(r.value("Throw Ratio").toObject().value("min").toString(), QStringLiteral("1.73"));
        QCOMPARE(r.value("Throw Ratio").toObject().value("max").toString(), QStringLiteral("2.27"));
        // The number of decimals differs by field: two for throw ratios, three for distances in
        // metres, two for lens lengths in millimetres and one for the brightness ratio. These
        // decimals set the precision that survives a save.
        QCOMPARE(r.value("Distance").toObject().value("min").toString(), QStringLiteral("1.450"));
        QCOMPARE(r.value("Distance").toObject().value("max").toString(), QStringLiteral("24.850"));
        QCOMPARE(r.value("Distance").toObject().value("unit").toString(), QStringLiteral("m"));
        QCOMPARE(r.value("Lens Ext").toObject().value("val").toString(), QStringLiteral("0.00"));
        QCOMPARE(r.value("Lens Ext").toObject().value("unit").toString(), QStringLiteral("mm"));
        QCOMPARE(r.value("Bri Ratio").toString(), QStringLiteral("100.0"));
        QCOMPARE(r.value("Pupil").toObject().value("tele").toString(), QStringLiteral("0.00"));
        QCOMPARE(r.value("Pupil").toObject().value("unit").toString(), QStringLiteral("mm"));
        QVERIFY(!r.contains("changed"));

        // values come back rounded to the decimals written
        CustomLens lens;
        // Traced through the writer, 1.234 becomes "1.23", 1.9876 becomes "1.99" and 1.23456 m
        // becomes "1.235". The lens extension is turned into millimetres first: 0.0123456 m is
        // 12.3456 mm, written "12.35" and read back as 0.01235 m. The brightness ratio 87.66
        // becomes "87.7".
        lens.throwRatioMin = 1.234f;
        lens.throwRatioMax = 1.9876f;
        lens.distanceMin = 1.23456f;
        lens.lensExt = 0.0123456f;
        lens.briRatio = 87.66f;
        lens.pupilWide = 0.05432f;
        CustomLens back;
        readCustomLens(back, recordOf(lens));
        QCOMPARE(back.throwRatioMin, 1.23f);
        QCOMPARE(back.throwRatioMax, 1.99f);
        QCOMPARE(back.distanceMin, 1.235f);
        // The allowed error of 1e-7 m is 0.0001 mm, a hundredth of the 0.01 mm step in the text.
        // It absorbs float error from the unit conversion but not a lost decimal.
        QVERIFY(qAbs(back.lensExt - 0.01235f) < 1e-7f);
        QCOMPARE(back.briRatio, 87.7f);
        QVERIFY(qAbs(back.pupilWide - 0.05432f) < 1e-7f);
    }

    // What is read is what comes back after a save and a second load: values
    // are taken as the file keeps them, and those it cannot keep are refused
    // (a pair keeps the defaults, any other value reads 0).
    void roundTripThroughTheFile_data()
    {
        // expected: tr min, tr max, distance min, max, lens ext, bri ratio, pupil wide, tele
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<float>>("values");
        // Must agree with the record text in roundTripThroughTheFile(), where 40.00 mm is the 0.04
        // here. A change to one needs the same change to the other, or rows fail on fields they do
        // not touch.
        const QList<float> plain{1.4f, 2.1f, 1.0f, 9.0f, 0.04f, 90.0f, 0.03f, 0.01f};
        const auto with = [&plain](int index, float value) {
            QList<float> v = plain;
            v[index] = value;
            return v;
        };
        // Replaces two neighbouring values, so index has to be the first of a pair: 0 for the
        // throw ratio, 2 for the distance.
        const auto pairWith = [&plain](int index, float a, float b) {
            QList<float> v = plain;
            v[index] = a;
            v[index + 1] = b;
            return v;
        };
        // An empty json column means that no key is replaced, so the plain record goes through
        // unchanged.
        QTest::newRow("plain") << QByteArray() << plain;
        QTest::newRow("smallest ratio the file keeps")
            << QByteArray(R"("Throw Ratio": {"min": "0.01", "max": "0.01"})") << pairWith(0, 0.01f, 0.01f);
        // 0.006 is written with two decimals as "0.01", so it is accepted and held as 0.01 from
        // the start.
        QTest::newRow("ratio rounding up to the smallest")
            << QByteArray(R"("Throw Ratio": {"min": "0.006", "max": "2.1"})") << with(0, 0.01f);
        // 0.004 would be written as "0.00", and a throw ratio of 0 is refused, so the pair goes
        // back to its defaults even though the maximum is fine.
        QTest::newRow("ratio written as 0.00")
            << QByteArray(R"("Throw Ratio": {"min": "0.004", "max": "2.1"})") << pairWith(0, 1.73f, 2.27f);
        // The float nearest to 0.005 is about 0.00499999989, so it rounds down to "0.00" where the
        // decimal text suggests "0.01". Rounding works on the stored float and not on the text.
        QTest::newRow("ratio 0.005 in a float is below half a hundredth")
            << QByteArray(R"("Throw Ratio": {"min": "0.005", "max": "2.1"})") << pairWith(0, 1.73f, 2.27f);
        // Two fields change at once, which neither helper covers, so a lambda called on the spot
        // builds the expected list.
        QTest::newRow("more decimals than written")
            << QByteArray(R"("Throw Ratio": {"min": "1.23456", "max": "2.1"}, "Bri Ratio": "87.66")")
            << [&] { QList<float> v = with(0, 1.23f); v[5] = 87.7f; return v; }();
        // Each text goes into five fields. 1e39 is beyond the float maximum of about 3.4e38, and
        // 1e-45 is far below the last decimal written. The values are quoted because nan and inf
        // are not valid JSON numbers, and a bare one would spoil the whole record.
        for (const char *bad : {"1e39", "-1e39", "1e-45", "nan", "inf"}) {
            const QByteArray b(bad);
            QTest::addRow("throw ratio %s", bad) << QByteArray(R"("Throw Ratio": {"min": "1.4", "max": ")" + b + R"("})")
                                                 << pairWith(0, 1.73f, 2.27f);
            QTest::addRow("distance %s", bad) << QByteArray(R"("Distance": {"min": ")" + b + R"(", "max": "9"})")
                                              << pairWith(2, 1.45f, 24.85f);
            QTest::addRow("lens ext %s", bad) << QByteArray(R"("Lens Ext": {"val": ")" + b + R"(", "unit": "mm"})")
                                              << with(4, 0.0f);
            QTest::addRow("bri ratio %s", bad) << QByteArray(R"("Bri Ratio": ")" + b + R"(")") << with(5, 0.0f);
            QTest::addRow("pupil %s", bad)
                << QByteArray(R"("Pupil": {"wide": "30", "tele": ")" + b + R"(", "unit": "mm"})") << with(7, 0.0f);
        }
        // finite in feet and in metres, beyond the float range in millimetres
        QTest::newRow("lens ext 1e37 ft") << QByteArray(R"("Lens Ext": {"val": "1e37", "unit": "ft"})")
                                          << with(4, 0.0f);
        // 1e37 ft is 3.048e36 m, which a float holds, but 3.048e39 mm, which it does not.
        QTest::newRow("distance 1e37 ft") << QByteArray(R"("Distance": {"min": "1", "max": "1e37", "unit": "ft"})")
                                          << pairWith(2, 1.45f, 24.85f);
        QTest::newRow("lens ext 1e38 m") << QByteArray(R"("Lens Ext": {"val": "1e38", "unit": "m"})")
                                         << with(4, 0.0f);
    }
    void roundTripThroughTheFile()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<float>, values);
        // the plain lens, with the row's keys replacing its own
        QJsonObject record = parseLens(R"({"Part Name": "Odd", "Throw Ratio": {"min": "1.40", "max": "2.10"},
            "Distance": {"min": "1.000", "max": "9.000", "unit": "m"}, "Lens Ext": {"val": "40.00", "unit": "mm"},
            "Bri Ratio": "90.0", "Pupil": {"wide": "30.00", "tele": "10.00", "unit": "mm"}})");
        // A row holds only the members of an object, so the braces are added here. An empty row
        // becomes "{}", which the next check allows.
        const QJsonObject change = parseLens("{" + json + "}");
        QVERIFY(!change.isEmpty() || json.isEmpty());
        // A key is replaced as a whole and its nested members are not merged. A row that changes
        // "Throw Ratio" therefore has to give both min and max, or the missing one is not taken
        // from the plain lens.
        for (auto it = change.begin(); it != change.end(); ++it)
            record[it.key()] = it.value();

        QTemporaryDir dir;
        // The file is written directly, not through the model, so that values the model would
        // refuse still reach its loading code.
        writeFile(dir.filePath("customLens.json"), QJsonDocument(QJsonObject{{"myOptionalLens", QJsonArray{record}}}).toJson());
        CustomLensModel first(dir.path());
        QCOMPARE(first.mLenses.size(), 1);
        // A copy, so the later comparison is with the values as first loaded, even if saving were
        // to alter the model's lens.
        const CustomLens a = *first.mLenses[0];
        const QList<float> got{a.throwRatioMin, a.throwRatioMax, a.distanceMin, a.distanceMax,
                               a.lensExt,       a.briRatio,      a.pupilWide,   a.pupilTele};
        for (int i = 0; i < values.size(); ++i)
            QVERIFY2(qAbs(got[i] - values[i]) <= 1e-6f * qMax(1.0f, qAbs(values[i])),
                     qPrintable(QStringLiteral("value %1: %2 != %3").arg(i).arg(got[i]).arg(values[i])));

        QVERIFY(first.saveToAppData());
        QFile file(dir.filePath("customLens.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lower case catches spellings such as "INF" and "NaN". The search covers the whole file,
        // so the lens name and the keys must not contain these letters in sequence either.
        const QByteArray text = file.readAll().toLower();
        QVERIFY2(!text.contains("inf") && !text.contains("nan"), text.constData());

        CustomLensModel second(dir.path());
        QCOMPARE(second.mLenses.size(), 1);
        const CustomLens &b = *second.mLenses[0];
        QCOMPARE(b.partName, a.partName);
        // The first load already rounded the values to what the file keeps, so a second trip has
        // nothing left to change.
        QCOMPARE(b.throwRatioMin, a.throwRatioMin);
        QCOMPARE(b.throwRatioMax, a.throwRatioMax);
        QCOMPARE(b.distanceMin, a.distanceMin);
        QCOMPARE(b.distanceMax, a.distanceMax);
        QCOMPARE(b.lensExt, a.lensExt);
        QCOMPARE(b.briRatio, a.briRatio);
        QCOMPARE(b.pupilWide, a.pupilWide);
        QCOMPARE(b.pupilTele, a.pupilTele);
    }

    // The entry points that make a lens refuse what the file cannot keep and
    // store the rest as it will come back; the writer never writes a value
    // that is not a number.
    void entryPointsKeepOnlyWhatTheFileKeeps()
    {
        QTemporaryDir dir;
        CustomLensModel m(dir.path());
        QVERIFY(!m.addCustomLens(named("Tiny", 0.004f)));
        QVERIFY(!m.addCustomLens(named("Huge", std::numeric_limits<float>::infinity())));
        CustomLens farOff = named("Far");
        farOff.lensExt = 1e36f; // beyond the float range in millimetres
        QVERIFY(!m.addCustomLens(farOff));
        QVERIFY(m.mLenses.isEmpty());

        // The rounding happens when the lens is added, before any save, so the model shows 0.01 at
        // once.
        QVERIFY(m.addCustomLens(named("Small", 0.006f)));
        QCOMPARE(m.getLens("Small")->throwRatioMin, 0.01f);
        CustomLens edit = named("Small", 1.234f);
        // One bad field refuses the whole edit. The new throw ratio of 1.234 is valid, yet the old
        // 0.01 stays and the changed flag is not set, so a failed update leaves no trace.
        edit.pupilWide = std::numeric_limits<float>::quiet_NaN();
        QVERIFY(!m.updateCustomLens("Small", edit));
        QCOMPARE(m.getLens("Small")->throwRatioMin, 0.01f);
        QVERIFY(!m.isLensChanged("Small"));
        edit.pupilWide = 0.0123456f;
        QVERIFY(m.updateCustomLens("Small", edit));
        QCOMPARE(m.getLens("Small")->throwRatioMin, 1.23f);
        QVERIFY(!m.updateCustomLens("None", edit));

        // a lens changed behind the model's back is still written as numbers
        m.getLens("Small")->briRatio = std::numeric_limits<float>::infinity();
        m.getLens("Small")->throwRatioMax = std::numeric_limits<float>::quiet_NaN();
        const QJsonObject r = recordOf(*m.getLens("Small"));
        // The writer puts the same fallbacks in place of such values as the reader does: 0 for a
        // single value and the default 2.27 for the maximum throw ratio.
        QCOMPARE(r.value("Bri Ratio").toString(), QStringLiteral("0.0"));
        QCOMPARE(r.value("Throw Ratio").toObject().value("max").toString(), QStringLiteral("2.27"));
    }

    void lookupsAndEdits()
    {
        QTemporaryDir dir;
        CustomLensModel m(dir.path());
        QVERIFY(m.mLenses.isEmpty());
        m.addCustomLens(named("A", 1.1f));
        m.addCustomLens(named("B"));
        m.addCustomLens(named("A", 1.3f)); // duplicates are kept; lookups find the first
        QCOMPARE(m.mLenses.size(), 3);
        QCOMPARE(m.getLensIndex("A"), 0);
        QCOMPARE(m.getLens("A")->throwRatioMin, 1.1f);
        // Names are compared with case, so "a" does not find "A".
        QCOMPARE(m.getLensIndex("a"), -1);
        QVERIFY(!m.getLens("C") && !m.containsLens("C"));

        m.updateCustomLens("C", named("D")); // unknown name: nothing
        QVERIFY(!m.containsLens("D"));
        // An update replaces the name along with the other fields. The lens keeps its place at
        // index 0, while a lookup by its old name now moves on to the next lens called "A".
        m.updateCustomLens("A", named("Renamed", 1.5f));
        QCOMPARE(m.getLensIndex("Renamed"), 0);
        QVERIFY(m.isLensChanged("Renamed"));
        QCOMPARE(m.getLens("A")->throwRatioMin, 1.3f); // the second "A" is now the first
        QVERIFY(!m.isLensChanged("A"));
        m.clearChangedFlags();
        QVERIFY(!m.isLensChanged("Renamed"));

        m.removeLens(0);
        QCOMPARE(m.mLenses.size(), 2);
        m.removeLens(5); // out of range: ignored
        QCOMPARE(m.mLenses.size(), 2);
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        {
            // The scope destroys the first model before the file is examined, so what follows
            // depends on the disk alone.
            CustomLensModel m(dir.path());
            m.addCustomLens(named("First", 1.25f));
            CustomLens second = named("Second", 0.8f);
            second.distanceMin = 0.5f;
            second.distanceMax = 6.0f;
            second.lensExt = 0.12f;
            second.pupilTele = 0.03f;
            m.addCustomLens(second);
            QVERIFY(m.saveToAppData());
            QCOMPARE(m.mFilePath, dir.filePath("customLens.json"));
        }
        // If the file cannot be opened, the lambda returns no bytes, which parse to an empty
        // object, and the size check below then fails.
        const QJsonObject file = parseLens([&] {
            QFile f(dir.filePath("customLens.json"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QCOMPARE(file.value("myOptionalLens").toArray().size(), 2);

        CustomLensModel back(dir.path());
        QCOMPARE(back.mLenses.size(), 2);
        QCOMPARE(back.mLenses[0]->partName, QStringLiteral("First"));
        QCOMPARE(back.mLenses[0]->throwRatioMin, 1.25f);
        const CustomLens *s = back.getLens("Second");
        QVERIFY(s);
        QCOMPARE(s->distanceMax, 6.0f);
        QVERIFY(qAbs(s->lensExt - 0.12f) < 1e-6f && qAbs(s->pupilTele - 0.03f) < 1e-6f);
        QVERIFY(!s->changed);
    }

    void unreadableFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("customLens.json");
        CustomLensModel m(dir.path()); // no file: no lenses
        QVERIFY(m.mLenses.isEmpty());
        // This lens is never saved. It exists in memory only, to show which loads leave the list
        // alone and which replace it.
        m.addCustomLens(named("Kept"));

        writeFile(path, "{\"myOptionalLens\": [");
        QVERIFY(!m.loadFromAppData()); // invalid JSON leaves the lenses as they were
        QCOMPARE(m.mLenses.size(), 1);

        writeFile(path, "{\"other\": 1}");
        QVERIFY(m.loadFromAppData()); // valid without the list empties the model
        QVERIFY(m.mLenses.isEmpty());

        // The number 3 still takes a place in the list, as a lens with an empty name, so the lens
        // after it keeps its position from the file.
        writeFile(path, "{\"myOptionalLens\": [3, {\"Part Name\": \"X\"}]}");
        QVERIFY(m.loadFromAppData()); // a non-object element reads as an empty record
        QCOMPARE(m.mLenses.size(), 2);
        QCOMPARE(m.mLenses[0]->partName, QString());
        QCOMPARE(m.mLenses[1]->partName, QStringLiteral("X"));
    }

    void failedSaveIsReported()
    {
        QTemporaryDir dir;
        // the folder cannot be made: a file stands in its place
        const QString blocker = dir.filePath("blocked");
        writeFile(blocker, "x");
        // Building a model on a folder that cannot exist still gives one that accepts lenses. The
        // failure comes out only through the result of saveToAppData().
        CustomLensModel m(blocker + "/sub");
        m.addCustomLens(named("A"));
        QVERIFY(!m.saveToAppData());

        // the file cannot be replaced: a folder stands in its place
        QVERIFY(QDir(dir.path()).mkpath("customLens.json"));
        CustomLensModel n(dir.path());
        n.addCustomLens(named("A"));
        QVERIFY(!n.saveToAppData());
        QCOMPARE(n.mLenses.size(), 1); // lenses in memory unchanged
    }
};

TRELVO_TEST(TestCustomLens, "CustomLens")
#include "tst_CustomLens.moc"
