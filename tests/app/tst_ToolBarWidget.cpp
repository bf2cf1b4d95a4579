/*
 * Tests the main tool bar, which turns clicks and menu choices into signals and leaves the work to
 * their receivers. recordSignals() writes the signals into one list, so the tests can compare both
 * which ones came and in what order. Message boxes, the export chooser and the update checker are
 * replaced by callbacks, while the settings and about dialogs really open and are operated by a
 * callback set up before the click. Language, unit and decimal point are globals that the bar
 * reads, so they are restored after every test.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "InfoDialog.h"
#include "ModalDriver.h"
#include "SetupDialog.h"
#include "ToolBarWidget.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {
// Records every signal of the tool bar by name, in the order raised.
QStringList *recordSignals(ToolBarWidget *bar)
{
    auto *log = new QStringList;
    // The log belongs to the bar and is deleted with it, so the returned pointer must not be used
    // once the bar is gone.
    QObject::connect(bar, &QObject::destroyed, [log] { delete log; });
    QObject::connect(bar, &ToolBarWidget::sigLengthUnitChanged, [log](UnitType u) { *log << QString("unit %1").arg(u); });
    QObject::connect(bar, &ToolBarWidget::sigCommaDecimalPointChanged, [log] { *log << "comma"; });
    QObject::connect(bar, &ToolBarWidget::sigDefPrjBrandChanged, [log](ProjectorBrand b) { *log << QString("brand %1").arg(b); });
    // Signals without arguments share one member pointer type and can be connected in a loop;
    // those with arguments are connected one by one above.
    const std::pair<void (ToolBarWidget::*)(), const char *> plain[] = {
        {&ToolBarWidget::sigNewProject, "new"},          {&ToolBarWidget::sigOpenProject, "open"},
        {&ToolBarWidget::sigSaveProject, "save"},        {&ToolBarWidget::sigSaveProjectAs, "saveAs"},
        {&ToolBarWidget::sigExportProject, "export"},    {&ToolBarWidget::sigImportProject, "import"},
        {&ToolBarWidget::sigResetScene, "reset"},        {&ToolBarWidget::sigOutputDxf, "dxf"},
        {&ToolBarWidget::sigOutputPng, "png"},           {&ToolBarWidget::sigOutputPdf, "pdf"},
        {&ToolBarWidget::sigLangEnglish, "en"},          {&ToolBarWidget::sigLangSimpleChinese, "zh"},
        {&ToolBarWidget::sigLangJapanese, "ja"},
    };
    for (const auto &p : plain) {
        // Copied into the lambda by value, since it runs long after this loop has ended.
        const QString name = QString::fromLatin1(p.second);
        QObject::connect(bar, p.first, [log, name] { *log << name; });
    }
    return log;
}

// Takes the place of the real update check: a start does nothing but raise a counter owned by the
// test.
class CountingChecker : public UpdateChecker
{
public:
    explicit CountingChecker(int *starts) : mStarts(starts) {}
    void startCheckUpdate() override { ++*mStarts; }

private:
    // Points to a variable of the test, which must exist for as long as checks can be started.
    int *mStarts;
};

// Returns a list instead of one name, so that two checked entries or none are seen as a
// difference.
QStringList checkedLanguages(ToolBarWidget &bar)
{
    QStringList codes;
    for (QAction *a : bar.languageMenu()->actions()) {
        if (a->isChecked())
            codes << a->objectName();
    }
    return codes;
}
} // namespace

class TestToolBarWidget : public QObject
{
    Q_OBJECT

    const QString savedLanguage = language;
    const int savedUnit = lengthUnit;
    const bool savedComma = decimalPointComma;

private slots:
    void cleanup()
    {
        language = savedLanguage;
        lengthUnit = savedUnit;
        decimalPointComma = savedComma;
        testsupport::initTestEnvironment();
    }

    void projectMenuRaisesItsSignals()
    {
        ToolBarWidget bar;
        QStringList *log = recordSignals(&bar);
        QStringList names;
        // Triggers the entries from top to bottom, so the log follows the menu's order. Separators
        // are actions too; they are noted as "-" and not triggered.
        for (QAction *a : bar.projectMenu()->actions()) {
            names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (!a->isSeparator())
                a->trigger();
        }
        QCOMPARE(names, (QStringList{"actionNewProject", "actionOpenProject", "actionSaveProject",
                                     "actionSaveProjectAs", "-", "actionImportProject", "actionExportProject"}));
        // Six signals for six entries: every entry raised its own signal once, and nothing else
        // was raised.
        QCOMPARE(*log, (QStringList{"new", "open", "save", "saveAs", "import", "export"}));
        auto *button = bar.findChild<QToolButton *>("toolButton_ProjectFile");
        QCOMPARE(button->menu(), bar.projectMenu());
        // With this mode the arrow opens the menu, while the button itself stays a separate click
        // target.
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    }

    void languageCheckFollowsTheChoice()
    {
        // Set before the bar is made, because the constructor takes the first check mark from this
        // global.
        language = QStringLiteral("ja_JP");
        ToolBarWidget bar;
        QStringList *log = recordSignals(&bar);
        QCOMPARE(checkedLanguages(bar), QStringList{"actionLangJapanese"});

        // The mark moves before the language is applied by the receiver.
        QStringList checkedAtSignal;
        // Reads the marks while the signal is being raised; reading them after trigger() would not
        // show which came first.
        connect(&bar, &ToolBarWidget::sigLangSimpleChinese, [&] { checkedAtSignal = checkedLanguages(bar); });
        bar.findChild<QAction *>("actionLangSimpleChinese")->trigger();
        QCOMPARE(checkedAtSignal, QStringList{"actionLangSimpleChinese"});
        bar.findChild<QAction *>("actionLangEnglish")->trigger();
        QCOMPARE(checkedLanguages(bar), QStringList{"actionLangEnglish"});
        QCOMPARE(*log, (QStringList{"zh", "en"}));

        // A code without a menu entry must leave the present mark alone, not clear it.
        bar.setLanguageChecked(QStringLiteral("fr_FR"));
        QCOMPARE(checkedLanguages(bar), QStringList{"actionLangEnglish"});
    }

    void resetAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("yes") << int(MsgYes) << QStringList{"reset"};
        QTest::newRow("no") << int(MsgNo) << QStringList();
    }

    void resetAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        ToolBarWidget bar;
        QStringList *log = recordSignals(&bar);
        QString asked;
        int shownDefault = 0;
        // Answers in place of the message box and notes the question and the default button for
        // the checks below.
        setMessageResponder([&](const QString &, const QString &text, int, int def) {
            asked = text;
            shownDefault = def;
            return answer;
        });
        bar.findChild<QToolButton *>("toolButton_Reset")->click();
        QCOMPARE(asked, QStringLiteral("Do you want to reset the scene?"));
        QCOMPARE(shownDefault, int(MsgYes));
        QCOMPARE(*log, expected);
    }

    void settingsRaiseOnlyChanges_data()
    {
        QTest::addColumn<QStringList>("picks"); // "unit:N" / "point:N"
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("confirmed unchanged") << QStringList() << true << QStringList();
        // The comma is picked first, yet "unit 2" is expected first: the order of the signals is
        // fixed and does not follow the user's.
        QTest::newRow("unit before comma") << QStringList{"point:1", "unit:2"} << true << QStringList{"unit 2", "comma"};
        QTest::newRow("cancelled") << QStringList{"unit:2"} << false << QStringList();
    }

    void settingsRaiseOnlyChanges()
    {
        QFETCH(QStringList, picks);
        QFETCH(bool, confirm);
        QFETCH(QStringList, expected);
        // Known start values: the picks "unit:2" and "point:1" count as changes only against
        // these.
        lengthUnit = UnitMetre;
        decimalPointComma = false;
        ToolBarWidget bar;
        QStringList *log = recordSignals(&bar);
        bool ran = false;
        // Prepared before the click on the setup button, as that click does not return until the
        // dialog is closed.
        whenModal<SetupDialog>([&](SetupDialog *d) {
            for (const QString &pick : picks) {
                const QStringList parts = pick.split(':');
                d->findChild<QComboBox *>(parts[0] == "unit" ? "comboBox_LengthUnit" : "comboBox_DecimalPoint")
                    ->setCurrentIndex(parts[1].toInt());
            }
            d->findChild<QPushButton *>(confirm ? "pushButton_OK" : "pushButton_Cancel")->click();
        }, &ran);
        bar.findChild<QToolButton *>("toolButton_Setup")->click();
        QVERIFY(ran);
        QCOMPARE(*log, expected);
    }

    void exportChooserRaisesOneOutput_data()
    {
        // The list holds one answer for each click. Besides the formats and -1, the value -2
        // accepts the dialog without touching its format.
        QTest::addColumn<QList<int>>("answers"); // per click: format, or -1 for a rejected dialog
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("default format") << QList<int>{-2} << QStringList{"png"};
        QTest::newRow("dxf") << QList<int>{0} << QStringList{"dxf"};
        QTest::newRow("pdf") << QList<int>{2} << QStringList{"pdf"};
        QTest::newRow("rejected") << QList<int>{-1} << QStringList();
        // Two clicks in a row give one output: the pdf choice replaces the waiting dxf choice.
        QTest::newRow("twice before the timer: last wins") << QList<int>{0, 2} << QStringList{"pdf"};
        // The first click leaves a pdf output waiting. The rejected second dialog cancels it, so
        // nothing is raised at all.
        QTest::newRow("rejection drops a pending one") << QList<int>{2, -1} << QStringList();
        // The dialog is accepted here, but 7 matches no output, so no signal follows.
        QTest::newRow("unknown format") << QList<int>{7} << QStringList();
    }

    void exportChooserRaisesOneOutput()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, expected);
        ToolBarWidget bar;
        QStringList *log = recordSignals(&bar);
        int next = 0;
        // The format is passed by reference: it comes in with the default and goes out with the
        // choice. Returning false stands for a rejected dialog.
        bar.setExportFormatChooser([&](int &format) {
            const int answer = answers.at(next++);
            if (answer == -1)
                return false;
            if (answer >= 0)
                format = answer; // -2 keeps the dialog's default
            return true;
        });
        auto *button = bar.findChild<QToolButton *>("toolButton_ToPDF");
        // The clicks follow each other without the event loop running in between, so no timer can
        // fire until the wait below.
        for (int i = 0; i < answers.size(); ++i)
            button->click();
        // Nothing before the dialog has had time to close.
        QVERIFY(log->isEmpty());
        // Runs the event loop for longer than the bar's delay, so that a waiting output is raised
        // and a wrong second one would be seen as well.
        QTest::qWait(350);
        QCOMPARE(*log, expected);
    }

    void updateCheckerIsMadeOnce()
    {
        ToolBarWidget bar;
        auto *button = bar.findChild<QToolButton *>("toolButton_OTA");
        button->click(); // no factory: nothing happens
        QVERIFY(!bar.updateChecker());

        int made = 0;
        int starts = 0;
        bar.setUpdateCheckerFactory([&](QObject *owner) {
            // The bar must pass itself as the owner. With another owner the factory returns null,
            // and the start count below stays at 0.
            ++made;
            return owner == &bar ? new CountingChecker(&starts) : nullptr;
        });
        button->click();
        button->click();
        // The first click makes the checker and the second uses it again: one made, two starts.
        QCOMPARE(made, 1);
        QCOMPARE(starts, 2);
    }

    void aboutBoxOpensAndCloses()
    {
        ToolBarWidget bar;
        bool ran = false;
        QString title;
        // Closing the dialog from here also lets the click below return; the title is copied out
        // first, while the dialog still exists.
        whenModal<InfoDialog>([&](InfoDialog *d) {
            title = d->windowTitle();
            d->findChild<QPushButton *>("pushButton_Close")->click();
        }, &ran);
        bar.findChild<QToolButton *>("toolButton_UserGuide")->click();
        QVERIFY(ran);
        QCOMPARE(title, QStringLiteral("Vornal Imaging Trelvo"));
    }

    void retranslationKeepsTextsEmptyAndLogo()
    {
        // Fixes which language is checked at first, since the check marks are compared at the end.
        language = QStringLiteral("en_US");
        ToolBarWidget bar;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_zh_CN.qm")));
        QCoreApplication::installTranslator(&translator);
        // Widgets receive the language change as a posted event. Sending it now makes the new
        // texts readable without running the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The texts are collected while the translator is installed but compared after its
        // removal, because a failing QCOMPARE returns at once and would leave the program in
        // Chinese for later tests.
        const QStringList tips = {
            bar.findChild<QToolButton *>("toolButton_Setup")->toolTip(),
            bar.findChild<QToolButton *>("toolButton_Reset")->toolTip(),
            bar.findChild<QToolButton *>("toolButton_UserGuide")->toolTip(),
        };
        const QString newProject = bar.findChild<QAction *>("actionNewProject")->text();
        QStringList texts;
        for (QToolButton *b : bar.findChildren<QToolButton *>())
            texts << b->text();
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        QCOMPARE(tips, (QStringList{QString::fromUtf8("设置"), QString::fromUtf8("重置场景"), QString::fromUtf8("用户指南")}));
        QCOMPARE(newProject, QString::fromUtf8("新建项目"));
        // The joined string is empty only if every button's text is, so one comparison covers all
        // the buttons.
        QCOMPARE(texts.join(QString()), QString());
        // The check marks are left alone, and the logo stays.
        QCOMPARE(checkedLanguages(bar), QStringList{"actionLangEnglish"});
        // The logo sits in a label, whose contents a retranslation could overwrite with text; the
        // size shows that the same picture is still there.
        const QPixmap logo = bar.findChild<QLabel *>("label")->pixmap(Qt::ReturnByValue);
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(158, 20));
    }

};

TRELVO_TEST(TestToolBarWidget, "ToolBarWidget")
#include "tst_ToolBarWidget.moc"
