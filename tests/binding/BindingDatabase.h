#pragma once

#include "db/DbOper.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/RegistrationFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

// A registration database on a fresh SQLite file, opened by a DbOper as the client opens it, with
// every statement sent on the connection and every message box recorded.
class BindingDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.OpenDataBaseSqlServer(testsupport::RegistrationFixture::dataSource(), QString(),
                                             QString(), QString(), false));
        db.Connection().setStatementObserver(
            [this](const QString& statement) { statements.append(statement); });
    }

    // The statements sent since the last call.
    QStringList takeStatements() { return std::exchange(statements, {}); }

    testsupport::RegistrationFixture fixture;
    testsupport::MessageRecorder boxes;
    QStringList statements;
    DbOper db;
};
