#include "office/ExamParameters.h"

#include "office/AuditLog.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "office/Transaction.h"

namespace office {

QString ExamParameters::date() {
    return QStringLiteral("考试日期");
}

QString ExamParameters::phase() {
    return QStringLiteral("考试状态");
}

QStringList ExamParameters::knownPhases() {
    return {QStringLiteral("报名"), QStringLiteral("打印准考证"), QStringLiteral("结束")};
}

QString ExamParameters::phaseWarning(const QString& value) {
    if (knownPhases().contains(value))
        return QString();
    return QStringLiteral("考试状态“%1”不是%2之一：客户端将对所有考生同时关闭提交报名表和打印准考证。")
        .arg(value, knownPhases().join(u'、'));
}

QString ExamParameters::value(ado::Connection& connection, const QString& name) {
    return statements::text(stored(connection, name).value_or(QVariant()));
}

std::optional<QVariant> ExamParameters::stored(ado::Connection& connection, const QString& name) {
    return statements::firstValue(connection, QStringLiteral("select 值 from 参数 where 名称 = ?"), {name});
}

Result<SignedPasses> ExamParameters::set(const QString& name, const QString& value, bool allowUnknownPhase) {
    if (name.trimmed().isEmpty())
        return Failure{QStringLiteral("参数名称不能为空。")};
    if (name == phase() && !allowUnknownPhase)
        if (const QString warning = phaseWarning(value); !warning.isEmpty())
            return Failure{warning};
    return guarded([&]() -> Result<SignedPasses> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const std::optional<QVariant> old = stored(connection, name);
        QString oldValue;
        if (old && old->isValid() && statements::text(*old) == value)
            return SignedPasses{}; // already so: nothing to change or record
        std::optional<Resigning::Change> resigning;
        if (name == date())
            resigning.emplace(database_, signer_, std::nullopt, name);
        if (old) {
            oldValue = name + u'=' + statements::text(*old);
            statements::execute(connection, QStringLiteral("update 参数 set 值 = ? where 名称 = ?"),
                                {value, name});
        } else {
            statements::execute(connection, QStringLiteral("insert into 参数 (名称, 值) values (?, ?)"),
                                {name, value});
        }
        AuditLog(database_).write(AuditLog::parameter(), QString(), oldValue, name + u'=' + value);
        const SignedPasses resigned =
            resigning ? resigning->signAgain(oldValue, name + u'=' + value) : SignedPasses{};
        transaction.commit();
        return resigned;
    });
}

} // namespace office
