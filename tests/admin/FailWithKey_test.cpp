// `review --fail` once the department has a key pair: it decides only with the key, as --pass does,
// and the usage says so.
#include "tests/admin/AdminProcess.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"

#include <QTemporaryDir>

namespace {

TEST(FailWithKey, AFailureNeedsTheKeyOnceThePublicKeyIsInstalled) {
    testsupport::RegistrationFixture fixture(testsupport::RegistrationFixture::Data::Demo);
    QTemporaryDir keys; // the department's, outside the program folder
    ASSERT_TRUE(keys.isValid());
    const QString secret = keys.filePath(QStringLiteral("office.key"));
    const QString id = QStringLiteral("150102199003071234");
    const auto admin = [&](const QStringList& words) { return runAdmin(fixture.home().path(), words); };
    ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("李青岚")}}));
    const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret});
    ASSERT_EQ(made.exitCode, 0) << made;
    const auto column = [&](const char* name) {
        return fixture.value(
            QStringLiteral("SELECT %1 FROM 考生 WHERE 身份证号码 = ?").arg(QString::fromUtf8(name)), {id});
    };
    const auto auditRows = [&] { return fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")); };

    const QStringList fail{QStringLiteral("review"), id, QStringLiteral("--fail"),
                           QStringLiteral("照片不清晰")};
    const AdminRun refused = admin(fail);
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_EQ(refused.err.trimmed(),
              QStringLiteral("qinglan-admin: 已有 %1，审核（通过或未通过）和安排座位都须持有签名密钥："
                             "请用 --key 文件 或设置 QINGLAN_OFFICE_KEY 指定签名密钥。")
                  .arg(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    EXPECT_FALSE(column("审核").toBool());
    EXPECT_FALSE(column("理由").isValid());
    EXPECT_EQ(auditRows(), QVariant(0LL));

    const AdminRun decided = admin(fail + QStringList{QStringLiteral("--key"), secret});
    ASSERT_EQ(decided.exitCode, 0) << decided;
    EXPECT_EQ(column("审核"), QVariant(1LL));
    EXPECT_EQ(column("通过"), QVariant(0LL));
    EXPECT_EQ(column("理由"), QStringLiteral("照片不清晰"));
    EXPECT_EQ(auditRows(), QVariant(1LL));

    const AdminRun help = admin({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(QStringLiteral(
        "\n  review 身份证号码 --fail 理由 [--key 密钥文件] [--expect-digest 摘要] [--expect-state 状态]\n")))
        << help;
}

} // namespace
