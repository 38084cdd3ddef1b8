#pragma once

#include "db/ado/Provider.h"
#include "db/ado/sqlite/SqliteHandles.h"
#include "db/ado/sqlite/SqliteStatementCache.h"

#include <QString>

namespace ado::detail {

// The embedded engine: one SQLite database file.
class SqliteProvider final : public Provider {
public:
    // How long a statement waits at least for a file that other connections hold locked; then it
    // fails with messages::databaseBusy().
    static constexpr int BusyWaitSeconds = 30;

    // Opens the database file at `path`; with `createMissing` a missing file is created, with its
    // folder, else it is a failure. A file busy with other writers is waited for up to `timeoutSeconds`
    // or BusyWaitSeconds, whichever is longer. A file on a local disk is switched to write-ahead logging.
    SqliteProvider(const QString& path, int timeoutSeconds, bool createMissing);

    ServerKind serverKind() const override { return ServerKind::Embedded; }
    QStringList primaryKey(const QString& table) override;
    ResultSet tables() override;
    QString quoteIdentifier(const QString& name) const override;

protected:
    void doBeginTransaction() override;
    void doCommitTransaction() override;
    void doRollbackTransaction() override;
    qint64 doExecute(const Command& command) override;
    ResultSet doQuery(const Command& command) override;
    void doQueryInBatches(const Command& command, qint64 rowsPerBatch, const BatchSink& sink) override;

private:
    // The command with the boolean texts it writes into bit columns as 1 and 0 (rewriteBooleanLiterals).
    Command withBooleanValues(const Command& command);

    SqliteDatabase db_;
    SqliteStatementCache statements_; // its statements are finalized before the database closes
};

} // namespace ado::detail
