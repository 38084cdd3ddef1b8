// A secret key that is not whole never decides: qinglan-admin review --pass as a process on a real
// SQLite file, with the department's key damaged in each of its parts, refuses and writes nothing.
#include "office/SigningKey.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using testsupport::RegistrationFixture;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

class DamagedKey : public ::testing::Test {
protected:
    DamagedKey() : fixture(RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_TRUE(keys.isValid());
        ASSERT_TRUE(fixture.setParam(QStringLiteral("考试日期"), QStringLiteral("2027年3月20日")));
        ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("李青岚")},
                                              {QStringLiteral("照片"), QByteArray("photo")}}));
        const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
        ASSERT_EQ(made.exitCode, 0) << made;
    }
    AdminRun admin(const QStringList& words) { return runAdmin(fixture.home().path(), words); }
    QString secret() const { return keys.filePath(QStringLiteral("office.key")); }
    AdminRun pass(const QString& keyFile) {
        return admin(
            {QStringLiteral("review"), id, QStringLiteral("--pass"), QStringLiteral("--key"), keyFile});
    }

    RegistrationFixture fixture;
    QTemporaryDir keys;
    const QString id = QStringLiteral("150102199003071234");
};

// The 64 bytes of the key file: the 32-byte seed, then the 32-byte public key.
using Damage = std::function<void(QByteArray& secretBytes)>;

TEST_F(DamagedKey, ReviewRefusesEveryKeyThatIsNotWholeAndWritesNothing) {
    const QByteArray whole = QByteArray::fromBase64(readFile(secret()).trimmed());
    ASSERT_EQ(whole.size(), 64);

    // Another pair, valid in itself, whose public key is not Model/Office.pub.
    QTemporaryDir elsewhere;
    const QString otherFile = elsewhere.filePath(QStringLiteral("other.key"));
    ASSERT_TRUE(office::SigningKey::generate(otherFile, elsewhere.filePath(QStringLiteral("other.pub"))));
    const QByteArray other = QByteArray::fromBase64(readFile(otherFile).trimmed());
    ASSERT_EQ(other.size(), 64);

    struct Case {
        const char* name;
        Damage damage;
        QString refusal; // the start of the failure line after "qinglan-admin: "
    };
    const QString damaged = QStringLiteral("签名密钥已损坏：");
    const Case cases[] = {
        {"one bit of the seed", [](QByteArray& k) { k[5] = char(k[5] ^ 0x10); }, damaged},
        {"the last bit of the seed", [](QByteArray& k) { k[31] = char(k[31] ^ 0x01); }, damaged},
        {"a seed of zeros", [](QByteArray& k) { k.replace(0, 32, QByteArray(32, '\0')); }, damaged},
        {"every byte zero", [](QByteArray& k) { k.fill('\0'); }, damaged},
        {"one bit of the public half", [](QByteArray& k) { k[40] = char(k[40] ^ 0x80); }, damaged},
        {"the public half of another pair", [&](QByteArray& k) { k.replace(32, 32, other.mid(32)); },
         damaged},
        {"a whole key of another pair", [&](QByteArray& k) { k = other; }, QStringLiteral("签名密钥 ")},
    };
    const QString keyFile = keys.filePath(QStringLiteral("damaged.key"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = whole;
        c.damage(bytes);
        ASSERT_NE(bytes, whole);
        ASSERT_NO_FATAL_FAILURE(writeFile(keyFile, bytes.toBase64() + '\n'));

        const AdminRun run = pass(keyFile);
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qinglan-admin: ") + c.refusal)) << run;
        EXPECT_TRUE(run.err.contains(keyFile)) << run;
        EXPECT_EQ(run.err.trimmed().count(u'\n'), 0) << run;
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT 审核 FROM 考生 WHERE 身份证号码 = ?"), {id}),
                  QVariant(0LL));
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT 签名 FROM 考生 WHERE 身份证号码 = ?"), {id}),
                  QVariant());
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));
    }

    // The whole key decides: the refusals above came from the damage alone.
    const AdminRun passed = pass(secret());
    ASSERT_EQ(passed.exitCode, 0) << passed;
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 审核 FROM 考生 WHERE 身份证号码 = ?"), {id}),
              QVariant(1LL));
}

} // namespace
