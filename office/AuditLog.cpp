#include "office/AuditLog.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"

#include <QDateTime>
#include <QDir>

namespace office {

QString AuditLog::review() {
    return QStringLiteral("审核");
}
QString AuditLog::seat() {
    return QStringLiteral("安排座位");
}
QString AuditLog::autoSeating() {
    return QStringLiteral("自动安排座位");
}
QString AuditLog::roomChange() {
    return QStringLiteral("修改考场");
}
QString AuditLog::parameter() {
    return QStringLiteral("设置参数");
}
QString AuditLog::fieldRule() {
    return QStringLiteral("设置填写规则");
}
QString AuditLog::passwordReset() {
    return QStringLiteral("重置密码");
}
QString AuditLog::resign() {
    return QStringLiteral("重新签名");
}

QString AuditLog::author(const AuditEntry& entry) {
    if (entry.systemUser.isEmpty() || entry.systemUser == QStringLiteral("?"))
        return entry.login;
    return QStringLiteral("%1（%2）").arg(entry.login, entry.systemUser);
}

QString AuditLog::systemUser() {
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    const QString home = QDir::home().dirName(); // the home folder is named after its user
    return home.isEmpty() ? QStringLiteral("?") : home;
}

void AuditLog::write(const QString& action, const QString& candidate, const QString& oldValue,
                     const QString& newValue) {
    insert(action, candidate, oldValue, newValue, QVariant());
}

void AuditLog::writeDecision(const QString& candidate, const QString& oldValue, const QString& newValue,
                             const QString& application) {
    insert(review(), candidate, oldValue, newValue, application);
}

void AuditLog::insert(const QString& action, const QString& candidate, const QString& oldValue,
                      const QString& newValue, const QVariant& application) {
    statements::execute(
        database_.connection(),
        QStringLiteral("insert into 操作记录 (时间, 登录名, 系统用户, 操作, 考生, 旧值, 新值, 报名表) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
         database_.config().login, systemUser(), action, candidate, oldValue, newValue, application});
}

QStringList AuditLog::reviewedAmong(const QStringList& candidates) {
    QStringList reviewed;
    if (candidates.isEmpty())
        return reviewed;
    QVariantList values{review()};
    for (const QString& id : candidates)
        values << id;
    QStringList marks(candidates.size(), QStringLiteral("?"));
    statements::forEachRow(
        database_.connection(),
        QStringLiteral("select distinct 考生 from 操作记录 where 操作 = ? and 考生 in (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        values, [&](const ado::Recordset& rs) { reviewed << statements::text(rs.Fields(0).Value()); });
    return reviewed;
}

QStringList AuditLog::actions() {
    return {review(), seat(), autoSeating(), roomChange(), parameter(), passwordReset(), resign()};
}

Result<QList<AuditEntry>> AuditLog::entries(const QString& candidate) {
    return entries(AuditFilter{candidate, QString(), QString(), std::nullopt});
}

Result<QStringList> AuditLog::logins() {
    return guarded([&]() -> Result<QStringList> {
        QStringList logins;
        statements::forEachRow(
            database_.connection(),
            QStringLiteral("select distinct 登录名 from 操作记录 where 登录名 is not null "
                           "order by 登录名"),
            {}, [&](const ado::Recordset& rs) { logins << statements::text(rs.Fields(0).Value()); });
        return logins;
    });
}

Result<QList<AuditEntry>> AuditLog::entries(const AuditFilter& filter) {
    return guarded([&]() -> Result<QList<AuditEntry>> {
        QStringList conditions;
        QVariantList values;
        for (const auto& [column, value] : {std::pair{QStringLiteral("考生"), filter.candidate},
                                            std::pair{QStringLiteral("操作"), filter.action},
                                            std::pair{QStringLiteral("登录名"), filter.login}})
            if (!value.isEmpty()) {
                conditions << column + QStringLiteral(" = ?");
                values << value;
            }
        if (filter.date) {
            // 时间 is stored as "yyyy-MM-dd HH:mm:ss": one day is a range of texts on every engine.
            const QString day = filter.date->toString(QStringLiteral("yyyy-MM-dd"));
            conditions << QStringLiteral("时间 >= ? and 时间 <= ?");
            values << day + QStringLiteral(" 00:00:00") << day + QStringLiteral(" 23:59:59");
        }
        QString sql = QStringLiteral("select 时间, 登录名, 系统用户, 操作, 考生, 旧值, 新值 from 操作记录");
        if (!conditions.isEmpty())
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        sql += QStringLiteral(" order by 编号");
        QList<AuditEntry> result;
        statements::forEachRow(database_.connection(), sql, values, [&](const ado::Recordset& rs) {
            const auto at = [&](int i) { return statements::text(rs.Fields(i).Value()); };
            result.append({at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
        });
        return result;
    });
}

} // namespace office
