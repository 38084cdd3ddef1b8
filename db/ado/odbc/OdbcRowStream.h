#pragma once

#include "db/ado/ResultSet.h"
#include "db/ado/odbc/OdbcStatement.h"

#include <memory>

namespace ado::detail::odbc {

// The rows of one query that has run, handed over a batch at a time as the driver fetches them. A
// driver that holds one active statement per connection (FreeTDS: SQL Server's results come in one
// stream) runs no other statement while rows are still to come: takeRest() then reads them into
// memory, and the batches that follow come from there. Throws ado::Error on failure.
class OdbcRowStream {
public:
    explicit OdbcRowStream(std::unique_ptr<OdbcStatement> statement) : statement_(std::move(statement)) {}

    OdbcStatement& statement() { return *statement_; }
    // Moves to the first result that has columns and describes them; false when none has.
    bool start(std::vector<ColumnInfo>& columns);
    // Appends the next rows, at most `most` of them, to `batch`; false once the last row was read.
    bool next(ResultSet& batch, qint64 most);
    // Reads every row still to come into memory, so that the connection is free for another statement.
    void takeRest();
    void endResults(); // walks the later results of the batch, for their failures
    // Gives the statement up (its end is the caller's, within the statement's bound).
    std::unique_ptr<OdbcStatement> release() { return std::move(statement_); }

private:
    std::unique_ptr<OdbcStatement> statement_;
    size_t width_ = 0;
    bool ended_ = false;  // the driver gave the last row
    bool taken_ = false;  // the rest is in rest_
    bool broken_ = false; // reading the rest failed: the rows after it cannot be told
    ResultSet rest_;
    qsizetype restAt_ = 0; // the next cell of rest_ to hand over
};

} // namespace ado::detail::odbc
