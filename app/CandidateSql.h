#pragma once

#include <QString>

// Statements and conditions about one candidate's row of 考生, found by its 身份证号码. The number
// always enters the SQL text as a quote-doubled text literal.
namespace app::CandidateSql {

QString numberIs(const QString& number);    // 身份证号码='…'
QString numberIsNot(const QString& number); // 身份证号码<>'…'

// "select <columns> from 考生 where 身份证号码='…'"
QString select(const QString& columns, const QString& number);

} // namespace app::CandidateSql
