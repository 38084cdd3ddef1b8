// qinglan-admin config where Model/ cannot be made: a clear failure, nothing written.
#include "tests/admin/AdminProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(AdminConfigFolder, ModelThatCannotBeMadeIsAFailureThatSaysSo) {
    QTemporaryDir home;
    QFile blocker(QDir(home.path()).filePath(QStringLiteral("Model"))); // a file where Model/ should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const AdminRun run =
        runAdmin(home.path(),
                 {QStringLiteral("config"), QStringLiteral("--server"),
                  QStringLiteral("sqlite:Model/exam.db"), QStringLiteral("--login"), QStringLiteral("demo"),
                  QStringLiteral("--database"), QStringLiteral("exam")},
                 "secret\n");
    EXPECT_EQ(run.exitCode, 1) << run;
    EXPECT_TRUE(run.err.contains(QStringLiteral("无法创建文件夹"))) << run;
    EXPECT_TRUE(run.err.contains(QDir::fromNativeSeparators(home.path()) + QStringLiteral("/Model"))) << run;
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

} // namespace
