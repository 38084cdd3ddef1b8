#pragma once

// Helpers shared by the files that implement DbOper's operations.
#include "db/DbOper.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>
#include <utility>

namespace db {

// A failure of DbOper's own wording (a missing control, a value list too short, ...), as opposed to
// the data-access layer's ado::Error. Only `fail` throws it; the operations catch it with the others.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : description_(std::move(description)), what_(description_.toUtf8()) {}

    const QString& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString description_;
    QByteArray what_;
};

// A failure as DbOper reports it. For a failure of the server's driver (an ado::Error with a SQLSTATE)
// the text is the client's own sentence for a candidate, and details hold what the driver said: its
// text, SQLSTATE and native code, for the box's details and standard error. Otherwise the text is the
// failure's own description (ours, or the embedded engine's) and there are no details.
struct FailureReport {
    QString text;
    QString details;
};

// The failure that the enclosing catch block is handling: the wording of a Failure or of the
// data-access layer's ado::Error, a plain Chinese sentence for anything else. Call it only inside a
// catch block. Every operation of DbOper reports its failures with it.
FailureReport currentFailure();

// The sentence a candidate reads for a failure of the server's driver.
QString driverFailureText();

// Ends the current step with a failure of our own wording.
[[noreturn]] inline void fail(const QString& description) {
    throw Failure(description);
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
        showError(db::currentFailure(), Prompt);
        return onFailure;
    }
}

template <typename Work> void DbOper::guarded(bool Prompt, Work&& work) const {
    try {
        work();
    } catch (...) {
        showError(db::currentFailure(), Prompt);
    }
}
