#pragma once

#include "db/ado/sqlite/SqliteHandles.h"
#include "db/ado/sqlite/SqliteViewOrigins.h"

#include <QByteArray>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace ado::detail {

class SqliteStatementCache;

// A prepared statement lent by the cache: on destruction it is reset, its parameters are cleared and
// it goes back to the cache for the next statement of the same text.
class CachedStatement {
public:
    CachedStatement() = default;
    // Without a cache the statement is finalized on destruction. `reused`: taken from the cache.
    CachedStatement(SqliteStatementCache* cache, QByteArray text, SqliteStatement statement,
                    qsizetype consumed, bool reused, SqliteViewOrigins origins)
        : cache_(cache), text_(std::move(text)), statement_(std::move(statement)), consumed_(consumed),
          reused_(reused), origins_(std::move(origins)) {}
    CachedStatement(CachedStatement&& other) noexcept
        : cache_(std::exchange(other.cache_, nullptr)), text_(std::move(other.text_)),
          statement_(std::move(other.statement_)), consumed_(other.consumed_), reused_(other.reused_),
          origins_(std::move(other.origins_)) {}
    CachedStatement& operator=(CachedStatement&& other) noexcept;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    ~CachedStatement() { giveBack(); }

    sqlite3_stmt* get() const { return statement_.get(); }
    explicit operator bool() const { return statement_ != nullptr; }
    qsizetype consumed() const { return consumed_; } // the length of the text the statement took
    // Whether it was prepared for an earlier run: what it tells of its columns before it runs may
    // predate a change of the schema (running prepares it afresh then, which sqlite3_stmt_status counts).
    bool reused() const { return reused_; }
    // The updatable views its rows were read through, as learned when it was prepared.
    const SqliteViewOrigins& viewOrigins() const { return origins_; }
    void discard() noexcept; // finalized now instead of going back to the cache

private:
    void giveBack() noexcept;

    SqliteStatementCache* cache_ = nullptr;
    QByteArray text_;
    SqliteStatement statement_;
    qsizetype consumed_ = 0;
    bool reused_ = false;
    SqliteViewOrigins origins_;
};

// The statements of one connection, kept prepared after they have run, so that the statements a client
// runs again and again (the row's query, its update) are parsed once. Statements are prepared with
// sqlite3_prepare_v2, which the engine prepares afresh when the schema changed. Only short texts are
// kept, only the most recently used few, and no statement that changes data and returns rows.
class SqliteStatementCache {
public:
    // The first statement of `text`, taken from the cache (unless `fresh`) or prepared. The statement is
    // empty when only white space or a comment is left. Returns SQLite's result code of preparing it.
    int prepare(sqlite3* db, const char* text, qsizetype length, CachedStatement& statement,
                bool fresh = false);

private:
    friend class CachedStatement;
    static constexpr size_t Capacity = 16;
    static constexpr qsizetype LongestText = 4096;

    struct Entry {
        QByteArray text;
        SqliteStatement statement;
        qsizetype consumed;
        SqliteViewOrigins origins;
    };

    void keep(QByteArray text, SqliteStatement statement, qsizetype consumed,
              SqliteViewOrigins origins) noexcept;

    std::vector<Entry> entries_; // the most recently used last
};

} // namespace ado::detail
