/*
 * Runs the export dialog through chooseFormat and checks its return value and the number it writes
 * to the caller's variable. Each row names the radio buttons to click in order, how the dialog is
 * closed and the number expected: 0 for DXF, 1 for PNG, 2 for PDF.
 */
#include "testregistry.h"
#include "../app/ModalDriver.h"

#include "dialogs/ExportToFileDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
template <class T>
T *exportDialogChild(QObject *dialog, const QString &name)
{
    return dialog->findChild<T *>(name);
}
} // namespace

class TestExportToFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void exportFormat_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("format");
        // PNG is preselected, so exporting without a click gives 1.
        QTest::newRow("untouched") << QStringList() << true << 1;
        QTest::newRow("DXF then PDF") << QStringList{"DXF", "PDF"} << true << 2;
        QTest::newRow("DXF") << QStringList{"DXF"} << true << 0;
        QTest::newRow("PNG again") << QStringList{"PNG"} << true << 1;
        // DXF was clicked, yet the caller's 7 must survive a cancel.
        QTest::newRow("cancel") << QStringList{"DXF"} << false << 7;
    }
    void exportFormat()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, accepted);
        QFETCH(int, format);
        bool ran = false;
        whenModal<ExportToFileDialog>(
            [&](ExportToFileDialog *dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Export to file"));
                QCOMPARE(dialog->mFileFormat, 1);
                QVERIFY(exportDialogChild<QRadioButton>(dialog, "radioButton_PNG")->isChecked());
                // The row's words complete the object names, so "DXF" clicks radioButton_DXF; the
                // last click wins.
                for (const QString &name : clicks)
                    exportDialogChild<QRadioButton>(dialog, "radioButton_" + name)->click();
                exportDialogChild<QPushButton>(dialog, accepted ? "pushButton_Export" : "pushButton_Cancel")->click();
            },
            &ran);
        // 7 is none of the three formats, so a write on cancel would show.
        int chosen = 7;
        QCOMPARE(ExportToFileDialog::chooseFormat(chosen), accepted);
        QVERIFY(ran);
        QCOMPARE(chosen, format);
    }
};

TRELVO_TEST(TestExportToFileDialog, "ExportToFileDialog")
#include "tst_ExportToFileDialog.moc"
