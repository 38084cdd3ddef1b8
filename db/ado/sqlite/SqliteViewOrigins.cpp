#include "db/ado/sqlite/SqliteViewOrigins.h"

#include "db/ado/sqlite/SqliteHandles.h"

namespace ado::detail {

namespace {

QString utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The first column of each row of `sql` with `name` bound to its one parameter.
QStringList column(sqlite3* db, const char* sql, const QString& name) {
    sqlite3_stmt* raw = nullptr;
    QStringList values;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return values;
    const SqliteStatement statement(raw);
    const QByteArray bound = name.toUtf8();
    sqlite3_bind_text(raw, 1, bound.constData(), static_cast<int>(bound.size()), SQLITE_STATIC);
    while (sqlite3_step(raw) == SQLITE_ROW)
        values.append(utf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
    return values;
}

} // namespace

int SqliteViewOrigins::prepare(sqlite3* db, const char* text, int length, sqlite3_stmt** statement,
                               const char** tail, SqliteViewOrigins& origins) {
    origins = SqliteViewOrigins();
    sqlite3_set_authorizer(db, &SqliteViewOrigins::recordRead, &origins);
    const int rc = sqlite3_prepare_v2(db, text, length, statement, tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (rc == SQLITE_OK)
        origins.keepUpdatableViews(db);
    else
        origins = SqliteViewOrigins();
    return rc;
}

int SqliteViewOrigins::recordRead(void* origins, int action, const char* table, const char* /*column*/,
                                  const char* /*schema*/, const char* through) {
    if (action == SQLITE_READ && table)
        static_cast<SqliteViewOrigins*>(origins)->readThrough_[utf8(table).toLower()].insert(utf8(through));
    return SQLITE_OK;
}

void SqliteViewOrigins::keepUpdatableViews(sqlite3* db) {
    for (auto it = readThrough_.begin(); it != readThrough_.end();) {
        const QString view = it->size() == 1 ? *it->cbegin() : QString();
        bool updatable = !view.isEmpty();
        if (updatable && !viewColumns_.contains(view)) {
            // A view has no triggers but INSTEAD OF ones.
            updatable =
                !column(db,
                        "SELECT name FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE "
                        "AND EXISTS (SELECT 1 FROM sqlite_master t WHERE t.type = 'trigger' AND "
                        "t.tbl_name = sqlite_master.name AND t.sql LIKE '%INSTEAD OF UPDATE%')",
                        view)
                     .isEmpty();
            if (updatable) {
                QSet<QString>& columns = viewColumns_[view];
                for (const QString& name : column(db, "SELECT name FROM pragma_table_info(?1)", view))
                    columns.insert(name.toLower());
            }
        }
        if (updatable)
            ++it;
        else
            it = readThrough_.erase(it);
    }
}

QString SqliteViewOrigins::viewOf(const QString& table, const QString& column) const {
    const auto read = readThrough_.constFind(table.toLower());
    if (read == readThrough_.cend())
        return {};
    const QString& view = *read->cbegin();
    const auto columns = viewColumns_.constFind(view);
    return columns != viewColumns_.cend() && columns->contains(column.toLower()) ? view : QString();
}

} // namespace ado::detail
