#pragma once

#include <QString>

class DbOper;

// Program-wide run-time state: set once by start-up, only read afterwards.
namespace app::Runtime {

// The one database object of the program; it owns the connection every window shares and closes
// it when the program ends.
DbOper& db();

inline QString ExamDate;  // 参数 "考试日期", shown on the ticket as stored
inline QString ExamTime;  // 参数 "考试时间"
inline QString ExamPhase; // 参数 "考试状态"; "报名" when empty, empty when it could not be read
inline QString PhotoRule; // 参数 "照片要求": what the office asks of a photo, shown beside 浏览

} // namespace app::Runtime
