#pragma once

// Helpers shared by the files that implement DbOper's operations.
#include "db/DbOper.h"
#include "db/ado/Error.h"

#include <QString>
#include <memory>

namespace db {

// The description of the failure that the enclosing catch block is handling: the data-access
// layer's own wording for an ado::Error, a plain Chinese sentence for anything else. Call it only
// inside a catch block. Every operation of DbOper describes its failures with it.
QString currentFailureDescription();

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

template <typename Result, typename Work>
Result DbOper::guarded(bool Prompt, Result onFailure, Work&& work) const {
    try {
        return work();
    } catch (...) {
        showError(db::currentFailureDescription(), Prompt);
        return onFailure;
    }
}

template <typename Work> void DbOper::guarded(bool Prompt, Work&& work) const {
    try {
        work();
    } catch (...) {
        showError(db::currentFailureDescription(), Prompt);
    }
}
