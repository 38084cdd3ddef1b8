#pragma once

// What the reviewer's panels share in building their controls: buttons carry the object names the
// tests find them by, and every failure is shown in the same error box.
#include "toolkit/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace reviewer {

namespace reviewer {

inline QPushButton* button(const char* objectName, const QString& text, QWidget* parent,
                           const QString& toolTip = QString()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

// A read-only table of whole rows, one selected at a time, with `headings`; column `stretched` takes the
// width left.
inline QTableWidget* rowTable(const char* objectName, const QStringList& headings, int stretched,
                              QWidget* parent) {
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setObjectName(QString::fromLatin1(objectName));
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
    return table;
}

// Fills `table` with `rows` of cell texts, read-only, and fits the columns to them.
inline void fillRows(QTableWidget* table, const QList<QStringList>& rows) {
    table->setRowCount(0);
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    table->resizeColumnsToContents();
}

using toolkit::showError;

} // namespace reviewer

} // namespace reviewer
