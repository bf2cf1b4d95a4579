/*
 * Checks how syncProjectorDatabase() brings the JSON files in a data folder into line with those
 * built into the program, and what the type, model and lens readers then make of them. A test
 * plants a copy in a temporary folder, runs the sync and compares the bytes on disk and the
 * recorded version with the built-in ones. The folder setting, the version table, the reader
 * tables and the lens models are shared by the whole program, so init() and cleanup() set them up
 * and clear them around each test.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "projectors/CustomLens.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"

#include <QtTest>
#include <cmath>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// A file that cannot be opened gives the same empty bytes as an empty file, so comparing two
// results shows that the contents match, not that the files exist.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each missing level, from the file down to the version member, reads as empty instead of failing,
// so the result is then an empty string.
QString builtInVersion(const QString &fileName)
{
    return QJsonDocument::fromJson(readAll(prjDatabaseResourcePath(fileName)))
        .object().value("verInfo").toObject().value("version").toString();
}

// A copy with a "verInfo" and the given body (members after it).
QByteArray copyWith(const QString &brand, const QString &version, const QByteArray &body = QByteArray())
{
    // The literal leaves the outer object open, so the body can follow as further members after a
    // comma before the last brace closes it. %1 is the version and %2 the brand, the reverse of
    // the parameter order.
    return QStringLiteral(R"({"verInfo": {"version": "%1", "brand": "%2", "description": "user copy"})")
               .arg(version, brand).toUtf8()
           + (body.isEmpty() ? QByteArray() : ", " + body) + "}";
}

// One record each reader can use.
const char kGoodTypes[] = R"("projectorTypes": [{"Type": "T", "Models": ["QZ-ONE"]}])";
// A model record needs a resolution as well as a name. The same record with a width of 0 counts as
// unusable in copiesWithoutUsableRecords_data().
const char kGoodModels[] = R"("projectorModels": [{"ModelName": "QZ-ONE", "Resolution": {"width": 1920, "height": 1200}}])";
const char kGoodLenses[] = R"("optionalLens": [{"Part Name": "L-ONE"}])";

// What a brand's readers make of its files in the application-data folder.
QStringList readBrand(int brand)
{
    // Clears what an earlier read left, so the result reflects the files as they are now.
    clearProjectorTables();
    readProjectorTypes(brand);
    readProjectorModels(brand);
    createOptionalLensModel(brand);
    // The names are copied out before the models are deleted on the next line, since the pointer
    // in optionalLensModels must not be used after that.
    QStringList lenses = optionalLensModels[brand]->mPartNames;
    deleteOptionalLensModels();
    // The order of types, models and lenses matches the role numbers 0, 1 and 2, so a test can
    // pick the text for one file with at(role).
    return QStringList{getModelsOfType(brand, 0).join(','), prjModelNames[brand].join(','), lenses.join(',')};
}


} // namespace

class TestDatabaseSync : public QObject
{
    Q_OBJECT
private:
    // Owned by the test object: created in init() and deleted in cleanup(), which QtTest calls
    // around each test function and each data row. No row sees files that another one wrote.
    QTemporaryDir *mDir = nullptr;

private slots:
    void init()
    {
        mDir = new QTemporaryDir;
        QVERIFY(mDir->isValid());
        setPrjDatabaseFolder(mDir->path());
        // The table outlives a single test, so versions recorded by an earlier one are
        // overwritten. A check on a recorded version then starts from a known "1.0.0".
        for (auto it = prjDatabaseFileVersions.begin(); it != prjDatabaseFileVersions.end(); ++it)
            it.value() = QStringLiteral("1.0.0");
    }
    void cleanup()
    {
        deleteCustomLensModel();
        deleteOptionalLensModels();
        clearProjectorTables();
        setPrjDatabaseFolder(QString());
        // Deleting the QTemporaryDir also removes the folder and its files from disk, so it comes
        // last, after the models are gone and the folder setting no longer points there.
        delete mDir;
        mDir = nullptr;
    }

    void fileTables()
    {
        // Six files are three roles for each of two brands. Brand numbers are 0 and 1, so asking
        // for brand 2 gives an empty name and not an index error.
        QCOMPARE(prjDatabaseFileBrands.size(), 6);
        QCOMPARE(prjDatabaseFileBrands.value("klvOptionalLens.json"), QStringLiteral("KLV"));
        QCOMPARE(prjDatabaseFileBrands.value("QZProjectorModels.json"), QStringLiteral("QZ"));
        QCOMPARE(prjDatabaseResourcePath("klvProjectorTypes.json"),
                 QStringLiteral(":res/ProjectorTypes/klvProjectorTypes.json"));
        QCOMPARE(prjDatabaseResourcePath("QZOptionalLens.json"), QStringLiteral(":res/Lens/QZOptionalLens.json"));
        QCOMPARE(prjDatabaseFileName(PrjModelsFile, 0), QStringLiteral("klvProjectorModels.json"));
        QCOMPARE(prjDatabaseFileName(PrjModelsFile, 2), QString());
        QCOMPARE(getBrandNames(), (QStringList{"Kelvane", "Vornal Imaging"}));
    }

    // A first start copies all six built-in files, and both brands' shipped
    // databases then load without a warning or a failure line.
    void freshInstallLoadsBothBrands()
    {
        auto log = std::make_unique<testsupport::MessageLog>();
        // The results are gathered in locals while the log is capturing and checked only after
        // log.reset(). A QVERIFY that fails in between would leave the function before the other
        // results are collected.
        const bool synced = syncProjectorDatabase();
        QStringList copied;
        for (const QString &name : prjDatabaseFileBrands.keys()) {
            // A file counts as copied when its bytes equal the built-in ones and the recorded
            // version is the built-in version too.
            if (readAll(prjDatabaseAppDataPath(name)) == readAll(prjDatabaseResourcePath(name))
                && prjDatabaseFileVersions.value(name) == builtInVersion(name))
                copied.append(name);
        }
        // Drops the messages of the sync, so the checks below judge only the lines logged while
        // the files are loaded.
        log->clear();
        for (int brand : {0, 1})
            readProjectorTypes(brand);
        for (int brand : {0, 1})
            readProjectorModels(brand);
        for (int brand : {0, 1})
            createOptionalLensModel(brand);
        createCustomLensModel();
        const QStringList lines = log->texts();
        const QStringList warnings = log->warnings();
        log.reset();

        QVERIFY(synced);
        QCOMPARE(copied.size(), 6);
        QVERIFY2(warnings.isEmpty(), qPrintable(lines.join('\n')));
        for (const QString &line : lines) {
            // A line that starts with "file not exist: " is let through, although it contains "not
            // exist". The same words anywhere else in a line count as a fault.
            for (const char *fault : {"Json is null", "not opened", "not exist", "verInfo", "mis-match"})
                QVERIFY2(!line.contains(QLatin1String(fault)) || line.startsWith("file not exist: "),
                         qPrintable(line));
        }

        for (int brand : {0, 1}) {
            QVERIFY(prjModelsByType[brand].size() > 1);
            QVERIFY(!prjModelNames[brand].isEmpty());
            const OptionalLensModel *lenses = optionalLensModels[brand];
            QVERIFY(lenses && lenses->lensCount() > 0);
            // Checks the three files of a brand against each other. A model listed under a type
            // must have a record in the model file, and each lens named for it must be found in
            // the lens file, so a name spelt differently in one of them shows up here.
            for (const QString &name : getModelsOfType(brand, 0)) {
                QVERIFY2(containsModelName(brand, name), qPrintable(name));
                QCOMPARE(getBrandOfModel(name), brand);
                QVERIFY(getModelBrightness(brand, name) > 0);
                QStringList parts;
                getOptionalLensNames(brand, parts, name);
                for (const QString &part : qAsConst(parts))
                    QVERIFY2(lenses->getLensIndex(part) >= 0, qPrintable(name + " " + part));
            }
            for (const QList<UstFit> &tables : lenses->mUstTables) {
                // Each table needs at least two rows and a finite throw ratio above zero.
                for (const UstFit &t : tables)
                    QVERIFY(t.rows.size() >= 2 && std::isfinite(t.throwRatio) && t.throwRatio > 0.0);
            }
        }
        QVERIFY(customLensModel && customLensModel->mLenses.isEmpty());
    }

    void syncMatrix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("copy");      // empty: no copy
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("version");    // empty: the built-in version
        QTest::newRow("missing") << "QZProjectorTypes.json" << QByteArray() << true << "";
        // The copy has to hold a usable record, or it would be replaced whatever its version. Its
        // bytes differ from the built-in file, so an unwanted replacement is noticed.
        QTest::newRow("equal") << "QZProjectorModels.json" << copyWith("QZ", "1.0.0", kGoodModels) << false
                               << "1.0.0";
        QTest::newRow("newer") << "klvOptionalLens.json" << copyWith("KLV", "1.2.10", kGoodLenses) << false
                               << "1.2.10";
        QTest::newRow("older") << "klvProjectorTypes.json" << copyWith("KLV", "0.9.7") << true << "";
        // The higher version does not help: the brand inside the file has to match the one
        // expected for its file name.
        QTest::newRow("wrong brand, newer") << "QZProjectorModels.json" << copyWith("KLV", "9.0.0") << true << "";
        QTest::newRow("invalid json") << "klvProjectorModels.json" << QByteArray("{\"verInfo\": ") << true << "";
        QTest::newRow("no verInfo") << "QZOptionalLens.json" << QByteArray("{\"optionalLens\": []}") << true << "";
        QTest::newRow("verInfo not an object") << "QZOptionalLens.json" << QByteArray("{\"verInfo\": \"2.0\"}")
                                               << true << "";
        QTest::newRow("version not text") << "QZProjectorTypes.json"
                                          << QByteArray(R"({"verInfo": {"version": 2, "brand": "QZ"}})") << true << "";
    }
    void syncMatrix()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, copy);
        QFETCH(bool, replaced);
        QFETCH(QString, version);
        const QString path = prjDatabaseAppDataPath(file);
        // Only the file under test gets a copy. The other five are missing, so the sync creates
        // them in the same run.
        if (!copy.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(copy);
        }
        // Replacing a broken or older copy counts as success, so the result is true for all rows.
        // False is for a replacement that fails, as in the tests further down.
        QVERIFY(syncProjectorDatabase());
        const QByteArray now = readAll(path);
        QCOMPARE(now == readAll(prjDatabaseResourcePath(file)), replaced);
        if (!replaced)
            QCOMPARE(now, copy);
        QCOMPARE(prjDatabaseFileVersions.value(file), version.isEmpty() ? builtInVersion(file) : version);
    }

    // A newer copy whose body holds no record its reader can use would empty
    // the brand until the next update: it is replaced like a broken one.
    void copiesWithoutUsableRecords_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("kept");
        const char *const goods[3] = {kGoodTypes, kGoodModels, kGoodLenses};
        const char *const keys[3] = {"projectorTypes", "projectorModels", "optionalLens"};
        // The records are there but cannot be used: a type needs a model name that is not empty, a
        // model needs its ModelName and a lens its Part Name. Counting array elements would not be
        // enough to pass these rows.
        const char *const nameless[3] = {R"([{"Type": "T", "Models": [""]}, {"Type": "U"}])",
                                         R"([{"Resolution": {"width": 1920, "height": 1200}}, {"ModelName": ""}])",
                                         R"([{"Lens Type": "Zoom"}, {"Part Name": ""}])"};
        for (int role = 0; role < 3; ++role) {
            // Builds the quoted key with its colon, for example "optionalLens": , to which each
            // row adds its own value.
            const QByteArray key = QByteArray("\"") + keys[role] + "\": ";
            QTest::addRow("%s: no body", keys[role]) << role << QByteArray() << false;
            QTest::addRow("%s: empty array", keys[role]) << role << key + "[]" << false;
            QTest::addRow("%s: not an array", keys[role]) << role << key + "{}" << false;
            QTest::addRow("%s: records without names", keys[role]) << role << key + nameless[role] << false;
            QTest::addRow("%s: one good record", keys[role]) << role << QByteArray(goods[role]) << true;
        }
        QTest::addRow("projectorModels: a name without resolution")
            << 1 << QByteArray(R"("projectorModels": [{"ModelName": "QZ-ONE", "Resolution": {"width": 0}}])")
            << false;
    }
    void copiesWithoutUsableRecords()
    {
        QFETCH(int, role);
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);
        const int brand = 1;
        QVERIFY(syncProjectorDatabase());
        // Taken after a first sync into the empty folder, so it describes the brand as the
        // built-in files define it.
        const QStringList builtIn = readBrand(brand);

        const QString file = prjDatabaseFileName(role, brand);
        // Brand and version would both let the copy stay, 9.0.0 being meant to outrank the
        // built-in file, so the body alone decides the outcome.
        const QByteArray copy = copyWith("QZ", "9.0.0", body);
        {
            QFile f(prjDatabaseAppDataPath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(copy);
        }
        QVERIFY(syncProjectorDatabase());
        const QByteArray now = readAll(prjDatabaseAppDataPath(file));
        if (kept) {
            QCOMPARE(now, copy);
            QCOMPARE(prjDatabaseFileVersions.value(file), QStringLiteral("9.0.0"));
            // "ONE" is part of both QZ-ONE and L-ONE, so one test serves all three roles.
            QVERIFY(readBrand(brand).at(role).contains("ONE")); // the copy is what the readers see
        } else {
            QCOMPARE(now, readAll(prjDatabaseResourcePath(file)));
            QCOMPARE(prjDatabaseFileVersions.value(file), builtInVersion(file));
            // the brand has all its models, types and lenses again
            QCOMPARE(readBrand(brand), builtIn);
        }
    }

    // A copy that cannot be replaced stays in use; its version, not the
    // built-in one, is recorded, and the sync reports the failure.
    void failedWriteRecordsVersionInUse()
    {
        // A directory can be neither read as JSON nor overwritten by a file. No version can be
        // taken from it, so "0.0.0" is recorded.
        const QString file = QStringLiteral("klvProjectorTypes.json");
        QVERIFY(QDir(mDir->path()).mkpath(file)); // a folder in the file's place
        QVERIFY(!syncProjectorDatabase());
        QCOMPARE(prjDatabaseFileVersions.value(file), QStringLiteral("0.0.0"));
        // every other file was still synchronised
        QCOMPARE(prjDatabaseFileVersions.value("klvOptionalLens.json"), builtInVersion("klvOptionalLens.json"));
        // The reader has to cope with the directory too: it leaves the type list empty, and asking
        // for type 0 then gives no models instead of reading past the end.
        readProjectorTypes(0);
        QVERIFY(prjModelsByType[0].isEmpty());
        QVERIFY(getModelsOfType(0, 0).isEmpty());
    }

    void failedWriteKeepsOlderCopyInUse()
    {
#ifdef Q_OS_LINUX
        // an older but valid copy; a file-size limit makes its replacement fail
        const QString file = QStringLiteral("QZProjectorTypes.json");
        const QByteArray older = copyWith("QZ", "0.5.0", kGoodTypes);
        {
            QFile f(prjDatabaseAppDataPath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The older copy is written before the limit is set, since it is longer than the 64
            // bytes allowed afterwards.
            f.write(older);
        }
        rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again without special rights.
        small.rlim_cur = 64;
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write returns an error instead, which is the failure the sync has to
        // handle.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        // the log stays quiet meanwhile: it may be going to a file as well
        auto quiet = std::make_unique<testsupport::MessageLog>(testsupport::MessageLog::Quiet);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept for later because a failing QVERIFY returns at once and would leave
        // the limit in force for the rest of the test run. The limit is lifted before the signal
        // handler is put back, so no write can meet the default handler while the limit applies.
        const bool synced = syncProjectorDatabase();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
        quiet.reset();

        QVERIFY(!synced);
        // The failed attempt must not have cut the old copy short: its bytes are the same as
        // before, and its own version is the one recorded.
        QCOMPARE(readAll(prjDatabaseAppDataPath(file)), older);
        QCOMPARE(prjDatabaseFileVersions.value(file), QStringLiteral("0.5.0"));
#else
        QSKIP("needs a file-size limit");
#endif
    }
};

TRELVO_TEST(TestDatabaseSync, "DatabaseSync")
#include "tst_DatabaseSync.moc"
