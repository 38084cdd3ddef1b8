#include "toolkit/FlexGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace toolkit {

namespace {

// The cell behind a heading or body position, created on first write.
QTableWidgetItem* ensureItem(QTableWidgetItem* item) {
    return item ? item : new QTableWidgetItem;
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)) {
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setCornerButtonEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setRows(2);
    setCols(2);
}

int FlexGrid::Rows() const {
    return table_->rowCount() + 1;
}

void FlexGrid::setRows(int rows) {
    table_->setRowCount(qMax(rows, 1) - 1);
}

int FlexGrid::Cols() const {
    return table_->columnCount() + 1;
}

void FlexGrid::setCols(int cols) {
    table_->setColumnCount(qMax(cols, 1) - 1);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return {};
    const QTableWidgetItem* item = nullptr;
    if (row == 0 && col == 0)
        return corner_;
    if (row == 0)
        item = table_->horizontalHeaderItem(col - 1);
    else if (col == 0)
        item = table_->verticalHeaderItem(row - 1);
    else
        item = table_->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return;
    if (row == 0 && col == 0) {
        corner_ = text;
    } else if (row == 0) {
        QTableWidgetItem* item = ensureItem(table_->horizontalHeaderItem(col - 1));
        item->setText(text);
        table_->setHorizontalHeaderItem(col - 1, item);
    } else if (col == 0) {
        QTableWidgetItem* item = ensureItem(table_->verticalHeaderItem(row - 1));
        item->setText(text);
        table_->setVerticalHeaderItem(row - 1, item);
    } else {
        QTableWidgetItem* item = ensureItem(table_->item(row - 1, col - 1));
        item->setText(text);
        table_->setItem(row - 1, col - 1, item);
    }
}

int FlexGrid::TopRow() const {
    return table_->verticalScrollBar()->value() + 1;
}

void FlexGrid::setTopRow(int row) {
    table_->doItemsLayout(); // bring the scroll range up to date with the rows just set
    table_->verticalScrollBar()->setValue(row - 1);
}

void FlexGrid::setRecordset(const QAbstractItemModel& table) {
    const int rows = table.rowCount();
    const int cols = table.columnCount();
    table_->clear(); // drops headings and cells; the fixed column shows empty headings
    corner_.clear();
    setRows(rows + 1);
    setCols(cols + 1);
    for (int c = 0; c < cols; ++c)
        setTextMatrix(0, c + 1, table.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 0; r < rows; ++r) {
        setTextMatrix(r + 1, 0, QString());
        for (int c = 0; c < cols; ++c)
            setTextMatrix(r + 1, c + 1, table.data(table.index(r, c), Qt::DisplayRole).toString());
    }
}

QString FlexGrid::Tag() const {
    return property("Tag").toString();
}

void FlexGrid::setTag(const QString& tag) {
    setProperty("Tag", tag);
}

} // namespace toolkit
