/*
 * Tests the start-up helpers: loading the settings file into the globals, writing a single key,
 * choosing the window size and naming the lock file. The data folder is first redirected to a
 * temporary one, on which the file tests depend. Loading is checked against files written directly
 * with QSettings, and the key writer is checked by reading the file back the same way. The loaded
 * values are globals, so they are reset after every test.
 */
#include "testregistry.h"

#include "app/StartUp.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Start-up without a window: "Config.ini" read and written key by key and
// the first window size.
class TestStartUp : public QObject
{
    Q_OBJECT

    QTemporaryDir mHome;

    // Makes the file hold exactly the given keys. The old file is removed first, since QSettings
    // would otherwise merge the new values into it.
    void writeConfig(const QMap<QString, QVariant> &values)
    {
        QDir().mkpath(configDirectory());
        QFile::remove(configFilePath());
        // The values are on disk once this local object is destroyed at the end of the function,
        // so callers can read the file straight away.
        QSettings ini(configFilePath(), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            ini.setValue(it.key(), it.value());
    }

    // Uses a new QSettings object and returns the keys sorted by the map, so two results can be
    // compared as lists.
    QMap<QString, QVariant> readConfig()
    {
        QSettings ini(configFilePath(), QSettings::IniFormat);
        QMap<QString, QVariant> values;
        for (const QString &key : ini.allKeys())
            values.insert(key, ini.value(key));
        return values;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mHome.isValid());
        // Must come before the first use of the settings path, which is derived from this
        // variable.
        qputenv("XDG_DATA_HOME", mHome.filePath("data").toUtf8());
        // Stops here if the redirection did not take effect; the tests below would otherwise write
        // to and delete the user's real settings.
        QVERIFY(configDirectory().startsWith(mHome.path()));
    }

    void cleanup()
    {
        // Puts back the values that loading gives for a missing file and a locale without its own
        // language.
        language = QStringLiteral("en_US");
        lengthUnit = UnitMetre;
        decimalPointComma = false;
        globalSettings.defaultPrjBrand = BrandQZ;
    }

    void loadConfig_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QVariantMap>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("brand");
        // The file column is ignored when the first column is false. The last three columns then
        // show the defaults: unit 0, point as dot, brand 1.
        QTest::newRow("missing file") << false << QVariantMap() << "de_DE" << "en_US" << 0 << false << 1;
        QTest::newRow("zh_TW locale") << false << QVariantMap() << "zh_TW" << "zh_CN" << 0 << false << 1;
        QTest::newRow("zh_CN locale") << false << QVariantMap() << "zh_CN" << "zh_CN" << 0 << false << 1;
        // The locale is not matched by its language part alone: zh_TW and zh_CN give zh_CN, but
        // zh_HK falls back to en_US.
        QTest::newRow("zh_HK locale") << false << QVariantMap() << "zh_HK" << "en_US" << 0 << false << 1;
        QTest::newRow("ja_JP locale") << false << QVariantMap() << "ja_JP" << "ja_JP" << 0 << false << 1;
        QTest::newRow("file wins over locale")
            << true << QVariantMap{{"Language", "ja_JP"}} << "zh_CN" << "ja_JP" << 0 << false << 1;
        QTest::newRow("mm with comma")
            << true << QVariantMap{{"LengthUnit", 2}, {"DecimalPoint", true}} << "en_US" << "en_US" << 2 << true << 1;
        QTest::newRow("unit 9") << true << QVariantMap{{"LengthUnit", 9}} << "en_US" << "en_US" << 0 << false << 1;
        // With the row before it, this covers both sides of the valid range: 9 and -1 each end as
        // unit 0.
        QTest::newRow("unit -1") << true << QVariantMap{{"LengthUnit", -1}} << "en_US" << "en_US" << 0 << false << 1;
        QTest::newRow("unit text") << true << QVariantMap{{"LengthUnit", "ft"}} << "en_US" << "en_US" << 0 << false
                                   << 1;
        // 0 is a valid brand and must not be taken for a missing value; the unknown brand 7 below
        // becomes the default 1.
        QTest::newRow("brand 0") << true << QVariantMap{{"DefPrjBrand", 0}} << "en_US" << "en_US" << 0 << false << 0;
        QTest::newRow("brand 7") << true << QVariantMap{{"DefPrjBrand", 7}} << "en_US" << "en_US" << 0 << false << 1;
    }

    void loadConfig()
    {
        QFETCH(bool, exists);
        QFETCH(QVariantMap, file);
        QFETCH(QString, locale);
        if (exists)
            writeConfig(file);
        else
            QFile::remove(configFilePath());
        // Values no row expects: each must be overwritten.
        language = QStringLiteral("xx_XX");
        lengthUnit = UnitFoot;
        decimalPointComma = true;
        globalSettings.defaultPrjBrand = -5;
        ::loadConfig(locale);
        QTEST(language, "language");
        QTEST(lengthUnit, "unit");
        QTEST(decimalPointComma, "comma");
        QTEST(globalSettings.defaultPrjBrand, "brand");
        // Loading must not create the file: if it was missing before, it is still missing
        // afterwards.
        QCOMPARE(QFile::exists(configFilePath()), exists);
    }

    void eachWriterChangesOnlyItsKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Language") << "Language" << QVariant("ja_JP");
        // The new values all differ from those the test stores first, so a writer that does
        // nothing is noticed.
        QTest::newRow("LengthUnit") << "LengthUnit" << QVariant(3);
        QTest::newRow("DecimalPoint") << "DecimalPoint" << QVariant(true);
        QTest::newRow("DefPrjBrand") << "DefPrjBrand" << QVariant(0);
    }

    void eachWriterChangesOnlyItsKey()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QMap<QString, QVariant> before{
            {"Language", "zh_CN"}, {"LengthUnit", 1}, {"DecimalPoint", false}, {"DefPrjBrand", 1}};
        writeConfig(before);
        QVERIFY(saveConfigValue(key, value));
        QMap<QString, QVariant> expected = before;
        expected[key] = value;
        const QMap<QString, QVariant> after = readConfig();
        // Both key lists come sorted from a QMap, so equal lists mean that no key was lost or
        // added.
        QCOMPARE(after.keys(), expected.keys());
        // The values are compared as text because an INI file does not keep types: the bool false
        // comes back as the string "false".
        for (const QString &k : expected.keys())
            QCOMPARE(after.value(k).toString(), expected.value(k).toString());
    }

    void writerReportsUnwritableFolder()
    {
        // A file where the folder should be: nothing can be stored.
        QTemporaryDir blocked;
        // A regular file takes the name "data", so no settings folder can be made below it.
        QFile file(blocked.filePath("data"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", blocked.filePath("data").toUtf8());
        // This also demands the warning: Qt Test fails the test if the announced message does not
        // come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saveConfigValue: cannot create"));
        QVERIFY(!saveConfigValue("Language", "ja_JP"));
        // The earlier redirection is put back, as later tests use the same variable.
        qputenv("XDG_DATA_HOME", saved);
    }

    void windowSize_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("768") << 768 << QSize(1200, 650);
        // 1000 is the last height that gets the small window, and 1001 the first that gets the
        // large one.
        QTest::newRow("1000") << 1000 << QSize(1200, 650);
        QTest::newRow("1001") << 1001 << QSize(1400, 860);
        QTest::newRow("1200") << 1200 << QSize(1400, 860);
    }

    void windowSize()
    {
        QFETCH(int, height);
        QTEST(initialWindowSize(height), "size");
    }

    void lockIsPerUser()
    {
        const QString path = instanceLockPath();
        // Pins the folder, the start and the ending of the path, and leaves open what stands
        // between them.
        QVERIFY(path.startsWith(QDir::tempPath() + "/Trelvo-"));
        QVERIFY(path.endsWith(".lock"));
    }
};

TRELVO_TEST(TestStartUp, "StartUp")
#include "tst_StartUp.moc"
