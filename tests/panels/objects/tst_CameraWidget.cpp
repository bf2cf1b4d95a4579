/*
 * Operates a camera panel through its form and checks the camera model, the undo history, the
 * order of signals and the trace that one button writes. A shared scene gets a new room, camera
 * and panel before each test and is cleared after it. The tests read the camera through the
 * panel's own model, so they see what the panel edits. The conversion from world to window
 * position is tested on its own with a hand-made view, which the trace test uses again.
 */
#include "objpanelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "projectors/ProjectorModel.h"
#include "ui_CameraWidget.h"
#include "view3d/ViewCamera.h"

#include <QSignalSpy>

#include <memory>

// The camera panel on its real form, wired to the real main page.
class TestCameraWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    CameraWidget *mPanel = nullptr;
    SceneObject *mCamera = nullptr;

    // Valid only after init has fetched the panel; both helpers dereference or ask it directly.
    Ui::CameraWidget *ui() const { return mPanel->form(); }
    CameraModel *camera() const { return mPanel->model(); }

    // Looks down -z from the origin; the viewport 100 x 100 at (10, 20).
    static ViewCamera lookingDownZ()
    {
        ViewCamera view;
        // At 90 degrees and a square aspect, the view reaches as far to each side as it is deep. A
        // point on the axis lands in the middle of the viewport, at (10 + 50, 20 + 50).
        view.mProjection.perspective(90.0f, 1.0f, 0.1f, 100.0f);
        view.mView.lookAt(QVector3D(0, 0, 0), QVector3D(0, 0, -1), QVector3D(0, 1, 0));
        view.setViewport(10, 20, 100, 100);
        return view;
    }

    QStringList traceLines()
    {
        // The log is created just before the click and ends with this call, so each result holds
        // the messages of one click.
        testsupport::MessageLog log;
        ui()->pushButton_CalcBorder->click();
        return log.texts();
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }
    void cleanupTestCase() { mScene.reset(); }

    void init()
    {
        mScene->addRoom();
        mCamera = mScene->addCamera();
        mPanel = mScene->panel<CameraWidget>(mCamera);
    }

    void cleanup()
    {
        mScene->clear();
    }

    void rangesAndNewCamera_data()
    {
        // The figures fit a camera at (0, 1.5, 6.667): from the front-left corner z shows 6.667 +
        // 5 = 11.67 m or 1166.7 cm, and from the room's centre 6.67 m.
        freePlaceRows({"4.00", "1.50", "11.67"}, {"400.0", "150.0", "1166.7"}, {"0.00", "1.50", "6.67"});
    }
    void rangesAndNewCamera()
    {
        placeFields(*mScene, mPanel, {ui()->spinBox_PosX, ui()->spinBox_PosY, ui()->spinBox_PosZ});
        // A failed check inside placeFields returns from that helper only, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ui()->spinBox_FOV->text(), QStringLiteral("75.0"));
        QCOMPARE(ui()->slider_FOV->value(), 20);
        QCOMPARE(ui()->spinBox_RotY->text(), QStringLiteral("0.0"));
        QVERIFY(!ui()->checkBox_Visible->isChecked());
        QVERIFY(ui()->frame_AnalyzeTitle->isHidden());
        QCOMPARE(camera()->position, QVector3D(0.0f, 1.5f, 6.667f));
    }

    // 50 to 170 degrees: a wider view is not a usable perspective.
    void fieldOfViewAndRotationPairs_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<double>("spin");
        QTest::addColumn<int>("slider");
        // The slider has 99 steps over 120 degrees and fractions are cut: (110 - 50) / 120 * 99 =
        // 49.5 gives 49. The default 75 degrees gives 20.6, so 20.
        QTest::newRow("fov 110") << "FOV" << 110.0 << 49;
        QTest::newRow("fov top") << "FOV" << 170.0 << 99;
        QTest::newRow("fov bottom") << "FOV" << 50.0 << 0;
        // Rotation fits a slider of 100 steps from -180 to 180 degrees: 225 / 360 * 100 = 62.5
        // gives 62.
        QTest::newRow("rotation 45") << "RotX" << 45.0 << 62;
        QTest::newRow("rotation centre") << "RotZ" << 0.0 << 50;
    }
    void fieldOfViewAndRotationPairs()
    {
        QFETCH(QString, pair);
        QFETCH(double, spin);
        QFETCH(int, slider);
        auto *s = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_") + pair);
        auto *sl = mPanel->findChild<QSlider *>(QStringLiteral("slider_") + pair);
        // From the spin box to the slider, and back from the slider.
        s->setValue(spin);
        QCOMPARE(sl->value(), slider);
        // Setting a slider to the value it already has emits nothing, so it is moved away first to
        // make the way back write the spin box.
        sl->setValue(slider == 0 ? 1 : 0);
        sl->setValue(slider);
        // Only the ends and the centre map back exactly. Slider 49 would give 50 + 49 * 120 / 99 =
        // 109.4 and not 110.
        if (slider == 0 || slider == 99 || slider == 50)
            QCOMPARE(s->value(), spin);
        QCOMPARE(ui()->spinBox_FOV->maximum(), 170.0);
        QCOMPARE(ui()->spinBox_FOV->minimum(), 50.0);
    }

    void spinStepsAndDragsMakeEntries()
    {
        QSignalSpy moved(mPanel, &CameraWidget::sigCameraTransformChanged);
        int entries = mScene->undoCount();
        for (int i = 0; i < 3; ++i)
            stepUp(ui()->spinBox_RotX);
        // One step is one degree, so undoing the last of three leaves 2.
        QCOMPARE(camera()->rotation.x(), 3.0f);
        QCOMPARE(moved.count(), 3);
        QCOMPARE(mScene->undoCount(), entries + 3);
        mScene->page->undo();
        QCOMPARE(camera()->rotation.x(), 2.0f);

        // Counted anew, because the undo above took one entry away.
        entries = mScene->undoCount();
        const QVector3D before = camera()->position;
        dragSlider(ui()->slider_PosZ, {10, 20, 30});
        QCOMPARE(moved.count(), 6);
        QCOMPARE(mScene->undoCount(), entries + 1);
        // The previous position is the one at the press, not the one before the last slider step;
        // the single entry depends on it.
        QCOMPARE(camera()->prevPosition, before);

        // The field of view turns the camera's view, without a history entry.
        entries = mScene->undoCount();
        stepUp(ui()->spinBox_FOV);
        QCOMPARE(camera()->fov, 76.0f);
        QCOMPARE(moved.count(), 7);
        QCOMPARE(mScene->undoCount(), entries);
    }

    void visibleSwitchOrder()
    {
        QStringList order;
        // Both signals write to one list, which shows their order across signals; two separate
        // spies would only give counts.
        connect(mPanel, &CameraWidget::sigCameraChanged, this, [&] { order << "camera"; });
        connect(mPanel, &CameraWidget::sigObjVisibleChanged, this,
                [&](SceneObject *obj, bool visible) { order << QStringLiteral("visible %1 %2").arg(obj == mCamera).arg(visible); });
        const int entries = mScene->undoCount();
        ui()->checkBox_Visible->setChecked(true);
        ui()->checkBox_Visible->setChecked(false);
        QCOMPARE(order, QStringList({"camera", "visible 1 1", "camera", "visible 1 0"}));
        QVERIFY(!camera()->visible);
        QCOMPARE(mScene->undoCount(), entries);
    }

    void scenePositionThroughAView()
    {
        const ViewCamera view = lookingDownZ();
        QPointF s;
        float depth = 0.0f;
        QVERIFY(CameraWidget::calcScenePos(view, QVector3D(0, 0, -5), 600, &s, &depth));
        // The projection counts y from the bottom, 20 + 50 = 70, and the window height of 600
        // turns it into a distance from the top. The depth is the distance along the viewing axis.
        QCOMPARE(s, QPointF(60.0, 600.0 - 70.0));
        QCOMPARE(depth, 5.0f);
        // Behind the eye and in its plane: no place in the window, nothing written.
        s = QPointF(-1, -1);
        QVERIFY(!CameraWidget::calcScenePos(view, QVector3D(0, 0, 5), 600, &s, &depth));
        // A point in the plane of the eye has a clip-space w of 0, so the perspective division has
        // no result.
        QVERIFY(!CameraWidget::calcScenePos(view, QVector3D(1, 0, 0), 600, &s, &depth));
        QCOMPARE(s, QPointF(-1, -1));
    }

    void diagnosticTrace()
    {
        QCOMPARE(traceLines(), QStringList({"CalcBorder_clicked: "}));

        SceneObject *obj = mScene->node(QStringLiteral("P1"), ObjProjector);
        auto *prj = new ProjectorModel(obj, QString(), QString());
        obj->model = prj;
        prj->mModelName = QStringLiteral("QZ-1");
        // One point lies in front of the view and one behind it, so only index 0 can get a line.
        prj->mGridNodePoints = {QVector3D(0, 0, -5), QVector3D(0, 0, 5)};
        modelRegistry.projectors.add(prj);

        // No view record yet: the model line, no node lines, nothing read.
        QVERIFY(!camera()->viewRecord);
        QCOMPARE(traceLines(), QStringList({"CalcBorder_clicked: ", "Model = QZ-1"}));

        ViewCamera view = lookingDownZ();
        camera()->viewRecord = &view;
        const QStringList lines = traceLines();
        // Cleared before the checks: QCOMPARE returns on failure, and the camera would be left
        // pointing at a local view that no longer exists.
        camera()->viewRecord = nullptr;
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(2).startsWith(QStringLiteral("gridInd =  0")));

        // An inactive projector is skipped whole, its model line included.
        obj->active = false;
        QCOMPARE(traceLines(), QStringList({"CalcBorder_clicked: "}));
    }

    void screenshot()
    {
        ui()->toolButton_Position->setChecked(true);
        ui()->toolButton_Property->setChecked(true);
        saveShot(mPanel, QStringLiteral("CameraWidget.png"));
    }
};

TRELVO_TEST(TestCameraWidget, "CameraWidget")
#include "tst_CameraWidget.moc"
