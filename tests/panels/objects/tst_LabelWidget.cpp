/*
 * Drives the label panel through its own child widgets and reads the results back from the
 * LabelModel, the spin boxes, the signals and the undo count. One PanelScene serves the whole run:
 * init adds a room and fetches the panel, and cleanup clears the scene again. A test makes its
 * label with roomLabel or blockLabel, changes the model where it needs to, and hands the object
 * over with setSceneObject. The expected numbers rest on a room 8 wide, 4.5 high and 10 deep.
 */
#include "objpanelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ColorDialog.h"
#include "LabelWidget.h"
#include "core/SceneObject.h"
#include "projectors/LabelModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

// The label panel on its real form, wired to the real main page.
class TestLabelWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    // Fetched from the scene again in init for each test and not deleted here.
    LabelWidget *mPanel = nullptr;

    // The name is the widget's object name in the form, so a renamed widget shows up when the test
    // runs, not when it compiles.
    template <class T>
    T *w(const char *name) const
    {
        return child<T>(mPanel, name);
    }
    // The cast gives null for an object whose model is not a LabelModel, and callers use the
    // result unchecked, so pass labels only.
    static LabelModel *model(SceneObject *obj) { return dynamic_cast<LabelModel *>(obj->model); }

    // A label under the room (the scene clears its follow flag), or under a
    // block at (2, 3, -1) following it.
    SceneObject *roomLabel()
    {
        SceneObject *obj = mScene->add(QStringLiteral("Label"), ObjLabel);
        model(obj)->followsParent = false;
        return obj;
    }
    SceneObject *blockLabel()
    {
        // The "&" and "%1" are there for savedSettingsCount, which expects the name back unaltered
        // in the text field.
        SceneObject *block = mScene->add(QStringLiteral("Table & %1"), ObjBlock);
        // A parent away from the origin tells an offset from a sum: in basedOnParent a stored Y of
        // 1 must show as 1, not as 3 + 1 = 4.
        block->model->position = QVector3D(2, 3, -1);
        SceneObject *obj = mScene->add(QStringLiteral("Label"), ObjLabel, block);
        model(obj)->followsParent = true;
        return obj;
    }

    // Compares both ends with a small tolerance. A failing QVERIFY2 returns from this helper only,
    // so the calling test is marked as failed but carries on.
    void checkRange(const char *name, double lo, double hi)
    {
        auto *spin = w<QDoubleSpinBox>(name);
        QVERIFY2(qAbs(spin->minimum() - lo) < 1e-6 && qAbs(spin->maximum() - hi) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2 to %3").arg(name).arg(spin->minimum()).arg(spin->maximum())));
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }

    void init()
    {
        mScene->addRoom();
        mPanel = mScene->panel<LabelWidget>();
    }

    void cleanup()
    {
        mScene->clear();
    }

    void cleanupTestCase()
    {
        mScene.reset();
        testsupport::initTestEnvironment();
    }

    // Stored positions count from the middle of the floor, the fields from the reference point, so
    // a stored X of 0 shows as 4 in a range of 0 to 8 and a stored Z of 0 as 5 in 0 to 10.
    void underRoom()
    {
        SceneObject *obj = roomLabel();
        model(obj)->position = QVector3D(0, 0, 0);
        mPanel->setSceneObject(obj);
        QVERIFY(!w<QCheckBox>("checkBox_PosFollowParent")->isEnabled());
        checkRange("spinBox_PosX", 0, 8);
        checkRange("spinBox_PosY", 0, 4.5);
        checkRange("spinBox_PosZ", 0, 10);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosX")->value(), 4.0);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosZ")->value(), 5.0);
    }

    // An offset from the parent is shown as stored, within half the room.
    void basedOnParent()
    {
        SceneObject *obj = blockLabel();
        model(obj)->position = QVector3D(0, 1, 0);
        mPanel->setSceneObject(obj);
        QVERIFY(w<QCheckBox>("checkBox_PosFollowParent")->isEnabled());
        // Half of 8, 4.5 and 10 to either side of the parent. No reference is taken off here, so
        // the stored Y of 1 shows as 1.
        checkRange("spinBox_PosX", -4, 4);
        checkRange("spinBox_PosY", -2.25, 2.25);
        checkRange("spinBox_PosZ", -5, 5);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosY")->value(), 1.0);

        // Off: the stored point is now a room point, shown from the reference.
        w<QCheckBox>("checkBox_PosFollowParent")->setChecked(false);
        // Switching the mode leaves the stored numbers alone and changes how they are read: X and
        // Z go from 0 to 4 and 5, while Y stays at 1 because the reference is at floor level.
        QCOMPARE(model(obj)->position, QVector3D(0, 1, 0));
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosX")->value(), 4.0);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosY")->value(), 1.0);
        QCOMPARE(w<QDoubleSpinBox>("spinBox_PosZ")->value(), 5.0);
        checkRange("spinBox_PosX", 0, 8);
    }

    // In each row the least size equals one step, which is one unit of the last decimal shown. The
    // sizes are the same in every unit: 2.25 m is 225 cm, 2250 mm or 7.38 ft, and the new label's
    // 0.30 m is 0.98 ft.
    void fontSize_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        QTest::addColumn<double>("shown");
        QTest::newRow("m") << 0 << 2 << 0.01 << 0.01 << 2.25 << 0.30;
        QTest::newRow("cm") << 1 << 1 << 0.1 << 0.1 << 225.0 << 30.0;
        QTest::newRow("mm") << 2 << 0 << 1.0 << 1.0 << 2250.0 << 300.0;
        QTest::newRow("ft") << 4 << 2 << 0.01 << 0.01 << 7.38 << 0.98;
    }

    void fontSize()
    {
        QFETCH(int, unit);
        QFETCH(int, decimals);
        QFETCH(double, step);
        QFETCH(double, least);
        QFETCH(double, most);
        QFETCH(double, shown);
        // The unit is set before the label is handed over, so setSceneObject has to fill the field
        // in that unit.
        mPanel->slotLengthUnitChanged(UnitType(unit));
        mPanel->setSceneObject(roomLabel());
        auto *spin = w<QDoubleSpinBox>("spinBox_FontSize");
        QCOMPARE(spin->decimals(), decimals);
        QCOMPARE(spin->singleStep(), step);
        QCOMPARE(spin->minimum(), least);
        QCOMPARE(spin->maximum(), most);
        QCOMPARE(spin->value(), shown);
    }

    // Three font-size steps, three entries; a drag, one; undo takes the
    // size from before the press.
    void fontSizeUndo()
    {
        SceneObject *obj = roomLabel();
        mPanel->setSceneObject(obj);
        auto *spin = w<QDoubleSpinBox>("spinBox_FontSize");
        auto *slider = w<QSlider>("slider_FontSize");
        // Created after setSceneObject, so a signal sent while the fields are being filled would
        // not be counted.
        QSignalSpy sizes(mPanel, &LabelWidget::sigLabelSizeChanged);
        for (int i = 0; i < 3; ++i)
            spin->stepUp();
        QCOMPARE(mScene->undoCount(), 3);
        // 0.30 plus three steps of 0.01.
        QCOMPARE(model(obj)->fontSize, 0.33f);
        // Holding the slider down makes the two moves one drag: both report a size, giving 3 + 2 =
        // 5 signals, but together they add a single undo entry, 3 + 1 = 4.
        slider->setSliderDown(true);
        slider->setValue(slider->value() + 5);
        slider->setValue(slider->value() + 5);
        slider->setSliderDown(false);
        QCOMPARE(mScene->undoCount(), 4);
        QCOMPARE(sizes.count(), 5);
        mScene->page->undo();
        // Back to the size before the press, not to the one between the two moves.
        QCOMPARE(model(obj)->fontSize, 0.33f);
    }

    // Colours and "Follow parent's" are saved: each counts as a modification.
    void savedSettingsCount()
    {
        SceneObject *obj = blockLabel();
        // A text different from the parent's name, so that the last part can tell that it survives
        // a spell of following.
        model(obj)->text = QStringLiteral("Own text");
        mPanel->setSceneObject(obj);
        QSignalSpy modified(mPanel, &LabelWidget::sigIncModifyCount);
        QSignalSpy sizes(mPanel, &LabelWidget::sigLabelSizeChanged);
        // The responder answers in place of the user: it fills in the colour and returns true for
        // an accepted dialog. It stays in force until the next setResponder call.
        ColorDialog::setResponder([](const QColor &, QColor &color) {
            color = QColor(1, 2, 3);
            return true;
        });
        w<QPushButton>("pushButton_LabelColor")->click();
        QCOMPARE(model(obj)->textColor, QColor(1, 2, 3));
        w<QCheckBox>("checkBox_Transparent")->setChecked(false);
        w<QPushButton>("pushButton_BGColor")->click();
        QCOMPARE(model(obj)->backgroundColor, QColor(1, 2, 3));
        // One for each colour; clearing Transparent in between adds nothing to the count.
        QCOMPARE(modified.count(), 2);

        w<QCheckBox>("checkBox_TextFollowParent")->setChecked(true);
        QCOMPARE(modified.count(), 3);
        QVERIFY(!w<QLineEdit>("lineEdit_TextString")->isEnabled());
        // The parent's name as it is written, "&" and "%1" included.
        QCOMPARE(w<QLineEdit>("lineEdit_TextString")->text(), QStringLiteral("Table & %1"));
        w<QCheckBox>("checkBox_TextFollowParent")->setChecked(false);
        QCOMPARE(w<QLineEdit>("lineEdit_TextString")->text(), QStringLiteral("Own text"));
        // Following and unfollowing changed the text shown, yet neither is reported as a size
        // change; they count as modifications three and four.
        QCOMPARE(sizes.count(), 0);
        QCOMPARE(modified.count(), 4);

        // Returning false plays a cancelled dialog, which must leave the count at 4.
        ColorDialog::setResponder([](const QColor &, QColor &) { return false; });
        w<QPushButton>("pushButton_LabelColor")->click();
        QCOMPARE(modified.count(), 4);
    }

    // Typed text is stored as typed and reported once per change, no undo.
    void typedText()
    {
        SceneObject *obj = roomLabel();
        mPanel->setSceneObject(obj);
        QSignalSpy sizes(mPanel, &LabelWidget::sigLabelSizeChanged);
        auto *line = w<QLineEdit>("lineEdit_TextString");
        line->clear();
        // Clearing the line is a text change of its own, so the spy is emptied afterwards and the
        // count of 3 covers just the three keys.
        sizes.clear();
        QTest::keyClicks(line, QStringLiteral("A&%"));
        QCOMPARE(sizes.count(), 3);
        QCOMPARE(model(obj)->text, QStringLiteral("A&%"));
        QCOMPARE(mScene->undoCount(), 0);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code generated there.
TRELVO_TEST(TestLabelWidget, "LabelWidget")
#include "tst_LabelWidget.moc"
