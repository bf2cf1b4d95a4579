/*
 * Tests a title bar with a label and two buttons. A click must do no more than raise the matching
 * signal, leaving the reaction to the receiver, and the buttons must stay visible and at the right
 * end when the title is empty.
 */
#include "testregistry.h"

#include "widgets/TitleWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestTitleWidget : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOnlyAsk()
    {
        QWidget dock;
        // The parent owns the bar, so it is deleted together with dock.
        auto *title = new TitleWidget(&dock);
        dock.show();
        QSignalSpy closeSpy(title, &TitleWidget::sigClose);
        QSignalSpy zoomSpy(title, &TitleWidget::sigZoomOut);

        title->findChild<QToolButton *>("toolButton_ZoomOut")->click();
        QCOMPARE(zoomSpy.count(), 1);
        // Both counters are checked after each click, so a button wired to the wrong signal is
        // found.
        QCOMPARE(closeSpy.count(), 0);
        title->findChild<QToolButton *>("toolButton_Closure")->click();
        QCOMPARE(closeSpy.count(), 1);
        QCOMPARE(zoomSpy.count(), 1);
        // The bar itself neither hides nor moves anything.
        QVERIFY(dock.isVisible());
        QVERIFY(title->isVisible());
        QCOMPARE(title->height(), 32);
    }

    void emptyTitleKeepsTheButtons()
    {
        TitleWidget title;
        title.resize(400, 32);
        title.setTitle(QStringLiteral("Scene"));
        QCOMPARE(title.findChild<QLabel *>("label_Title")->text(), QStringLiteral("Scene"));
        title.setTitle(QString());
        // Shown before the positions are read, because the layout places the buttons when the
        // widget is shown.
        title.show();
        QCOMPARE(title.findChild<QLabel *>("label_Title")->text(), QString());
        auto *close = title.findChild<QToolButton *>("toolButton_Closure");
        auto *zoom = title.findChild<QToolButton *>("toolButton_ZoomOut");
        QVERIFY(close->isVisible() && zoom->isVisible());
        QVERIFY(close->text().isEmpty() && zoom->text().isEmpty());
        // Both buttons sit at the right end, the float button first.
        QVERIFY(zoom->geometry().right() < close->geometry().left());
        // mapTo() gives the button's right edge in the bar's coordinates. With a width of 400, it
        // must lie in the last 40 px.
        QVERIFY(close->mapTo(&title, QPoint(close->width(), 0)).x() > 360);
    }
};

TRELVO_TEST(TestTitleWidget, "TitleWidget")
#include "tst_TitleWidget.moc"
