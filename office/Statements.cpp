#include "office/Statements.h"

#include "db/ado/Connection.h"
#include "db/ado/Recordset.h"

namespace office::statements {

void execute(ado::Connection& connection, const QString& sql, const QVariantList& values) {
    connection.Execute(sql, values);
}

QVariant scalar(ado::Connection& connection, const QString& sql, const QVariantList& values) {
    return firstValue(connection, sql, values).value_or(QVariant());
}

std::optional<QVariant> firstValue(ado::Connection& connection, const QString& sql,
                                   const QVariantList& values) {
    ado::Recordset rs;
    rs.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly, values);
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).Value();
}

void forEachRow(ado::Connection& connection, const QString& sql, const QVariantList& values,
                const std::function<void(const ado::Recordset&)>& row) {
    ado::Recordset rs;
    rs.Open(sql, connection, ado::adOpenStatic, ado::adLockReadOnly, values);
    for (; !rs.Eof(); rs.MoveNext())
        row(rs);
}

void streamRows(ado::Connection& connection, const QString& sql, const QVariantList& values,
                qint64 rowsPerBatch, const std::function<void(const ado::Recordset&)>& row) {
    ado::Recordset().ForEachRow(sql, connection, values, rowsPerBatch, row);
}

bool isTrue(const QVariant& flag) {
    return flag.isValid() && flag.toString().toLower() == QStringLiteral("true");
}

QString text(const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

} // namespace office::statements
