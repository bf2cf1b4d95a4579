#include "testregistry.h"

#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"

#include <QtTest>

class TestProjectorDatabase : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (int brand = 0; brand < 2; ++brand) {
            prjModelsByType[brand].clear();
            prjModelBrightness[brand].clear();
            prjModelAliases[brand].clear();
        }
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
        prjModelsByType[0] = {QStringList()};
        QCOMPARE(getBrandOfModel(QStringLiteral("KL-OLD")), 0);
    }

    void brightness()
    {
        prjModelBrightness[1] = {{"QZ-1", 5200}};
        QCOMPARE(getModelBrightness(1, QStringLiteral("QZ-1")), 5200);
        QCOMPARE(getModelBrightness(0, QStringLiteral("QZ-1")), 0);
        QCOMPARE(getModelBrightness(1, QStringLiteral("QZ-2")), 0);
        QCOMPARE(getModelBrightness(-1, QStringLiteral("QZ-1")), 0);
        QCOMPARE(getModelBrightness(2, QStringLiteral("QZ-1")), 0);
    }

    void lensIndex()
    {
        OptionalLensModel lenses;
        QCOMPARE(lenses.getLensIndex(QStringLiteral("abc")), -1);
        lenses.mPartNames = QStringList{"ABC", "abc", "abc"};
        QCOMPARE(lenses.getLensIndex(QStringLiteral("abc")), 1);
        QCOMPARE(lenses.getLensIndex(QStringLiteral("ABC")), 0);
        QCOMPARE(lenses.getLensIndex(QStringLiteral("Abc")), -1);
    }
};

TRELVO_TEST(TestProjectorDatabase, "ProjectorDatabase")
#include "tst_ProjectorDatabase.moc"
