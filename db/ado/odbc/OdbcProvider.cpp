#include "db/ado/odbc/OdbcProvider.h"

#include "db/ado/BooleanLiterals.h"
#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/TablesSchema.h"
#include "db/ado/Unread.h"
#include "db/ado/odbc/OdbcLinkFailure.h"
#include "db/ado/odbc/OdbcRowStream.h"
#include "db/ado/odbc/OdbcStatement.h"
#include "db/ado/odbc/PostgresDialect.h"
#include "db/ado/odbc/SingleTableSelect.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ado::detail::odbc {

int OdbcProvider::boundSeconds() const {
    return commandTimeout_ > 0 ? commandTimeout_ + 1 : 0;
}

template <typename Work> auto OdbcProvider::bounded(Work work) {
    const StatementWatchdog::Armed armed(watchdog_.get(), boundSeconds());
    try {
        makeRoomForAStatement();
        return work();
    } catch (const Error& failure) {
        if (watchdog_ && watchdog_->fired()) {
            unanswered_ = true;
            throw Error::explained(
                messages::serverNotAnswering(commandTimeout_),
                Error(failure.DriverText(), QStringLiteral("HYT00"), failure.NativeError()));
        }
        throw inWords(failure);
    }
}

Error OdbcProvider::inWords(const Error& failure) const {
    // The session's own time-outs (PostgreSQL words them in the server's language): said in the
    // program's, with the server's text below.
    QString words;
    if (serverKind_ == ServerKind::PostgreSql && failure.SqlState() == QLatin1StringView("55P03"))
        words = messages::lockNotGranted(lockTimeoutMs_ / 1000);
    else if (serverKind_ == ServerKind::PostgreSql && failure.SqlState() == QLatin1StringView("57014"))
        words = messages::statementTimedOut(commandTimeout_);
    if (words.isEmpty())
        return failure;
    return Error::explained(words, failure);
}

OdbcProvider::OdbcProvider(const QString& connectionString, int timeoutSeconds, Quoting quoting)
    : environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE), quoting_(quoting) {
    environment_.check(SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)), 0));
    connection_ = std::make_unique<OdbcHandle>(SQL_HANDLE_DBC, environment_.get());
    if (timeoutSeconds > 0)
        connection_->check(
            SQLSetConnectAttrW(connection_->get(), SQL_ATTR_LOGIN_TIMEOUT,
                               reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(timeoutSeconds)), 0));
    std::array<SQLWCHAR, 1024> completed{};
    SQLSMALLINT completedLength = 0;
    connection_->check(SQLDriverConnectW(connection_->get(), nullptr, wide(connectionString),
                                         static_cast<SQLSMALLINT>(connectionString.size()), completed.data(),
                                         static_cast<SQLSMALLINT>(completed.size()), &completedLength,
                                         SQL_DRIVER_NOPROMPT));
    connected_ = true;

    std::array<SQLWCHAR, 8> quote{};
    SQLSMALLINT quoteLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_->get(), SQL_IDENTIFIER_QUOTE_CHAR, quote.data(),
                                  static_cast<SQLSMALLINT>(sizeof(quote) - sizeof(SQLWCHAR)), &quoteLength)))
        quote_ = fromWide(quote.data(), qMin<qsizetype>(quoteLength / 2, quote.size() - 1)).trimmed();

    SQLUSMALLINT activeStatements = 0; // 0: no limit
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_->get(), SQL_MAX_CONCURRENT_ACTIVITIES, &activeStatements,
                                  sizeof(activeStatements), nullptr)))
        oneActiveStatement_ = activeStatements == 1;

    std::array<SQLWCHAR, 128> dbms{};
    SQLSMALLINT dbmsLength = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(connection_->get(), SQL_DBMS_NAME, dbms.data(),
                                  static_cast<SQLSMALLINT>(sizeof(dbms) - sizeof(SQLWCHAR)), &dbmsLength))) {
        const QString name = fromWide(
            dbms.data(), terminatedLength(dbms.data(), qMin<qsizetype>(dbmsLength / 2, dbms.size() - 1)));
        if (postgres::isPostgres(name))
            serverKind_ = ServerKind::PostgreSql;
        else if (name.contains(QLatin1StringView("SQL Server"), Qt::CaseInsensitive))
            serverKind_ = ServerKind::SqlServer;
    }
    if (serverKind_ == ServerKind::PostgreSql)
        setUpPostgresSession();
}

void OdbcProvider::setUpPostgresSession() {
    OdbcStatement statement(connection_->get(), 0);
    bool reached = false;
    statement.execute(Command{QStringLiteral("select inet_client_port(), inet_server_port()"), {}, {}},
                      reached);
    const ResultSet ports = statement.fetchAll();
    if (ports.cells.size() < 2)
        return;
    const platform::TcpLink link = platform::TcpLink::find(ports.cells[0].toInt(), ports.cells[1].toInt());
    if (link.isValid())
        watchdog_ = std::make_unique<StatementWatchdog>(link);
}

void OdbcProvider::setTimeouts(int commandSeconds, int lockSeconds) {
    commandTimeout_ = commandSeconds;
    if (serverKind_ != ServerKind::PostgreSql)
        return;
    // The server ends a statement that runs, or waits for a lock, longer than this session allows; the
    // lock's wait is never longer than the statement's.
    const int statementMs = qMax(commandSeconds, 0) * 1000;
    int lockMs = qMax(lockSeconds, 0) * 1000;
    if (statementMs > 0 && (lockMs == 0 || lockMs > statementMs))
        lockMs = statementMs;
    lockTimeoutMs_ = lockMs;
    bounded([&] {
        OdbcStatement statement(connection_->get(), commandTimeout_);
        bool reached = false;
        statement.execute(Command{QStringLiteral("select set_config('statement_timeout', ?, false), "
                                                 "set_config('lock_timeout', ?, false)"),
                                  {QString::number(statementMs), QString::number(lockTimeoutMs_)},
                                  {}},
                          reached);
        statement.fetchAll();
        return true;
    });
}

OdbcProvider::~OdbcProvider() {
    if (inTransaction_) // a driver refuses to disconnect inside a transaction
        SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK);
    if (connected_)
        SQLDisconnect(connection_->get());
}

Command OdbcProvider::inDialect(const Command& command) {
    if (serverKind_ != ServerKind::PostgreSql)
        return command;
    Command spoken = command;
    spoken.text = postgres::quotedNames(rewriteBooleanLiterals(
        command.text, [this](const QString& table) { return columnsOf(table).flags; }, FlagLiterals::Keywords,
        [this](const QString& table) { return columnsOf(table).columns; }));
    // A table made or changed since may have other columns.
    const QStringView start = QStringView(command.text).trimmed();
    for (const char* word : {"create", "alter", "drop"})
        if (start.startsWith(QLatin1StringView(word), Qt::CaseInsensitive))
            columns_.clear();
    return spoken;
}

const OdbcProvider::TableColumns& OdbcProvider::columnsOf(const QString& table) {
    // PostgreSQL keeps an unquoted name in lower case; the statements compare names as SQL Server does.
    QString name;
    for (const QChar c : table)
        name += c.unicode() < 128 ? c.toLower() : c;
    auto known = columns_.find(name);
    if (known != columns_.end())
        return *known;
    OdbcStatement statement(connection_->get(), commandTimeout_);
    bool reached = false;
    statement.execute(Command{QStringLiteral("select column_name, data_type from information_schema.columns "
                                             "where table_schema = any (current_schemas(false)) and "
                                             "table_name = ? order by ordinal_position"),
                              {name},
                              {}},
                      reached);
    TableColumns found;
    const ResultSet listed = statement.fetchAll();
    for (qsizetype i = 0; i + 1 < listed.cells.size(); i += 2) {
        const QString column = listed.cells[i].toString().toLower();
        found.columns.append(column);
        if (listed.cells[i + 1].toString() == QLatin1StringView("boolean"))
            found.flags.insert(column);
    }
    return *columns_.insert(name, found);
}

void OdbcProvider::run(OdbcStatement& statement, const Command& command) {
    sent_ = false;
    // On PostgreSQL the server prepares the statement first (psqlODBC's server-side preparation): after
    // a restart or an ended session the old link's last message answers that, before anything ran.
    statement.execute(inDialect(command), sent_, serverKind_ == ServerKind::PostgreSql);
}

qint64 OdbcProvider::doExecute(const Command& command) {
    return bounded([&] { return executeNow(command); });
}

qint64 OdbcProvider::executeNow(const Command& command) {
    OdbcStatement statement(connection_->get(), commandTimeout_);
    run(statement, command);
    // -1 (unknown: SQL Server under SET NOCOUNT ON, statements a driver does not count) unless some
    // statement of the batch gave its count.
    qint64 changed = statement.rowCount();
    while (statement.nextResult()) { // later statements of a batch, and their failures
        const qint64 more = statement.rowCount();
        if (more >= 0)
            changed = qMax<qint64>(changed, 0) + more;
    }
    return changed;
}

ResultSet OdbcProvider::doQuery(const Command& command) {
    return bounded([&] { return queryNow(command); });
}

ResultSet OdbcProvider::queryNow(const Command& command) {
    ResultSet result = command.deferBinaryValues && serverKind_ == ServerKind::PostgreSql
                           ? fetchWithoutBinaryValues(command)
                           : fetch(command);

    // Drivers that do not report base tables (FreeTDS without browse information) still let a plain
    // one-table select be updated: its columns are that table's.
    const bool noneKnown = std::all_of(result.columns.begin(), result.columns.end(),
                                       [](const ColumnInfo& column) { return column.baseTable.isEmpty(); });
    if (noneKnown) {
        const QString table = singleTableOfSelect(command.text);
        if (!table.isEmpty())
            for (ColumnInfo& column : result.columns) {
                column.baseTable = table;
                if (column.baseColumn.isEmpty())
                    column.baseColumn = column.name;
            }
    }
    return result;
}

ResultSet OdbcProvider::fetch(const Command& command) {
    OdbcStatement statement(connection_->get(), commandTimeout_);
    run(statement, command);
    ResultSet result;
    bool taken = false;
    do {
        if (!taken && statement.hasColumns()) {
            result = statement.fetchAll();
            taken = true;
        }
    } while (statement.nextResult());
    return result;
}

void OdbcProvider::doQueryInBatches(const Command& command, qint64 rowsPerBatch, const BatchSink& sink) {
    OdbcRowStream stream(std::make_unique<OdbcStatement>(connection_->get(), commandTimeout_));
    // Freeing the statement closes the server's cursor: bounded as well, also when the sink stops early.
    struct Freeing {
        OdbcProvider& provider;
        OdbcRowStream& stream;
        ~Freeing() { provider.freeBounded(stream.release()); }
    } const freeing{*this, stream};
    ResultSet batch;
    bool more = bounded([&] {
        run(stream.statement(), command);
        return stream.start(batch.columns); // false: no statement of the batch returns rows
    });
    for (bool first = true;; first = false) {
        if (more)
            more = bounded([&] {
                sent_ = true; // whatever ran between the rows: these rows' statement is running
                return stream.next(batch, rowsPerBatch);
            });
        if (first || !batch.cells.isEmpty())
            handOver(sink, batch, stream);
        batch.cells.clear();
        if (!more)
            break;
    }
    bounded([&] { return stream.endResults(), true; });
}

void OdbcProvider::handOver(const BatchSink& sink, ResultSet& batch, OdbcRowStream& stream) {
    // While the sink has the rows, a statement it runs finds this stream open.
    struct Restoring {
        OdbcRowStream*& open;
        OdbcRowStream* const outer;
        ~Restoring() { open = outer; }
    } const restoring{openStream_, openStream_};
    openStream_ = &stream;
    sink(batch);
}

void OdbcProvider::makeRoomForAStatement() {
    if (openStream_ && oneActiveStatement_)
        openStream_->takeRest();
}

void OdbcProvider::freeBounded(std::unique_ptr<OdbcStatement> statement) {
    const StatementWatchdog::Armed armed(watchdog_.get(), boundSeconds());
    statement.reset();
    if (watchdog_ && watchdog_->fired())
        unanswered_ = true;
}

ResultSet OdbcProvider::fetchWithoutBinaryValues(const Command& command) {
    sent_ = false;
    std::vector<ColumnInfo> columns;
    {
        OdbcStatement described(connection_->get(), commandTimeout_);
        columns = described.describeOnly(inDialect(command));
    }
    // The query again with its binary columns left out, so that the server never sends their values:
    // each comes back as a deferred column, read from its row if it is needed after all. Columns that
    // share a name cannot be named apart: such a query is read whole.
    QStringList kept;
    QSet<QString> names;
    for (const ColumnInfo& column : columns) {
        if (names.contains(column.name.toLower()))
            return fetch(command);
        names.insert(column.name.toLower());
        if (!isBinary(column.type))
            kept.append(QStringLiteral("q.") + postgres::quotedName(column.name));
    }
    if (kept.size() == static_cast<qsizetype>(columns.size()) || kept.isEmpty())
        return fetch(command);
    QString inner = inDialect(command).text.trimmed();
    while (inner.endsWith(u';')) // the end of the statement would end the outer one
        inner = inner.chopped(1).trimmed();
    Command narrowed = command;
    narrowed.text = QStringLiteral("select ") + kept.join(QStringLiteral(", ")) + QStringLiteral(" from (") +
                    inner + QStringLiteral(") as q");
    OdbcStatement statement(connection_->get(), commandTimeout_);
    statement.execute(narrowed, sent_, true);
    const ResultSet read = statement.fetchAll();

    // The columns as the query itself describes them (names, types, base tables), as a plain run gives
    // them; the cells of the narrowed one.
    ResultSet result;
    std::vector<int> source; // per column of the result, its column in `read`, or -1 when deferred
    int next = 0;
    for (ColumnInfo column : columns) {
        column.deferred = isBinary(column.type);
        source.push_back(column.deferred ? -1 : next++);
        result.columns.push_back(std::move(column));
    }
    const auto width = static_cast<qsizetype>(read.columns.size());
    for (qsizetype row = 0; width > 0 && row + width <= read.cells.size(); row += width)
        for (const int c : source)
            result.cells.append(c < 0 ? unreadValue() : read.cells[row + c]);
    return result;
}

void OdbcProvider::setAutoCommit(bool on) {
    makeRoomForAStatement();
    const SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    connection_->check(SQLSetConnectAttrW(connection_->get(), SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(value)), 0));
    inTransaction_ = !on;
}

void OdbcProvider::doBeginTransaction() {
    setAutoCommit(false); // the driver begins a transaction with the next statement
}

void OdbcProvider::doCommitTransaction() {
    bounded(
        [&] { return connection_->check(SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_COMMIT)), true; });
    setAutoCommit(true);
}

void OdbcProvider::doRollbackTransaction() {
    const SQLRETURN rolledBack =
        bounded([&] { return SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK); });
    setAutoCommit(true); // also after a failed rollback: the connection goes on as before the begin
    connection_->check(rolledBack);
}

QStringList OdbcProvider::primaryKey(const QString& table) {
    QString schema;
    QString name = table;
    const qsizetype dot = table.lastIndexOf(u'.');
    if (dot > 0) {
        schema = table.left(dot);
        name = table.mid(dot + 1);
    }
    try {
        return bounded([&] { return primaryKeyNow(schema, name); });
    } catch (const Error&) {
        if (unanswered_)
            throw;
        return {}; // a driver without primary-key information: the row is found by its values
    }
}

QStringList OdbcProvider::primaryKeyNow(const QString& schema, const QString& name) {
    {
        OdbcStatement statement(connection_->get(), commandTimeout_);
        statement.handle().check(SQLPrimaryKeysW(
            statement.get(), nullptr, 0, schema.isEmpty() ? nullptr : wide(schema),
            static_cast<SQLSMALLINT>(schema.size()), wide(name), static_cast<SQLSMALLINT>(name.size())));
        const ResultSet keys = statement.fetchAll();
        const auto width = static_cast<qsizetype>(keys.columns.size());
        if (width < 5)
            return {};
        std::vector<std::pair<qlonglong, QString>> ordered; // KEY_SEQ, COLUMN_NAME
        for (qsizetype row = 0; row + width <= keys.cells.size(); row += width)
            ordered.emplace_back(keys.cells[row + 4].toLongLong(), keys.cells[row + 3].toString());
        std::sort(ordered.begin(), ordered.end());
        QStringList columns;
        for (const auto& key : ordered)
            columns.append(key.second);
        return columns;
    }
}

ResultSet OdbcProvider::tables() {
    sent_ = false; // a catalog read changes nothing: it may always run again
    return bounded([&] { return tablesNow(); });
}

ResultSet OdbcProvider::tablesNow() {
    OdbcStatement statement(connection_->get(), commandTimeout_);
    statement.handle().check(SQLTablesW(statement.get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0));
    const ResultSet listed = statement.fetchAll();
    const auto width = static_cast<qsizetype>(listed.columns.size());
    std::vector<TableEntry> entries;
    for (qsizetype row = 0; width >= 4 && row + width <= listed.cells.size(); row += width) {
        TableEntry entry{listed.cells[row].toString(), listed.cells[row + 1].toString(),
                         listed.cells[row + 2].toString(), listed.cells[row + 3].toString().toUpper()};
        entries.push_back(std::move(entry));
    }
    return tablesSchema(std::move(entries));
}

QString OdbcProvider::quoteIdentifier(const QString& name) const {
    if (quoting_ == Quoting::Brackets) {
        QString escaped = name;
        escaped.replace(u']', QLatin1String("]]"));
        return u'[' + escaped + u']';
    }
    if (quote_.isEmpty())
        return name;
    QString escaped = name;
    escaped.replace(quote_, quote_ + quote_);
    return quote_ + escaped + quote_;
}

LinkFailure OdbcProvider::linkFailureOf(const Error& failure) const {
    if (unanswered_)
        return LinkFailure::Unanswered;
    LinkFailure lost = linkFailureOfState(failure.SqlState());
    // Some drivers word a lost link in a general state (psqlODBC's HY000 when a prepared statement
    // meets an ended session) but know that the connection is dead.
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (lost == LinkFailure::None &&
        SQL_SUCCEEDED(SQLGetConnectAttrW(connection_->get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
        dead == SQL_CD_TRUE)
        lost = LinkFailure::MaybeRun;
    // A statement that failed before it was handed over for execution (the link was found gone while
    // preparing it) was not carried out, whatever the state says.
    if (lost == LinkFailure::MaybeRun && !sent_)
        lost = LinkFailure::NotSent;
    return lost;
}

QString OdbcProvider::quoteTable(const QString& table) const {
    QStringList parts = table.split(u'.');
    for (QString& part : parts)
        part = quoteIdentifier(part);
    return parts.join(u'.');
}

} // namespace ado::detail::odbc
