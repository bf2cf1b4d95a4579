/*
 * Checks a progress dialog from the outside: values given to the constructor and the setters must
 * reach its label and bar, and its cancel signal must come from the cancel button but not from
 * Escape. Child widgets are found by object name, so renaming one in the form leaves a test with a
 * null pointer.
 */
#include "testregistry.h"

#include "widgets/ProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestProgressDialog : public QObject
{
    Q_OBJECT

private slots:
    void valuesReachTheBar()
    {
        ProgressDialog dialog(QStringLiteral("Update"), QStringLiteral("Fetching"), 5, 50);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update"));
        QCOMPARE(dialog.findChild<QLabel *>("label_Text")->text(), QStringLiteral("Fetching"));
        QCOMPARE(dialog.minimum(), 5);
        QCOMPARE(dialog.maximum(), 50);
        // The start value 0 lies below the minimum of 5, so the constructor does not clamp the
        // value to its range.
        QCOMPARE(dialog.value(), 0);
        // The bar keeps the form's range until a setter changes it.
        QProgressBar *bar = dialog.progressBar();
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);

        dialog.setMinimum(10);
        dialog.setMaximum(20);
        dialog.setValue(15);
        dialog.setText(QStringLiteral("Downloading"));
        QCOMPARE(bar->minimum(), 10);
        QCOMPARE(bar->maximum(), 20);
        QCOMPARE(bar->value(), 15);
        QCOMPARE(dialog.value(), 15);
        // The percentage counts within the range: (15 - 10) / (20 - 10) is 50%.
        QCOMPARE(bar->text(), QStringLiteral("50%"));
        QCOMPARE(dialog.findChild<QLabel *>("label_Text")->text(), QStringLiteral("Downloading"));
    }

    void onlyCancelButtonReportsCancel()
    {
        ProgressDialog dialog(QStringLiteral("T"), QStringLiteral("x"), 0, 100);
        QSignalSpy canceled(&dialog, &ProgressDialog::canceled);
        QSignalSpy rejected(&dialog, &QDialog::rejected);

        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isHidden());
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(canceled.count(), 0);

        dialog.show();
        bool hiddenAtSignal = false;
        // click() runs this slot directly, so the flag holds the dialog's state at the moment of
        // the signal: hiding comes first.
        connect(&dialog, &ProgressDialog::canceled, [&] { hiddenAtSignal = dialog.isHidden(); });
        auto *cancel = dialog.findChild<QPushButton *>("pushButton_Cancel");
        QCOMPARE(cancel->accessibleName(), QStringLiteral("pushbutton_default"));
        cancel->click();
        QCOMPARE(canceled.count(), 1);
        QVERIFY(hiddenAtSignal);
    }
};

TRELVO_TEST(TestProgressDialog, "ProgressDialog")
#include "tst_ProgressDialog.moc"
