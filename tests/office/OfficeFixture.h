#pragma once

#include "office/Database.h"
#include "tests/common/RegistrationFixture.h"

#include <gtest/gtest.h>
#include <memory>

// A demo registration database (RegistrationFixture, rooms 1 to 3 of 30 seats) with the office's
// connection open on it, and candidates in the states the tests need.
class OfficeTest : public ::testing::Test {
protected:
    using Data = testsupport::RegistrationFixture::Data;
    explicit OfficeTest(Data data = Data::Demo) : fixture(data) {}

    void SetUp() override {
        auto opened = office::Database::open();
        ASSERT_TRUE(opened) << opened.message().toStdString();
        database = std::move(opened).value();
    }

    // A candidate who has submitted (姓名 filled), reviewed and passed when `passed`.
    void addSubmitted(const QString& id, bool passed = false) {
        testsupport::RegistrationFixture::Columns columns{
            {QStringLiteral("姓名"), id + QStringLiteral("名")}};
        if (passed)
            columns << qMakePair(QStringLiteral("审核"), QVariant(true))
                    << qMakePair(QStringLiteral("通过"), QVariant(true));
        ASSERT_TRUE(fixture.addCandidate(id, columns));
    }

    qlonglong auditRows() {
        return fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")).toLongLong();
    }
    QVariant column(const char* name, const QString& id) {
        return fixture.value(
            QStringLiteral("SELECT %1 FROM 考生 WHERE 身份证号码 = ?").arg(QString::fromUtf8(name)), {id});
    }

    testsupport::RegistrationFixture fixture;
    std::unique_ptr<office::Database> database;
};
