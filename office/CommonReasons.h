#pragma once

#include "office/Result.h"

#include <QString>
#include <QStringList>

namespace office {

class Database;

// The department's common reasons for failing an application, kept in 词典 under the field
// 不通过理由 (in 编号 order) like the entries of the form's lists, so that the office maintains them
// where it maintains the others. Each change is written with its audit row.
class CommonReasons {
public:
    explicit CommonReasons(Database& database) : database_(database) {}

    static QString field();       // 不通过理由
    static QString auditAction(); // 修改词典

    Result<QStringList> list();
    // Adds the reason after the others; a reason that is already there changes nothing. Refuses a
    // blank one.
    Result<void> add(const QString& reason);
    // Removes the reason; one that is not there changes nothing.
    Result<void> remove(const QString& reason);

private:
    Database& database_;
};

} // namespace office
