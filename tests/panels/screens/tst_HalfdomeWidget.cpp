#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/HalfdomeWidget.h"
#include "shapes/HalfdomeModel.h"
#include "ui_HalfdomeWidget.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The half-dome panel on its real form against a real main page: the
// radius limits of the cap, Fit, the cut after a cap-size edit or a smaller
// room, "Locate in Room Center" following the radius, and project values
// out of range.
class TestHalfdomeWidget : public QObject, public PanelBench<HalfdomeWidget, HalfdomeModel, ObjHalfdome>
{
    Q_OBJECT

    static bool near(float a, float b, float eps = 1e-3f) { return std::fabs(a - b) < eps; }

    // A shown half dome with radius r and cap size, out of the room centre.
    void placeDome(float r, float cap, const QVector3D &position = QVector3D(0.0f, 0.0f, -4.0f))
    {
        QVERIFY(showScreen());
        mScreen->mInRoomCenter = false;
        mScreen->position = position;
        mScreen->mRadius = r;
        mScreen->mCapSize = cap;
        showModelAgain();
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init() { setUpPanel(); }

    void cleanup() { tearDownPanel(); }

    void newPanelShowsDefaults()
    {
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Half Dome"));
        QCOMPARE(ui()->spinBox_PosZ->value(), -5.0);
        QCOMPARE(ui()->spinBox_Radius->value(), 3.0);
        QCOMPARE(ui()->spinBox_CapSize->value(), 100.0);
        QCOMPARE(ui()->spinBox_CapSize->minimum(), 1.0);
        QVERIFY(ui()->checkBox_LocateInRoomCenter->isChecked());
        QVERIFY(ui()->checkBox_GridLineOn->isChecked());
        QVERIFY(ui()->frame_ShapeEdit->isHidden());
    }

    // At a cap size of 100 % the half width is the radius: W/2 limits it; a
    // shallower cap may be wider than the room is high.
    void radiusRangeByCapSize_data()
    {
        QTest::addColumn<float>("cap");
        QTest::addColumn<float>("maximum");
        QTest::newRow("hemisphere") << 100.0f << 4.0f;
        QTest::newRow("cap 50 %") << 50.0f << 4.0f / std::sin(3.14159265f / 4.0f);
    }
    void radiusRangeByCapSize()
    {
        QFETCH(float, cap);
        QFETCH(float, maximum);
        placeDome(2.0f, cap);
        QCOMPARE(ui()->spinBox_Radius->minimum(), 0.1);
        QVERIFY(near(float(ui()->spinBox_Radius->maximum()), maximum, 0.006f));
        ui()->pushButton_Fit->click();
        QVERIFY(near(mScreen->mRadius, maximum));
        QCOMPARE(mLog.names.value(0), QStringLiteral("size"));
        for (int i = 0; i < mLog.names.size(); ++i)
            mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 2.0f);
    }

    // R 5 m at a cap of 50 % raised to 100 %: the radius is cut to 4 m
    // inside the cap edit's own entry, which brings both back.
    void capSizeCutsRadius()
    {
        placeDome(5.0f, 50.0f);
        typeInto(ui()->spinBox_CapSize, QStringLiteral("100"));
        QCOMPARE(mScreen->mCapSize, 100.0f);
        QCOMPARE(mScreen->mRadius, 4.0f);
        QCOMPARE(mLog.names, QStringList{"size"});
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 5.0f);
        QCOMPARE(mScreen->mCapSize, 50.0f);
    }

    // Only the radius moves the dome's transform.
    void signalsByPair_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<int>("transforms");
        QTest::newRow("radius") << "Radius" << 1;
        QTest::newRow("cap size") << "CapSize" << 0;
        QTest::newRow("ring opening") << "RingOpening" << 0;
    }
    void signalsByPair()
    {
        QFETCH(QString, pair);
        QFETCH(int, transforms);
        placeDome(2.0f, 100.0f);
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        QSignalSpy size(mPanel.get(), &ScreenPanelBase::sigScreenSizeChanged);
        auto *spin = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_") + pair);
        spin->setValue((spin->minimum() + spin->maximum()) / 2.0);
        QCOMPARE(transform.count(), transforms);
        QCOMPARE(size.count(), 1);
    }

    // In the room centre the dome follows its radius: its axis stays there.
    void locatedDomeFollowsRadius()
    {
        placeDome(4.0f, 100.0f, QVector3D(1.0f, 0.0f, -2.0f));
        ui()->checkBox_LocateInRoomCenter->setChecked(true);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.0f));
        mLog.names.clear();
        typeInto(ui()->spinBox_Radius, QStringLiteral("3"));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -3.0f));
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
    }

    // A narrower room cuts the radius as a size edit of its own, which Undo
    // takes back.
    void narrowerRoomCutsRadius()
    {
        placeDome(4.0f, 100.0f);
        globalSettings.roomWidth = 6.0f;
        mPanel->slotRoomSizeChanged(nullptr);
        QCOMPARE(mScreen->mRadius, 3.0f);
        QCOMPARE(mLog.names, QStringList{"size"});
        QCOMPARE(ui()->spinBox_Radius->maximum(), 3.0);
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 4.0f);
    }

    void projectValuesOutOfRange_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("cap");
        QTest::newRow("cap size 0") << 4.0f << 0.0f;
        QTest::newRow("radius 0") << 0.0f << 100.0f;
        QTest::newRow("radius -1") << -1.0f << 50.0f;
    }
    void projectValuesOutOfRange()
    {
        QFETCH(float, radius);
        QFETCH(float, cap);
        QVERIFY(showScreen());
        mScreen->mRadius = radius;
        mScreen->mCapSize = cap;
        mPanel->removeSceneObject(mScreen->owner);
        mPanel->setSceneObject(mScreen->owner);
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>()) {
            QVERIFY2(std::isfinite(s->value()) && std::isfinite(s->minimum()) && std::isfinite(s->maximum())
                         && s->minimum() <= s->maximum(),
                     qPrintable(s->objectName()));
        }
        QCOMPARE(mScreen->mRadius, radius);
        QCOMPARE(mScreen->mCapSize, cap);
    }
};

TRELVO_TEST(TestHalfdomeWidget, "HalfdomeWidget")
#include "tst_HalfdomeWidget.moc"
