/*
 * Tests the two checkers that look for unreadable texts and for invisible switches, using widgets
 * whose faults are known beforehand. make() builds a host for a case, and the test shows it, waits
 * until it is exposed and compares the report with the expected text. An empty expectation means
 * nothing may be reported; otherwise exactly one finding must contain the given words. Sound cases
 * stand beside faulty ones, so a checker that reports too much fails as surely as one that misses
 * something.
 */
#include "testregistry.h"
#include "textfit.h"

#include "StyleSheets.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The text-fit check of the picture tests finds what a reader sees cut, and
// only that.
class TestTextFit : public QObject
{
    Q_OBJECT

    enum Case {
        // The cases travel through the data table as int and are cast back in findsWhatIsCut(),
        // which spares the enum a metatype registration.
        NarrowLabel,
        WideLabel,
        LabelPastItsParent,
        NarrowButton,
        PaddedButton,
        NarrowCheckBox,
        SwitchCheckBox,
        NarrowColumn,
        ColumnSizedToHeader,
        HiddenNarrowLabel,
        WrappedLabel,
        SquashedWrappedLabel,
        LabelScrolledAway,
        ChineseLabel,
    };

    // A dark host in the program's style with one widget of the case.
    static std::unique_ptr<QWidget> make(Case c)
    {
        auto host = std::make_unique<QWidget>();
        host->setStyleSheet(styleWidgetBase);
        auto *layout = new QVBoxLayout(host.get());
        // Returns the widget so that a case can go on working with it, as HiddenNarrowLabel does
        // with hide(). The layout is captured by reference, which is fine as long as the lambda
        // stays inside make().
        auto fixed = [&layout](QWidget *w, int width) {
            w->setFixedWidth(width);
            layout->addWidget(w);
            return w;
        };
        switch (c) {
        case NarrowLabel:
            fixed(new QLabel(QStringLiteral("Layout (RxC)")), 40);
            break;
        case WideLabel:
            fixed(new QLabel(QStringLiteral("Layout (RxC)")), 200);
            break;
        case LabelPastItsParent: {
            auto *frame = new QFrame;
            frame->setFixedSize(60, 40);
            layout->addWidget(frame);
            // The label is a plain child of the frame and is not in a layout. At 200 pixels it has
            // room for its text, but the 60 pixel wide frame clips it, so the fault shows only
            // when the ancestors are taken into account.
            auto *label = new QLabel(QStringLiteral("Throw Ratio"), frame);
            label->setGeometry(0, 0, 200, 30);
            break;
        }
        case NarrowButton:
            fixed(new QPushButton(QString::fromUtf8("キャンセル")), 40);
            break;
        case PaddedButton: {
            // The text runs into the padding but stays on the button.
            auto *button = new QPushButton(QStringLiteral("Cancel"));
            button->setStyleSheet(QStringLiteral("QPushButton{padding: 2px 30px;}"));
            // With a text 50 pixels wide the button gets 70. The padding takes 60 of them and
            // leaves 10 for the contents, yet the text still fits within the button's own 70, so
            // nothing is cut for the reader.
            fixed(button, button->fontMetrics().horizontalAdvance(button->text()) + 20);
            break;
        }
        case NarrowCheckBox:
            fixed(new QCheckBox(QStringLiteral("Graph on")), 40);
            break;
        case SwitchCheckBox: {
            auto *box = new QCheckBox(QStringLiteral("On"));
            // The name picks the switch look from the shared check box sheet and has to be set
            // before the sheet is applied.
            box->setAccessibleName(QStringLiteral("checkbox_switch"));
            box->setStyleSheet(styleCheckBox);
            layout->addWidget(box);
            break;
        }
        // The two cases share one table. Column 1, headed "Image Size", is either forced to 30
        // pixels or sized to its contents; in the narrow case the "Model" column keeps its default
        // width and must not be reported.
        case NarrowColumn:
        case ColumnSizedToHeader: {
            auto *table = new QTableWidget(2, 2);
            table->setHorizontalHeaderLabels({QStringLiteral("Model"), QStringLiteral("Image Size")});
            if (c == NarrowColumn)
                table->setColumnWidth(1, 30);
            else
                table->resizeColumnsToContents();
            layout->addWidget(table);
            break;
        }
        case HiddenNarrowLabel:
            // An explicit hide() outlasts the later show() of the host, so the label stays hidden
            // although its width would cut the text.
            fixed(new QLabel(QStringLiteral("Layout (RxC)")), 40)->hide();
            break;
        case WrappedLabel:
        case SquashedWrappedLabel: {
            auto *label = new QLabel(QStringLiteral("The lens does not fit this projector at this distance."));
            label->setWordWrap(true);
            fixed(label, 120);
            // Applies the style sheets now, so that the font metrics read below belong to the font
            // the label will be drawn with.
            label->ensurePolished();
            if (c == SquashedWrappedLabel)
                label->setFixedHeight(label->fontMetrics().height());
            break;
        }
        case LabelScrolledAway: {
            auto *area = new QScrollArea;
            area->setFixedSize(200, 60);
            auto *contents = new QWidget;
            auto *column = new QVBoxLayout(contents);
            for (int i = 0; i < 10; ++i)
                column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
            // Set after the rows are in, because the area takes the size of its contents from
            // their size hint at this moment. Ten rows do not fit into 60 pixels, but scrolling
            // reaches the rest, so they do not count as cut.
            area->setWidget(contents);
            layout->addWidget(area);
            break;
        }
        case ChineseLabel: {
            // As high as the label's own font: the Chinese fallback font's
            // taller lines do not cut its glyphs.
            auto *label = new QLabel(QString::fromUtf8("布局 (行x列)"));
            layout->addWidget(label);
            label->ensurePolished();
            // Comes after ensurePolished() for the same reason as in the wrapped case: the height
            // must be that of the styled font.
            label->setFixedHeight(label->fontMetrics().height());
            break;
        }
        }
        // Handed over unshown. The caller has to show it before checking, since a widget that is
        // not shown gets a report of its own.
        return host;
    }

private slots:
    void findsWhatIsCut_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("cut");
        QTest::newRow("label too narrow") << int(NarrowLabel) << "Layout (RxC)";
        QTest::newRow("label wide enough") << int(WideLabel) << "";
        QTest::newRow("label past its parent's edge") << int(LabelPastItsParent) << "Throw Ratio";
        QTest::newRow("button too narrow") << int(NarrowButton) << QString::fromUtf8("キャンセル");
        QTest::newRow("text in a button's padding") << int(PaddedButton) << "";
        QTest::newRow("check box too narrow") << int(NarrowCheckBox) << "Graph on";
        QTest::newRow("switch beside its text") << int(SwitchCheckBox) << "";
        QTest::newRow("column too narrow for its header") << int(NarrowColumn) << "Image Size";
        QTest::newRow("column sized to its header") << int(ColumnSizedToHeader) << "";
        QTest::newRow("hidden label") << int(HiddenNarrowLabel) << "";
        QTest::newRow("wrapped label") << int(WrappedLabel) << "";
        // A part of the text is enough, because the finding is searched for these words and not
        // compared as a whole.
        QTest::newRow("wrapped label one line high") << int(SquashedWrappedLabel) << "The lens";
        QTest::newRow("label scrolled out of view") << int(LabelScrolledAway) << "";
        QTest::newRow("Chinese in a label of its font's height") << int(ChineseLabel) << "";
    }
    void findsWhatIsCut()
    {
        QFETCH(int, which);
        QFETCH(QString, cut);
        const auto host = make(Case(which));
        host->show();
        // Waits until the window is really on screen, when the layouts have given the widgets
        // their final sizes.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        const QStringList found = testsupport::cutTexts(host.get());
        if (cut.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        } else {
            // Demands a single finding, so a second complaint about the same widget or about a
            // neighbour fails the row too.
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(cut), qPrintable(found.first()));
        }
    }

    // A switch shows when its box stands out from the ground and ticking it
    // changes how it looks.
    void findsHiddenSwitches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sheet");
        // Holds a phrase from the expected finding, or nothing when the switch should count as
        // visible.
        QTest::addColumn<QString>("hidden");
        QTest::newRow("tick box of the theme") << "check" << styleCheckBox << "";
        QTest::newRow("on/off switch of the theme") << "switch" << styleCheckBox << "";
        QTest::newRow("radio button of the theme") << "radio" << styleRadioButton << "";
        // The empty sheet leaves the box to the widget style, which draws it dark on the dark
        // ground set in the test.
        QTest::newRow("plain box, dark on dark") << "check" << QString() << "contrast";
        // The picture itself stands out from the ground, so contrast is not the complaint here.
        // Both states use the same file, and that has to be the one finding.
        QTest::newRow("same picture either way")
            << "check"
            << "QCheckBox::indicator:checked, QCheckBox::indicator:unchecked"
               "{image: url(:res/Icons/Left_icon_block.png);}"
            << "checked looks like unchecked";
    }
    void findsHiddenSwitches()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sheet);
        QFETCH(QString, hidden);
        QWidget host;
        // The dark ground alone: each row brings its own switch sheet.
        host.setStyleSheet(QStringLiteral("*{background-color: rgb(20, 20, 20);color: white;}"));
        auto *layout = new QVBoxLayout(&host);
        QAbstractButton *button = nullptr;
        if (kind == QLatin1String("radio"))
            button = new QRadioButton(QStringLiteral("Auto"));
        else
            button = new QCheckBox(QStringLiteral("Graph on"));
        // Done before setStyleSheet(), so that the selector on the accessible name already matches
        // when the sheet takes effect.
        if (kind == QLatin1String("switch"))
            button->setAccessibleName(QStringLiteral("checkbox_switch"));
        button->setStyleSheet(sheet);
        layout->addWidget(button);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QStringList found = testsupport::hiddenSwitches(&host);
        if (hidden.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        } else {
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(hidden), qPrintable(found.first()));
        }
        // The button starts unchecked. Comparing its two looks means ticking it, and the checker
        // has to put the old state back.
        QVERIFY(!button->isChecked());
    }

    void aWidgetNotShownIsReported()
    {
        QLabel label(QStringLiteral("Model"));
        // The label is never shown. A message in place of an empty list matters, because
        // findsWhatIsCut() reads an empty list as a pass.
        QCOMPARE(testsupport::cutTexts(&label), QStringList{QStringLiteral("the widget to check is not shown")});
    }
};

TRELVO_TEST(TestTextFit, "TextFit")
#include "tst_TextFit.moc"
