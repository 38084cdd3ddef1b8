#pragma once

#include <QList>
#include <QTableWidget>

namespace office {
struct AuditEntry;
}

namespace reviewer {

// Rows of the audit table ("audit"), oldest first, read-only: time, login, system user, action, old
// and new value, and the candidate they concern.
class AuditView : public QTableWidget {
    Q_OBJECT
public:
    explicit AuditView(QWidget* parent = nullptr);
    void showEntries(const QList<office::AuditEntry>& entries);
};

} // namespace reviewer
