/*
 * Tests a modal message box: which buttons it shows and marks as default, how long texts are laid
 * out, what it returns, and how its texts are translated. Some tests call prepare() on a local
 * dialog and inspect its children by object name without entering a modal loop. The others call
 * the static showMessage() or showConfirm(), which block, so whileModal() must be called first to
 * schedule a callback that runs inside that loop. The callback clicks or closes the dialog and may
 * copy findings into locals of the test, which are checked after the blocking call has returned.
 */
#include "testregistry.h"

#include "ConfirmDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <functional>

namespace {
const int Yes = ConfirmDialog::Yes;
const int No = ConfirmDialog::No;
const int OK = ConfirmDialog::OK;
const int Cancel = ConfirmDialog::Cancel;

const char *const buttonNames[] = {"pushButton_Yes", "pushButton_No", "pushButton_OK",
                                   "pushButton_Cancel"};

// Visible buttons in layout order, and the one marked as default.
QStringList visibleButtons(QDialog *dialog)
{
    QStringList names;
    auto *layout = dialog->findChild<QWidget *>(QStringLiteral("frame_Buttons"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Spacer items in a layout have no widget and give null. isHidden() is used rather than
        // isVisible(), which is false for every child of a dialog not yet shown, as in
        // buttonsShownAndDefaultMarked().
        QWidget *w = layout->itemAt(i)->widget();
        if (w && !w->isHidden())
            names << w->objectName();
    }
    return names;
}

// Buttons whose accessible name is the default mark, in the order of buttonNames. Hidden buttons
// are looked at too, so a mark on a button that is not shown is reported as well.
QStringList markedButtons(QDialog *dialog)
{
    QStringList names;
    for (const char *name : buttonNames) {
        auto *b = dialog->findChild<QPushButton *>(QLatin1String(name));
        if (b->accessibleName() == QLatin1String("pushbutton_default"))
            names << b->objectName();
    }
    return names;
}

// Renders the button off screen and looks for one orange pixel: red above 200, green between 110
// and 190, blue below 90. For example rgb(255,153,40) counts, while white fails on green and blue,
// and black on red.
bool drawsAccent(QPushButton *button)
{
    button->ensurePolished();
    button->resize(button->sizeHint());
    const QImage img = button->grab().toImage();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 110 && c.green() < 190 && c.blue() < 90)
                return true;
        }
    }
    return false;
}

// Runs action on the message dialog once its modal loop is running. A watchdog
// closes any modal window so that a broken dialog fails the test instead of
// hanging it.
void whileModal(std::function<void(ConfirmDialog *)> action, bool *ran)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The callback fires after whileModal() has returned, so action is captured by value. What ran
    // points to, and the locals an action refers to, must live until the modal call is over.
    QObject::connect(poll, &QTimer::timeout, [poll, action, ran] {
        auto *dialog = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the action runs, because an action that processes events could otherwise
        // be entered a second time by the next tick. deleteLater() is needed since the timer is
        // still emitting its own signal here.
        poll->stop();
        poll->deleteLater();
        *ran = true;
        action(dialog);
    });
    poll->start();
    QTimer::singleShot(5000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}
} // namespace

class TestConfirmDialog : public QObject
{
    Q_OBJECT

private slots:
    void buttonsShownAndDefaultMarked_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("OK only") << OK << OK << QStringList{"pushButton_OK"}
                                 << QStringList{"pushButton_OK"};
        QTest::newRow("quit question")
            << (Yes | No | Cancel) << Cancel
            << QStringList{"pushButton_Yes", "pushButton_No", "pushButton_Cancel"}
            << QStringList{"pushButton_Cancel"};
        // The mask decides what is shown and the default decides what is marked, independently:
        // with mask 0 all four buttons are hidden, yet OK still carries the mark.
        QTest::newRow("no buttons") << 0 << OK << QStringList{} << QStringList{"pushButton_OK"};
        QTest::newRow("default hidden") << (Yes | No) << Cancel
                                        << QStringList{"pushButton_Yes", "pushButton_No"}
                                        << QStringList{"pushButton_Cancel"};
        QTest::newRow("default not a single button")
            << (Yes | No) << (Yes | No) << QStringList{"pushButton_Yes", "pushButton_No"}
            << QStringList{};
        QTest::newRow("unknown bits ignored")
            << (OK | 0x1 | 0x800) << 0x1 << QStringList{"pushButton_OK"} << QStringList{};
    }
    void buttonsShownAndDefaultMarked()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, marked);
        ConfirmDialog dialog;
        dialog.prepare(QStringLiteral("T"), QStringLiteral("text"), buttons, defaultButton);
        QCOMPARE(visibleButtons(&dialog), visible);
        QCOMPARE(markedButtons(&dialog), marked);
        QCOMPARE(dialog.clickedButton(), Cancel);
        // Only the marked button is drawn in the accent colour.
        for (const char *name : buttonNames) {
            auto *b = dialog.findChild<QPushButton *>(QLatin1String(name));
            QCOMPARE(drawsAccent(b), marked.contains(b->objectName()));
        }
    }

    void textShownLiterallyAndCentred()
    {
        ConfirmDialog dialog;
        const QString text = QStringLiteral("<b>bold</b>\nsecond line");
        dialog.prepare(QStringLiteral("T"), text, OK, OK);
        auto *edit = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QCOMPARE(edit->toPlainText(), text);
        QVERIFY(edit->isReadOnly());
        int blocks = 0;
        // The newline starts a second block and alignment is stored per block, so each one is
        // checked. The mask drops vertical flags, and the count proves the loop really visited
        // both lines.
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next(), ++blocks)
            QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(blocks, 2);
    }

    // A message is read from its first line. The box opens with its whole
    // text when that needs less than half the screen, never grows beyond the
    // screen, and shows a scroll bar whenever lines lie out of sight: at
    // opening for a text taller than the screen, and when the user makes the
    // box small; enlarged, the box gives the text the room.
    void longTextsCanBeRead_data()
    {
        QTest::addColumn<int>("lines"); // 0: more lines than the screen holds
        QTest::newRow("one line") << 1;
        QTest::newRow("eleven lines, as the room report") << 11;
        QTest::newRow("twenty lines") << 20;
        QTest::newRow("taller than the screen") << 0;
    }
    void longTextsCanBeRead()
    {
        QFETCH(int, lines);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen with 1000 px of usable height this gives 125 lines, which overflow it as
        // soon as a line is more than 8 px high.
        if (lines == 0)
            lines = room.height() / 8;
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("Projector %1 of the large hall stands 0.%2 m outside the north wall").arg(i).arg(i % 10);
        ConfirmDialog dialog;
        const QSize formSize = dialog.size();
        dialog.prepare(QStringLiteral("T"), text.join('\n'), OK, OK);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *edit = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QTextDocument *doc = edit->document();
        QCOMPARE(doc->blockCount(), lines);
        QScrollBar *bar = edit->verticalScrollBar();
        // Where a line stands in the text box, and whether all of it shows.
        const auto lineRect = [edit, bar](const QTextBlock &block) {
            // The layout gives the block in document coordinates; subtracting the scroll position
            // turns them into viewport coordinates, so a block at y 100 with the bar at 30 stands
            // at 70. toAlignedRect() rounds outwards, so a line cut off by a fraction of a pixel
            // counts as out of view.
            const QRectF r = edit->document()->documentLayout()->blockBoundingRect(block);
            return r.translated(0, -bar->value()).toAlignedRect();
        };
        const auto inView = [&](const QTextBlock &block) { return edit->viewport()->rect().contains(lineRect(block)); };
        const auto state = [&] {
            return QStringLiteral("box %1 x %2, text %3 of %4 px, scrolled by %5, bar %6")
                .arg(dialog.width()).arg(dialog.height()).arg(edit->viewport()->height())
                .arg(doc->size().height()).arg(bar->value()).arg(bar->isVisible() ? "shown" : "hidden");
        };

        const int lineHeight = lineRect(doc->firstBlock()).height();
        // A block's rectangle covers its wrapped rows too, so a height of two line spacings or
        // more would mean wrapping. The products lines * lineHeight below count on one row per
        // line.
        QVERIFY2(lineHeight < 2 * QFontMetrics(edit->font()).lineSpacing(), "the lines wrap");
        QVERIFY2(dialog.frameGeometry().height() <= room.height(), qPrintable(state()));
        QVERIFY2(inView(doc->firstBlock()), qPrintable(state()));
        QVERIFY2(bar->isVisible() != inView(doc->lastBlock()), qPrintable(state()));
        // With 16 px lines and 1000 px of room, 20 lines need 320 px and must open without a bar,
        // while 125 lines need 2000 px and must have one. Between half and full height only the
        // check above applies.
        if (lines * lineHeight < room.height() / 2)
            QVERIFY2(!bar->isVisible(), qPrintable(state()));
        if (lines * lineHeight > room.height())
            QVERIFY2(bar->isVisible(), qPrintable(state()));

        // The user makes the box as small as the form.
        dialog.resize(formSize);
        QTRY_COMPARE(dialog.size(), formSize);
        QTRY_VERIFY2(bar->isVisible() == (lines > 3), qPrintable(state()));
        QVERIFY2(inView(doc->firstBlock()), qPrintable(state()));
        QVERIFY2(bar->isVisible() != inView(doc->lastBlock()), qPrintable(state()));
        if (bar->isVisible()) {
            // The bar's range follows the document's layout.
            const auto lastLineReached = [&] {
                // Set anew on each try, since maximum() may still grow while the document is being
                // laid out.
                bar->setValue(bar->maximum());
                return inView(doc->lastBlock());
            };
            QTRY_VERIFY2(lastLineReached(), qPrintable(state()));
            bar->setValue(0);
        }

        // And larger again: the text box takes all the room it gains.
        const QSize editBefore = edit->size();
        dialog.resize(formSize + QSize(120, 150));
        QTRY_COMPARE(edit->size(), editBefore + QSize(120, 150));
    }

    void clickedButtonIsReturned_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes") << "pushButton_Yes" << Yes;
        QTest::newRow("No") << "pushButton_No" << No;
        QTest::newRow("OK") << "pushButton_OK" << OK;
        QTest::newRow("Cancel") << "pushButton_Cancel" << Cancel;
    }
    void clickedButtonIsReturned()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        bool ran = false;
        QString title;
        // Only results are copied here and the checks wait until the modal call returns: a failing
        // QVERIFY leaves just the enclosing function, which inside the lambda would leave the
        // dialog open.
        whileModal([&](ConfirmDialog *d) {
            title = d->windowTitle();
            d->findChild<QPushButton *>(button)->click();
        }, &ran);
        // The default is No, so a dialog that returned its default instead of the clicked button
        // would fail in the other three rows.
        const int result = ConfirmDialog::showMessage(QStringLiteral("Title"), QStringLiteral("Question?"),
                                                      Yes | No | OK | Cancel, No);
        QVERIFY(ran);
        QCOMPARE(title, QStringLiteral("Title"));
        QCOMPARE(result, expected);
    }

    void closingWithoutButtonGivesCancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("window closed") << false;
        QTest::newRow("escape key") << true;
    }
    void closingWithoutButtonGivesCancel()
    {
        QFETCH(bool, escape);
        bool ran = false;
        QString title;
        whileModal([&](ConfirmDialog *d) {
            title = d->windowTitle();
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        }, &ran);
        // Cancel is returned even though no Cancel button is shown.
        const int result = ConfirmDialog::showConfirm(QStringLiteral("Sure?"), Yes | No, Yes);
        QVERIFY(ran);
        QCOMPARE(title, QStringLiteral("Confirm"));
        QCOMPARE(result, Cancel);
    }

    // The second dialog asks for other buttons and another default than the first, so a button or
    // mark carried over from the first would show up in the two lists.
    void consecutiveDialogsAreIndependent()
    {
        bool ran = false;
        whileModal([](ConfirmDialog *d) { d->findChild<QPushButton *>("pushButton_OK")->click(); }, &ran);
        QCOMPARE(ConfirmDialog::showMessage("A", "first", OK, OK), OK);
        QVERIFY(ran);

        // Without the reset, the true left by the first dialog would satisfy the second
        // QVERIFY(ran) even if its action never ran.
        ran = false;
        QStringList marked;
        QStringList visible;
        whileModal([&](ConfirmDialog *d) {
            marked = markedButtons(d);
            visible = visibleButtons(d);
            d->findChild<QPushButton *>("pushButton_Yes")->click();
        }, &ran);
        QCOMPARE(ConfirmDialog::showMessage("B", "second", Yes | No, Yes), Yes);
        QVERIFY(ran);
        QCOMPARE(marked, QStringList{"pushButton_Yes"});
        QCOMPARE(visible, (QStringList{"pushButton_Yes", "pushButton_No"}));
    }

    void textsFollowTheLanguage()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_zh_CN.qm")));
        QCoreApplication::installTranslator(&translator);
        bool ran = false;
        QString title;
        QString yes;
        whileModal([&](ConfirmDialog *d) {
            title = d->windowTitle();
            yes = d->findChild<QPushButton *>("pushButton_Yes")->text();
            d->close();
        }, &ran);
        ConfirmDialog::showConfirm(QStringLiteral("?"), Yes, Yes);
        // Removed before the checks, because a failing check returns at once and nothing after it
        // would run.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(ran);
        QCOMPARE(title, QString::fromUtf8("确认"));
        QCOMPARE(yes, QString::fromUtf8("是"));
    }
};

TRELVO_TEST(TestConfirmDialog, "ConfirmDialog")
#include "tst_ConfirmDialog.moc"
