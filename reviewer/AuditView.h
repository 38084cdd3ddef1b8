#pragma once

#include <QList>
#include <QTableWidget>

namespace office {
struct AuditEntry;
}

// The audit trail of one candidate ("audit"), oldest first, read-only.
class AuditView : public QTableWidget {
    Q_OBJECT
public:
    explicit AuditView(QWidget* parent = nullptr);
    void showEntries(const QList<office::AuditEntry>& entries);
};
