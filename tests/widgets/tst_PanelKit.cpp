/*
 * Drives the panel helpers with bare Qt widgets built inside each test, so no finished panel is
 * needed. Two of the tests are table-driven: a data function fills the rows and the function of
 * the same name runs once per row. Number reading and the slider mapping are called directly,
 * while decimal separators are tested by typing into a spin box. The last test builds one small
 * widget tree and keeps using it, so its steps depend on their order: sections first, then unit
 * labels, then signal blocking.
 */
#include "testregistry.h"

#include "MyBaseUIWidget.h"
#include "PanelKit.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {
// Joins a real widget to the base class under test, so that the same object can be both the
// receiver of setDecimalPointComma and the root widget passed to it.
class PanelHost : public QWidget, public MyBaseUIWidget
{
};
} // namespace

class TestPanelKit : public QObject
{
    Q_OBJECT

private slots:
    void freeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("value");
        QTest::newRow("point") << "12.5" << true << 12.5f;
        QTest::newRow("comma") << "12,5" << true << 12.5f;
        QTest::newRow("whole") << "100" << true << 100.0f;
        // A float near 1234567 moves in steps of 0.125, so .1234567 rounds to .125. With the next
        // row's neighbours this marks the limit: seven whole digits pass, eight do not.
        QTest::newRow("seven digits") << "1234567.1234567" << true << 1234567.125f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("letters") << "abc" << false << 0.0f;
        QTest::newRow("sign") << "-3" << false << 0.0f;
        QTest::newRow("plus") << "+3" << false << 0.0f;
        QTest::newRow("exponent") << "1e5" << false << 0.0f;
        QTest::newRow("two separators") << "1.2.3" << false << 0.0f;
        QTest::newRow("trailing separator") << "12." << false << 0.0f;
        QTest::newRow("space") << " 12" << false << 0.0f;
        QTest::newRow("eight digits") << "12345678" << false << 0.0f;
    }
    void freeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(float, value);
        const QRegExp pattern(QString::fromLatin1(PanelKit::kNumberPattern));
        QVERIFY(pattern.isValid());
        // No accepted text carries a sign, so -1 cannot come from a successful read. It shows that
        // a refused text leaves the output untouched.
        float got = -1.0f;
        QCOMPARE(PanelKit::readFreeNumber(pattern, text, &got), accepted);
        QCOMPARE(got, accepted ? value : -1.0f);
    }

    // Room 8 m wide seen from its centre: the slider stands for a fraction of the range.
    void pairMapping()
    {
        QDoubleSpinBox spin;
        spin.setDecimals(2);
        spin.setRange(-4.0, 4.0);
        QSlider slider(Qt::Horizontal);
        slider.setRange(0, 100);
        // -4 + 75 / 100 x 8 = 2: the slider position is a share of the spin box's range, counted
        // from its minimum.
        QCOMPARE(PanelKit::sliderToSpin(&slider, 75, &spin), 2.0f);
        int p = -1;
        QVERIFY(PanelKit::spinToSlider(&spin, 1.23, &slider, &p));
        QCOMPARE(p, 65); // 100 x 5.23 / 8 = 65.375, truncated
        // A range of no width would mean dividing by zero, so the mapping must return false and
        // leave p at 7.
        spin.setRange(3.0, 3.0);
        p = 7;
        QVERIFY(!PanelKit::spinToSlider(&spin, 3.0, &slider, &p));
        QCOMPARE(p, 7);
    }

    void decimalSeparators_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("typed");
        QTest::newRow("point mode, point") << false << "12.5";
        QTest::newRow("point mode, comma") << false << "12,5";
        QTest::newRow("comma mode, comma") << true << "12,5";
        QTest::newRow("comma mode, point") << true << "12.5";
    }
    void decimalSeparators()
    {
        QFETCH(bool, comma);
        QFETCH(QString, typed);
        PanelHost host;
        auto *spin = new QDoubleSpinBox(&host);
        spin->setRange(0, 1000);
        spin->setDecimals(2);
        host.setDecimalPointComma(&host, comma);
        host.setDecimalPointComma(&host, comma); // a second call adds no second filter
        // With the old text selected, the typed characters replace it instead of being inserted
        // into it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Return ends the edit, so the text has been interpreted before the value is read.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), 12.5);
    }

    void sectionsBlockingAndUnits()
    {
        QWidget panel;
        auto *body = new QFrame(&panel);
        body->setObjectName("frame_Body");
        auto *arrow = new QToolButton(body);
        arrow->setObjectName("toolButton_Position");
        auto *text = new QToolButton(body);
        text->setObjectName("toolButton_TextPosition");
        auto *edit = new QFrame(body);
        edit->setObjectName("frame_PositionEdit");
        auto *unit = new QLabel(edit);
        unit->setObjectName("label_UnitLenX");
        auto *push = new QPushButton(edit);
        push->setObjectName("pushButton_Fit");
        auto *slider = new QSlider(edit);
        slider->setObjectName("slider_PosX");
        // Child widgets count as hidden until their parent is first shown. Without this call the
        // check after collapseAll() would pass even if nothing had been collapsed.
        panel.show();

        PanelKit::Sections sections;
        sections.add(arrow, text, {edit});
        sections.collapseAll();
        QVERIFY(edit->isHidden());
        // setChecked() does nothing on a button that is not checkable, and the test never makes
        // these two so; Sections has to. The state is changed through one button and then the
        // other, because either must carry its partner and the frame along.
        text->setChecked(true);
        QVERIFY(arrow->isChecked());
        QVERIFY(!edit->isHidden());
        arrow->setChecked(false);
        QVERIFY(!text->isChecked());
        QVERIFY(edit->isHidden());

        PanelKit::updateUnitLabels(body, 1);
        QCOMPARE(unit->text(), QString("cm"));

        // Without the third argument push buttons keep their signals. The tool button keeps its
        // own in this mode too, although it sits under the same body.
        PanelKit::blockEditSignals(body, true);
        QVERIFY(slider->signalsBlocked());
        QVERIFY(!push->signalsBlocked());
        QVERIFY(!arrow->signalsBlocked());
        PanelKit::blockEditSignals(body, true, true);
        QVERIFY(push->signalsBlocked());
        // Unblocking needs the third argument as well, or the push button blocked above would not
        // be covered.
        PanelKit::blockEditSignals(body, false, true);
        QVERIFY(!slider->signalsBlocked() && !push->signalsBlocked());
    }
};

TRELVO_TEST(TestPanelKit, "PanelKit")
#include "tst_PanelKit.moc"
