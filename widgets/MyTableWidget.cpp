/*
 * Tracks the cell under the mouse and has a delegate draw its whole row or column as hovered.
 * Mouse moves and leaving the table both go through setHover, which stores the position and
 * requests repaints; the delegate reads that position back from the table as it paints. The
 * selection behaviour decides whether rows or columns light up.
 */
#include "MyTableWidget.h"

#include "widgets/StyleSheets.h"

#include <QHeaderView>
#include <QMouseEvent>

void StyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    if (const auto *table = qobject_cast<const MyTableWidget *>(option.widget)) {
        // A hover of -1, or one past the end after rows were removed, gives an invalid index and
        // so no highlight.
        const QModelIndex hover = table->model()->index(table->hoverRow(), table->hoverColumn());
        if (hover.isValid()) {
            if (table->selectionBehavior() == QAbstractItemView::SelectRows && index.row() == hover.row())
                opt.state |= QStyle::State_MouseOver;
            if (table->selectionBehavior() == QAbstractItemView::SelectColumns
                && index.column() == hover.column())
                opt.state |= QStyle::State_MouseOver;
        }
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

MyTableWidget::MyTableWidget(QWidget *parent)
    : QTableWidget(parent)
    , mDelegate(new StyledItemDelegate)
{
    // Without tracking, move events arrive only while a mouse button is held.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(mDelegate);
    setStyleSheet(styleTableView + styleScrollBar);
    setShowGrid(false);
}

MyTableWidget::~MyTableWidget()
{
    // An item view does not own its delegate, so it is deleted here.
    delete mDelegate;
}

void MyTableWidget::fitColumns(const QVector<int> &minimumWidths)
{
    // The style sheet's fonts and padding apply on polishing; size hints must be taken after it.
    ensurePolished();
    QHeaderView *header = horizontalHeader();
    header->ensurePolished();
    for (int c = 0; c < columnCount(); ++c) {
        const int needed = qMax(header->sectionSizeHint(c), sizeHintForColumn(c));
        // value(c) is 0 past the end of the list, so a short list is allowed. A minimum of 80 with
        // 95 needed gives 95.
        setColumnWidth(c, qMax(minimumWidths.value(c), needed));
    }
}

void MyTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    QTableWidget::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->localPos().toPoint());
    setHover(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}

void MyTableWidget::leaveEvent(QEvent *event)
{
    // A pointer that left the table highlights nothing.
    setHover(-1, -1);
    QTableWidget::leaveEvent(event);
}

void MyTableWidget::setHover(int row, int column)
{
    const int oldRow = mHoverRow;
    const int oldColumn = mHoverColumn;
    // Stored before the updates are requested, because paint reads these members.
    mHoverRow = row;
    mHoverColumn = column;
    // Both the line entered and the line left are repainted.
    if (selectionBehavior() == QAbstractItemView::SelectRows && row != oldRow) {
        updateRow(row);
        updateRow(oldRow);
    }
    if (selectionBehavior() == QAbstractItemView::SelectColumns && column != oldColumn) {
        updateColumn(column);
        updateColumn(oldColumn);
    }
}

void MyTableWidget::updateRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    for (int c = 0; c < columnCount(); ++c)
        update(model()->index(row, c));
}

void MyTableWidget::updateColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    for (int r = 0; r < rowCount(); ++r)
        update(model()->index(r, column));
}
