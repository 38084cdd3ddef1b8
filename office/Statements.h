#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

namespace ado {
class Connection;
class Recordset;
} // namespace ado

// Small helpers for the office's own statements; every value is bound as a statement parameter.
// They throw ado::Error: the public operations of office/ catch it (office::guarded).
namespace office::statements {

void execute(ado::Connection& connection, const QString& sql, const QVariantList& values = {});
// The first column of the first row; an invalid QVariant when there is no row or it is Null.
QVariant scalar(ado::Connection& connection, const QString& sql, const QVariantList& values = {});
// The same, for a caller that must tell a missing row from a Null: nullopt when there is no row.
std::optional<QVariant> firstValue(ado::Connection& connection, const QString& sql,
                                   const QVariantList& values = {});
// Calls `row` once for each row of the result, in order.
void forEachRow(ado::Connection& connection, const QString& sql, const QVariantList& values,
                const std::function<void(const ado::Recordset&)>& row);

// The same for results of any length: the rows are fetched `rowsPerBatch` at a time as `row` gets to
// them, so that only those are held in memory (ado::Recordset::ForEachRow).
void streamRows(ado::Connection& connection, const QString& sql, const QVariantList& values,
                qint64 rowsPerBatch, const std::function<void(const ado::Recordset&)>& row);

// A flag as the client reads it: its text, lower-cased, equals "true" (a Null is no flag).
bool isTrue(const QVariant& flag);
// A value as text: empty for Null.
QString text(const QVariant& value);

} // namespace office::statements
