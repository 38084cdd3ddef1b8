#pragma once

#include "office/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace office {

class Database;

// One row of 操作记录.
struct AuditEntry {
    QString time;       // local time, yyyy-MM-dd HH:mm:ss
    QString login;      // the database login of the office
    QString systemUser; // the operating-system user who ran it
    QString action;     // one of the AuditLog::k* names
    QString candidate;  // 身份证号码; empty for a change of no one candidate
    QString oldValue;
    QString newValue;
};

// Which rows of 操作记录 to read: each criterion left empty takes every row.
struct AuditFilter {
    QString candidate;         // 身份证号码
    QString action;            // one of the AuditLog names
    QString login;             // the database login that made the change
    std::optional<QDate> date; // the day of 时间
};

// The audit table 操作记录: every office action that changes data writes one row, in the same
// transaction as the change, so a change and its row are stored together or not at all.
class AuditLog {
public:
    explicit AuditLog(Database& database) : database_(database) {}

    // The actions' names as stored.
    static QString review();        // 审核
    static QString seat();          // 安排座位
    static QString autoSeating();   // 自动安排座位: a shuffled run, with its seed
    static QString roomChange();    // 修改考场 (also a new room)
    static QString parameter();     // 设置参数
    static QString passwordReset(); // 重置密码
    static QString fieldRule();     // 设置填写规则
    static QString resign();        // 重新签名: a pass signed again after a change of what it signs

    // Adds one row for the office user of this connection; part of the caller's transaction. Throws
    // ado::Error (the caller's transaction then rolls the change back as well).
    void write(const QString& action, const QString& candidate, const QString& oldValue,
               const QString& newValue);
    // The same for a review decision, keeping the application it was made on (DecidedApplication).
    void writeDecision(const QString& candidate, const QString& oldValue, const QString& newValue,
                       const QString& application);

    // The rows, oldest first; only those of one candidate when `candidate` is not empty.
    Result<QList<AuditEntry>> entries(const QString& candidate = QString());
    // The rows that `filter` lets through, oldest first.
    Result<QList<AuditEntry>> entries(const AuditFilter& filter);
    // Those of `candidates` who have a review decision. Throws ado::Error.
    QStringList reviewedAmong(const QStringList& candidates);
    // Every login that has made a change, in order.
    Result<QStringList> logins();
    // Every action's name (review() … resign()).
    static QStringList actions();

    // Who made the change of `entry`: the database login, and the operating-system user in parentheses
    // when one is recorded.
    static QString author(const AuditEntry& entry);

    // The operating-system user running this program: USER, USERNAME or LOGNAME, else the name of the
    // home folder; "?" when nothing tells.
    static QString systemUser();

private:
    void insert(const QString& action, const QString& candidate, const QString& oldValue,
                const QString& newValue, const QVariant& application);

    Database& database_;
};

} // namespace office
