/*
 * Exercises helpers that act on whole widget trees: blocking edit signals, saving and restoring
 * combo box choices, and switching the decimal separator, plus two free functions for a button's
 * colour and for a spin box and slider pair. Host combines a QWidget with MyBaseUIWidget, so one
 * object serves both as the root of the tree and as the holder of the saved indexes. The tree
 * tests build small trees of named widgets, because object names decide which widgets some helpers
 * touch.
 */
#include "testregistry.h"

#include "MyBaseUIWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

// A subclass formats its own numbers and must keep its locale.
class MySpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;
};

namespace {
class Host : public QWidget, public MyBaseUIWidget
{
public:
    QList<int> savedIndexes() const { return mComboIndexes; }
};

// The parent owns the new widget, so the tests never delete it, and creation order becomes the
// child order that comboIndexesSurviveRefill() depends on.
template <class W>
W *addNamed(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

QComboBox *addCombo(QWidget *parent, const QString &name, int items)
{
    auto *combo = addNamed<QComboBox>(parent, name);
    for (int i = 0; i < items; ++i)
        combo->addItem(QString::number(i));
    return combo;
}
} // namespace

class TestMyBaseUIWidget : public QObject
{
    Q_OBJECT

private slots:
    // Matching is by the start of the object name and is case sensitive: sliderX matches without
    // an underscore, SpinBox_X does not. The widget is a plain QWidget in each row, so its class
    // cannot play a part.
    void blockEditSignalsByNamePrefix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("slider") << "slider_PosX" << true;
        QTest::newRow("slider without underscore") << "sliderX" << true;
        QTest::newRow("spin box") << "spinBox_PosX" << true;
        QTest::newRow("combo box") << "comboBox_Type" << true;
        QTest::newRow("line edit") << "lineEdit_Name" << true;
        QTest::newRow("plain label") << "labelTitle" << true;
        QTest::newRow("check box") << "checkBox_Show" << true;
        QTest::newRow("radio button") << "radioButton_A" << true;
        QTest::newRow("capital prefix") << "SpinBox_X" << false;
        QTest::newRow("push button") << "pushButton_OK" << false;
        QTest::newRow("frame") << "frame_Pos" << false;
    }
    void blockEditSignalsByNamePrefix()
    {
        QFETCH(QString, name);
        QFETCH(bool, blocked);
        Host host;
        host.setObjectName(QStringLiteral("sliderHost")); // the root itself is never touched
        // Nested two levels deep: the walk covers every descendant.
        auto *outer = addNamed<QFrame>(&host, QStringLiteral("frame_Outer"));
        auto *inner = addNamed<QFrame>(outer, QStringLiteral("frame_Inner"));
        auto *w = addNamed<QWidget>(inner, name);

        host.blockEditSignals(&host, true);
        QCOMPARE(w->signalsBlocked(), blocked);
        QVERIFY(!host.signalsBlocked());
        host.blockEditSignals(&host, false);
        QVERIFY(!w->signalsBlocked());
    }

    void comboIndexesSurviveRefill()
    {
        Host host;
        auto *frame = addNamed<QFrame>(&host, QStringLiteral("frame_A"));
        QComboBox *a = addCombo(&host, QStringLiteral("comboBox_A"), 4);
        QComboBox *b = addCombo(frame, QStringLiteral("comboBox_B"), 3);
        // The name lacks the comboBox prefix, so its index 2 is neither saved nor restored; after
        // the refill it stays at 0.
        QComboBox *other = addCombo(&host, QStringLiteral("listChoice"), 3);
        a->setCurrentIndex(3);
        b->setCurrentIndex(1);
        other->setCurrentIndex(2);

        // Tree order: the frame was created first, so its combo box comes first.
        host.saveComboIndexes(&host);
        QCOMPARE(host.savedIndexes(), (QList<int>{1, 3}));

        // Re-translation clears and refills every combo box.
        for (QComboBox *c : {a, b, other}) {
            const int n = c->count();
            // clear() drops the index to -1 and the first addItem() selects entry 0, so a 3 or 1
            // seen afterwards can only come from the restore. For a the index runs 3, -1, 0, 3.
            c->clear();
            for (int i = 0; i < n; ++i)
                c->addItem(QStringLiteral("x%1").arg(i));
        }
        host.restoreComboIndexes(&host);
        QCOMPARE(a->currentIndex(), 3);
        QCOMPARE(b->currentIndex(), 1);
        QCOMPARE(other->currentIndex(), 0);
        QCOMPARE(host.savedIndexes(), (QList<int>{1, 3}));

        // A later save replaces the list.
        a->setCurrentIndex(0);
        host.saveComboIndexes(&host);
        QCOMPARE(host.savedIndexes(), (QList<int>{1, 0}));

        // Combo boxes beyond the saved list are left alone.
        QComboBox *late = addCombo(&host, QStringLiteral("comboBox_Late"), 3);
        late->setCurrentIndex(2);
        host.restoreComboIndexes(&host);
        QCOMPARE(late->currentIndex(), 2);

        Host empty;
        addNamed<QLabel>(&empty, QStringLiteral("label_X"));
        empty.saveComboIndexes(&empty);
        QVERIFY(empty.savedIndexes().isEmpty());
    }

    void lineEditNumberUsesSeparator_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("point") << false << 1.5f << 2 << "1.50";
        QTest::newRow("comma") << true << 1.5f << 2 << "1,50";
        QTest::newRow("point, never grouped") << false << 10000.0f << 0 << "10000";
        // A group separator would read back as a decimal point: 8000 as 8.
        QTest::newRow("comma, never grouped") << true << 8000.0f << 0 << "8000";
        QTest::newRow("comma, never grouped, decimals") << true << 8000.0f << 1 << "8000,0";
        QTest::newRow("negative comma") << true << -0.25f << 3 << "-0,250";
    }
    void lineEditNumberUsesSeparator()
    {
        QFETCH(bool, comma);
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        Host host;
        auto *edit = addNamed<QLineEdit>(&host, QStringLiteral("lineEdit_V"));
        host.setDecimalPointComma(&host, comma);
        host.setLineEditNumber(edit, value, decimals);
        QCOMPARE(edit->text(), expected);
    }

    void decimalCommaReachesOnlyPlainDoubleSpinBoxes()
    {
        Host host;
        auto *frame = addNamed<QFrame>(&host, QStringLiteral("frame_A"));
        auto *spin = addNamed<QDoubleSpinBox>(frame, QStringLiteral("spinBox_D"));
        // Its name begins with spinBox and it is a QDoubleSpinBox by inheritance, so neither the
        // name nor a cast to the base class is enough to select the boxes to change. Q_OBJECT
        // gives it a class name of its own in the meta-object.
        auto *derived = addNamed<MySpinBox>(&host, QStringLiteral("spinBox_Derived"));
        auto *intSpin = addNamed<QSpinBox>(&host, QStringLiteral("spinBox_I"));
        const QLocale derivedBefore = derived->locale();
        const QLocale intBefore = intSpin->locale();
        spin->setDecimals(2);
        spin->setValue(2.5);

        host.setDecimalPointComma(&host, true);
        QCOMPARE(spin->text(), QStringLiteral("2,50"));
        // Typing a comma tests the input side too: interpretText() parses the typed text into the
        // value, and 3,25 has to come back as 3.25.
        spin->clear();
        QTest::keyClicks(spin, QStringLiteral("3,25"));
        spin->interpretText();
        QCOMPARE(spin->value(), 3.25);
        QCOMPARE(derived->locale(), derivedBefore);
        QCOMPARE(intSpin->locale(), intBefore);

        host.setDecimalPointComma(&host, false);
        QCOMPARE(spin->text(), QStringLiteral("3.25"));
        QCOMPARE(spin->locale(), QLocale(QLocale::C));
    }

    void buttonColorReplacesSheet_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("accent") << QColor(255, 153, 40) << "background: rgb(255,153,40);";
        QTest::newRow("black") << QColor(Qt::black) << "background: rgb(0,0,0);";
    }
    void buttonColorReplacesSheet()
    {
        QFETCH(QColor, color);
        QFETCH(QString, sheet);
        QPushButton button;
        button.setStyleSheet(QStringLiteral("QPushButton{border: 0px;}"));
        setButtonColor(&button, color);
        QCOMPARE(button.styleSheet(), sheet);
    }

    void spinSliderPairFollowsValue_data()
    {
        QTest::addColumn<double>("spinMin");
        QTest::addColumn<double>("spinMax");
        QTest::addColumn<int>("sliderMin");
        QTest::addColumn<int>("sliderMax");
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("spinValue");
        QTest::addColumn<int>("sliderValue");
        // The slider follows the position within the spin box range linearly, so 2.5 of 0 to 10
        // becomes 25 of 0 to 100.
        QTest::newRow("middle") << 0.0 << 10.0 << 0 << 100 << 2.5f << 2.5 << 25;
        // 9.99 is 0.999 of the spin range, and 10 + 0.999 * 10 = 19.99 is cut to 19, not rounded
        // to 20.
        QTest::newRow("truncated") << 0.0 << 10.0 << 10 << 20 << 9.99f << 9.99 << 19;
        // With equal ends the position would be a division by zero, so the slider keeps its 42
        // while the spin box holds 7 at its only value, 5.
        QTest::newRow("empty spin range leaves slider") << 5.0 << 5.0 << 0 << 100 << 7.0f << 5.0 << 42;
        QTest::newRow("above range held at ends") << 0.0 << 10.0 << 0 << 100 << 15.0f << 10.0 << 100;
        QTest::newRow("below range held at ends") << 0.0 << 10.0 << 0 << 100 << -3.0f << 0.0 << 0;
    }
    void spinSliderPairFollowsValue()
    {
        QFETCH(double, spinMin);
        QFETCH(double, spinMax);
        QFETCH(int, sliderMin);
        QFETCH(int, sliderMax);
        QFETCH(float, value);
        QFETCH(double, spinValue);
        QFETCH(int, sliderValue);
        QDoubleSpinBox spin;
        spin.setDecimals(2);
        spin.setRange(spinMin, spinMax);
        QSlider slider(Qt::Horizontal);
        slider.setRange(sliderMin, sliderMax);
        // A start value that no other row expects, so an untouched slider is recognisable. In the
        // 10 to 20 row it is held at 20, still before the spy is connected.
        slider.setValue(42);
        QSignalSpy sliderSpy(&slider, &QSlider::valueChanged);

        setSpinSliderValue(value, &slider, &spin);
        QCOMPARE(spin.value(), spinValue);
        QCOMPARE(slider.value(), sliderValue);
        // One valueChanged per move, also in the truncated row, where the slider goes from 20 to
        // 19; none when it stays at 42.
        QCOMPARE(sliderSpy.count(), sliderValue == 42 ? 0 : 1);
    }
};

TRELVO_TEST(TestMyBaseUIWidget, "MyBaseUIWidget")
#include "tst_MyBaseUIWidget.moc"
