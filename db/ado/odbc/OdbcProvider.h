#pragma once

#include "db/ado/Provider.h"
#include "db/ado/odbc/OdbcHandle.h"
#include "db/ado/odbc/StatementWatchdog.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

namespace ado::detail::odbc {

class OdbcRowStream;
class OdbcStatement;

// A connection through the ODBC driver manager (unixODBC, or Windows' own).
class OdbcProvider final : public Provider {
public:
    enum class Quoting { Driver, Brackets }; // identifiers as the driver reports, or SQL Server's [..]

    // Connects with an ODBC connection string; the login waits at most `timeoutSeconds`.
    OdbcProvider(const QString& connectionString, int timeoutSeconds, Quoting quoting);
    ~OdbcProvider() override;

    ServerKind serverKind() const override { return serverKind_; } // from the driver's SQL_DBMS_NAME
    QStringList primaryKey(const QString& table) override;
    ResultSet tables() override;
    QString quoteIdentifier(const QString& name) const override;
    QString quoteTable(const QString& table) const override; // each part of "schema.table"
    // On PostgreSQL also statement_timeout and lock_timeout of the session.
    void setTimeouts(int commandSeconds, int lockSeconds) override;
    LinkFailure linkFailureOf(const Error& failure) const override; // from its SQLSTATE
    bool refusesWhileStarting() const override { return serverKind_ == ServerKind::PostgreSql; }

protected:
    void doBeginTransaction() override;
    void doCommitTransaction() override;
    void doRollbackTransaction() override;
    qint64 doExecute(const Command& command) override;
    ResultSet doQuery(const Command& command) override;
    // The rows as the driver fetches them, each call to the driver within the statement's bound and
    // the sink's work between them outside it (psqlODBC reads a batch of rows at a time only with
    // UseDeclareFetch, which the client's connection string sets). On a driver of one active statement
    // per connection, a statement that the sink runs first takes the rest of the rows into memory.
    void doQueryInBatches(const Command& command, qint64 rowsPerBatch, const BatchSink& sink) override;

private:
    void setAutoCommit(bool on);
    // The command as the server takes it: on PostgreSQL with SQL Server's [names] in its quotes and
    // SQL Server's numbers for a flag as its keywords (postgres::quotedNames, rewriteBooleanLiterals).
    Command inDialect(const Command& command);
    // A table's columns in their order and its boolean ones, lower-cased, looked up once per table.
    struct TableColumns {
        QStringList columns;
        QSet<QString> flags;
    };
    const TableColumns& columnsOf(const QString& table);
    void run(OdbcStatement& statement, const Command& command);
    // PostgreSQL: finds the session's link for the watchdog.
    void setUpPostgresSession();
    // Runs the driver's calls of one statement within the command time-out and a second more for the
    // server's own answer: a server that has not answered by then loses the link (the watchdog).
    template <typename Work> auto bounded(Work work);
    int boundSeconds() const; // the watchdog's wait: 0 for none
    // Frees a statement that outlived a bounded call (one whose rows were streamed) within the bound.
    void freeBounded(std::unique_ptr<OdbcStatement> statement);
    void handOver(const BatchSink& sink, ResultSet& batch, OdbcRowStream& stream);
    // Before any other work on the connection: the open stream's rest read, where the driver needs it.
    void makeRoomForAStatement();
    Error inWords(const Error& failure) const; // the session's time-outs in the program's words
    qint64 executeNow(const Command& command);
    ResultSet queryNow(const Command& command);
    ResultSet fetch(const Command& command); // the first result's rows, after the whole batch ran
    // PostgreSQL: a query whose binary values are only going to be replaced, without those values.
    ResultSet fetchWithoutBinaryValues(const Command& command);
    QStringList primaryKeyNow(const QString& schema, const QString& name);
    ResultSet tablesNow();

    OdbcHandle environment_;
    std::unique_ptr<OdbcHandle> connection_;
    bool connected_ = false;
    bool inTransaction_ = false; // auto-commit is off
    Quoting quoting_;
    QString quote_; // the driver's identifier quote; empty when it has none
    ServerKind serverKind_ = ServerKind::Other;
    QHash<QString, TableColumns> columns_; // by lower-cased table name
    int commandTimeout_ = 0;
    int lockTimeoutMs_ = 0;                       // PostgreSQL's lock_timeout of the session
    std::unique_ptr<StatementWatchdog> watchdog_; // PostgreSQL's, when its link was found
    bool unanswered_ = false;                     // the watchdog cut the link
    bool sent_ = false;               // the latest statement reached execution (its failure may have run it)
    bool oneActiveStatement_ = false; // the driver's SQL_MAX_CONCURRENT_ACTIVITIES is 1
    OdbcRowStream* openStream_ = nullptr; // whose rows a sink has at the moment
};

} // namespace ado::detail::odbc
