/*
 * Checks the information dialog's model list, fixed texts, links and version font, and the ways a
 * user can end it. The list is built from the global prjModelsByType table, so tests put their own
 * lists there before the dialog is filled. The table is shared with the rest of the program; its
 * entry is saved once at the start and put back after each test or data row.
 */
#include "testregistry.h"

#include "InfoDialog.h"
#include "ModalDriver.h"
#include "core/GlobalSettings.h"
#include "projectors/ProjectorDatabase.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class TestInfoDialog : public QObject
{
    Q_OBJECT

    QList<QStringList> savedModels;

private slots:
    void initTestCase() { savedModels = prjModelsByType[BrandQZ]; }
    void cleanup() { prjModelsByType[BrandQZ] = savedModels; }

    void supportedModelsListEachOnce_data()
    {
        QTest::addColumn<QList<QStringList>>("lists");
        QTest::addColumn<QString>("expected");
        // An empty outer list must give empty text, so filling may not rely on a first list being
        // there.
        QTest::newRow("no type data") << QList<QStringList>() << QString();
        // A1 stands in the first list and again in the second, yet is expected on one line only;
        // each model ends with a line break, the last one too.
        QTest::newRow("two types of two") << QList<QStringList>{{"A1", "A2", "B1", "B2"}, {"A1", "A2"}, {"B1", "B2"}}
                                          << QStringLiteral("A1\nA2\nB1\nB2\n");
    }

    void supportedModelsListEachOnce()
    {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QString, expected);
        prjModelsByType[BrandQZ] = lists;
        InfoDialog dialog;
        dialog.fillSupportedModels();
        QCOMPARE(dialog.findChild<QPlainTextEdit *>("plainTextEdit_SupportedModels")->toPlainText(), expected);
    }

    void contentsAndFrame()
    {
        InfoDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vornal Imaging Trelvo"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::Dialog);
        QVERIFY(!dialog.findChild<QLabel *>("label_Copyright")->text().isEmpty());

        const QString notes = dialog.findChild<QTextBrowser *>("textBrowser_NoteAndDisclaimer")->toPlainText();
        QVERIFY(notes.contains(QStringLiteral("Specifications may change without notice.")));
        // Two line breaks mean the notes come out as exactly three lines of plain text.
        QCOMPARE(notes.count(QLatin1Char('\n')), 2);

        for (const char *name : {"label_OpenCV", "label_Assimp", "label_FreeType"}) {
            auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
            QVERIFY(label->openExternalLinks());
            // The label's name is passed as the message, so a failure tells which pass of the loop
            // it came from.
            QVERIFY2(label->text().contains(QStringLiteral("href=\"https://")), name);
            QVERIFY(label->text().contains(QStringLiteral("color:#0CC9E2; text-decoration:none")));
        }
    }

    void versionFontFallsBackToTheInterfaceFont()
    {
        QCOMPARE(InfoDialog::availableFontFamily(QStringLiteral("No Such Family 123"), QStringLiteral("OmbraSans")),
                 QStringLiteral("OmbraSans"));
        InfoDialog dialog;
        const QString family = dialog.findChild<QLabel *>("label_Version")->font().family();
        // The expected family comes from the same lookup, so the check holds whether or not the
        // preferred font is installed on the machine.
        QCOMPARE(family, InfoDialog::availableFontFamily(QStringLiteral("Microsoft JhengHei UI"), QStringLiteral("OmbraSans")));
    }

    void showInfoEnds_data()
    {
        QTest::addColumn<int>("how"); // 0 Close, 1 Escape, 2 window closed
        QTest::newRow("close button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("window closed") << 2;
    }

    void showInfoEnds()
    {
        QFETCH(int, how);
        prjModelsByType[BrandQZ] = {{"M1", "M2"}, {"M1", "M2"}};
        bool ran = false;
        QString version;
        QString models;
        // Must be set up before showInfo, which runs the dialog modally. The texts are copied
        // while the dialog is open, then it is ended in the row's way; if it never shows, ran
        // stays false.
        whenModal<InfoDialog>([&](InfoDialog *d) {
            version = d->findChild<QLabel *>("label_Version")->text();
            models = d->findChild<QPlainTextEdit *>("plainTextEdit_SupportedModels")->toPlainText();
            if (how == 0)
                d->findChild<QPushButton *>("pushButton_Close")->click();
            else if (how == 1)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        }, &ran);
        InfoDialog::showInfo();
        QVERIFY(ran);
        QCOMPARE(version, QStringLiteral("1.2.3.9046"));
        QCOMPARE(models, QStringLiteral("M1\nM2\n"));
    }
};

TRELVO_TEST(TestInfoDialog, "InfoDialog")
#include "tst_InfoDialog.moc"
