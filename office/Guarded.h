#pragma once

#include "db/ado/Error.h"
#include "db/ado/PasswordMask.h"
#include "office/Result.h"

#include <new>

namespace office {

// An engine's or driver's message in one line, with the passwords it may quote masked.
inline QString engineMessage(const QString& description) {
    return ado::maskPasswords(description).replace(u'\n', u' ').replace(u'\r', u' ');
}

// The failure of a statement the engine refused or could not run.
inline Failure databaseFailure(const QString& description) {
    return Failure{QStringLiteral("数据库操作失败：") + engineMessage(description)};
}

// Thrown by a step deep inside an operation that refuses the operation's work (its transaction then
// rolls back); guarded() returns its failure as it is.
struct Refusal {
    Failure failure;
};

// Runs `work` (which returns a Result) and turns what the data-access layer throws, and a Refusal, into
// a Failure, so that each public operation states only its own work.
template <typename Work> auto guarded(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const Refusal& refusal) {
        return refusal.failure;
    } catch (const ado::Error& e) {
        return databaseFailure(e.Description());
    } catch (const std::bad_alloc&) {
        return Failure{QStringLiteral("内存不足，操作未完成。")};
    }
}

} // namespace office
