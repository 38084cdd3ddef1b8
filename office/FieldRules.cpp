#include "office/FieldRules.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "office/Transaction.h"
#include "registration/ApplicationForm.h"

namespace office {

namespace {

const QString Photo = QStringLiteral("照片");

// The rule as the audit table shows it: "手机号码=必填，手机号码".
QString audited(const support::FieldRule& rule) {
    return rule.field + u'=' + rule.description();
}

// 必填 as stored: a flag, or the "1" that a script may write into it.
bool isRequired(const QVariant& stored) {
    return statements::isTrue(stored) || statements::text(stored) == u"1";
}

std::optional<support::FieldRule> storedRule(ado::Connection& connection, const QString& field) {
    std::optional<support::FieldRule> found;
    statements::forEachRow(connection, QStringLiteral("select 必填, 格式, 位数 from 字段规则 where 字段 = ?"),
                           {field}, [&](const ado::Recordset& rs) {
                               found = support::FieldRule{field, isRequired(rs.Fields(0).Value()),
                                                          statements::text(rs.Fields(1).Value()),
                                                          rs.Fields(2).Value().toInt()};
                           });
    return found;
}

} // namespace

QStringList FieldRules::fields() {
    return registration::applicationColumns() << Photo;
}

Result<QList<support::FieldRule>> FieldRules::list() {
    return guarded([&]() -> Result<QList<support::FieldRule>> {
        ado::Connection& connection = database_.connection();
        QList<support::FieldRule> rules;
        for (const QString& field : fields())
            if (const std::optional<support::FieldRule> rule = storedRule(connection, field))
                rules << *rule;
        return rules;
    });
}

Result<QStringList> FieldRules::required() {
    return guarded([&]() -> Result<QStringList> { return requiredIn(database_.connection()); });
}

QStringList FieldRules::requiredIn(ado::Connection& connection) {
    QStringList stored;
    statements::forEachRow(connection, QStringLiteral("select 字段, 必填 from 字段规则"), {},
                           [&](const ado::Recordset& rs) {
                               if (isRequired(rs.Fields(1).Value()))
                                   stored << statements::text(rs.Fields(0).Value());
                           });
    QStringList required;
    for (const QString& field : fields())
        if (stored.contains(field))
            required << field;
    return required;
}

Result<void> FieldRules::set(const support::FieldRule& rule) {
    if (!fields().contains(rule.field))
        return Failure{QStringLiteral("没有字段“%1”：规则只能设置给报名表的字段或照片。").arg(rule.field)};
    if (!rule.format.isEmpty() && !support::FieldRule::formats().contains(rule.format))
        return Failure{QStringLiteral("没有格式“%1”：可用的格式为%2。")
                           .arg(rule.format, support::FieldRule::formats().join(u'、'))};
    if (rule.digits < 0 || (rule.digits > 0 && rule.format != QStringLiteral("数字")))
        return Failure{QStringLiteral("位数只能给格式“数字”，且不能小于0。")};
    if (rule.field == Photo && !rule.format.isEmpty())
        return Failure{QStringLiteral("照片只能设为必填，不能有格式。")};
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const std::optional<support::FieldRule> old = storedRule(connection, rule.field);
        const support::FieldRule none{rule.field, false, QString(), 0};
        const support::FieldRule& before = old ? *old : none;
        if (before.required == rule.required && before.format == rule.format && before.digits == rule.digits)
            return {}; // already so: nothing to change or record
        statements::execute(connection, QStringLiteral("delete from 字段规则 where 字段 = ?"), {rule.field});
        if (rule.required || !rule.format.isEmpty())
            statements::execute(
                connection,
                QStringLiteral("insert into 字段规则 (字段, 必填, 格式, 位数) values (?, ?, ?, ?)"),
                {rule.field, rule.required ? 1 : 0, rule.format.isEmpty() ? QVariant() : rule.format,
                 rule.digits > 0 ? QVariant(rule.digits) : QVariant()});
        AuditLog(database_).write(AuditLog::fieldRule(), QString(), audited(before), audited(rule));
        transaction.commit();
        return {};
    });
}

Result<int> FieldRules::clear() {
    return guarded([&]() -> Result<int> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const int count =
            statements::scalar(connection, QStringLiteral("select count(*) from 字段规则")).toInt();
        if (count == 0)
            return 0;
        statements::execute(connection, QStringLiteral("delete from 字段规则"));
        AuditLog(database_).write(AuditLog::fieldRule(), QString(), QStringLiteral("%1条规则").arg(count),
                                  QStringLiteral("无规则"));
        transaction.commit();
        return count;
    });
}

} // namespace office
