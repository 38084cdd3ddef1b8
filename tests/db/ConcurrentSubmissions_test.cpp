// Several client processes on one embedded database file: none of their submissions fails, none is
// lost, and a database that stays busy is reported in Chinese.
#include "db/ado/Connection.h"
#include "db/ado/Error.h"
#include "tests/common/RegistrationFixture.h"
#include "tests/common/SubmissionWriter.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int Writers = 6;
constexpr int Submissions = 5;
constexpr qint64 PhotoBytes = 256 * 1024;

// Started with QINGLAN_TEST_WRITER=w, this program is writer w of the test below: it makes its
// submissions, prints each failure and ends with the number of failures, before any test runs.
const bool writerDone = [] {
    if (!qEnvironmentVariableIsSet("QINGLAN_TEST_WRITER"))
        return false;
    QStringList failures;
    const int failed = testsupport::runSubmissions(qEnvironmentVariableIntValue("QINGLAN_TEST_WRITER"),
                                                   Submissions, PhotoBytes, &failures);
    for (const QString& failure : failures)
        std::printf("%s\n", failure.toUtf8().constData());
    std::fflush(stdout);
    std::_Exit(failed);
}();

TEST(ConcurrentSubmissions, WritersOnOneFileAllSucceedAndNoneIsLost) {
    testsupport::RegistrationFixture fixture;
    for (int w = 0; w < Writers; ++w)
        ASSERT_TRUE(fixture.addCandidate(testsupport::writerId(w)));

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < Writers; ++w) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QINGLAN_TEST_WRITER"), QString::number(w));
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->setProcessEnvironment(environment);
        writers.back()->start(QCoreApplication::applicationFilePath(), QStringList());
    }
    for (int w = 0; w < Writers; ++w) {
        QProcess& writer = *writers[size_t(w)];
        ASSERT_TRUE(writer.waitForFinished(60000)) << "writer " << w;
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0)
            << "writer " << w << ": " << writer.readAllStandardOutput().toStdString();
    }

    // Every row holds its writer's last submission: the form, the reset flags, the photo's bytes.
    for (int w = 0; w < Writers; ++w) {
        const QVariantList id{testsupport::writerId(w)};
        EXPECT_EQ(fixture.value(QStringLiteral("select 姓名 from 考生 where 身份证号码=?"), id).toString(),
                  testsupport::submissionValues(w, Submissions - 1).first());
        EXPECT_EQ(fixture.value(QStringLiteral("select 审核 + 通过 + 打印 from 考生 where 身份证号码=?"), id)
                      .toInt(),
                  0);
        EXPECT_EQ(fixture.value(QStringLiteral("select 照片 from 考生 where 身份证号码=?"), id).toByteArray(),
                  testsupport::writerPhoto(w, Submissions - 1, PhotoBytes))
            << "writer " << w;
    }
    EXPECT_EQ(fixture.value(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
}

// A write that cannot get the database (here: a read transaction whose snapshot another connection
// has since written past, which the engine refuses at once) fails with the Chinese notice.
TEST(ConcurrentSubmissions, ABusyDatabaseIsReportedInChinese) {
    testsupport::RegistrationFixture fixture;
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A")));
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                   testsupport::RegistrationFixture::dataSource());
    connection.Open();
    connection.Execute(QStringLiteral("begin"));
    connection.Execute(QStringLiteral("select count(*) from 考生"));
    ASSERT_TRUE(fixture.execute(QStringLiteral("update 考生 set 姓名='乙' where 身份证号码='A'")));
    QString description;
    try {
        connection.Execute(QStringLiteral("update 考生 set 姓名='甲' where 身份证号码='A'"));
    } catch (const ado::Error& error) {
        description = error.Description();
    }
    EXPECT_EQ(description, QStringLiteral("数据库正忙,请稍后重试！"));
    connection.Execute(QStringLiteral("rollback"));
}

} // namespace
