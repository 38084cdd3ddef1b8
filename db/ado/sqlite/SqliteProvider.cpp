#include "db/ado/sqlite/SqliteProvider.h"

#include "db/ado/BooleanLiterals.h"
#include "db/ado/Error.h"
#include "db/ado/TablesSchema.h"
#include "db/ado/sqlite/DeclaredType.h"
#include "db/ado/sqlite/SqliteBatch.h"

#include "platform/NetworkFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace ado::detail {

SqliteProvider::SqliteProvider(const QString& path, int timeoutSeconds, bool createMissing) {
    if (createMissing)
        QDir().mkpath(QFileInfo(path).absolutePath());
    else if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("找不到数据库文件 %1。").arg(QDir::toNativeSeparators(path)));
    sqlite3* raw = nullptr;
    // one connection serves one thread: no per-call locking
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (createMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QDir::toNativeSeparators(path).toUtf8().constData(), &raw, flags, nullptr);
    db_.reset(raw); // closed on every path, also when the open failed
    if (rc != SQLITE_OK)
        throw Error(raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc)), {},
                    raw ? sqlite3_extended_errcode(raw) : rc);
    sqlite3_extended_result_codes(raw, 1);
    // Several client processes may share the file; a statement waits for the others' writes rather
    // than failing within the connection's time-out.
    sqlite3_busy_timeout(raw, std::max(timeoutSeconds, BusyWaitSeconds) * 1000);
    // Write-ahead logging lets readers and one writer work at once. It needs shared memory between the
    // processes, which a network file system does not give, so a file on a share keeps the rollback
    // journal. The mode stays with the file; a file that is busy just now keeps its mode this time.
    if (!platform::isOnNetworkFileSystem(path))
        sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
}

Command SqliteProvider::withBooleanValues(const Command& command) {
    Command converted = command;
    converted.text = rewriteBooleanLiterals(command.text, [this](const QString& table) {
        ResultSet columns;
        SqliteBatch(db_.get(), statements_,
                    Command{QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}, {}})
            .run(&columns);
        QSet<QString> flags;
        for (qsizetype i = 0; i + 1 < columns.cells.size(); i += 2)
            if (typeOfDeclaration(columns.cells[i + 1].toString()) == adBoolean)
                flags.insert(columns.cells[i].toString().toLower());
        return flags;
    });
    return converted;
}

qint64 SqliteProvider::doExecute(const Command& command) {
    return SqliteBatch(db_.get(), statements_, withBooleanValues(command)).run(nullptr);
}

ResultSet SqliteProvider::doQuery(const Command& command) {
    ResultSet result;
    SqliteBatch(db_.get(), statements_, withBooleanValues(command)).run(&result);
    return result;
}

void SqliteProvider::doQueryInBatches(const Command& command, qint64 rowsPerBatch, const BatchSink& sink) {
    ResultSet batch;
    SqliteBatch(db_.get(), statements_, withBooleanValues(command)).run(&batch, Batches{rowsPerBatch, &sink});
}

void SqliteProvider::doBeginTransaction() {
    // IMMEDIATE takes the write lock at once (waiting for another writer up to the busy time-out), so
    // that no statement of the transaction can fail later for a lock held by someone else.
    SqliteBatch(db_.get(), statements_, Command{QStringLiteral("BEGIN IMMEDIATE"), {}, {}}).run(nullptr);
}

void SqliteProvider::doCommitTransaction() {
    SqliteBatch(db_.get(), statements_, Command{QStringLiteral("COMMIT"), {}, {}}).run(nullptr);
}

void SqliteProvider::doRollbackTransaction() {
    if (!sqlite3_get_autocommit(db_.get())) // a full disk or similar may have rolled it back already
        SqliteBatch(db_.get(), statements_, Command{QStringLiteral("ROLLBACK"), {}, {}}).run(nullptr);
}

QStringList SqliteProvider::primaryKey(const QString& table) {
    ResultSet keys;
    SqliteBatch(db_.get(), statements_,
                Command{QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
                        {table},
                        {}})
        .run(&keys);
    QStringList columns;
    for (const QVariant& name : keys.cells)
        columns.append(name.toString());
    return columns;
}

ResultSet SqliteProvider::tables() {
    ResultSet listed;
    SqliteBatch(
        db_.get(), statements_,
        Command{
            QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view')"), {}, {}})
        .run(&listed);
    std::vector<TableEntry> entries;
    for (qsizetype i = 0; i + 1 < listed.cells.size(); i += 2) {
        const QString name = listed.cells[i].toString();
        QString type = listed.cells[i + 1].toString().toUpper();
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            type = QStringLiteral("SYSTEM TABLE");
        entries.push_back(TableEntry{{}, {}, name, type});
    }
    return tablesSchema(std::move(entries));
}

QString SqliteProvider::quoteIdentifier(const QString& name) const {
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace ado::detail
