/*
 * Hands over the rows of a query in batches, at first straight from the statement and, after
 * takeRest(), from the copy in rest_. start() must come first: it readies the columns for fetching
 * and sets width_, by which the flat cells of rest_ divide into rows.
 */
#include "db/ado/odbc/OdbcRowStream.h"

#include "db/ado/Error.h"

#include <limits>

namespace ado::detail::odbc {

bool OdbcRowStream::start(std::vector<ColumnInfo>& columns) {
    while (!statement_->hasColumns())
        if (!statement_->nextResult())
            return false;
    columns = statement_->describeResult();
    width_ = columns.size();
    return true;
}

bool OdbcRowStream::next(ResultSet& batch, qint64 most) {
    if (broken_)
        throw Error(QStringLiteral("查询的其余各行未能读出，读取已停止。"));
    if (!taken_) {
        ended_ = !statement_->fetchRows(batch, most);
        return !ended_;
    }
    const auto width = static_cast<qsizetype>(width_);
    // Whole rows only: with a width of 3, `most` at 2 and 9 cells left, 6 cells go out and 3 stay,
    // so the result is true.
    const qint64 rows = qMin<qint64>(most, (rest_.cells.size() - restAt_) / width);
    const qsizetype end = restAt_ + static_cast<qsizetype>(rows) * width;
    for (; restAt_ < end; ++restAt_)
        batch.cells.append(std::move(rest_.cells[restAt_]));
    if (restAt_ < rest_.cells.size())
        return true;
    rest_.cells.clear();
    return false;
}

void OdbcRowStream::takeRest() {
    if (taken_ || broken_ || ended_)
        return;
    try {
        statement_->fetchRows(rest_, std::numeric_limits<qint64>::max());
    } catch (const Error&) {
        broken_ = true;
        throw;
    }
    taken_ = true;
}

void OdbcRowStream::endResults() {
    while (statement_->nextResult()) {
    }
}

} // namespace ado::detail::odbc
