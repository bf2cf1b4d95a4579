/*
 * Checks how the light panel's fields, sliders and check box act on a LightingSourceModel, and
 * which signals and undo entries result. Before each test init adds a room, then a light, then
 * asks the shared PanelScene for the panel showing that light; cleanup clears the scene. Tests
 * reach the widgets directly through the panel's generated form. Intensity edits make no undo
 * entry, while position steps and drags do.
 */
#include "objpanelfixture.h"
#include "testregistry.h"

#include "core/Units.h"
#include "ui_LightingSourceWidget.h"

#include <QSignalSpy>

#include <memory>

// The light panel on its real form, wired to the real main page.
class TestLightingSourceWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    LightingSourceWidget *mPanel = nullptr;
    SceneObject *mLight = nullptr;

    Ui::LightingSourceWidget *ui() const { return mPanel->form(); }
    // This is the panel's current model, so it stands for mLight only while the panel shows it;
    // after removeSceneObject go through mLight->model.
    LightingSourceModel *light() const { return mPanel->model(); }
    // The X, Y, Z order must match the order of the texts in rangesAndNewLight_data.
    QList<QDoubleSpinBox *> positions() const
    {
        return {ui()->spinBox_LightSourcePosX, ui()->spinBox_LightSourcePosY, ui()->spinBox_LightSourcePosZ};
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }
    void cleanupTestCase() { mScene.reset(); }

    void init()
    {
        mScene->addRoom();
        mLight = mScene->addLight();
        mPanel = mScene->panel<LightingSourceWidget>(mLight);
    }

    void cleanup()
    {
        mScene->clear();
    }

    void rangesAndNewLight_data()
    {
        // The stored place (0, 4.4, 0) reads 4, 4.4 and 5 from the reference, first in metres and
        // then in centimetres; the last list has the stored numbers themselves.
        freePlaceRows({"4.00", "4.40", "5.00"}, {"400.0", "440.0", "500.0"}, {"0.00", "4.40", "0.00"});
    }
    void rangesAndNewLight()
    {
        placeFields(*mScene, mPanel, positions());
        // A failed check inside placeFields returns from that helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ui()->spinBox_LightSourceIntensity->text(), QStringLiteral("1.0"));
        QFETCH(int, unit);
        QCOMPARE(ui()->label_UnitLen->text(), PanelKit::unitName(unit));
        QCOMPARE(light()->position, QVector3D(0.0f, 4.4f, 0.0f));
    }

    void intensityPair()
    {
        QSignalSpy changed(mPanel, &LightingSourceWidget::sigLightSourceChanged);
        const int entries = mScene->undoCount();
        ui()->spinBox_LightSourceIntensity->setValue(2.5);
        // Half of the 5.0 maximum falls at 49.5 on a slider that reaches 5.0 at 99, and the slider
        // holds 49. The model must keep 2.5 and not take a value back from the rounded slider.
        QCOMPARE(ui()->slider_LightSourceIntensity->value(), 49);
        QCOMPARE(light()->intensity, 2.5f);
        ui()->slider_LightSourceIntensity->setValue(99);
        QCOMPARE(light()->intensity, 5.0f);
        QCOMPARE(ui()->spinBox_LightSourceIntensity->text(), QStringLiteral("5.0"));
        // Two edits, two signals: the spin box and slider updating each other must not report
        // again.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(mScene->undoCount(), entries);
    }

    void spinStepsAndDragsMakeEntries()
    {
        QSignalSpy moved(mPanel, &LightingSourceWidget::sigLightSourceTransformChanged);
        int entries = mScene->undoCount();
        for (int i = 0; i < 3; ++i)
            stepUp(ui()->spinBox_LightSourcePosX);
        QCOMPARE(moved.count(), 3);
        QCOMPARE(mScene->undoCount(), entries + 3);
        // 4.00 plus three steps of 0.10. The undo below takes back one of them, to 4.20 shown,
        // which is 0.2 in the model once the reference offset of 4 is taken off.
        QCOMPARE(ui()->spinBox_LightSourcePosX->text(), QStringLiteral("4.30"));
        mScene->page->undo();
        QVERIFY(qAbs(light()->position.x() - 0.2f) < 1e-5f);

        entries = mScene->undoCount();
        dragSlider(ui()->slider_LightSourcePosY, {10, 20, 30, 40});
        // Three steps plus four slider moves; the undo in between adds none. The four moves of the
        // drag share one undo entry.
        QCOMPARE(moved.count(), 7);
        QCOMPARE(mScene->undoCount(), entries + 1);
        QCOMPARE(light()->position.y(), 3.6f);
    }

    void visibleSwitchOrder()
    {
        QStringList order;
        connect(mPanel, &LightingSourceWidget::sigLightSourceChanged, this, [&] { order << "light"; });
        connect(mPanel, &LightingSourceWidget::sigObjVisibleChanged, this,
                [&](SceneObject *obj, bool visible) { order << QStringLiteral("visible %1 %2").arg(obj == mLight).arg(visible); });
        ui()->checkBox_Visible->setChecked(false);
        // The general light signal has to come before the visibility one. Booleans print as 1 or
        // 0, so "visible 1 0" means this very light, now hidden.
        QCOMPARE(order, QStringList({"light", "visible 1 0"}));
        QVERIFY(!light()->visible);
    }

    // With no light shown a unit change re-sets ranges and labels, not values.
    void unitChangeWithNoLightShown()
    {
        QSignalSpy moved(mPanel, &LightingSourceWidget::sigLightSourceTransformChanged);
        // The panel hands the light back without deleting it, which is why mLight can still be
        // read at the end.
        QCOMPARE(mPanel->removeSceneObject(mLight), mLight);
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        // A maximum of 12 m, now in centimetres.
        QCOMPARE(ui()->spinBox_LightSourcePosX->maximum(), 1200.0);
        QCOMPARE(ui()->label_UnitLen_3->text(), PanelKit::unitName(UnitCentimetre));
        // With nothing shown, an edit must neither send a signal nor reach the light that was
        // shown before.
        ui()->spinBox_LightSourcePosX->setValue(10.0);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(static_cast<LightingSourceModel *>(mLight->model)->position, QVector3D(0.0f, 4.4f, 0.0f));
    }

    void screenshot()
    {
        ui()->toolButton_LightPos->setChecked(true);
        ui()->toolButton_LightProperty->setChecked(true);
        saveShot(mPanel, QStringLiteral("LightingSourceWidget.png"));
    }
};

TRELVO_TEST(TestLightingSourceWidget, "LightingSourceWidget")
#include "tst_LightingSourceWidget.moc"
