#include "db/ado/sqlite/SqliteBatch.h"

#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/sqlite/DeclaredType.h"
#include "db/ado/sqlite/SqliteHandles.h"

#include <QSet>
#include <QString>
#include <algorithm>
#include <utility>

namespace ado::detail {

namespace {

QString utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

SqliteBatch::SqliteBatch(sqlite3* db, SqliteStatementCache& statements, const Command& command)
    : db_(db), statements_(statements), sql_(command.text.toUtf8()),
      deferBinaryValues_(command.deferBinaryValues) {
    parameters_.reserve(static_cast<size_t>(command.parameters.size()));
    texts_.reserve(static_cast<size_t>(command.parameters.size()));
    for (const QVariant& value : command.parameters) {
        parameters_.push_back(Parameter::from(value));
        texts_.push_back(parameters_.back().kind == Parameter::Kind::Text ? parameters_.back().text.toUtf8()
                                                                          : QByteArray());
    }
}

void SqliteBatch::fail() const {
    const int extended = sqlite3_extended_errcode(db_);
    const int code = extended & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        throw Error(messages::databaseBusy(), {}, extended); // rather than the engine's "database is locked"
    throw Error(QString::fromUtf8(sqlite3_errmsg(db_)), {}, extended);
}

qint64 SqliteBatch::run(ResultSet* result, Batches batches) {
    batches_ = batches;
    qint64 changes = 0;
    const char* next = sql_.constData();
    const char* const end = next + sql_.size();
    bool resultTaken = false;
    while (next < end) {
        const qsizetype left = static_cast<qsizetype>(end - next);
        CachedStatement statement = prepare(next, left, false);
        if (!statement) // only white space or a comment was left
            break;
        const QByteArray text(next, statement.consumed());
        const bool collect = result && !resultTaken && sqlite3_column_count(statement.get()) > 0;
        const size_t firstParameter = nextParameter_;
        if (!runStatement(statement, text, collect ? result : nullptr, changes, false)) {
            statement.discard();
            nextParameter_ = firstParameter;
            statement = prepare(next, left, true);
            runStatement(statement, text, collect ? result : nullptr, changes, true);
        }
        next += statement.consumed();
        resultTaken = resultTaken || collect;
    }
    if (nextParameter_ != parameters_.size())
        throw Error(QStringLiteral("给出了 %1 个参数，但语句只有 %2 个参数占位符。")
                        .arg(parameters_.size())
                        .arg(nextParameter_));
    return changesUnknown_ ? -1 : changes;
}

CachedStatement SqliteBatch::prepare(const char* text, qsizetype length, bool fresh) {
    CachedStatement statement;
    if (statements_.prepare(db_, text, length, statement, fresh) != SQLITE_OK)
        fail();
    return statement;
}

bool SqliteBatch::runStatement(CachedStatement& statement, const QByteArray& text, ResultSet* result,
                               qint64& changes, bool fresh) {
    sqlite3_stmt* running = statement.get();
    CachedStatement wrapped;
    if (result) {
        describeColumns(statement.get(), statement.viewOrigins(), *result);
        if (deferBinaryValues_ && sqlite3_stmt_readonly(statement.get())) {
            wrapped = withoutBinaryValues(text, *result, fresh);
            // The wrapper is made from the description. A description from the cache is trusted with a
            // wrapper from the cache: a change of the schema since makes the wrapper prepare afresh,
            // which is seen below. A new wrapper needs a new description.
            if (wrapped && statement.reused() && !wrapped.reused()) {
                wrapped.discard();
                return false;
            }
            if (wrapped)
                running = wrapped.get();
        }
        // Room for one row: a single-row result takes one allocation; longer ones grow geometrically
        // (cells relocate by memory moves), so the room follows what arrives.
        result->cells.clear();
        result->cells.reserve(static_cast<qsizetype>(result->columns.size()));
    }
    // Also a statement prepared just now may have been prepared from the schema as this connection last
    // read it, before another connection changed it. The engine also prepares a statement again for new
    // values bound to a LIKE pattern, which changes its plan and nothing of its columns: a statement
    // that still has the columns described goes on (one that runs wrapped cannot tell by its own
    // columns whether those of the query it wraps changed).
    const bool mayRunAgain = !fresh && result && sqlite3_stmt_readonly(running);
    int preparations = sqlite3_stmt_status(running, SQLITE_STMTSTATUS_REPREPARE, 0);
    const auto preparedAfresh = [&] {
        if (!mayRunAgain)
            return false;
        const int now = sqlite3_stmt_status(running, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (now == preparations)
            return false;
        preparations = now;
        return wrapped || !hasColumns(running, statement.viewOrigins(), *result);
    };
    bind(running);
    const sqlite3_int64 changedBefore = sqlite3_total_changes64(db_);
    int step;
    for (;;) {
        step = sqlite3_step(running);
        if (preparedAfresh()) { // after every step, the last one included
            wrapped.discard();
            if (handedOver_) // rows of the old preparation are out: running again would repeat them
                throw Error(QStringLiteral("读取期间数据库的结构已改变，请重试。"));
            return false;
        }
        if (step != SQLITE_ROW)
            break;
        if (result) {
            readRow(running, *result);
            if (batches_.sink && result->rowCount() >= batches_.rows)
                handOver(*result);
        }
    }
    if (step != SQLITE_DONE)
        fail();
    if (result && batches_.sink)
        handOver(*result);
    else if (result)
        typeUndeclaredColumns(*result);
    if (sqlite3_column_count(running) == 0 && !sqlite3_stmt_readonly(running)) {
        const sqlite3_int64 changed = sqlite3_changes64(db_);
        // Only triggers change rows without the statement changing any: those of a view.
        changesUnknown_ = changesUnknown_ || (changed == 0 && sqlite3_total_changes64(db_) != changedBefore);
        changes += changed;
    }
    return true;
}

void SqliteBatch::bind(sqlite3_stmt* statement) {
    const int count = sqlite3_bind_parameter_count(statement);
    if (nextParameter_ + static_cast<size_t>(count) > parameters_.size())
        throw Error(QStringLiteral("语句的参数占位符多于给出的 %1 个参数。").arg(parameters_.size()));
    for (int i = 1; i <= count; ++i, ++nextParameter_) {
        const Parameter& p = parameters_[nextParameter_];
        int rc = SQLITE_OK;
        switch (p.kind) {
        case Parameter::Kind::Null:
            rc = sqlite3_bind_null(statement, i);
            break;
        case Parameter::Kind::Integer:
        case Parameter::Kind::Boolean:
            rc = sqlite3_bind_int64(statement, i, p.integer);
            break;
        case Parameter::Kind::Real:
            rc = sqlite3_bind_double(statement, i, p.real);
            break;
        case Parameter::Kind::Text: {
            const QByteArray& text = texts_[nextParameter_];
            rc = sqlite3_bind_text64(statement, i, text.isEmpty() ? "" : text.constData(),
                                     static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case Parameter::Kind::Binary:
            // An empty byte string stays an empty value, not a Null.
            rc = p.binary.isEmpty()
                     ? sqlite3_bind_zeroblob(statement, i, 0)
                     : sqlite3_bind_blob64(statement, i, p.binary.constData(),
                                           static_cast<sqlite3_uint64>(p.binary.size()), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

CachedStatement SqliteBatch::withoutBinaryValues(const QByteArray& text, ResultSet& result, bool fresh) {
    QByteArray columns;
    QSet<QString> names;
    bool binary = false;
    for (const ColumnInfo& column : result.columns) {
        if (names.contains(column.name.toLower()))
            return {}; // a name the wrapper could not tell apart
        names.insert(column.name.toLower());
        const bool isBinaryColumn = isBinary(column.type);
        binary = binary || isBinaryColumn;
        QString quoted = column.name;
        quoted.replace(u'"', QLatin1String("\"\""));
        columns += (columns.isEmpty() ? "" : ", ") +
                   (isBinaryColumn ? QByteArray("NULL") : ('"' + quoted + '"').toUtf8());
    }
    if (!binary)
        return {};
    // The engine flattens the subquery into the outer one and never loads the columns left out.
    const QByteArray wrapped = "SELECT " + columns + " FROM (\n" + text.trimmed() + "\n)";
    CachedStatement statement;
    if (statements_.prepare(db_, wrapped.constData(), wrapped.size(), statement, fresh) != SQLITE_OK)
        return {};
    for (ColumnInfo& column : result.columns)
        column.deferred = isBinary(column.type);
    return statement;
}

void SqliteBatch::describeColumns(sqlite3_stmt* statement, const SqliteViewOrigins& origins,
                                  ResultSet& result) {
    const int count = sqlite3_column_count(statement);
    result.columns.clear();
    result.columns.reserve(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) {
        ColumnInfo column;
        column.name = utf8(sqlite3_column_name(statement, c));
        column.baseTable = utf8(sqlite3_column_table_name(statement, c));
        column.baseColumn = utf8(sqlite3_column_origin_name(statement, c));
        if (const QString view = origins.viewOf(column.baseTable, column.baseColumn); !view.isEmpty())
            column.baseTable = view;
        const std::optional<DataTypeEnum> declared =
            typeOfDeclaration(utf8(sqlite3_column_decltype(statement, c)));
        column.type = declared.value_or(adEmpty); // decided from the values when nothing is declared
        result.columns.push_back(std::move(column));
    }
}

bool SqliteBatch::hasColumns(sqlite3_stmt* statement, const SqliteViewOrigins& origins,
                             const ResultSet& result) {
    ResultSet now;
    describeColumns(statement, origins, now);
    return std::equal(now.columns.begin(), now.columns.end(), result.columns.begin(), result.columns.end(),
                      [](const ColumnInfo& a, const ColumnInfo& b) {
                          return a.name == b.name && a.type == b.type && a.baseTable == b.baseTable &&
                                 a.baseColumn == b.baseColumn;
                      });
}

void SqliteBatch::readRow(sqlite3_stmt* statement, ResultSet& result) {
    const int count = static_cast<int>(result.columns.size());
    for (int c = 0; c < count; ++c) {
        if (result.columns[static_cast<size_t>(c)].deferred) {
            result.cells.emplace_back(unreadValue());
            continue;
        }
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            result.cells.emplace_back(static_cast<qlonglong>(sqlite3_column_int64(statement, c)));
            break;
        case SQLITE_FLOAT:
            result.cells.emplace_back(sqlite3_column_double(statement, c));
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            result.cells.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(statement, c)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
            result.cells.emplace_back(QByteArray(bytes, sqlite3_column_bytes(statement, c)));
            break;
        }
        default:
            result.cells.emplace_back();
            break;
        }
    }
}

void SqliteBatch::handOver(ResultSet& result) {
    // Columns without a declared type take it from the first batch's values.
    typeUndeclaredColumns(result);
    (*batches_.sink)(result);
    result.cells.clear();
    handedOver_ = true;
}

void SqliteBatch::typeUndeclaredColumns(ResultSet& result) {
    const size_t count = result.columns.size();
    for (size_t c = 0; c < count; ++c) {
        ColumnInfo& column = result.columns[c];
        if (column.type != adEmpty)
            continue;
        column.type = adVarWChar;
        for (qsizetype at = static_cast<qsizetype>(c); at < result.cells.size();
             at += static_cast<qsizetype>(count)) {
            const QVariant& value = result.cells[at];
            if (!value.isValid())
                continue;
            switch (value.typeId()) {
            case QMetaType::LongLong:
                column.type = typeOfStorageClass(SQLITE_INTEGER);
                break;
            case QMetaType::Double:
                column.type = typeOfStorageClass(SQLITE_FLOAT);
                break;
            case QMetaType::QByteArray:
                column.type = typeOfStorageClass(SQLITE_BLOB);
                break;
            default:
                column.type = typeOfStorageClass(SQLITE_TEXT);
                break;
            }
            break;
        }
    }
}

} // namespace ado::detail
