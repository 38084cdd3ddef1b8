#pragma once

#include "db/ado/Parameter.h"
#include "db/ado/Provider.h"
#include "db/ado/ResultSet.h"
#include "db/ado/sqlite/SqliteHandles.h"
#include "db/ado/sqlite/SqliteStatementCache.h"

#include <QByteArray>
#include <sqlite3.h>
#include <vector>

namespace ado::detail {

// Runs a command's text, which may hold several statements, on a SQLite database: each statement is
// prepared, takes the next of the command's parameters for its "?" placeholders, and runs to its end.
// Throws ado::Error with SQLite's message on the first failure, or when the count of parameters does
// not match the placeholders. Statements come from the connection's cache and go back to it.
// Where the rows of a query go as they are read, `rows` at a time: to `sink`, which may be null (all
// rows are then collected).
struct Batches {
    qint64 rows = 0;
    const Provider::BatchSink* sink = nullptr;
};

class SqliteBatch {
public:
    SqliteBatch(sqlite3* db, SqliteStatementCache& statements, const Command& command);

    // Runs every statement; the rows of the first one that returns columns go into `result` when it
    // is given, handed to `batches.sink` as they are read when that is given. Returns the number of
    // rows the action statements changed, -1 when that is not known (a statement on a view, whose
    // INSTEAD OF triggers did the changing).
    qint64 run(ResultSet* result, Batches batches = {});

private:
    CachedStatement prepare(const char* text, qsizetype length, bool fresh);
    // Runs one statement of the batch, its rows into `result` when given. False, having changed nothing,
    // when a read-only query was prepared afresh as it ran (the schema changed since it was prepared,
    // or cached), so that what was read of its columns before may be stale: it must run once more,
    // `fresh`ly prepared.
    bool runStatement(CachedStatement& statement, const QByteArray& text, ResultSet* result, qint64& changes,
                      bool fresh);
    void bind(sqlite3_stmt* statement);
    // For a query whose binary values are to be replaced: the statement `text` (described in `result`)
    // wrapped so that it reads the binary columns as Null, which the engine then never loads; those
    // columns are marked deferred. Null when it cannot be done (the statement is kept as it is).
    CachedStatement withoutBinaryValues(const QByteArray& text, ResultSet& result, bool fresh);
    // A column read through an updatable view has the view as its origin (SqliteViewOrigins).
    static void describeColumns(sqlite3_stmt* statement, const SqliteViewOrigins& origins, ResultSet& result);
    // Whether `statement` has the columns that `result` describes (names, declared types, origins).
    static bool hasColumns(sqlite3_stmt* statement, const SqliteViewOrigins& origins,
                           const ResultSet& result);
    static void readRow(sqlite3_stmt* statement, ResultSet& result);
    // Hands the rows read so far to the sink, and clears them.
    void handOver(ResultSet& result);
    static void typeUndeclaredColumns(ResultSet& result);
    [[noreturn]] void fail() const;

    sqlite3* db_;
    SqliteStatementCache& statements_;
    QByteArray sql_;
    std::vector<Parameter> parameters_;
    std::vector<QByteArray> texts_; // UTF-8 of the text parameters, alive while statements run
    size_t nextParameter_ = 0;
    bool deferBinaryValues_ = false;
    Batches batches_;
    bool handedOver_ = false;     // rows went to the sink: the statement can no longer run again
    bool changesUnknown_ = false; // a statement on a view: its triggers changed rows, it changed none itself
};

} // namespace ado::detail
