/*
 * Builds the SQL that addresses a candidate's row by its number; columns is inserted as raw SQL,
 * so it must be a column list written in code.
 */
#include "app/CandidateSql.h"

#include "db/SqlLiteral.h"

namespace app::CandidateSql {

QString numberIs(const QString& number) {
    return QStringLiteral("身份证号码=") + sql::textLiteral(number);
}

QString numberIsNot(const QString& number) {
    return QStringLiteral("身份证号码<>") + sql::textLiteral(number);
}

QString select(const QString& columns, const QString& number) {
    return QStringLiteral("select ") + columns + QStringLiteral(" from 考生 where ") + numberIs(number);
}

} // namespace app::CandidateSql
