#include "db/ado/sqlite/SqliteStatementCache.h"

#include <algorithm>
#include <iterator>

namespace ado::detail {

CachedStatement& CachedStatement::operator=(CachedStatement&& other) noexcept {
    if (this != &other) {
        giveBack();
        cache_ = std::exchange(other.cache_, nullptr);
        text_ = std::move(other.text_);
        statement_ = std::move(other.statement_);
        consumed_ = other.consumed_;
        reused_ = other.reused_;
        origins_ = std::move(other.origins_);
    }
    return *this;
}

void CachedStatement::discard() noexcept {
    cache_ = nullptr;
    statement_.reset();
}

void CachedStatement::giveBack() noexcept {
    if (!cache_ || !statement_) {
        statement_.reset();
        return;
    }
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get()); // no pointer into the caller's values is kept
    cache_->keep(std::move(text_), std::move(statement_), consumed_, std::move(origins_));
    cache_ = nullptr;
}

int SqliteStatementCache::prepare(sqlite3* db, const char* text, qsizetype length, CachedStatement& statement,
                                  bool fresh) {
    const bool cacheable = length <= LongestText;
    QByteArray key;
    if (cacheable) {
        key = QByteArray(text, length);
        const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                        [&](const Entry& entry) { return entry.text == key; });
        if (found != entries_.rend()) {
            // Taken out while in use: a statement of the same text run meanwhile gets one of its own.
            Entry entry = std::move(*found);
            entries_.erase(std::next(found).base());
            if (!fresh) {
                statement = CachedStatement(this, std::move(entry.text), std::move(entry.statement),
                                            entry.consumed, true, std::move(entry.origins));
                return SQLITE_OK;
            }
        }
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    SqliteViewOrigins origins;
    const int rc = SqliteViewOrigins::prepare(db, text, static_cast<int>(length), &raw, &tail, origins);
    SqliteStatement prepared(raw);
    const qsizetype consumed = tail ? static_cast<qsizetype>(tail - text) : length;
    const bool kept =
        cacheable && rc == SQLITE_OK && raw && (sqlite3_stmt_readonly(raw) || sqlite3_column_count(raw) == 0);
    statement = CachedStatement(kept ? this : nullptr, std::move(key), std::move(prepared), consumed, false,
                                std::move(origins));
    return rc;
}

void SqliteStatementCache::keep(QByteArray text, SqliteStatement statement, qsizetype consumed,
                                SqliteViewOrigins origins) noexcept {
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.text == text; });
    if (same != entries_.end())
        entries_.erase(same); // the one given back last is the newest preparation
    else if (entries_.size() >= Capacity)
        entries_.erase(entries_.begin()); // the least recently used
    entries_.push_back(Entry{std::move(text), std::move(statement), consumed, std::move(origins)});
}

} // namespace ado::detail
