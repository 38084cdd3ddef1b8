#pragma once

#include "db/ado/Parameter.h"
#include "db/ado/Provider.h"
#include "db/ado/ResultSet.h"
#include "db/ado/odbc/OdbcHandle.h"

#include <QString>
#include <vector>

namespace ado::detail::odbc {

// One ODBC statement handle: runs a command with its parameters bound in order, walks its results and
// fetches a result's rows, whole or a batch at a time. Every failure throws ado::Error with the
// driver's messages.
class OdbcStatement {
public:
    // `timeoutSeconds` bounds each execution (the driver's query time-out); 0 leaves the driver's own.
    OdbcStatement(SQLHANDLE connection, int timeoutSeconds);

    // `sent` turns true just before the statement is handed to the driver for execution: a failure
    // before that (allocating, preparing, binding) never ran it. With `serverPrepares` the driver has
    // the server prepare the statement first (it describes its result), so that a link found gone by
    // then is known not to have run it.
    void execute(const Command& command, bool& sent, bool serverPrepares = false);
    // The columns that `command` would return, from its preparation alone (nothing runs; the server
    // describes the statement when it prepares it).
    std::vector<ColumnInfo> describeOnly(const Command& command);
    qint64 rowCount();    // rows changed by the current result; -1 when the driver cannot tell
    bool hasColumns();    // the current result is a row set
    bool nextResult();    // moves to the next result of a batch; false after the last
    ResultSet fetchAll(); // the current result's columns and every row
    // The current result's columns, which fetchRows then reads.
    std::vector<ColumnInfo> describeResult();
    // Appends the current result's next rows to `into`, at most `most` of them; false once the last
    // row has been read.
    bool fetchRows(ResultSet& into, qint64 most);

    SQLHSTMT get() const { return handle_.get(); }
    const OdbcHandle& handle() const { return handle_; }

private:
    struct Bound {
        Parameter parameter;
        SQLLEN indicator = 0;
        unsigned char bit = 0;
    };

    void bind(const Command& command);
    void bindOne(SQLUSMALLINT number, Bound& bound, DataTypeEnum hint);
    // How a column's cells are read: by its type, and a boolean that the driver reports as text or a
    // number (psqlODBC's default) as its text.
    struct Column {
        DataTypeEnum type = adVarWChar;
        bool booleanAsText = false;
    };

    ColumnInfo describe(SQLUSMALLINT column, Column& read);
    QVariant readCell(SQLUSMALLINT column, const Column& read);
    template <typename Container, typename Unit> QVariant readPieces(SQLUSMALLINT column, SQLSMALLINT cType);
    QString textAttribute(SQLUSMALLINT column, SQLUSMALLINT field);

    OdbcHandle handle_;
    std::vector<Bound> bound_;
    std::vector<Column> reading_; // of the result described last
};

} // namespace ado::detail::odbc
