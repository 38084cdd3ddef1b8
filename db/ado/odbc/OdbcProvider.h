#pragma once

#include "db/ado/Provider.h"
#include "db/ado/odbc/OdbcHandle.h"

#include <QString>
#include <memory>

namespace ado::detail::odbc {

// A connection through the ODBC driver manager (unixODBC, or Windows' own).
class OdbcProvider final : public Provider {
public:
    enum class Quoting { Driver, Brackets }; // identifiers as the driver reports, or SQL Server's [..]

    // Connects with an ODBC connection string; the login waits at most `timeoutSeconds`.
    OdbcProvider(const QString& connectionString, int timeoutSeconds, Quoting quoting);
    ~OdbcProvider() override;

    QStringList primaryKey(const QString& table) override;
    ResultSet tables() override;
    QString quoteIdentifier(const QString& name) const override;
    QString quoteTable(const QString& table) const override; // each part of "schema.table"
    void setCommandTimeout(int seconds) override { commandTimeout_ = seconds; }
    LinkFailure linkFailureOf(const Error& failure) const override; // from its SQLSTATE

protected:
    void doBeginTransaction() override;
    void doCommitTransaction() override;
    void doRollbackTransaction() override;
    qint64 doExecute(const Command& command) override;
    ResultSet doQuery(const Command& command) override;

private:
    void setAutoCommit(bool on);

    OdbcHandle environment_;
    std::unique_ptr<OdbcHandle> connection_;
    bool connected_ = false;
    bool inTransaction_ = false; // auto-commit is off
    Quoting quoting_;
    QString quote_; // the driver's identifier quote; empty when it has none
    int commandTimeout_ = 0;
    bool sent_ = false; // the latest statement reached execution (its failure may have run it)
};

} // namespace ado::detail::odbc
