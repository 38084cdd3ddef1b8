#pragma once

#include "db/ado/Recordset.h"
#include "db/ado/ServerKind.h"
#include "db/ado/Types.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QTimer;

namespace ado {

namespace detail {
class Provider;
struct Command;
struct ResultSet;
} // namespace detail

// A connection to one database, chosen by the connection string's Provider:
//   Provider=SQLOLEDB.1 with Data Source=sqlite:PATH  the embedded SQLite file PATH (relative to the
//                                                     program folder; it must exist, unless
//                                                     setCreateMissingDatabase(true))
//   Provider=SQLOLEDB.1 with any other Data Source    SQL Server through ODBC, with the driver of the
//                                                     setting QINGLAN_ODBC_DRIVER
//   Provider=MSDASQL.1                                ODBC with the string's own Driver= and the rest
//   any other provider                                Open fails, naming the provider
// A statement that finds the link to the server gone (the database restarted, a failover, a network
// blip) reopens the connection once with its connection string: a statement that the failure shows was
// not carried out, and a select whatever the failure (it changes nothing), then runs once more on the
// new link; any other that may have been carried out is reported and never repeated, and the next
// statement starts on a new link. A server that refuses connections while it starts or recovers
// (PostgreSQL) is asked again until the login time-out has passed. Inside a transaction the same holds for
// its first statement (the transaction begins again on the new link); once a statement of it has reached the
// server, a lost link has undone the transaction, and its statements fail. When the reopening fails, the
// connection is closed and the statement fails with the open's failure. Every operation throws ado::Error on
// failure.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setConnectionString(const QString& connectionString);
    QString ConnectionString() const;
    void setConnectionTimeout(int seconds); // the login time-out (ODBC), the least busy wait (SQLite)
    // How long one statement may wait for the server (ODBC; 0 waits for ever), 30 seconds by default as
    // ADO's CommandTimeout. How the driver holds it is its own: FreeTDS gives up itself; on PostgreSQL
    // the server ends the statement (statement_timeout on the session), and a server that stopped
    // answering altogether loses the link a second later. The embedded engine's statements are bound
    // by its busy wait.
    void setCommandTimeout(int seconds);
    int CommandTimeout() const;
    // How long a statement waits for a lock that another session holds (PostgreSQL's lock_timeout on
    // the session; 0 waits as long as the command may), 10 seconds by default; then it fails.
    void setLockTimeout(int seconds);
    int LockTimeout() const;
    // How long the link to a network server (SQL Server, PostgreSQL) may stay without a statement: then
    // the connection releases it (the server's session ends) and opens a new one, invisibly, for the
    // next statement; State stays open. Never inside a transaction. 0, the default, keeps the link.
    // The release needs the event loop of the connection's thread; without one the link is kept.
    // Recordsets opened before a release keep their rows, but their Update fails, as after a lost link.
    void setIdleRelease(int seconds);
    int IdleRelease() const { return idleReleaseSeconds_; }
    // Whether Open may create a missing embedded database file, with its folder. Off by default: a
    // mistyped or deleted path then fails to connect instead of opening an empty database.
    void setCreateMissingDatabase(bool create);

    // A statement that every link opened from now on runs first, before anything else is sent on it
    // (a sign-in that binds the server's session to an account): the parameters bind to its "?"
    // placeholders. Not shown to the statement observer; forgotten by Close. Empty for none.
    void setLinkOpening(const QString& statement, const QVariantList& parameters);

    void Open();
    ObjectStateEnum State() const;
    void Close();
    // The kind of server behind the open connection (throws when it is closed). The statements are
    // written in SQL Server's dialect on every kind: the provider speaks the server's own.
    ServerKind Server() const;

    // Runs an action statement; `parameters` bind to its "?" placeholders in order. Returns the number
    // of rows it changed, -1 when the driver cannot tell (no row changed is 0).
    qint64 Execute(const QString& commandText, const QVariantList& parameters = {});

    // One transaction at a time: everything sent on this connection between BeginTrans and
    // CommitTrans or RollbackTrans (the updates of recordsets opened on it included) is stored together
    // or not at all. BeginTrans inside a transaction, and the other two outside one, are failures. A
    // failed CommitTrans leaves the transaction open, for RollbackTrans; RollbackTrans always ends it.
    // Closing the connection rolls an open transaction back.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return inTransaction_; }
    // Rows with the columns TABLE_TYPE ("TABLE", "VIEW", "SYSTEM TABLE") and TABLE_NAME.
    RecordsetPtr OpenSchema(SchemaEnum schema);

    // Sees the text of every statement sent on this connection (also the updates that recordsets
    // opened on it send), before it runs; not the engines' catalog look-ups. For tests. Nothing is logged
    // otherwise: statements carry candidates' data.
    using StatementObserver = std::function<void(const QString& statement)>;
    void setStatementObserver(StatementObserver observer);

private:
    friend class Recordset; // opens its rows through the provider, and keeps it
    // The open connection's provider; throws when the connection is not open.
    std::shared_ptr<detail::Provider> sharedProvider();
    // Whether a statement may run again after any failure of the link (it changes nothing).
    enum class Effect { None, MayChange };
    // Runs `statement` with the open provider, reopening a lost link as described above.
    template <typename Statement> auto onLink(Effect effect, Statement statement);
    void reopen();        // also begins the open transaction again
    void applyTimeouts(); // to the open provider
    void watchIdleness(); // (re)starts the wait for the idle release after a statement
    void releaseIdleLink();
    void openReleasedLink(); // before a statement, when the idle link was released
    // Runs a query; `used` receives the provider it ran on, for the recordset's updates.
    detail::ResultSet query(const detail::Command& command, std::shared_ptr<detail::Provider>& used);
    // Runs a query, handing its rows over as they are fetched (detail::Provider::queryInBatches). Never
    // run again on a new link once it has started: rows may have been handed over.
    void queryInBatches(const detail::Command& command, qint64 rowsPerBatch,
                        const std::function<void(detail::ResultSet& batch)>& sink);

    QString connectionString_;
    int timeoutSeconds_ = 15;
    int commandTimeoutSeconds_ = 30;
    int lockTimeoutSeconds_ = 10;
    bool createMissing_ = false;
    int idleReleaseSeconds_ = 0;
    std::unique_ptr<QTimer> idleTimer_; // in the thread that opened the connection, with its event loop
    bool released_ = false;             // the idle link was released: the next statement opens one
    ServerKind releasedKind_ = ServerKind::Other;
    bool inTransaction_ = false;
    bool transactionReached_ = false; // a statement of the open transaction has reached the server
    StatementObserver observer_;
    QString linkOpening_;
    QVariantList linkOpeningParameters_;
    std::shared_ptr<detail::Provider> provider_; // shared with the recordsets opened on it
};

} // namespace ado
