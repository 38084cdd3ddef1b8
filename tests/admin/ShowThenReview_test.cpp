// qinglan-admin show prints the digest of what it shows; review --expect-digest decides only while the
// candidate's row still gives it, and writes nothing when it does not.
#include "office/Database.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/RegistrationFixture.h"

#include <QRegularExpression>

namespace {

const QString OutOfDate = QStringLiteral("该考生的报名信息在您审核期间已被修改,请重新查看后再审核！");

QByteArray photo(QColor colour) {
    return testsupport::solidPictureBytes({60, 80}, colour);
}

class ShowThenReview : public ::testing::Test {
protected:
    ShowThenReview() : fixture(testsupport::RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                              {QStringLiteral("照片"), photo(Qt::red)}}));
    }

    AdminRun admin(const QStringList& words) { return runAdmin(fixture.home().path(), words); }
    // The digest that show prints as its last line.
    QString shownDigest() {
        const AdminRun shown = admin({QStringLiteral("show"), id});
        EXPECT_EQ(shown.exitCode, 0) << shown;
        static const QRegularExpression last(QStringLiteral("\n摘要：([0-9a-f]{64})\n$"));
        const QRegularExpressionMatch match = last.match(shown.out);
        EXPECT_TRUE(match.hasMatch()) << shown;
        return match.captured(1);
    }
    AdminRun review(const QStringList& decision, const QString& digest) {
        return admin(QStringList{QStringLiteral("review"), id} + decision +
                     QStringList{QStringLiteral("--expect-digest"), digest, QStringLiteral("--key"),
                                 keys.secretFile()});
    }
    QVariant column(const char* name) {
        return fixture.value(
            QStringLiteral("SELECT %1 FROM 考生 WHERE 身份证号码 = ?").arg(QString::fromUtf8(name)), {id});
    }
    qlonglong auditRows() {
        return fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")).toLongLong();
    }
    bool rowVerifies() {
        auto db = office::Database::open();
        return db && testsupport::DepartmentKeys::rowVerifies((*db)->connection(), id);
    }

    testsupport::RegistrationFixture fixture;
    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("110101199001011234");
    const QStringList pass{QStringLiteral("--pass")};
    const QStringList fail{QStringLiteral("--fail"), QStringLiteral("照片不清晰")};
};

TEST_F(ShowThenReview, APhotoSubmittedAfterShowIsRefusedAndTheShownOneIsSigned) {
    const QString digest = shownDigest();
    EXPECT_EQ(shownDigest(), digest); // the same row, the same digest
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 照片 = ? WHERE 身份证号码 = ?"),
                                {photo(Qt::blue), id}));

    for (const QStringList& decision : {pass, fail}) {
        const AdminRun refused = review(decision, digest);
        EXPECT_EQ(refused.exitCode, 1) << refused;
        EXPECT_EQ(refused.err, QStringLiteral("qinglan-admin: ") + OutOfDate + u'\n') << refused;
    }
    EXPECT_EQ(column("审核"), QVariant(0LL));
    EXPECT_FALSE(column("签名").isValid());
    EXPECT_EQ(auditRows(), 0);

    // Shown again: the digest of the new photo, with which the pass is made and signed.
    const QString again = shownDigest();
    EXPECT_NE(again, digest);
    const AdminRun passed = review(pass, again.toUpper());
    ASSERT_EQ(passed.exitCode, 0) << passed;
    EXPECT_EQ(column("通过"), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(auditRows(), 1);

    // The pass changed what show shows (the state): a failure on the digest shown before it is refused.
    const AdminRun stale = review(fail, again);
    EXPECT_EQ(stale.exitCode, 1) << stale;
    EXPECT_TRUE(stale.err.contains(OutOfDate)) << stale;
    EXPECT_EQ(column("通过"), QVariant(1LL));
    EXPECT_EQ(auditRows(), 1);
}

// --expect-state: the decision is made only while the candidate is still in the state named, and the
// refusal says whose decision came between, as the audit recorded it.
TEST_F(ShowThenReview, ExpectStateRefusesADecisionMadeSinceAndNamesIt) {
    const auto decide = [&](const QStringList& decision, const QString& state) {
        return admin(
            QStringList{QStringLiteral("review"), id} + decision +
            QStringList{QStringLiteral("--expect-state"), state, QStringLiteral("--key"), keys.secretFile()});
    };
    const QString awaiting = QStringLiteral("待审核");
    const AdminRun passed = decide(pass, awaiting);
    ASSERT_EQ(passed.exitCode, 0) << passed;

    const AdminRun refused = decide(fail, awaiting);
    EXPECT_EQ(refused.exitCode, 1) << refused;
    const QString who =
        fixture.value(QStringLiteral("SELECT 登录名 || '（' || 系统用户 || '） 于 ' || 时间 FROM 操作记录"))
            .toString();
    EXPECT_EQ(refused.err,
              QStringLiteral("qinglan-admin: 该考生的信息已被他人修改(已由 %1 审核为通过),请刷新后再审核\n")
                  .arg(who))
        << refused;
    EXPECT_EQ(column("通过"), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(auditRows(), 1);

    const AdminRun unknown = decide(fail, QStringLiteral("已通过"));
    EXPECT_EQ(unknown.exitCode, 1) << unknown;
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("没有“已通过”这种状态"))) << unknown;

    const AdminRun failed = decide(fail, QStringLiteral("通过"));
    ASSERT_EQ(failed.exitCode, 0) << failed;
    EXPECT_EQ(column("通过"), QVariant(0LL));
    EXPECT_EQ(auditRows(), 2);
}

TEST_F(ShowThenReview, ADigestThatShowCannotHavePrintedIsRefused) {
    const QString zeros(64, u'0');
    const struct {
        QStringList digestWords;
        int exitCode;
        QString message;
    } cases[] = {
        {{QStringLiteral("--expect-digest"), QStringLiteral("abc")},
         1,
         QStringLiteral("摘要必须是 show 显示的 64 位十六进制数字：abc")},
        {{QStringLiteral("--expect-digest"), zeros + u'0'}, 1, QStringLiteral("摘要必须是")},
        {{QStringLiteral("--expect-digest")}, 2, QStringLiteral("--expect-digest 后面缺少摘要。")},
        {{QStringLiteral("--expect-digest"), zeros, QStringLiteral("--expect-digest"), zeros},
         2,
         QStringLiteral("选项 --expect-digest 只能给一次")},
    };
    for (const auto& c : cases) {
        const AdminRun run = admin(QStringList{QStringLiteral("review"), id, QStringLiteral("--pass"),
                                               QStringLiteral("--key"), keys.secretFile()} +
                                   c.digestWords);
        EXPECT_EQ(run.exitCode, c.exitCode) << run;
        EXPECT_TRUE(run.err.contains(c.message)) << run;
    }
    EXPECT_EQ(column("审核"), QVariant(0LL));
    EXPECT_EQ(auditRows(), 0);
}

} // namespace
