#pragma once

#include <QString>
#include <QWidget>

class QAbstractItemModel;
class QTableWidget;

namespace toolkit {

// A grid of text cells with one fixed heading row (row 0) and one fixed heading column (column 0).
// Rows and Cols count the fixed row and column; TextMatrix addresses every cell from (0, 0). The
// fixed row stays in view while the other rows scroll; TopRow is the first scrolling row in view.
class FlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int rows); // at least 1: the fixed row
    int Cols() const;
    void setCols(int cols); // at least 1: the fixed column

    QString TextMatrix(int row, int col) const;                // empty outside the grid
    void setTextMatrix(int row, int col, const QString& text); // ignored outside the grid

    int TopRow() const;
    void setTopRow(int row); // scrolls as far as the grid allows

    // Shows a table: its column headings in row 0 from column 1, its rows from row 1; column 0 and
    // the corner stay empty. Rows and Cols follow the table's size.
    void setRecordset(const QAbstractItemModel& table);

    QString Tag() const; // the dynamic property "Tag"
    void setTag(const QString& tag);

private:
    QTableWidget* table_; // the scrolling cells; its headers are the fixed row and column
    QString corner_;
};

} // namespace toolkit
