#pragma once

#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "db/ado/Recordset.h"
#include "tests/common/PostgresServer.h"
#include "tests/common/TempHome.h"

#include <QRegularExpression>
#include <QString>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace adotest {

inline QString noFailure() {
    return QStringLiteral("(no failure)");
}

// The description of the ado::Error that `action` throws, or noFailure().
inline QString description(const std::function<void()>& action) {
    try {
        action();
    } catch (const ado::Error& error) {
        return error.Description();
    }
    return noFailure();
}

// The ado::Error that `action` throws; one describing noFailure() when it throws none.
inline ado::Error failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ado::Error& error) {
        return error;
    }
    return ado::Error(noFailure());
}

// The engines every database test body runs on: the embedded SQLite provider; the ODBC provider with
// the SQLite3 ODBC driver through the unixODBC driver manager, on a database file of its own, the driver
// reading a result's rows as they are fetched (StepAPI=1), as the servers' drivers are set to; and the
// ODBC provider with psqlODBC against the tests' own PostgreSQL server, on a fresh database, connected
// as a deployment connects (the client's connection string, the driver's default options).
enum class Engine { Embedded, Odbc, Server };

inline const char* engineLabel(Engine engine) {
    switch (engine) {
    case Engine::Embedded:
        return "Embedded";
    case Engine::Odbc:
        return "Odbc";
    case Engine::Server:
        return "Server";
    }
    return "";
}

inline void PrintTo(Engine engine, std::ostream* os) {
    *os << engineLabel(engine);
}

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return engineLabel(info.param);
}

// SQL Server's type names, which the test bodies use, in the server engine's words; the other engines
// read them as they stand. Only statements that create or fill tables pass through it.
inline QString inDialect(Engine engine, QString sql) {
    if (engine != Engine::Server)
        return sql;
    static const struct {
        QRegularExpression pattern;
        QString replacement;
    } words[] = {
        {QRegularExpression(QStringLiteral(R"(\bnvarchar\b)"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("varchar")},
        {QRegularExpression(QStringLiteral(R"(\bvarbinary\s*\(\s*(?:\d+|max)\s*\)|\bimage\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("bytea")},
        {QRegularExpression(QStringLiteral(R"(\bntext\b)"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("text")},
        {QRegularExpression(QStringLiteral(R"(\bbit\b)"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("boolean")},
        {QRegularExpression(QStringLiteral(R"(\bdatetime\b)"), QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("timestamp(3)")},
        {QRegularExpression(QStringLiteral(R"(\binteger primary key autoincrement\b)"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("serial primary key")},
        {QRegularExpression(QStringLiteral(R"(\bx'([0-9a-fA-F]+)')")), QStringLiteral(R"('\\x\1'::bytea)")},
    };
    for (const auto& word : words)
        sql.replace(word.pattern, word.replacement);
    return sql;
}

class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        openedWith = connectionString();
        connection.setConnectionString(openedWith);
        connection.setConnectionTimeout(5);
        connection.Open();
    }

    // Opens `other` on the database that `connection` is open on.
    void openAnother(ado::Connection& other) const {
        other.setConnectionString(openedWith);
        other.setConnectionTimeout(5);
        other.Open();
    }

    QString connectionString() const {
        switch (GetParam()) {
        case Engine::Embedded:
            return QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + home.sqliteDataSource();
        case Engine::Odbc:
            return QStringLiteral("Provider=MSDASQL.1;Driver=SQLite3;StepAPI=1;Database=") +
                   home.file(QStringLiteral("Model/test.db"));
        case Engine::Server: {
            testsupport::PostgresServer& server = testsupport::PostgresServer::shared();
            return server.clientConnectionString(server.createDatabase());
        }
        }
        return {};
    }

    void execute(const QString& sql, const QVariantList& parameters = {}) {
        connection.Execute(inDialect(GetParam(), sql), parameters);
    }

    ado::RecordsetPtr open(const QString& sql, const QVariantList& parameters = {}) {
        auto recordset = std::make_shared<ado::Recordset>();
        recordset->setCursorLocation(ado::adUseClient);
        recordset->Open(sql, connection, ado::adOpenDynamic, ado::adLockOptimistic, parameters);
        return recordset;
    }

    testsupport::TempHome home;
    testsupport::ClientDriver driver; // the server engine's driver setting
    QString openedWith;               // the connection string of `connection`
    ado::Connection connection;
};

// The engines for INSTANTIATE_TEST_SUITE_P.
inline auto engines() {
    return ::testing::Values(Engine::Embedded, Engine::Odbc, Engine::Server);
}

} // namespace adotest
