#include "office/CommonReasons.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "office/Transaction.h"

namespace office {

namespace {

bool present(ado::Connection& connection, const QString& reason) {
    return statements::scalar(connection,
                              QStringLiteral("select count(*) from 词典 where 字段 = ? and 值 = ?"),
                              {CommonReasons::field(), reason})
               .toLongLong() > 0;
}

} // namespace

QString CommonReasons::field() {
    return QStringLiteral("不通过理由");
}

QString CommonReasons::auditAction() {
    return QStringLiteral("修改词典");
}

Result<QStringList> CommonReasons::list() {
    return guarded([&]() -> Result<QStringList> {
        QStringList reasons;
        statements::forEachRow(
            database_.connection(), QStringLiteral("select 值 from 词典 where 字段 = ? order by 编号, 值"),
            {field()}, [&](const ado::Recordset& rs) { reasons << statements::text(rs.Fields(0).Value()); });
        return reasons;
    });
}

Result<void> CommonReasons::add(const QString& reason) {
    const QString text = reason.trimmed();
    if (text.isEmpty())
        return Failure{QStringLiteral("常用理由不能为空。")};
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        if (present(connection, text))
            return {};
        const qlonglong next =
            statements::scalar(connection,
                               QStringLiteral("select coalesce(max(编号), 0) + 1 from 词典 where 字段 = ?"),
                               {field()})
                .toLongLong();
        statements::execute(connection, QStringLiteral("insert into 词典 (字段, 值, 编号) values (?, ?, ?)"),
                            {field(), text, next});
        AuditLog(database_).write(auditAction(), QString(), QString(), field() + u'=' + text);
        transaction.commit();
        return {};
    });
}

Result<void> CommonReasons::remove(const QString& reason) {
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        if (!present(connection, reason))
            return {};
        statements::execute(connection, QStringLiteral("delete from 词典 where 字段 = ? and 值 = ?"),
                            {field(), reason});
        AuditLog(database_).write(auditAction(), QString(), field() + u'=' + reason, QString());
        transaction.commit();
        return {};
    });
}

} // namespace office
