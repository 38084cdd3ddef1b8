#pragma once

#include "office/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ado {
class Connection;
}

namespace office {

class Database;

// The rows of 参数 (名称, 值) that the client reads at start-up: 考试日期, 考试时间 and the exam phase
// 考试状态, which opens submitting ("报名") or ticket printing ("打印准考证") for every candidate.
class ExamParameters {
public:
    explicit ExamParameters(Database& database) : database_(database) {}

    static QString phase(); // 考试状态
    // The phases the office offers: 报名, 打印准考证, and 结束, which closes both actions.
    static QStringList knownPhases();
    // What a value of 考试状态 outside knownPhases() does to the client, as a warning; empty for a
    // known phase.
    static QString phaseWarning(const QString& value);

    // The 值 of the parameter `name` as text: empty when it has no row or its value is Null. The name
    // is a bound value, which matches under any collation of the database. Throws ado::Error.
    static QString value(ado::Connection& connection, const QString& name);

    // Sets (or adds) the parameter, with its audit row; a value it already has changes nothing, and an
    // empty (or blank) name is refused. A value of 考试状态 that phaseWarning() warns about is refused
    // with that warning unless `allowUnknownPhase`.
    Result<void> set(const QString& name, const QString& value, bool allowUnknownPhase = false);

private:
    // The row's 值 (invalid when Null); nullopt when the parameter has no row. Throws ado::Error.
    static std::optional<QVariant> stored(ado::Connection& connection, const QString& name);

    Database& database_;
};

} // namespace office
