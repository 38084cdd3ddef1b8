/*
 * Runs one SQL command through an ODBC statement handle and turns its results into ColumnInfo
 * records and QVariant cells. execute() prepares the text, binds the parameters and runs it;
 * hasColumns(), rowCount() and nextResult() then tell what came back. describeResult() records in
 * reading_ how each column is to be read, and fetchRows() goes by that, so it has to run first for
 * each result whose rows are wanted. The parameters' values stay in bound_, because the driver
 * keeps their addresses until the execution.
 */
#include "db/ado/odbc/OdbcStatement.h"

#include "db/ado/Error.h"
#include "db/ado/odbc/OdbcTypes.h"

#include <array>
#include <limits>
#include <optional>
#include <type_traits>

namespace ado::detail::odbc {

namespace {

// How a cell is read: whole numbers and exact numbers (decimal, numeric, money) as the driver's text, so
// that no driver's conversion can change them; floating point as a double.
enum class CellKind { Integer, Exact, Bit, Real, Text, Binary };

CellKind cellKindOf(DataTypeEnum type) {
    switch (type) {
    case adTinyInt:
    case adUnsignedTinyInt:
    case adSmallInt:
    case adUnsignedSmallInt:
    case adInteger:
    case adUnsignedInt:
    case adBigInt:
    case adUnsignedBigInt:
        return CellKind::Integer;
    case adBoolean:
        return CellKind::Bit;
    case adCurrency:
    case adNumeric:
    case adDecimal:
        return CellKind::Exact;
    case adSingle:
    case adDouble:
        return CellKind::Real;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
        return CellKind::Binary;
    // Any type not listed is read as text, so a column of an unfamiliar type still gives a value
    // instead of a failure.
    default:
        return CellKind::Text;
    }
}

// A boolean as a driver words it in text: 1/0 (psqlODBC's BoolsAsChar, -1 with TrueIsMinus1), t/f,
// true/false (PostgreSQL's own), in any letter case.
std::optional<bool> booleanOfText(const QString& text) {
    const QString value = text.trimmed().toLower();
    if (value == QLatin1StringView("1") || value == QLatin1StringView("-1") ||
        value == QLatin1StringView("t") || value == QLatin1StringView("true"))
        return true;
    if (value == QLatin1StringView("0") || value == QLatin1StringView("f") ||
        value == QLatin1StringView("false"))
        return false;
    // Other wording is not forced into a flag: readCell() then hands over the text as it came.
    return std::nullopt;
}

// Longest text (in UTF-16 units) and binary value (in bytes) bound as an ordinary variable-length
// type; a longer one goes as the long type. Text of 4000 units is still SQL_WVARCHAR, 4001 makes
// it SQL_WLONGVARCHAR.
constexpr SQLULEN LongTextChars = 4000;
constexpr SQLULEN LongBinaryBytes = 8000;
// These two give empty and Null parameters a valid address to bind; the indicator says that
// nothing is to be read there.
constexpr char16_t EmptyText[] = u"";
constexpr unsigned char emptyBytes[] = {0};

} // namespace

OdbcStatement::OdbcStatement(SQLHANDLE connection, int timeoutSeconds)
    : handle_(SQL_HANDLE_STMT, connection) {
    if (timeoutSeconds > 0) // a driver without a query time-out keeps going without one
        SQLSetStmtAttrW(get(), SQL_ATTR_QUERY_TIMEOUT,
                        reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(timeoutSeconds)), 0);
}

// `sent` divides the failures: one thrown while it is still unset came before the statement ran, a
// later one may have left changes behind.
void OdbcStatement::execute(const Command& command, bool& sent, bool serverPrepares) {
    handle_.check(SQLPrepareW(get(), wide(command.text), static_cast<SQLINTEGER>(command.text.size())));
    bind(command);
    // Asking for the result's columns before execution makes a driver that defers its preparation
    // have the server do it now, so an error in the text shows up before `sent` is set.
    if (serverPrepares) {
        SQLSMALLINT columns = 0;
        handle_.check(SQLNumResultCols(get(), &columns));
    }
    sent = true;
    const SQLRETURN result = SQLExecute(get());
    if (result != SQL_NO_DATA) // an action statement that changed no row
        handle_.checkComplete(result);
}

// Learns the columns of a query without running it. The reading plan of each column is dropped and
// reading_ stays as it was, so no rows can be fetched on the strength of this call.
std::vector<ColumnInfo> OdbcStatement::describeOnly(const Command& command) {
    handle_.check(SQLPrepareW(get(), wide(command.text), static_cast<SQLINTEGER>(command.text.size())));
    bind(command);
    SQLSMALLINT count = 0;
    handle_.check(SQLNumResultCols(get(), &count));
    std::vector<ColumnInfo> columns;
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        Column read;
        columns.push_back(describe(c, read));
    }
    return columns;
}

void OdbcStatement::bind(const Command& command) {
    SQLSMALLINT placeholders = 0;
    // A driver that cannot count placeholders skips this check, and a mismatch is then left for
    // the driver or server to report.
    if (SQL_SUCCEEDED(SQLNumParams(get(), &placeholders)) && placeholders != command.parameters.size())
        throw Error(QStringLiteral("给出了 %1 个参数，但语句有 %2 个参数占位符。")
                        .arg(command.parameters.size())
                        .arg(placeholders));
    bound_.clear();
    // The driver is given pointers into these elements and follows them only at SQLExecute; a
    // reallocation during the loop would leave the earlier parameters pointing at freed memory.
    bound_.reserve(static_cast<size_t>(command.parameters.size())); // bound buffers must not move
    for (qsizetype i = 0; i < command.parameters.size(); ++i) {
        bound_.push_back(Bound{Parameter::from(command.parameters[i])});
        // The hints may be fewer than the parameters; a parameter without one gets adEmpty, which
        // only matters for a Null.
        const DataTypeEnum hint =
            static_cast<size_t>(i) < command.hints.size() ? command.hints[static_cast<size_t>(i)] : adEmpty;
        bindOne(static_cast<SQLUSMALLINT>(i + 1), bound_.back(), hint);
    }
}

// Binds one parameter by address, so `bound` must stay in place until the statement has run.
// `size` counts characters or digits, whereas the indicator and bufferLength count bytes.
void OdbcStatement::bindOne(SQLUSMALLINT number, Bound& bound, DataTypeEnum hint) {
    Parameter& p = bound.parameter;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN size = 1;
    SQLSMALLINT digits = 0;
    SQLPOINTER value = nullptr;
    SQLLEN bufferLength = 0;
    switch (p.kind) {
    case Parameter::Kind::Null: {
        bound.indicator = SQL_NULL_DATA;
        // A Null needs a type the column accepts (SQL Server refuses nvarchar into image).
        SQLSMALLINT described = 0;
        SQLULEN describedSize = 0;
        SQLSMALLINT nullable = 0;
        // The caller's hint comes first and saves asking the driver. Without a hint the driver
        // describes the parameter, and if it cannot, the Null goes as SQL_WVARCHAR of size 1.
        if (hint != adEmpty) {
            sqlType = sqlTypeOf(hint);
        } else if (SQL_SUCCEEDED(
                       SQLDescribeParam(get(), number, &described, &describedSize, &digits, &nullable))) {
            sqlType = described;
            size = describedSize > 0 ? describedSize : 1;
        }
        // A timestamp with three fractional digits takes 23 characters, as in 2024-01-31
        // 12:30:45.123; this replaces whatever size and digits were described.
        if (sqlType == SQL_TYPE_TIMESTAMP) {
            size = 23;
            digits = 3;
        }
        if (sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY)
            cType = SQL_C_BINARY;
        value = const_cast<unsigned char*>(emptyBytes);
        break;
    }
    case Parameter::Kind::Integer:
        cType = SQL_C_SBIGINT;
        sqlType = SQL_BIGINT;
        // The largest 64-bit value, 9223372036854775807, has 19 digits.
        size = 19;
        value = &p.integer;
        break;
    case Parameter::Kind::Boolean:
        // SQL_C_BIT reads a single byte, so the flag is copied into a field of its own, and any
        // non-zero integer becomes 1.
        bound.bit = p.integer != 0 ? 1 : 0;
        cType = SQL_C_BIT;
        sqlType = SQL_BIT;
        value = &bound.bit;
        break;
    case Parameter::Kind::Real:
        cType = SQL_C_DOUBLE;
        sqlType = SQL_DOUBLE;
        size = 15;
        value = &p.real;
        break;
    case Parameter::Kind::Text: {
        const auto chars = static_cast<SQLULEN>(p.text.size());
        sqlType = chars > LongTextChars ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // The declared size is at least 1 even for empty text, while the indicator of 0 keeps it
        // an empty string and not a Null. Five characters give a size of 5 and an indicator of 10
        // bytes.
        size = chars > 0 ? chars : 1;
        value = chars > 0 ? static_cast<SQLPOINTER>(wide(p.text)) : const_cast<char16_t*>(EmptyText);
        bound.indicator = static_cast<SQLLEN>(chars * sizeof(SQLWCHAR));
        bufferLength = bound.indicator;
        break;
    }
    case Parameter::Kind::Binary: {
        const auto bytes = static_cast<SQLULEN>(p.binary.size());
        cType = SQL_C_BINARY;
        sqlType = bytes > LongBinaryBytes ? SQL_LONGVARBINARY : SQL_VARBINARY;
        size = bytes > 0 ? bytes : 1;
        value = bytes > 0 ? static_cast<SQLPOINTER>(p.binary.data()) : const_cast<unsigned char*>(emptyBytes);
        bound.indicator = static_cast<SQLLEN>(bytes);
        bufferLength = bound.indicator;
        break;
    }
    }
    handle_.check(SQLBindParameter(get(), number, SQL_PARAM_INPUT, cType, sqlType, size, digits, value,
                                   bufferLength, &bound.indicator));
}

// Returns -1 when the count is unknown, which callers must keep apart from 0, a statement that
// changed no row.
qint64 OdbcStatement::rowCount() {
    SQLLEN count = -1; // psqlODBC succeeds without a count for a statement that it does not count
    if (!SQL_SUCCEEDED(SQLRowCount(get(), &count)) || count < 0)
        return -1;
    return count;
}

bool OdbcStatement::hasColumns() {
    SQLSMALLINT columns = 0;
    handle_.check(SQLNumResultCols(get(), &columns));
    return columns > 0;
}

// Moving on drops any unread rows of the current result. A later statement of a batch may report
// its failure only here, so a batch is known to have succeeded once this has returned false.
bool OdbcStatement::nextResult() {
    const SQLRETURN result = SQLMoreResults(get());
    if (result == SQL_NO_DATA)
        return false;
    handle_.check(result);
    return true;
}

// An attribute that the driver does not support gives an empty string, not an error, since the
// names read this way are extras. The driver reports the length in bytes, hence the halving, and
// it may exceed the buffer when the text was cut, hence the limit.
QString OdbcStatement::textAttribute(SQLUSMALLINT column, SQLUSMALLINT field) {
    std::array<SQLWCHAR, 256> buffer{};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(get(), column, field, buffer.data(),
                                        static_cast<SQLSMALLINT>(sizeof(buffer) - sizeof(SQLWCHAR)), &length,
                                        nullptr)))
        return {};
    return fromWide(buffer.data(),
                    terminatedLength(buffer.data(), qMin<qsizetype>(length / 2, buffer.size() - 1)));
}

// Fills both the caller's ColumnInfo and `read`, the plan by which readCell() fetches the column.
// ODBC counts columns from 1.
ColumnInfo OdbcStatement::describe(SQLUSMALLINT column, Column& read) {
    std::array<SQLWCHAR, 256> name{};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    handle_.check(SQLDescribeColW(get(), column, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                  &nameLength, &sqlType, &size, &digits, &nullable));
    ColumnInfo info;
    info.name =
        fromWide(name.data(), terminatedLength(name.data(), qMin<qsizetype>(nameLength, name.size() - 1)));
    info.type = typeOfColumn(sqlType, size, textAttribute(column, SQL_DESC_TYPE_NAME));
    info.baseTable = textAttribute(column, SQL_DESC_BASE_TABLE_NAME);
    info.baseColumn = textAttribute(column, SQL_DESC_BASE_COLUMN_NAME);
    read.type = info.type;
    // A boolean that the driver does not report as SQL_BIT is fetched as text and worded by
    // booleanOfText().
    read.booleanAsText = info.type == adBoolean && sqlType != SQL_BIT;
    return info;
}

ResultSet OdbcStatement::fetchAll() {
    ResultSet result;
    result.columns = describeResult();
    fetchRows(result, std::numeric_limits<qint64>::max());
    return result;
}

std::vector<ColumnInfo> OdbcStatement::describeResult() {
    SQLSMALLINT count = 0;
    handle_.check(SQLNumResultCols(get(), &count));
    // Replaces the plan of the previous result, whose column count and types may differ.
    reading_.assign(static_cast<size_t>(count), Column{});
    std::vector<ColumnInfo> columns;
    for (SQLUSMALLINT c = 1; c <= count; ++c)
        columns.push_back(describe(c, reading_[c - 1]));
    return columns;
}

// Appends cells row by row in column order. True means only that `most` rows were read, not that
// more follow: 10 rows taken 5 at a time give true, true, and then false with nothing added. With
// 12 rows the third call adds 2 and returns false, so the batch must be used even then.
bool OdbcStatement::fetchRows(ResultSet& into, qint64 most) {
    const auto count = static_cast<SQLUSMALLINT>(reading_.size());
    for (qint64 rows = 0; rows < most; ++rows) {
        const SQLRETURN fetched = SQLFetch(get());
        if (fetched == SQL_NO_DATA)
            return false;
        handle_.checkComplete(fetched);
        // Columns are read from left to right because many drivers allow SQLGetData only in
        // ascending order.
        for (SQLUSMALLINT c = 1; c <= count; ++c)
            into.cells.push_back(readCell(c, reading_[c - 1]));
    }
    return true;
}

// Gives an invalid QVariant for a database null. Flags come out as the integers 0 and 1, whether
// the driver sent a bit or a word.
QVariant OdbcStatement::readCell(SQLUSMALLINT column, const Column& read) {
    SQLLEN indicator = 0;
    if (read.booleanAsText) {
        const QVariant text = readPieces<QString, SQLWCHAR>(column, SQL_C_WCHAR);
        const std::optional<bool> flag = text.isValid() ? booleanOfText(text.toString()) : std::nullopt;
        return flag ? QVariant(static_cast<qlonglong>(*flag)) : text;
    }
    switch (cellKindOf(read.type)) {
    case CellKind::Integer: {
        // A value that does not fit in 64 bits (or that an engine without strict types holds as
        // something else) stays its text, never another number.
        const QVariant text = readPieces<QString, SQLWCHAR>(column, SQL_C_WCHAR);
        bool fits = false;
        const qlonglong value = text.toString().trimmed().toLongLong(&fits);
        // 18446744073709551615 overflows the conversion and stays text; a null also fails it and
        // passes through as the invalid QVariant.
        return text.isValid() && fits ? QVariant(value) : text;
    }
    case CellKind::Exact: {
        const QVariant text = readPieces<QString, SQLWCHAR>(column, SQL_C_WCHAR);
        // Kept as a string, since a double could not hold each decimal digit; only the padding
        // around the number goes.
        return text.isValid() ? QVariant(text.toString().trimmed()) : text;
    }
    case CellKind::Bit: {
        unsigned char value = 0;
        handle_.checkComplete(SQLGetData(get(), column, SQL_C_BIT, &value, sizeof(value), &indicator));
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant(static_cast<qlonglong>(value != 0));
    }
    case CellKind::Real: {
        double value = 0;
        handle_.checkComplete(SQLGetData(get(), column, SQL_C_DOUBLE, &value, sizeof(value), &indicator));
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant(value);
    }
    case CellKind::Binary:
        return readPieces<QByteArray, char>(column, SQL_C_BINARY);
    case CellKind::Text:
        break;
    }
    return readPieces<QString, SQLWCHAR>(column, SQL_C_WCHAR);
}

// Long values come in pieces: each SQLGetData call returns the next part until SQL_SUCCESS. Text
// arrives as UTF-16 units with a terminator after each part, bytes without one.
template <typename Container, typename Unit>
QVariant OdbcStatement::readPieces(SQLUSMALLINT column, SQLSMALLINT cType) {
    constexpr bool terminated = std::is_same_v<Container, QString>;
    std::array<Unit, 4096> buffer;
    // In text one unit of the buffer is taken by the terminator, so a part holds at most 4095
    // units; binary parts fill all 4096 bytes.
    constexpr qsizetype capacity = static_cast<qsizetype>(buffer.size()) - (terminated ? 1 : 0);
    // Starts out empty, so a value of zero length returns as an empty string or byte array,
    // distinct from the invalid QVariant of a null.
    Container value(0, Qt::Uninitialized);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(get(), column, cType, buffer.data(), sizeof(buffer), &indicator);
        if (result == SQL_NO_DATA)
            break;
        handle_.check(result);
        if (indicator == SQL_NULL_DATA)
            return {};
        // The indicator tells the bytes that were left before this call, not those just delivered.
        // Text of 5000 units reports 10000 bytes, so 4095 units are appended; the next call
        // reports 1810 bytes, 905 units, which fit and end the loop. An unknown total counts as
        // one more than fits, so that another call is made.
        const qsizetype available =
            indicator == SQL_NO_TOTAL ? capacity + 1 : indicator / qsizetype(sizeof(Unit));
        const bool complete = available <= capacity;
        if constexpr (terminated)
            value.append(reinterpret_cast<const QChar*>(buffer.data()), complete ? available : capacity);
        else
            value.append(buffer.data(), complete ? available : capacity);
        if (complete)
            break;
    }
    return value;
}

} // namespace ado::detail::odbc
