#pragma once
// A table that highlights the whole row (or column) under the mouse pointer
// and draws no focus frame around the current cell.
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVector>

class StyledItemDelegate : public QStyledItemDelegate
{
public:
    StyledItemDelegate() = default;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

class MyTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit MyTableWidget(QWidget *parent = nullptr);
    ~MyTableWidget() override;

    int hoverRow() const { return mHoverRow; }
    // Every column as wide as its header and its cells need, and at least the
    // width given for it; the user can still drag the columns wider or
    // narrower.
    void fitColumns(const QVector<int> &minimumWidths = {});
    int hoverColumn() const { return mHoverColumn; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHover(int row, int column);
    void updateRow(int row);
    void updateColumn(int column);

    int mHoverRow = -1;
    int mHoverColumn = -1;
    StyledItemDelegate *mDelegate;
};
