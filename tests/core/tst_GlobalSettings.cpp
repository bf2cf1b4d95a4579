/*
 * Checks the start values and lookup tables of the settings, how a number of texture units becomes
 * a projector limit, and how a model list looks after its entries. The list tests count destructor
 * calls: an accepted model belongs to the list and is deleted by remove() or clear(), while a
 * refused one stays with the caller.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObjectModel.h"

#include <QtTest>

namespace {
// Counts deletions so that list ownership can be checked.
struct CountedModel : SceneObjectModel {
    // The counter belongs to the test and must outlive the model, since the destructor writes to
    // it.
    explicit CountedModel(int *deleted) : SceneObjectModel(nullptr), mDeleted(deleted) {}
    ~CountedModel() override { ++*mDeleted; }
    int *mDeleted;
};
} // namespace

class TestGlobalSettings : public QObject
{
    Q_OBJECT
private slots:
    void startValues()
    {
        const GlobalSettings s;
        QCOMPARE(s.roomWidth, 8.0f);
        QCOMPARE(s.roomHeight, 4.5f);
        QCOMPARE(s.roomDepth, 10.0f);
        QCOMPARE(s.farPlane, 80.0f);
        QCOMPARE(s.projectorLimit, 256);
        QCOMPARE(s.depthMapWidth, 1920);
        QCOMPARE(s.depthMapHeight, 1200);
        QCOMPARE(s.ambientType, int(AmbientCustom));
        // The skybox is a cube around the origin, so its coordinates can be nothing but 1 or -1.
        for (float v : s.skyboxVertices)
            QVERIFY(v == 1.0f || v == -1.0f);
    }

    void textureUnitLimit_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("expected");
        // Two units are held back from the projectors: 32 leaves 30.
        QTest::newRow("32 units") << 32 << 30;
        // The count is capped at 256 before the two are taken off, which gives 254 and not 298.
        QTest::newRow("300 units") << 300 << 254;
        // With no units the limit stays at 0 and does not drop to -2.
        QTest::newRow("none") << 0 << 0;
    }
    void textureUnitLimit()
    {
        QFETCH(int, units);
        QFETCH(int, expected);
        GlobalSettings s;
        s.applyTextureUnitLimit(units);
        QCOMPARE(s.projectorLimit, expected);
        QCOMPARE(s.textureProjectionLimit, expected);
    }

    void tables()
    {
        QCOMPARE(ambientTypeIds.value(QStringLiteral("unknown")), 0);
        QCOMPARE(ambientLuxValues.value(ambientTypeIds.value(QStringLiteral("TheatreRoom"))), 20.0f);
        QCOMPARE(aspectRatioKeyIds.value(QStringLiteral("AR_2p35_1")), int(AR_2p35_1));
        QCOMPARE(aspectRatioKeys.value(99), QString());
        QCOMPARE(wallKeyIds.value(QStringLiteral("Ceiling")), int(WallCeiling));
        QCOMPARE(lengthUnitKeyList.at(UnitInch), QStringLiteral("inch"));
        // Written with decimals on purpose: 16 / 9 in whole numbers would be 1.
        QCOMPARE(prjAspectRatios.value(1), 16.0 / 9.0);
    }

    void currentIndexAfterRemoval_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        // An empty list has no current entry, which is shown as -1.
        QTest::newRow("only one") << 1 << 0 << -1;
        // The entry before the removed one becomes current, but not below 0. The index follows the
        // removed place and not the old current one, which was 2 here.
        QTest::newRow("first of three") << 3 << 0 << 0;
        QTest::newRow("third of three") << 3 << 2 << 1;
        QTest::newRow("second of three") << 3 << 1 << 0;
    }
    void currentIndexAfterRemoval()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, expected);
        int deleted = 0;
        ModelList<SceneObjectModel> list;
        for (int i = 0; i < count; ++i)
            QVERIFY(list.add(new CountedModel(&deleted)));
        // Adding makes the new model current, so the last one added is current before the removal.
        QCOMPARE(list.current, count - 1);
        QVERIFY(list.remove(list.models.at(removed)));
        QCOMPARE(list.current, expected);
        // remove() deletes the model as well, so the pointer taken from the list must not be used
        // afterwards.
        QCOMPARE(deleted, 1);
        list.clear();
        // clear() deletes the rest. A total equal to count shows that the removed model was not
        // deleted twice.
        QCOMPARE(deleted, count);
        QCOMPARE(list.current, -1);
    }

    void limitRefusesSeventeenth()
    {
        QCOMPARE(modelRegistry.screens.limit, 16);
        QCOMPARE(modelRegistry.cameras.limit, 16);
        QCOMPARE(modelRegistry.lightings.limit, 16);
        int deleted = 0;
        ModelList<SceneObjectModel> list;
        list.limit = 16;
        for (int i = 0; i < 16; ++i)
            QVERIFY(list.add(new CountedModel(&deleted)));
        // This model lives on the stack. A list that refuses it must not keep the pointer, or
        // clear() would delete an object that was not made with new.
        CountedModel extra(&deleted);
        QVERIFY(!list.add(&extra));
        QCOMPARE(list.size(), 16);
        list.clear();
    }
};

TRELVO_TEST(TestGlobalSettings, "GlobalSettings")
#include "tst_GlobalSettings.moc"
