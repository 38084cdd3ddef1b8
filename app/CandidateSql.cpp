#include "app/CandidateSql.h"

#include "db/SqlLiteral.h"

namespace CandidateSql {

QString NumberIs(const QString& number) {
    return QStringLiteral("身份证号码=") + sql::textLiteral(number);
}

QString NumberIsNot(const QString& number) {
    return QStringLiteral("身份证号码<>") + sql::textLiteral(number);
}

QString Select(const QString& columns, const QString& number) {
    return QStringLiteral("select ") + columns + QStringLiteral(" from 考生 where ") + NumberIs(number);
}

} // namespace CandidateSql
