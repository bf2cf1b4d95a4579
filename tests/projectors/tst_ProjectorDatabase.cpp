/*
 * Checks that the projector database reads its JSON files tolerantly and that the lookups by model
 * name, alias, type and brand agree with what was read. The data lives in global tables indexed by
 * brand, 0 or 1, which the readers fill and the lookups query. Some tests fill those tables by
 * hand to isolate one lookup. The others point the database at a temporary folder, write files
 * there, run the readers and then query, in that order. Because the tables are shared, cleanup()
 * empties them after each test.
 */
#include "testregistry.h"

#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"

#include <QtTest>

namespace {

// Q-A sits in two types so the test can see duplicates merged. The number, the empty string, the
// textual "Models" and the bare 7 are malformed entries that must not turn into model names.
const char kTypes[] = R"({"verInfo": {"version": "1.0.0", "brand": "QZ", "description": ""},
  "projectorTypes": [
    {"Type": "T1", "Models": ["Q-B", "Q-A", 3, ""], "Picture": "p"},
    {"Type": "T2", "Models": ["Q-C", "Q-A"]},
    {"Type": "bad", "Models": "Q-X"},
    7
  ]})";

// Q-A appears twice with different values, which shows field by field whether the first or the
// last record wins. Q-OLD is claimed by both Q-A and Q-Z, and Q-B carries numbers of the wrong
// kind or size.
const char kModels[] = R"({"projectorModels": [
    {"ModelName": "Q-A", "Aliases": ["Q-OLD", 5], "Series": "S1",
     "Resolution": {"width": 1920, "height": 1200, "Desc": "WUXGA"}, "Brightness": {"value": 5000},
     "Distance": {"min": 2000, "max": 8000, "unit": "mm"}, "Image Size": {"min": 40, "max": 300},
     "Throw Ratio": {"min": 1.2, "max": 1.8}, "Optional Lens": ["L1", "L2"], "URL": "web-a"},
    {"ModelName": "Q-B", "Distance": {"min": 2, "max": 3, "unit": "yard"}, "Throw Ratio": null,
     "Resolution": {"width": 1920.5, "height": "1080"}, "Brightness": {"value": 1e20}},
    {"ModelName": "Q-A", "Aliases": ["Q-OLDER"], "Series": "S2", "Brightness": {"value": 9999},
     "Distance": {"min": 1, "max": 4}, "URL": "web-b"},
    {"ModelName": "Q-Z", "Aliases": ["Q-OLD"]},
    "junk", {"ModelName": ["not text"], "Aliases": ["Q-NONE"]}
  ]})";

// Call it after setPrjDatabaseFolder(), since the target path comes from the database itself. A
// failed QVERIFY here returns only from this helper: the test is marked as failed, but its caller
// carries on. The bytes reach the disk when the QFile is destroyed on return, before a reader
// opens the file.
void writeDatabaseFile(const QString &fileName, const QByteArray &bytes)
{
    QFile f(prjDatabaseAppDataPath(fileName));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestProjectorDatabase : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // no table or folder leaks into the next.
    void cleanup()
    {
        clearProjectorTables();
        setPrjDatabaseFolder(QString());
    }

    void brandOfModel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("brand");
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("unknown") << "NONE" << -1;
        QTest::newRow("first brand") << "QZ-1" << 1;
        QTest::newRow("second brand") << "KL-1" << 0;
        QTest::newRow("listed by both") << "BOTH" << 0;
        QTest::newRow("alias") << "QZ-1-OLD" << 1;
        QTest::newRow("case differs") << "qz-1" << -1;
        QTest::newRow("models file only") << "QZ-FILE" << -1;
    }
    void brandOfModel()
    {
        QFETCH(QString, name);
        QFETCH(int, brand);
        // BOTH is listed under both brands, and brand 0 is the expected answer, so the lower index
        // wins. QZ-FILE gets a brightness but no place in a type list, which is not enough to give
        // it a brand.
        prjModelsByType[0] = {{"BOTH", "KL-1"}, {"BOTH", "KL-1"}};
        prjModelsByType[1] = {{"BOTH", "QZ-1"}};
        prjModelAliases[1] = {{"QZ-1", {"QZ-1-OLD"}}};
        prjModelBrightness[1] = {{"QZ-FILE", 1000}};
        QCOMPARE(getBrandOfModel(name), brand);
    }

    void brandWithoutTypesIsSkipped()
    {
        // a brand whose types file did not load has no models, not even aliases
        prjModelAliases[0] = {{"KL-1", {"KL-OLD"}}};
        QCOMPARE(getBrandOfModel(QStringLiteral("KL-OLD")), -1);
        // One empty type list already counts as loaded types, and from then on the alias is found.
        prjModelsByType[0] = {QStringList()};
        QCOMPARE(getBrandOfModel(QStringLiteral("KL-OLD")), 0);
    }

    void brightness()
    {
        prjModelBrightness[1] = {{"QZ-1", 5200}};
        QCOMPARE(getModelBrightness(1, QStringLiteral("QZ-1")), 5200);
        QCOMPARE(getModelBrightness(0, QStringLiteral("QZ-1")), 0);
        QCOMPARE(getModelBrightness(1, QStringLiteral("QZ-2")), 0);
        // Brand indexes on either side of the two valid ones must give 0 instead of reaching
        // outside the table.
        QCOMPARE(getModelBrightness(-1, QStringLiteral("QZ-1")), 0);
        QCOMPARE(getModelBrightness(2, QStringLiteral("QZ-1")), 0);
    }

    void lensIndex()
    {
        OptionalLensModel lenses;
        QCOMPARE(lenses.getLensIndex(QStringLiteral("abc")), -1);
        // The match is case-sensitive and the first one counts: "abc" stands at 1 and 2 and gives
        // 1, while "Abc" matches nothing.
        lenses.mPartNames = QStringList{"ABC", "abc", "abc"};
        QCOMPARE(lenses.getLensIndex(QStringLiteral("abc")), 1);
        QCOMPARE(lenses.getLensIndex(QStringLiteral("ABC")), 0);
        QCOMPARE(lenses.getLensIndex(QStringLiteral("Abc")), -1);
    }

    void readTypesAndModels()
    {
        QTemporaryDir dir;
        setPrjDatabaseFolder(dir.path());
        // The file prefix follows the brand index passed to the readers: QZ for 1, klv for 0.
        writeDatabaseFile("QZProjectorTypes.json", kTypes);
        writeDatabaseFile("QZProjectorModels.json", kModels);
        readProjectorTypes(1);
        readProjectorModels(1);

        // element 0 is the sorted union; a model under two types is listed once
        QCOMPARE(getModelsOfType(1, 0), (QStringList{"Q-A", "Q-B", "Q-C"}));
        // T1 lists Q-B before Q-A in the file, so this also shows that each type's list is sorted
        // and has lost the 3 and the empty string.
        QCOMPARE(getModelsOfType(1, 1), (QStringList{"Q-A", "Q-B"}));
        QCOMPARE(getModelsOfType(1, 2), (QStringList{"Q-A", "Q-C"}));
        QCOMPARE(getModelsOfType(1, 3), QStringList()); // "Models" not an array
        QCOMPARE(getModelsOfType(1, 9), QStringList());
        QCOMPARE(getModelsOfType(1, -1), QStringList());
        QCOMPARE(getModelsOfType(0, 0), QStringList()); // brand without types
        QCOMPARE(getModelsOfType(5, 0), QStringList());

        // the first record of a name wins its record, brightness and URL; later
        // ones overwrite ranges and series and add their aliases
        QCOMPARE(prjModelNames[1], (QStringList{"Q-A", "Q-B", "Q-Z"})); // nameless records skipped
        QVERIFY(containsModelName(1, "Q-A") && !containsModelName(0, "Q-A"));
        QCOMPARE(getModelBrightness(1, "Q-A"), 5000);
        QCOMPARE(prjModelUrls[1].value("Q-A"), QStringLiteral("web-a"));
        QCOMPARE(prjModelSeries[1].value("Q-A"), QStringLiteral("S2"));
        // The second record has no unit and is taken as metres, replacing the 2000 to 8000 mm of
        // the first. It has no image size or throw ratio, so those of the first record stay.
        QCOMPARE(prjModelDistanceRanges[1].value("Q-A"), qMakePair(1.0f, 4.0f));
        QCOMPARE(prjModelImageSizeRanges[1].value("Q-A"), qMakePair(40.0f, 300.0f));
        QCOMPARE(prjModelThrowRatioRanges[1].value("Q-A"), qMakePair(1.2f, 1.8f));
        QCOMPARE(prjModelResolutions[1].value("Q-A"), qMakePair(1920, 1200));
        QCOMPARE(prjModelResolutionDescs[1].value("Q-A"), QStringLiteral("WUXGA"));
        QCOMPARE(prjModelRecords[1].value("Q-A").value("Brightness").toObject().value("value").toInt(), 5000);

        // an unknown unit is metres; bad numbers read as 0; a null range is absent
        QCOMPARE(prjModelDistanceRanges[1].value("Q-B"), qMakePair(2.0f, 3.0f));
        // 1920.5 is not a whole number, "1080" is text, and the brightness of 1e20 does not fit an
        // int.
        QCOMPARE(prjModelResolutions[1].value("Q-B"), qMakePair(0, 0));
        QCOMPARE(getModelBrightness(1, "Q-B"), 0);
        QVERIFY(!prjModelThrowRatioRanges[1].contains("Q-B"));

        // aliases: file order, the first model holding one wins
        QCOMPARE(prjModelAliases[1].size(), 3);
        // Each record keeps its own alias entry, so Q-A has two and Q-Z one. The 5 in the first
        // list is dropped.
        QCOMPARE(prjModelAliases[1][0].second, QStringList{"Q-OLD"});
        QVERIFY(isModelAlias(1, "Q-OLDER") && !isModelAlias(0, "Q-OLDER"));
        QCOMPARE(getModelNameByAlias(1, "Q-OLD"), QStringLiteral("Q-A"));
        QCOMPARE(getModelNameByAlias(1, "Q-A"), QString());
        QVERIFY(!isModelAlias(1, "Q-NONE"));
        QCOMPARE(getBrandOfModel("Q-OLDER"), 1);
        QCOMPARE(getBrandOfModel("Q-Z"), -1); // in the models file but in no type

        // Q-C is only in T2, hence 2. Q-A is in T1 and T2 and the first counts, hence 1. Index 0,
        // the union, doubles as the answer for a model without a type.
        QCOMPARE(getModelTypeIndex("Q-C"), 2);
        QCOMPARE(getModelTypeIndex("Q-OLD"), 1); // through the alias
        QCOMPARE(getModelTypeIndex("Q-Z"), 0);

        // The stale entry proves that the list is replaced, not appended to. The failing calls
        // below must empty it too.
        QStringList parts{"stale"};
        getOptionalLensNames(1, parts, "Q-A");
        QCOMPARE(parts, (QStringList{"L1", "L2"}));
        getOptionalLensNames(-1, parts, "Q-A");
        QVERIFY(parts.isEmpty());
        getOptionalLensNames(1, parts, "Q-B");
        QVERIFY(parts.isEmpty());
        getProjectorOptionalLensNames(1, parts, nullptr);
        QVERIFY(parts.isEmpty());
    }

    void unreadableDatabaseFiles_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        // A missing file leaves the table without lists, while a file that exists but holds
        // nothing usable leaves one empty list. The difference matters because brand lookup skips
        // a brand that has no lists at all.
        QTest::addColumn<int>("typeLists");      // size of prjModelsByType after reading
        QTest::newRow("no file") << QByteArray() << 0;
        QTest::newRow("invalid json") << QByteArray("{\"projectorTypes\": [") << 1;
        QTest::newRow("top-level array") << QByteArray("[1, 2]") << 1;
        QTest::newRow("wrong types") << QByteArray("{\"projectorTypes\": 5, \"projectorModels\": {}}") << 1;
    }
    void unreadableDatabaseFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, typeLists);
        QTemporaryDir dir;
        setPrjDatabaseFolder(dir.path());
        if (!content.isEmpty()) {
            writeDatabaseFile("klvProjectorTypes.json", content);
            writeDatabaseFile("klvProjectorModels.json", content);
        }
        readProjectorTypes(0);
        readProjectorModels(0);
        QCOMPARE(prjModelsByType[0].size(), typeLists);
        QVERIFY(getModelsOfType(0, 0).isEmpty());
        QVERIFY(prjModelNames[0].isEmpty() && prjModelRecords[0].isEmpty());
        QCOMPARE(getBrandOfModel("KL-1"), -1);
    }
};

// The moc include that follows is required because the Q_OBJECT class is declared in a .cpp file.
TRELVO_TEST(TestProjectorDatabase, "ProjectorDatabase")
#include "tst_ProjectorDatabase.moc"
