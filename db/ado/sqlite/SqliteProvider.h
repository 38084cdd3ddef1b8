#pragma once

#include "db/ado/Provider.h"
#include "db/ado/sqlite/SqliteHandles.h"

#include <QString>

namespace ado::detail {

// The embedded engine: one SQLite database file.
class SqliteProvider final : public Provider {
public:
    // Opens the database file at `path`; with `createMissing` a missing file is created, with its
    // folder, else it is a failure. An engine that is busy with another writer is waited for up to
    // `timeoutSeconds`.
    SqliteProvider(const QString& path, int timeoutSeconds, bool createMissing);

    QStringList primaryKey(const QString& table) override;
    ResultSet tables() override;
    QString quoteIdentifier(const QString& name) const override;

protected:
    qint64 doExecute(const Command& command) override;
    ResultSet doQuery(const Command& command) override;

private:
    // The command with the boolean texts it writes into bit columns as 1 and 0 (rewriteBooleanLiterals).
    Command withBooleanValues(const Command& command);

    SqliteDatabase db_;
};

} // namespace ado::detail
