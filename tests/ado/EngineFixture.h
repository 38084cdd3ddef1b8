#pragma once

#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "db/ado/Recordset.h"
#include "tests/common/TempHome.h"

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

// The engines every database test body runs on: the embedded SQLite provider, and the ODBC provider
// with the SQLite3 ODBC driver through the unixODBC driver manager, on a database file of its own.
enum class Engine { Embedded, Odbc };

inline void PrintTo(Engine engine, std::ostream* os) {
    *os << (engine == Engine::Embedded ? "embedded SQLite" : "ODBC with the SQLite3 driver");
}

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Embedded ? "Embedded" : "Odbc";
}

class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        connection.setConnectionString(connectionString());
        connection.setConnectionTimeout(5);
        connection.Open();
    }

    QString connectionString() const {
        if (GetParam() == Engine::Embedded)
            return QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + home.sqliteDataSource();
        return QStringLiteral("Provider=MSDASQL.1;Driver=SQLite3;Database=") +
               home.file(QStringLiteral("Model/test.db"));
    }

    void execute(const QString& sql, const QVariantList& parameters = {}) {
        connection.Execute(sql, parameters);
    }

    ado::RecordsetPtr open(const QString& sql, const QVariantList& parameters = {}) {
        auto recordset = std::make_shared<ado::Recordset>();
        recordset->setCursorLocation(ado::adUseClient);
        recordset->Open(sql, connection, ado::adOpenDynamic, ado::adLockOptimistic, parameters);
        return recordset;
    }

    testsupport::TempHome home;
    ado::Connection connection;
};

// The engines for INSTANTIATE_TEST_SUITE_P.
inline auto engines() {
    return ::testing::Values(Engine::Embedded, Engine::Odbc);
}

} // namespace adotest
