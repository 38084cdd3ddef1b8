#include "db/DbOper.h"

#include "db/DbOperSupport.h"
#include "db/Spaces.h"

namespace {

constexpr int ConnectionTimeoutSeconds = 5;
// A client that sends nothing for a minute gives its server session back (a candidate filling in the
// form); the next statement opens a new one.
constexpr int IdleReleaseSeconds = 60;

} // namespace

DbOper::DbOper() {
    connection_.setIdleRelease(IdleReleaseSeconds);
    InitDataTypes();
    InitOperationSymbols();
}

DbOper::~DbOper() {
    CloseDataBase();
}

void DbOper::openConnection(const QString& ConnectionString, bool LinkAgain) {
    try {
        if (connection_.State() == ado::adStateOpen) {
            // An open connection is taken as usable; it is only replaced for a different string.
            if (!LinkAgain &&
                (sql::isBlank(ConnectionString) || ConnectionString == savedConnectionString_)) {
                state_ = true;
                return;
            }
            connection_.Close();
        }
        if (!sql::isBlank(ConnectionString))
            savedConnectionString_ = ConnectionString;
        connection_.setConnectionString(savedConnectionString_);
        connection_.setConnectionTimeout(ConnectionTimeoutSeconds);
        connection_.Open();
        state_ = true;
    } catch (...) {
        state_ = false;
        throw;
    }
}

bool DbOper::OpenDataBase(const QString& ConnectionString, bool Prompt, bool LinkAgain) {
    return guarded(Prompt, false, [&] {
        openConnection(ConnectionString, LinkAgain);
        return true;
    });
}

bool DbOper::OpenDataBaseAccess(const QString& DataBasePath, const QString& DataBasePassword, bool Prompt) {
    return OpenDataBase(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + DataBasePath +
                            QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database password=") +
                            (DataBasePassword.isEmpty() ? QStringLiteral("Null") : DataBasePassword),
                        Prompt, false);
}

bool DbOper::OpenDataBaseFoxpro(const QString& DataBasePath, bool Prompt) {
    return OpenDataBase(QStringLiteral("Provider=MSDASQL.1;Driver=Microsoft Visual Foxpro Driver;SourceDB=") +
                            DataBasePath + QStringLiteral(";SourceType=DBF"),
                        Prompt, false);
}

bool DbOper::OpenDataBaseOracle(const QString& DataSource, const QString& UserID, const QString& password,
                                bool Prompt) {
    return OpenDataBase(QStringLiteral("Provider=OraOLEDB.Oracle.1;Password=") + password +
                            QStringLiteral(";Persist Security Info=True;User ID=") + UserID +
                            QStringLiteral(";Data Source=") + DataSource,
                        Prompt, false);
}

bool DbOper::OpenDataBaseSqlServer(const QString& DataSource, const QString& UserID, const QString& password,
                                   const QString& InitialCatalog, bool Prompt) {
    return OpenDataBase(QStringLiteral("Provider=SQLOLEDB.1;Password=") + password +
                            QStringLiteral(";Persist Security Info=True;User ID=") + UserID +
                            QStringLiteral(";Initial Catalog=") + InitialCatalog +
                            QStringLiteral(";Data Source=") + DataSource,
                        Prompt, false);
}

void DbOper::CloseDataBase() {
    try {
        if (connection_.State() == ado::adStateOpen)
            connection_.Close();
    } catch (...) {
        // Closing is best effort: the connection is given up either way.
    }
    state_ = false;
}

void DbOper::notify(const QString& statement) const {
    if (statementObserver_)
        statementObserver_(statement);
}

qint64 DbOper::run(const QString& s, sql::SurroundingSpaces spaces, ado::RecordsetPtr& rs,
                   bool deferBinaryValues) {
    if (sql::classifyStatement(s, spaces) == sql::StatementKind::Action) {
        notify(s);
        return connection_.Execute(s);
    }
    const QString source = sql::querySource(s);
    rs = std::make_shared<ado::Recordset>();
    rs->setCursorLocation(ado::adUseClient);
    rs->setDeferBinaryValues(deferBinaryValues);
    notify(source);
    rs->Open(source, connection_, ado::adOpenDynamic, ado::adLockOptimistic);
    return 0;
}

ado::RecordsetPtr DbOper::runQuietly(const QString& s, sql::SurroundingSpaces spaces) {
    openConnection(QString(), false);
    ado::RecordsetPtr rs;
    run(s, spaces, rs);
    return rs;
}

bool DbOper::Query(const QString& s, ado::RecordsetPtr& myRs, bool Prompt) {
    if (!OpenDataBase(QString(), Prompt, false))
        return false;
    return guarded(Prompt, false, [&] {
        run(s, sql::SurroundingSpaces::Trimmed, myRs);
        return true;
    });
}

ado::RecordsetPtr DbOper::QueryR(const QString& s, bool Prompt) {
    if (!OpenDataBase(QString(), Prompt, false))
        return nullptr;
    return guarded(Prompt, ado::RecordsetPtr(), [&] {
        ado::RecordsetPtr rs;
        run(s, sql::SurroundingSpaces::Kept, rs);
        return rs;
    });
}

bool DbOper::BeginTrans(bool Prompt) {
    return guarded(Prompt, false, [&] {
        openConnection(QString(), false);
        connection_.BeginTrans();
        return true;
    });
}

bool DbOper::CommitTrans(bool Prompt) {
    return guarded(Prompt, false, [&] {
        connection_.CommitTrans();
        return true;
    });
}

bool DbOper::RollbackTrans(bool Prompt) {
    return guarded(Prompt, false, [&] {
        connection_.RollbackTrans();
        return true;
    });
}
