/*
 * Checks that the table highlights the row or column under the pointer and that its delegate
 * paints no focus frame. The hover tests send synthetic pointer events to the viewport, grab it as
 * an image and read that back as one letter per cell, so they judge pixels as well as the reported
 * hover index. fill() has to run before them, since cell rectangles and the grab need a table that
 * is laid out and shown. The focus test instead paints a single cell by hand and counts what
 * reaches the style.
 */
#include "testregistry.h"

#include "widgets/MyTableWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QtTest>

namespace {
void movePointer(MyTableWidget &table, const QPoint &pos)
{
    // Positions are in viewport coordinates, the same ones visualRect() returns. sendEvent
    // delivers at once, so the hover state is current when this returns.
    QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &move);
}

QPoint cellCentre(MyTableWidget &table, int row, int column)
{
    return table.visualRect(table.model()->index(row, column)).center();
}

// One letter per cell: 'H' drawn highlighted, '.' plain.
QString highlightMap(MyTableWidget &table)
{
    // grab() renders the viewport on the spot, so no pending repaint has to be waited for.
    const QImage img = table.viewport()->grab().toImage();
    QString map;
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            const QRect rect = table.visualRect(table.model()->index(r, c));
            // Sampled just inside the corner, away from the edge and from centred content. Using
            // widget coordinates as image pixels requires a device pixel ratio of 1.
            const QColor px = img.pixelColor(rect.left() + 2, rect.top() + 2);
            map += px.red() < 32 ? QLatin1Char('H') : QLatin1Char('.');
        }
        map += QLatin1Char('|');
    }
    return map;
}

// Counts focus frames and still forwards each call to the base style, so painting is unchanged.
// The counter is mutable because drawPrimitive() is const.
class FocusFrameCounter : public QProxyStyle
{
public:
    mutable int frames = 0;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect)
            ++frames;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

void fill(MyTableWidget &table)
{
    table.setRowCount(4);
    table.setColumnCount(3);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    // Tall enough to leave empty space below the fourth row, which the hover test points at.
    table.resize(320, 240);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
}
} // namespace

class TestMyTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void rowUnderPointerIsHighlighted()
    {
        MyTableWidget table;
        fill(table);
        QVERIFY(table.hasMouseTracking());
        QCOMPARE(table.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(highlightMap(table), QStringLiteral("...|...|...|...|"));

        movePointer(table, cellCentre(table, 2, 1));
        QCOMPARE(table.hoverRow(), 2);
        QCOMPARE(highlightMap(table), QStringLiteral("...|...|HHH|...|"));
        movePointer(table, cellCentre(table, 3, 0));
        QCOMPARE(highlightMap(table), QStringLiteral("...|...|...|HHH|"));

        // Below the last row, and after leaving the table: nothing.
        movePointer(table, QPoint(5, table.viewport()->height() - 2));
        QCOMPARE(table.hoverRow(), -1);
        QCOMPARE(highlightMap(table), QStringLiteral("...|...|...|...|"));
        // Highlights a row again, so that the leave events have something to clear.
        movePointer(table, cellCentre(table, 1, 1));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&table, &leave);
        QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(cellCentre(table, 1, 1)));
        QApplication::sendEvent(table.viewport(), &hoverLeave);
        QCOMPARE(highlightMap(table), QStringLiteral("...|...|...|...|"));
    }

    void columnUnderPointerIsHighlighted()
    {
        MyTableWidget table;
        // Set before fill(), which leaves the selection behaviour alone; it decides that a column
        // is highlighted instead of a row.
        table.setSelectionBehavior(QAbstractItemView::SelectColumns);
        fill(table);
        movePointer(table, cellCentre(table, 1, 0));
        QCOMPARE(highlightMap(table), QStringLiteral("H..|H..|H..|H..|"));
        movePointer(table, cellCentre(table, 3, 2));
        QCOMPARE(table.hoverColumn(), 2);
        QCOMPARE(highlightMap(table), QStringLiteral("..H|..H|..H|..H|"));
    }

    void noFocusFrameAroundTheCurrentCell()
    {
        MyTableWidget table;
        fill(table);
        // The platform style, watched for the focus frame the delegate must suppress.
        table.setStyleSheet(QString());
        auto *style = new FocusFrameCounter;
        table.setStyle(style);
        int &frames = style->frames;
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
        const QModelIndex index = table.model()->index(0, 0);
        auto paint = [&](const QAbstractItemDelegate &delegate) {
            QStyleOptionViewItem opt;
            opt.initFrom(table.viewport());
            opt.widget = &table;
            opt.rect = QRect(0, 0, 80, 24);
            // State_HasFocus is what makes a standard delegate ask the style for the frame.
            opt.state |= QStyle::State_Active | QStyle::State_Enabled | QStyle::State_HasFocus;
            QImage img(80, 24, QImage::Format_ARGB32);
            QPainter painter(&img);
            frames = 0;
            delegate.paint(&painter, opt, index);
            return frames;
        };
        QStyledItemDelegate plain;
        // The control case: a plain delegate draws one frame with this option, so the 0 below is
        // due to the table's delegate.
        QCOMPARE(paint(plain), 1);
        QCOMPARE(paint(*table.itemDelegate()), 0);
        // setStyle() takes no ownership, so the table is detached from the style before it is
        // deleted.
        table.setStyle(nullptr);
        delete style;
    }
};

TRELVO_TEST(TestMyTableWidget, "MyTableWidget")
#include "tst_MyTableWidget.moc"
