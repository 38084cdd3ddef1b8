#pragma once

#include "office/DecisionSigner.h"
#include "office/Resigning.h"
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
    // `signer` signs again the passes that a new 考试日期 breaks (Resigning).
    explicit ExamParameters(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    static QString date();  // 考试日期, which every pass signs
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
    // with that warning unless `allowUnknownPhase`. A new 考试日期 signs again, in the same transaction,
    // every pass signed with the old one (the outcome says how many), and is refused without the key
    // while there are such passes.
    Result<SignedPasses> set(const QString& name, const QString& value, bool allowUnknownPhase = false);

private:
    // The row's 值 (invalid when Null); nullopt when the parameter has no row. Throws ado::Error.
    static std::optional<QVariant> stored(ado::Connection& connection, const QString& name);

    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
