/*
 * Turns the wheel over a spin box, a slider and a combo box inside a scroll area and checks who
 * reacts: the field if it has the focus, otherwise the area's scroll bar. init() builds a fresh,
 * active window before each test function and data row, and cleanup() destroys it, so no value or
 * scroll position carries over. editor() and valueOf() turn the row's kind into a widget and a
 * comparable text, which lets one test body serve the three widget types.
 */
#include "testregistry.h"

#include "PanelKit.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>


// A panel scrolled with the mouse wheel keeps its values; a field the user
// clicked into takes the wheel's steps.
class TestPanelWheel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QScrollArea> mArea;
    // These three belong to the scroll area's contents. They dangle once cleanup() has reset
    // mArea, until init() assigns new ones.
    QDoubleSpinBox *mSpin = nullptr;
    QSlider *mSlider = nullptr;
    QComboBox *mCombo = nullptr;

    QWidget *editor(const QString &kind) const
    {
        if (kind == QLatin1String("spin box"))
            return mSpin;
        if (kind == QLatin1String("slider"))
            return mSlider;
        // A kind other than the two named above ends here, as it does in valueOf(), so the two
        // functions must keep the same order of cases.
        return mCombo;
    }
    // Returns text because the values differ in type, double for the spin box and int for the
    // others, while the test just asks whether they changed.
    QString valueOf(const QString &kind) const
    {
        if (kind == QLatin1String("spin box"))
            return QString::number(mSpin->value());
        if (kind == QLatin1String("slider"))
            return QString::number(mSlider->value());
        return QString::number(mCombo->currentIndex());
    }

private slots:
    void init()
    {
        // init() runs once per data row, so the rule is installed repeatedly within one process.
        PanelKit::installWheelRule();
        mArea.reset(new QScrollArea);
        auto *contents = new QWidget;
        auto *column = new QVBoxLayout(contents);
        mSpin = new QDoubleSpinBox;
        mSpin->setRange(0.0, 100.0);
        // The start values, here and below, lie away from both ends of their ranges, so a wheel
        // step in either direction would show.
        mSpin->setValue(50.0);
        mSlider = new QSlider(Qt::Horizontal);
        mSlider->setRange(0, 100);
        mSlider->setValue(50);
        mCombo = new QComboBox;
        mCombo->addItems({QStringLiteral("Desktop"), QStringLiteral("Ceiling"), QStringLiteral("Wall")});
        mCombo->setCurrentIndex(1);
        for (QWidget *w : {static_cast<QWidget *>(mSpin), static_cast<QWidget *>(mSlider),
                           static_cast<QWidget *>(mCombo)})
            column->addWidget(w);
        // Makes the contents far taller than the 200 pixel high area, which gives the vertical bar
        // something to scroll.
        column->addSpacing(2000);
        // The area sizes its contents from their size hint at this call, so the layout has to be
        // filled before it. The area also takes ownership.
        mArea->setWidget(contents);
        mArea->resize(240, 200);
        mArea->show();
        // A widget reports hasFocus() only while its window is active, so the focus checks need
        // this and the wait that follows.
        QApplication::setActiveWindow(mArea.get());
        QVERIFY(QTest::qWaitForWindowActive(mArea.get()));
    }
    void cleanup() { mArea.reset(); }

    void wheelStepsOnlyAFocusedField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char *kind : {"spin box", "slider", "combo box"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 without focus").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 with focus").arg(QLatin1String(kind))))
                << QString::fromLatin1(kind) << true;
        }
    }
    void wheelStepsOnlyAFocusedField()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QWidget *field = editor(kind);
        // A wheel turned over the field must not hand it the focus first.
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
        // The window gives its first field the focus; a click elsewhere takes it away.
        QWidget *focus = focused ? field : static_cast<QWidget *>(mArea.get());
        focus->setFocus(Qt::MouseFocusReason);
        // The focus change may arrive through the event loop, hence the retrying comparison.
        QTRY_COMPARE(field->hasFocus(), focused);
        const QString before = valueOf(kind);
        QScrollBar *bar = mArea->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        // The bar starts at 0, its minimum, so the turn has to go in the direction that raises it;
        // the opposite turn could not show whether the bar got the wheel.
        QVERIFY(testsupport::turnWheel(field, field->rect().center(), -1));
        // The step must go to one side alone: a focused field changes and the area stays put, an
        // unfocused field stays put and the area scrolls.
        if (focused) {
            QVERIFY(valueOf(kind) != before);
            QCOMPARE(bar->value(), 0);
        } else {
            QCOMPARE(valueOf(kind), before);
            QVERIFY(bar->value() > 0);
        }
    }

    // Scroll bars are what the wheel is for: they scroll without focus.
    void scrollBarsKeepTheWheel()
    {
        QScrollBar *bar = mArea->verticalScrollBar();
        QVERIFY(!bar->hasFocus());
        QVERIFY(testsupport::turnWheel(bar, bar->rect().center(), -1));
        QVERIFY(bar->value() > 0);
    }
};

TRELVO_TEST(TestPanelWheel, "PanelWheel")
#include "tst_PanelWheel.moc"
