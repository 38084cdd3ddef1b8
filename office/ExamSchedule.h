#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// The exam as the client reads it at start-up from 参数: the date and time that the ticket shows and
// the phase 考试状态, which opens submitting or ticket printing for every candidate.
struct ExamSchedule {
    QString date;  // 考试日期
    QString time;  // 考试时间
    QString phase; // 考试状态; empty counts as 报名

    static Result<ExamSchedule> read(Database& database);

    // What changing the phase from `from` to `to` opens and closes for every candidate, in words for
    // the confirmation the office is asked before the change; empty when it changes nothing.
    static QString phaseChange(const QString& from, const QString& to);
};

} // namespace office
