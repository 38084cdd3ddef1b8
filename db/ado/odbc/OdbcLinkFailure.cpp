#include "db/ado/odbc/OdbcLinkFailure.h"

namespace ado::detail::odbc {

LinkFailure linkFailureOfState(const QString& sqlState) {
    // Not carried out: the statement may run again on a new link.
    //   08001  client unable to establish the connection     the driver had no link to send it on
    //   08002  connection name in use                         (nothing was sent)
    //   08003  connection does not exist                      the driver knew the link closed
    //   08004  server rejected the connection                 (nothing was sent)
    //   57P01  PostgreSQL: terminating connection due to administrator command. The server ended the
    //          session (a restart, a shutdown, a terminated backend; after a restart the message waits
    //          on the old link and answers the next statement). What the session had not committed is
    //          rolled back with it, and the end is held off while a commit completes, so a statement
    //          answered this way has no effect.
    //   57P03  PostgreSQL: the server cannot accept connections now (starting or stopping)
    // May have been carried out: reported, never repeated; the next statement reopens the link.
    //   08S01  communication link failure (also a statement whose answer was lost on the way back)
    //   08006  connection failure, 08007 transaction resolution unknown, any other class 08 state
    //   57P02  PostgreSQL: crash shutdown (the server process may have ended after a commit)
    //   57P04  PostgreSQL: the database was dropped
    // Everything else (syntax 42xxx, constraints 23xxx, permissions 42501, time-outs HYT00, ...) is the
    // statement's own failure on a sound link.
    static const QLatin1String notSent[] = {QLatin1String("08001"), QLatin1String("08002"),
                                            QLatin1String("08003"), QLatin1String("08004"),
                                            QLatin1String("57P01"), QLatin1String("57P03")};
    for (const QLatin1String state : notSent)
        if (sqlState.compare(state, Qt::CaseInsensitive) == 0)
            return LinkFailure::NotSent;
    if (sqlState.startsWith(QLatin1String("08")) ||
        sqlState.compare(QLatin1String("57P02"), Qt::CaseInsensitive) == 0 ||
        sqlState.compare(QLatin1String("57P04"), Qt::CaseInsensitive) == 0)
        return LinkFailure::MaybeRun;
    return LinkFailure::None;
}

} // namespace ado::detail::odbc
