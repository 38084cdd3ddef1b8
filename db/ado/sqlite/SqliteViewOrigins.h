#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <sqlite3.h>

namespace ado::detail {

// The views whose INSTEAD OF UPDATE triggers write the rows that a statement reads through them. The
// engine tells of a result column only the base table it comes from; a row read through such a view
// is to be written back through the view, so that its triggers keep the tables behind it together.
// Learned from the reads the engine reports while it prepares the statement.
class SqliteViewOrigins {
public:
    // Prepares the first statement of `text` as sqlite3_prepare_v2 does, recording its reads into
    // `origins`.
    static int prepare(sqlite3* db, const char* text, int length, sqlite3_stmt** statement, const char** tail,
                       SqliteViewOrigins& origins);

    // The view through which column `column` of base table `table` was read, when every read of that
    // table went through it and the view has the column and a trigger that updates it; else empty.
    QString viewOf(const QString& table, const QString& column) const;

private:
    static int recordRead(void* origins, int action, const char* table, const char* column,
                          const char* schema, const char* through);
    void keepUpdatableViews(sqlite3* db);

    // While preparing: for each table read (lower-cased), the views or triggers it was read through,
    // "" for a read by the statement itself. Afterwards: only the tables read through one updatable view.
    QHash<QString, QSet<QString>> readThrough_;
    QHash<QString, QSet<QString>> viewColumns_; // view name -> its lower-cased column names
};

} // namespace ado::detail
