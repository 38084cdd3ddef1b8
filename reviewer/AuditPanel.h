#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
namespace office {
class Database;
}

namespace reviewer {

class AuditView;

// 操作记录 ("auditPanel"): the audit rows of the candidate shown, or, with "auditScope" at 全部考生, of
// the whole exam; either filtered by action ("auditAction"), login ("auditLogin") and, when
// "auditByDate" is checked, the day of "auditDate". The rows, oldest first, are in "audit".
class AuditPanel : public QWidget {
    Q_OBJECT
public:
    explicit AuditPanel(office::Database& database, QWidget* parent = nullptr);

    // The candidate shown (empty: none), whose rows the scope 本考生 shows.
    void setCandidate(const QString& id);
    // Reads the logins and the rows again.
    void reload();

signals:
    void failed(const QString& message);

protected:
    // Shown again: the rows as they are now, also those of the whole exam.
    void showEvent(QShowEvent* event) override;

private:
    void read();

    QComboBox* scope_;  // "auditScope": 本考生, 全部考生
    QComboBox* action_; // "auditAction": 全部操作, then each action
    QComboBox* login_;  // "auditLogin": 全部登录名, then each login that made a change
    QCheckBox* byDate_; // "auditByDate"
    QDateEdit* date_;   // "auditDate"
    AuditView* view_;   // "audit"

    office::Database& database_;
    QString candidate_;
};

} // namespace reviewer
