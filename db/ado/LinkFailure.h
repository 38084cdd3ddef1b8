#pragma once

namespace ado::detail {

// What a failed statement says about the link to the database server.
enum class LinkFailure {
    None,       // the link is fine: the statement itself failed (syntax, constraint, permission, ...)
    NotSent,    // the link is gone and the statement was not carried out: it may run again on a new link
    MaybeRun,   // the link broke while the statement may have been carried out: report it, never repeat it
    Unanswered, // the server did not answer within the time-out and the link was given up: report it
};

} // namespace ado::detail
