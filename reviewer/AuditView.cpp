/*
 * Shows audit entries as a plain table of text that cannot be edited, filled anew as a whole on
 * each call and kept in the order given.
 */
#include "reviewer/AuditView.h"

#include "office/AuditLog.h"

#include <QHeaderView>

namespace reviewer {

AuditView::AuditView(QWidget* parent) : QTableWidget(0, 7, parent) {
    setObjectName(QStringLiteral("audit"));
    setHorizontalHeaderLabels({QStringLiteral("时间"), QStringLiteral("登录名"), QStringLiteral("系统用户"),
                               QStringLiteral("操作"), QStringLiteral("原值"), QStringLiteral("新值"),
                               QStringLiteral("考生")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void AuditView::showEntries(const QList<office::AuditEntry>& entries) {
    // Dropping to no rows first deletes the old items; the table owns those it is given.
    setRowCount(0);
    setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const office::AuditEntry& e = entries[row];
        // The order here must follow the header labels, and the count must stay at the table's
        // seven columns.
        const QString cells[] = {e.time,     e.login,    e.systemUser, e.action,
                                 e.oldValue, e.newValue, e.candidate};
        for (int column = 0; column < 7; ++column)
            setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    resizeColumnsToContents();
}

} // namespace reviewer
