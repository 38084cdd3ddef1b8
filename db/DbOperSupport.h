#pragma once

// Helpers shared by the DbOper operations of DbOperImages.cpp, DbOperFillers.cpp and
// DbOperSchema.cpp.
#include "db/DbOper.h"
#include "db/ado/Error.h"

#include <QString>
#include <exception>
#include <memory>
#include <new>

namespace db {

// The description of the failure that the enclosing catch block is handling: the data-access
// layer's own wording for an ado::Error, a plain Chinese sentence for anything else. Call it only
// inside a catch block.
inline QString currentFailureDescription() {
    try {
        throw;
    } catch (const ado::Error& error) {
        return error.Description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("内存不足，操作没有完成。");
    } catch (const std::exception& error) {
        return QStringLiteral("操作失败：%1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("操作失败：未知错误。");
    }
}

// Ends the current step with a failure of our own wording.
[[noreturn]] inline void fail(const QString& description) {
    throw ado::Error(description);
}

// Runs a query through Query with Prompt false and hands back its recordset without looking at the
// result: after a failed query the recordset is not open, and reading it fails.
inline ado::RecordsetPtr queryUnchecked(DbOper& db, const QString& sql) {
    ado::RecordsetPtr rs;
    db.Query(sql, rs, false);
    return rs ? rs : std::make_shared<ado::Recordset>();
}

} // namespace db
