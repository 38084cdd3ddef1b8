// The signing commands of qinglan-admin as a process on a real SQLite file: keygen, the deciding
// commands with --key, and verify reading scanned codes from standard input.
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "support/DecisionSignature.h"
#include "support/TicketCode.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>
#include <QTemporaryDir>

using testsupport::RegistrationFixture;

namespace {

class TicketCheckCommands : public ::testing::Test {
protected:
    TicketCheckCommands() : fixture(RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_TRUE(keys.isValid());
        ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("李青岚")},
                                              {QStringLiteral("照片"), QByteArray("photo")}}));
        const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
        ASSERT_EQ(made.exitCode, 0) << made;
    }
    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(fixture.home().path(), words, input);
    }
    QString secret() const { return keys.filePath(QStringLiteral("office.key")); }

    // The ticket code of the candidate's row as it is now, with its stored signature.
    QString codeNow() {
        auto db = office::Database::open();
        const auto row = office::DecisionSigner::rowNow(db.value()->connection(), id);
        return TicketCode{row->payload.canonical(),
                          DecisionSignature::fromStored(row->storedSignature).value_or(QByteArray())}
            .text();
    }

    RegistrationFixture fixture;
    QTemporaryDir keys;
    const QString id = QStringLiteral("150102199003071234");
};

TEST_F(TicketCheckCommands, KeygenRefusesAnExistingFileAndTheProgramFolder) {
    EXPECT_TRUE(QFile::exists(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    const AdminRun again = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
    EXPECT_EQ(again.exitCode, 1) << again;
    const AdminRun inside = admin({QStringLiteral("keygen"), QStringLiteral("--secret"),
                                   fixture.home().file(QStringLiteral("Model/office.key"))});
    EXPECT_EQ(inside.exitCode, 1) << inside;
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("Model/office.key"))));
}

TEST_F(TicketCheckCommands, SignedDecisionsVerifyAtTheDoorWithAndWithoutTheDatabase) {
    EXPECT_EQ(admin({QStringLiteral("review"), id, QStringLiteral("--pass")}).exitCode, 1); // no key
    ASSERT_EQ(
        admin({QStringLiteral("review"), id, QStringLiteral("--pass"), QStringLiteral("--key"), secret()})
            .exitCode,
        0);
    qputenv("QINGLAN_OFFICE_KEY", secret().toUtf8()); // the setting names the key as well
    const AdminRun seated = admin({QStringLiteral("assign"), id, QStringLiteral("2"), QStringLiteral("15")});
    qunsetenv("QINGLAN_OFFICE_KEY");
    ASSERT_EQ(seated.exitCode, 0) << seated;

    const QString code = codeNow();
    QString altered = code;
    altered[code.size() / 2] = code[code.size() / 2] == u'x' ? u'y' : u'x';
    const QByteArray lines = (code + u'\n' + altered + QStringLiteral("\n\nnot a code\n")).toUtf8();

    const AdminRun checked = admin({QStringLiteral("verify")}, lines);
    ASSERT_EQ(checked.exitCode, 0) << checked;
    const QStringList out = checked.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 3) << checked;
    EXPECT_EQ(out[0], QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 15\t数据库：一致").arg(id));
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("无效"))) << checked;
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("无效"))) << checked;

    // The seat moved behind the office's back: the ticket still carries a valid signature, and the
    // database says that it no longer matches.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 16 WHERE 身份证号码 = ?"), {id}));
    const AdminRun moved = admin({QStringLiteral("verify")}, code.toUtf8());
    EXPECT_TRUE(moved.out.contains(QStringLiteral("有效")) && moved.out.contains(QStringLiteral("不一致")))
        << moved;

    // Without any database: the signature alone decides.
    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Config.ini"))));
    const AdminRun offline = admin({QStringLiteral("verify")}, lines);
    ASSERT_EQ(offline.exitCode, 0) << offline;
    EXPECT_EQ(offline.out.split(u'\n', Qt::SkipEmptyParts).value(0),
              QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 15").arg(id));
}

} // namespace
