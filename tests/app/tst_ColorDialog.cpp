/*
 * Checks that a colour request is answered by an installed responder or else by the real picker,
 * and what each leaves in the caller's colour. The picker rows drive a live QColorDialog through
 * whenModal. The responder outlives a test, so cleanup clears it; otherwise the picker would not
 * appear.
 */
#include "testregistry.h"

#include "ModalDriver.h"
#include "widgets/ColorDialog.h"

#include <QtTest>

class TestColorDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ColorDialog::setResponder({}); }

    void responderAnswersInPlaceOfThePicker()
    {
        QColor asked;
        ColorDialog::setResponder([&](const QColor &initial, QColor &color) {
            asked = initial;
            color = Qt::green;
            return true;
        });
        QColor color(Qt::red);
        QVERIFY(ColorDialog::getColor(QColor(Qt::blue), color));
        QCOMPARE(asked, QColor(Qt::blue));
        QCOMPARE(color, QColor(Qt::green));
    }

    void realPicker_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QColor>("pick");   // invalid: keep the initial colour
        QTest::addColumn<bool>("result");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("accepted") << true << QColor(10, 20, 30) << true << QColor(10, 20, 30);
        QTest::newRow("accepted unchanged") << true << QColor() << true << QColor(255, 153, 40);
        QTest::newRow("cancelled") << false << QColor(10, 20, 30) << false << QColor(1, 2, 3);
    }

    void realPicker()
    {
        QFETCH(bool, accept);
        QFETCH(QColor, pick);
        QFETCH(bool, result);
        QFETCH(QColor, expected);
        bool ran = false;
        QColor shownFirst;
        // Set up before getColor, which does not return until the action accepts or rejects the
        // dialog.
        whenModal<QColorDialog>([&](QColorDialog *d) {
            shownFirst = d->currentColor();
            if (pick.isValid())
                d->setCurrentColor(pick);
            accept ? d->accept() : d->reject();
        }, &ran);
        // Differs from the initial colour to show whether getColor wrote to it: the cancelled row
        // picks 10, 20, 30 yet expects 1, 2, 3 back.
        QColor color(1, 2, 3);
        QCOMPARE(ColorDialog::getColor(QColor(255, 153, 40), color), result);
        QVERIFY(ran);
        QCOMPARE(shownFirst, QColor(255, 153, 40));
        QCOMPARE(color, expected);
    }
};

TRELVO_TEST(TestColorDialog, "ColorDialog")
#include "tst_ColorDialog.moc"
