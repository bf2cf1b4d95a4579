/*
 * Drives the room panel through its own form widgets and checks side by side what the fields show,
 * what lands in the room model and the global settings, and which signals go out. One scene serves
 * the whole run, while init adds a new room for each test and cleanup clears it away. Model values
 * are metres in scene coordinates. The position fields show them from the current origin and in
 * the current unit, so the same stored point can read differently after either changes. Data
 * functions feed rows to the test of the same name.
 */
#include "objpanelfixture.h"
#include "testregistry.h"

#include "widgets/ColorDialog.h"
#include "core/Units.h"
#include "panels/objects/RoomLimits.h"
#include "ui_SpaceWidget.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

// The room panel on its real form, wired to the real main page.
class TestSpaceWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    SpaceWidget *mPanel = nullptr;
    SceneObject *mRoom = nullptr;

    Ui::SpaceWidget *ui() const { return mPanel->form(); }
    // Null once the room has been taken from the panel; a test that removes it has to reach the
    // data through mRoom->model.
    SpaceModel *room() const { return mPanel->model(); }

    // The room shown with a measurement at the given end points.
    MeasureModel *addMeasure(const QVector3D &a = QVector3D(), const QVector3D &b = QVector3D())
    {
        // Goes through the button so that the panel itself creates the measurement, appends it to
        // the room and makes it the current one.
        ui()->toolButton_AddMeasure->click();
        MeasureModel *m = room()->measures.last();
        m->endPoints[0]->position = a;
        m->endPoints[1]->position = b;
        // The ends were written straight into the model, so the panel has to be told to show them.
        mPanel->refreshFromModel();
        return m;
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }
    void cleanupTestCase() { mScene.reset(); }

    void init()
    {
        mRoom = mScene->addRoom();
        mPanel = mScene->panel<SpaceWidget>(mRoom);
    }

    void cleanup()
    {
        mScene->clear();
    }

    void newRoomShowsSizesAndRanges_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("widthRange");
        QTest::addColumn<double>("step");
        // Decimals follow the unit: two for metres, one for centimetres, none for millimetres, and
        // the step is one unit of the last shown place. The upper width of 370 m is thus 37000.0
        // cm or 370000 mm.
        QTest::newRow("m") << int(UnitMetre) << "8.00" << "4.50" << "10.00" << "1.00-370.00" << 0.01;
        QTest::newRow("cm") << int(UnitCentimetre) << "800.0" << "450.0" << "1000.0" << "100.0-37000.0" << 0.1;
        QTest::newRow("mm") << int(UnitMillimetre) << "8000" << "4500" << "10000" << "1000-370000" << 1.0;
    }
    void newRoomShowsSizesAndRanges()
    {
        QFETCH(int, unit);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, depth);
        QFETCH(QString, widthRange);
        QFETCH(double, step);
        // The unit is switched after the room is shown, so sizes, ranges, steps and unit labels
        // all have to be set again.
        mPanel->slotLengthUnitChanged(UnitType(unit));
        QCOMPARE(ui()->spinBox_Width->text(), width);
        QCOMPARE(ui()->spinBox_Height->text(), height);
        QCOMPARE(ui()->spinBox_Depth->text(), depth);
        auto shown = [](QDoubleSpinBox *s) {
            return s->textFromValue(s->minimum()) + QLatin1Char('-') + s->textFromValue(s->maximum());
        };
        QCOMPARE(shown(ui()->spinBox_Width), widthRange);
        QCOMPARE(ui()->spinBox_Height->maximum(), double(metreToUnit(100.0f, unit)));
        QCOMPARE(ui()->spinBox_Depth->maximum(), double(metreToUnit(120.0f, unit)));
        QCOMPARE(ui()->spinBox_Width->singleStep(), step);
        // The size sliders keep 0 to 99.
        QCOMPARE(ui()->slider_Width->maximum(), 99);
        // Width runs from 1 to 370 m over 99 steps: 8 m lies at 7 / 369 * 99 = 1.88 and the slider
        // shows 1, so the fraction is cut off. Height 4.5 in 1 to 100 gives 3.5 and shows 3, depth
        // 10 in 1 to 120 gives 7.49 and shows 7.
        QCOMPARE(ui()->slider_Width->value(), 1);
        QCOMPARE(ui()->slider_Height->value(), 3);
        QCOMPARE(ui()->slider_Depth->value(), 7);
        for (QLabel *label : {ui()->label_UnitLen_11, ui()->label_UnitLen_4, ui()->label_UnitLen_10})
            QCOMPARE(label->text(), PanelKit::unitName(unit));
    }

    // One arrow step must give the whole chain of announcements in a fixed order: the new size
    // before the origin that depends on it, and the undo request only after both. The handlers
    // share one list, since separate spies would give counts but not the order between signals.
    void widthUpArrowAnnouncesInOrder()
    {
        QStringList order;
        QVector3D announced;
        connect(mPanel, &SpaceWidget::sigRoomSizeChanged, this, [&] { order << "size"; });
        connect(mPanel, &SpaceWidget::sigRefPosChanged, this, [&](QVector3D v) {
            order << "refPos";
            announced = v;
        });
        connect(mPanel, &SpaceWidget::sigRefCoordChanged, this, [&] { order << "refCoord"; });
        connect(mPanel, &SpaceWidget::sigSetUndoRoomSize, this, [&] { order << "undo"; });
        connect(mPanel, &SpaceWidget::sigIncModifyCount, this, [&] { order << "modified"; });
        const int entries = mScene->undoCount();

        stepUp(ui()->spinBox_Width);

        QCOMPARE(order, QStringList({"size", "refPos", "refCoord", "undo", "modified"}));
        QCOMPARE(room()->width, 8.01f);
        QCOMPARE(globalSettings.roomWidth, 8.01f);
        // A new room has its origin at the front left corner, minus half the width and minus half
        // the depth: 8.01 / 2 = 4.005 and 10 / 2 = 5. Widening the room therefore moves the origin
        // too.
        QCOMPARE(announced, QVector3D(-4.005f, 0.0f, -5.0f));
        QCOMPARE(refPosition, announced);
        QCOMPARE(ui()->spinBox_Width->text(), QStringLiteral("8.01"));
        QCOMPARE(room()->previousSize, QVector3D(8.0f, 4.5f, 10.0f));
        QCOMPARE(mScene->undoCount(), entries + 1);
        mScene->page->undo();
        QCOMPARE(room()->width, 8.0f);
    }

    // A drag is one history entry (on release), however many steps it takes;
    // a step without a drag (keys, wheel) is an entry of its own.
    void sizeSliderDragMakesOneEntry()
    {
        QSignalSpy sized(mPanel, &SpaceWidget::sigRoomSizeChanged);
        QSignalSpy undo(mPanel, &SpaceWidget::sigSetUndoRoomSize);
        const int entries = mScene->undoCount();
        // Height runs from 1 to 100 m over 99 steps, so a step is one metre and the last position,
        // 40, stands for 41 m.
        dragSlider(ui()->slider_Height, {10, 20, 30, 40});
        QCOMPARE(sized.count(), 4);
        QCOMPARE(undo.count(), 1);
        QCOMPARE(mScene->undoCount(), entries + 1);
        // Still the size at the press, not the one before the last step; otherwise undo would take
        // back only the end of the drag.
        QCOMPARE(room()->previousSize, QVector3D(8.0f, 4.5f, 10.0f));
        QVERIFY(room()->height > 40.0f);

        // Pressed and released in place: nothing to undo.
        dragSlider(ui()->slider_Height, {});
        QCOMPARE(mScene->undoCount(), entries + 1);

        // A key moves the slider without a press. Undo must return the exact 10.0, which no slider
        // position could give: 7 and 8 stand for about 9.4 and 10.6 m.
        QTest::keyClick(ui()->slider_Depth, Qt::Key_Right);
        QCOMPARE(mScene->undoCount(), entries + 2);
        mScene->page->undo();
        QCOMPARE(room()->depth, 10.0f);
    }

    void ambientPresetAndCustomLevel()
    {
        QSignalSpy ambient(mPanel, &SpaceWidget::sigRoomAmbientChanged);
        // A preset sets the level and locks both level controls. At 3 lux per slider step, 20 lux
        // is 6.67 and shows as 6.
        ui()->comboBox_AmbientType->setCurrentIndex(AmbientTheatreRoom);
        QCOMPARE(globalSettings.ambientLux, 20.0f);
        QCOMPARE(ui()->spinBox_RoomAmbient->text(), QStringLiteral("20.0"));
        QCOMPARE(ui()->slider_RoomAmbient->value(), 6);
        QVERIFY(!ui()->spinBox_RoomAmbient->isEnabled());
        QVERIFY(!ui()->slider_RoomAmbient->isEnabled());

        // Custom brings back its own 280 lux instead of keeping the preset's 20; on the slider
        // that is 93.3, shown as 93.
        ui()->comboBox_AmbientType->setCurrentIndex(AmbientCustom);
        QCOMPARE(globalSettings.ambientLux, 280.0f);
        QCOMPARE(ui()->slider_RoomAmbient->value(), 93);
        QVERIFY(ui()->spinBox_RoomAmbient->isEnabled());

        // Position 50 is 150 lux, written both to the level in force and to the stored custom one.
        // The three signals counted below are the preset, the return to custom and this step.
        ui()->slider_RoomAmbient->setValue(50);
        QCOMPARE(globalSettings.customAmbientLux, 150.0f);
        QCOMPARE(globalSettings.ambientLux, 150.0f);
        QCOMPARE(ambient.count(), 3);
    }

    void originRadios_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QVector3D>("reference");
        QTest::addColumn<QString>("firstEndX");
        // Origins for a room 8 m wide and 10 m deep. The measured point lies at scene x 0, so from
        // the front left it reads 0 - (-4) = 4.00.
        QTest::newRow("floor center") << "radioButton_CoordCenter" << QVector3D(0, 0, 0) << "0.00";
        QTest::newRow("front left") << "radioButton_CoordFrontLeft" << QVector3D(-4, 0, -5) << "4.00";
        QTest::newRow("front center") << "radioButton_CoordFrontCenter" << QVector3D(0, 0, -5) << "0.00";
    }
    void originRadios()
    {
        QFETCH(QString, radio);
        QFETCH(QVector3D, reference);
        QFETCH(QString, firstEndX);
        addMeasure();
        // Front left is already checked in a new room, and clicking a checked radio button changes
        // nothing. Another origin is chosen first, before the spy exists, so that only the click
        // under test is counted.
        if (radio == QLatin1String("radioButton_CoordFrontLeft"))
            ui()->radioButton_CoordCenter->click();
        QSignalSpy modified(mPanel, &SpaceWidget::sigIncModifyCount);
        mPanel->findChild<QRadioButton *>(radio)->click();
        QCOMPARE(refPosition, reference);
        QCOMPARE(room()->refPos, reference);
        QCOMPARE(modified.count(), 1);
        // The stored point stays; only what the fields show follows the origin.
        QCOMPARE(room()->measures.first()->endPoints[0]->position, QVector3D());
        QCOMPARE(ui()->spinBox_Ref1_PosX->text(), firstEndX);
    }

    void widthFollowsOriginFrontLeft()
    {
        // With the front left origin kept, the corner moves to -10 / 2 = -5. Position fields count
        // from the left wall, so their upper limit is the full width.
        typeInto(ui()->spinBox_Width, QStringLiteral("10"));
        QCOMPARE(refPosition, QVector3D(-5.0f, 0.0f, -5.0f));
        addMeasure();
        QCOMPARE(ui()->spinBox_Ref1_PosX->maximum(), 10.0);
    }

    // Floor and wall switches go to the scene, which counts them; colours
    // and their default buttons are saved with the project, so they count too.
    void drawingOptionsAndColours()
    {
        QSignalSpy property(mPanel, &SpaceWidget::sigSpacePropertyChanged);
        QSignalSpy repaint(mPanel, &SpaceWidget::sigRequestUpdateScene);
        QSignalSpy modified(mPanel, &SpaceWidget::sigIncModifyCount);
        QSignalSpy pageModified(mScene->page.get(), &MainPage::sigIncModifyCount);

        // The panel reports this switch through sigSpacePropertyChanged alone and sends neither a
        // repaint nor a modify signal itself; the page still counts one change.
        ui()->checkBox_FloorGrid->setChecked(false);
        QVERIFY(!room()->floorGridsVisible);
        QVERIFY(!ui()->pushButton_GridColor->isEnabled());
        QCOMPARE(property.count(), 1);
        QCOMPARE(repaint.count() + modified.count(), 0);
        QCOMPARE(pageModified.count(), 1);
        ui()->checkBox_FloorColor->setChecked(false);
        QVERIFY(!ui()->pushButton_FloorColor->isEnabled());
        QVERIFY(!ui()->toolButton_DefaultFloorColor->isEnabled());

        room()->backgroundColor = Qt::red;
        ui()->toolButton_DefaultBGColor->click();
        QCOMPARE(room()->backgroundColor, QColor(44, 44, 44));
        room()->floorColor = Qt::red;
        // A click on a disabled button does nothing, so the floor colour has to be switched on
        // again before its default button can work.
        ui()->checkBox_FloorColor->setChecked(true);
        ui()->toolButton_DefaultFloorColor->click();
        QCOMPARE(room()->floorColor, QColor(20, 20, 20));
        QCOMPARE(repaint.count(), 2);
        QCOMPARE(modified.count(), 2);

        // The responder stands in for the user: it writes the chosen colour into its second
        // argument and returns true to accept. Returning false, as further down, is a cancelled
        // dialog, which must leave both the colour and the modify count alone.
        ColorDialog::setResponder([](const QColor &, QColor &c) {
            c = QColor(1, 2, 3);
            return true;
        });
        ui()->pushButton_TextColor->click();
        QCOMPARE(room()->textColor, QColor(1, 2, 3));
        QCOMPARE(modified.count(), 3);
        ColorDialog::setResponder([](const QColor &, QColor &) { return false; });
        ui()->pushButton_BackgroundColor->click();
        QCOMPARE(room()->backgroundColor, QColor(44, 44, 44));
        QCOMPARE(modified.count(), 3);
    }

    void hiddenSizeLineEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("width");
        QTest::addColumn<QString>("shown");
        // Comma and point both serve as the decimal mark. Text that is no number, 1.2.5 included,
        // puts the old size back, and a number above the range is held at 370.
        QTest::newRow("comma") << "12,5" << 12.5f << "12.50";
        QTest::newRow("point") << "12.5" << 12.5f << "12.50";
        QTest::newRow("two marks") << "1.2.5" << 8.0f << "8.00";
        QTest::newRow("letters") << "abc" << 8.0f << "8.00";
        QTest::newRow("empty") << "" << 8.0f << "8.00";
        QTest::newRow("beyond the limit") << "400" << 370.0f << "370.00";
        QTest::newRow("same") << "8.00" << 8.0f << "8.00";
    }
    void hiddenSizeLineEdit()
    {
        QFETCH(QString, typed);
        QFETCH(float, width);
        QFETCH(QString, shown);
        QSignalSpy sized(mPanel, &SpaceWidget::sigRoomSizeChanged);
        ui()->lineEdit_Width->setText(typed);
        // setText does not emit editingFinished, so the signal is sent by hand, as if Enter had
        // been pressed.
        emit ui()->lineEdit_Width->editingFinished();
        QCOMPARE(room()->width, width);
        QCOMPARE(ui()->lineEdit_Width->text(), shown);
        QCOMPARE(sized.count(), width == 8.0f ? 0 : 1);
    }

    void resizeLimits_data()
    {
        QTest::addColumn<QVector3D>("wanted");
        QTest::addColumn<QVector3D>("held");
        QTest::newRow("inside") << QVector3D(8, 4.5, 10) << QVector3D(8, 4.5, 10);
        QTest::newRow("too large") << QVector3D(400, 101, 500) << QVector3D(370, 100, 120);
        QTest::newRow("too small") << QVector3D(0, -3, 0.5) << QVector3D(1, 1, 1);
        // A NaN compares false with any bound, so plain range checks could let it through; it has
        // to end at the lower limit of 1.
        QTest::newRow("not a number") << QVector3D(qQNaN(), 2, 2) << QVector3D(1, 2, 2);
    }
    void resizeLimits()
    {
        QFETCH(QVector3D, wanted);
        QFETCH(QVector3D, held);
        QCOMPARE(RoomLimits::clampSize(wanted), held);
    }

    void newMeasurementShowsItsEnds()
    {
        QSignalSpy added(mPanel, &SpaceWidget::sigAddMeasure);
        QSignalSpy modified(mPanel, &SpaceWidget::sigIncModifyCount);
        ui()->toolButton_AddMeasure->click();
        QCOMPARE(added.count(), 1);
        QCOMPARE(modified.count(), 1);
        QVERIFY(!ui()->frame_MeasureRef->isHidden());
        QCOMPARE(ui()->listWidget_Measurements->count(), 1);
        QCOMPARE(ui()->label_MeasureName->text(), QStringLiteral("Measure 1"));
        // Both ends start at scene point (0, 0, 0), the middle of the floor. From the front left
        // corner that reads 4.00, 0.00 and 5.00.
        for (QDoubleSpinBox *x : {ui()->spinBox_Ref1_PosX, ui()->spinBox_Ref2_PosX})
            QCOMPARE(x->text(), QStringLiteral("4.00"));
        QCOMPARE(ui()->spinBox_Ref1_PosY->text(), QStringLiteral("0.00"));
        QCOMPARE(ui()->spinBox_Ref1_PosZ->text(), QStringLiteral("5.00"));
        QCOMPARE(ui()->lineEdit_MeasureDistance->text(), QStringLiteral("0.00"));
        QCOMPARE(ui()->spinBox_Ref1_PosX->maximum(), 8.0);
        QCOMPARE(ui()->spinBox_Ref1_PosY->maximum(), 4.5);
        QCOMPARE(ui()->spinBox_Ref1_PosZ->maximum(), 10.0);

        // The right wall from the slider's end; the readout follows.
        QSignalSpy moved(mPanel, &SpaceWidget::sigMeasureTransformChanged);
        // The slider's end is the field's maximum, 8.00 from the left wall, which is scene x 8 - 4
        // = 4. The other end stays at 0, so the distance becomes 4.00.
        ui()->slider_Ref1_PosX->setValue(100);
        QCOMPARE(room()->measures.first()->endPoints[0]->position.x(), 4.0f);
        QCOMPARE(ui()->lineEdit_MeasureDistance->text(), QStringLiteral("4.00"));
        QCOMPARE(moved.count(), 1);

        QSignalSpy repaint(mPanel, &SpaceWidget::sigRequestUpdateScene);
        ui()->checkBox_MeasureVisible->setChecked(false);
        QVERIFY(!room()->measures.first()->visible);
        QCOMPARE(repaint.count(), 1);
        QCOMPARE(modified.count(), 2);
    }

    void distanceReadout_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QVector3D>("otherEnd");
        QTest::addColumn<QString>("text");
        QTest::newRow("m") << int(UnitMetre) << QVector3D(3, 4, 0) << "5.00";
        QTest::newRow("cm") << int(UnitCentimetre) << QVector3D(3, 4, 0) << "500.0";
        QTest::newRow("mm") << int(UnitMillimetre) << QVector3D(3, 4, 0) << "5000";
        // Seven characters at two places: rounded to one, never cut to 1317.5.
        QTest::newRow("ft, rounded to fit")
            << int(UnitFoot) << QVector3D(unitToMetre(1317.59f, UnitFoot), 0, 0) << "1317.6";
        // The diagonal of the largest room is the root of 370 * 370 + 100 * 100 + 120 * 120, or
        // 401.622 m: six characters in millimetres, which still fit whole.
        QTest::newRow("mm, the longest room") << int(UnitMillimetre) << QVector3D(370, 100, 120) << "401622";
    }
    void distanceReadout()
    {
        QFETCH(int, unit);
        QFETCH(QVector3D, otherEnd);
        QFETCH(QString, text);
        addMeasure(QVector3D(0, 0, 0), otherEnd);
        mPanel->slotLengthUnitChanged(UnitType(unit));
        QCOMPARE(ui()->lineEdit_MeasureDistance->text(), text);
    }

    void deletingRenumbersAndMakesTheFirstCurrent()
    {
        addMeasure();
        MeasureModel *second = addMeasure();
        MeasureModel *third = addMeasure();
        QCOMPARE(mPanel->currentMeasure(), 2);
        // Moving the list's row does not choose the measurement, yet delete acts on that row. The
        // second one goes although the third was chosen last.
        ui()->listWidget_Measurements->setCurrentRow(1);
        QSignalSpy deleted(mPanel, &SpaceWidget::sigDelMeasure);
        QSignalSpy modified(mPanel, &SpaceWidget::sigIncModifyCount);
        ui()->toolButton_DelMeasure->click();
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().first().value<MeasureModel *>(), second);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(room()->measures.size(), 2);
        QCOMPARE(ui()->listWidget_Measurements->count(), 2);
        // The third measurement moves up to row 1 and is renamed to match, in the list and in the
        // model.
        QCOMPARE(ui()->listWidget_Measurements->item(1)->text(), QStringLiteral("Measure 2"));
        QCOMPARE(third->name, QStringLiteral("Measure 2"));
        QCOMPARE(mPanel->currentMeasure(), 0);
        QCOMPARE(ui()->label_MeasureName->text(), QStringLiteral("Measure 1"));

        ui()->toolButton_DelMeasure->click();
        ui()->toolButton_DelMeasure->click();
        QCOMPARE(mPanel->currentMeasure(), -1);
        QVERIFY(ui()->frame_MeasureRef->isHidden());
        // Nothing left to delete: no change counted.
        ui()->toolButton_DelMeasure->click();
        QCOMPARE(modified.count(), 3);
    }

    void pickedMeasurementOpensTheSection()
    {
        addMeasure();
        addMeasure();
        QVERIFY(ui()->frame_MeasureEdit->isHidden());
        mPanel->slotMeasureChanged(0);
        QVERIFY(!ui()->frame_MeasureEdit->isHidden());
        QCOMPARE(ui()->listWidget_Measurements->currentRow(), 0);
        QCOMPARE(mPanel->currentMeasure(), 0);

        // A click on a row chooses it; the keyboard alone does not.
        QSignalSpy repaint(mPanel, &SpaceWidget::sigRequestUpdateScene);
        QListWidget *list = ui()->listWidget_Measurements;
        emit list->clicked(list->model()->index(1, 0));
        QCOMPARE(mPanel->currentMeasure(), 1);
        QCOMPARE(repaint.count(), 1);
        list->setCurrentRow(0);
        QCOMPARE(mPanel->currentMeasure(), 1);
    }

    // An index past the list, or edits once the room is gone, change nothing.
    void measurementIndexCheckedAgainstTheRoom()
    {
        addMeasure();
        addMeasure();
        // Valid indices are 0 and 1. The calls with 2 and -1 must leave 1 in place, not fall back
        // to the first or to none.
        mPanel->slotMeasureChanged(1);
        mPanel->slotMeasureChanged(2);
        mPanel->slotMeasureChanged(-1);
        QCOMPARE(mPanel->currentMeasure(), 1);

        QSignalSpy moved(mPanel, &SpaceWidget::sigMeasureTransformChanged);
        QSignalSpy sized(mPanel, &SpaceWidget::sigRoomSizeChanged);
        // The form still takes input after the removal, but the panel has no model: the edits must
        // neither reach the old room nor send signals.
        QCOMPARE(mPanel->removeSceneObject(mRoom), mRoom);
        mPanel->slotMeasureChanged(0);
        ui()->spinBox_Ref1_PosX->setValue(1.0);
        ui()->spinBox_Width->setValue(20.0);
        ui()->toolButton_AddMeasure->click();
        QCOMPARE(moved.count(), 0);
        QCOMPARE(sized.count(), 0);
        QCOMPARE(room(), nullptr);
        // The object keeps its model when the panel lets go, so the old data can be read here to
        // prove it unchanged.
        auto *kept = static_cast<SpaceModel *>(mRoom->model);
        QCOMPARE(kept->measures.size(), 2);
        QCOMPARE(kept->measures.at(1)->endPoints[0]->position, QVector3D());
        QCOMPARE(kept->width, 8.0f);
    }

    void languageChangeKeepsTheAmbientType_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dimension");
        QTest::addColumn<QString>("theatre");
        QTest::addColumn<QString>("measure");
        QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("尺寸") << QString::fromUtf8("影院")
                               << QString::fromUtf8("测量 1");
        QTest::newRow("ja_JP") << "ja_JP" << QString::fromUtf8("寸法") << QString::fromUtf8("シアタールーム")
                               << QString::fromUtf8("計測 1");
    }
    void languageChangeKeepsTheAmbientType()
    {
        QFETCH(QString, language);
        QFETCH(QString, dimension);
        QFETCH(QString, theatre);
        QFETCH(QString, measure);
        ui()->comboBox_AmbientType->setCurrentIndex(AmbientClassRoom);
        // The spy starts after the type is set, so a signal seen later could only come from the
        // translation refilling the combo box.
        QSignalSpy ambient(mPanel, &SpaceWidget::sigRoomAmbientChanged);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_%1.qm").arg(language)));
        // Top-level widgets hear of it through a posted event.
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(mPanel, QEvent::LanguageChange);
        // Added while the translator is in place, so that the name given to a new measurement is
        // checked in that language.
        ui()->toolButton_AddMeasure->click();
        const QString translated = ui()->toolButton_TextDimension->text();
        const QString item = ui()->comboBox_AmbientType->itemText(AmbientTheatreRoom);
        const QString name = ui()->label_MeasureName->text();
        // The texts are copied first and the translator removed before the checks: a failing
        // QCOMPARE leaves the function at once and would skip the way back to the source language.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(mPanel, QEvent::LanguageChange);
        QCOMPARE(translated, dimension);
        QCOMPARE(item, theatre);
        QCOMPARE(name, measure);
        QCOMPARE(ui()->comboBox_AmbientType->currentIndex(), int(AmbientClassRoom));
        QCOMPARE(ambient.count(), 0);
        QCOMPARE(ui()->label_UnitLen_11->text(), QStringLiteral("m"));
    }

    void screenshot()
    {
        // The ends differ by 3, 1.5 and 1, the root of 9 + 2.25 + 1, so the picture has a distance
        // of 3.50 m to show.
        addMeasure(QVector3D(-1, 0, 0), QVector3D(2, 1.5f, 1));
        ui()->toolButton_Dimension->setChecked(true);
        ui()->toolButton_Measure->setChecked(true);
        saveShot(mPanel, QStringLiteral("SpaceWidget.png"));
    }
};

TRELVO_TEST(TestSpaceWidget, "SpaceWidget")
#include "tst_SpaceWidget.moc"
