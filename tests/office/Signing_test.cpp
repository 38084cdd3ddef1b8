// The office's signatures on a real SQLite file: a pass and a seat are signed over the row as it then
// is, a failure withdraws the signature, and deciding without the key (or with another) is refused
// once the office has a key pair.
#include "office/DecisionSigner.h"
#include "office/ExamParameters.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/SigningKey.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/office/OfficeFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

class Signing : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        ASSERT_TRUE(fixture.setParam(QStringLiteral("考试日期"), QStringLiteral("2027年3月20日")));
        addSubmitted(id);
    }
    QString secretFile() const { return keys.secretFile(); }
    office::DecisionSigner signer() {
        return office::DecisionSigner(*office::SigningKey::read(secretFile()));
    }

    bool rowVerifies() { return testsupport::DepartmentKeys::rowVerifies(database->connection(), id); }

    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("110101199001011234");
};

TEST_F(Signing, KeygenWritesAnOwnerOnlySecretAndRefusesToOverwriteIt) {
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(secretFile()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const QByteArray before = [&] {
        QFile f(secretFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto again = office::SigningKey::generate(secretFile(), registration::PublicKey::path());
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.message().contains(QStringLiteral("已存在")));
    QFile f(secretFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(office::SigningKey::read(secretFile())->publicKey().bytes(),
              registration::PublicKey::read(registration::PublicKey::path())->bytes());
}

TEST_F(Signing, PassAndSeatAreSignedOverTheRowAndAFailureWithdrawsTheSignature) {
    ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
    EXPECT_TRUE(rowVerifies());
    const auto passed = office::DecisionSigner::rowNow(database->connection(), id);
    EXPECT_EQ(passed->payload.name, id + QStringLiteral("名"));
    EXPECT_EQ(passed->payload.room, QString());

    ASSERT_TRUE(office::Seating(*database, signer()).assign(id, 1, 7));
    EXPECT_TRUE(rowVerifies());
    const auto seated = office::DecisionSigner::rowNow(database->connection(), id);
    EXPECT_EQ(seated->payload.seat, QStringLiteral("7"));
    EXPECT_NE(seated->storedSignature, passed->storedSignature);

    // A seat changed behind the office's back no longer matches what was signed.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 座位号 = 8 WHERE 身份证号码 = ?"), {id}));
    EXPECT_FALSE(rowVerifies());

    ASSERT_TRUE(office::Review(*database, signer()).fail(id, QStringLiteral("照片不清晰"), std::nullopt));
    EXPECT_FALSE(column("签名", id).isValid());
}

// 考试日期 is signed with every decision, and the office may change it while its window stays open:
// each decision reads it as it is then, also with the same signer as before the change.
TEST_F(Signing, EachDecisionSignsTheExamDateAsItIsThen) {
    office::Review review(*database, signer());
    office::Seating seating(*database, signer());
    ASSERT_TRUE(review.pass(id, std::nullopt));
    const QString later = QStringLiteral("2027年4月10日");
    ASSERT_TRUE(office::ExamParameters(*database, signer()).set(QStringLiteral("考试日期"), later));
    EXPECT_TRUE(rowVerifies()); // the pass is signed again with the new date

    ASSERT_TRUE(seating.assign(id, 1, 4));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(office::DecisionSigner::rowNow(database->connection(), id)->payload.examDate, later);
}

// The review columns can be written by any client; seating must not sign a pass the office never
// signed, nor one whose data changed after it.
TEST_F(Signing, SeatingSeatsAndSignsOnlyPassesTheSignatureVouchesFor) {
    const QString byHand = QStringLiteral("110101199001011250");
    const QString changed = QStringLiteral("110101199001011269");
    ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
    addSubmitted(byHand, true); // 审核 and 通过 set without the office
    addSubmitted(changed);
    ASSERT_TRUE(office::Review(*database, signer()).pass(changed, std::nullopt));
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = '改名' WHERE 身份证号码 = ?"), {changed}));

    office::Seating seating(*database, signer());
    const auto seated = seating.assignAll();
    ASSERT_TRUE(seated) << seated.message().toStdString();
    EXPECT_EQ(seated->seated, 1);
    EXPECT_EQ(seated->unvouched, 2);
    EXPECT_EQ(seated->unseated, 0);
    EXPECT_TRUE(rowVerifies());
    for (const QString& refused : {byHand, changed}) {
        EXPECT_FALSE(column("座位号", refused).isValid()) << refused.toStdString();
        const auto one = seating.assign(refused, 1, 20);
        ASSERT_FALSE(one) << refused.toStdString();
        EXPECT_TRUE(one.message().contains(QStringLiteral("请重新审核"))) << one.message().toStdString();
        EXPECT_FALSE(column("座位号", refused).isValid()) << refused.toStdString();
    }
    EXPECT_FALSE(column("签名", byHand).isValid());

    // Passed again by the office, the changed candidate is seated.
    ASSERT_TRUE(office::Review(*database, signer()).pass(changed, std::nullopt));
    EXPECT_TRUE(seating.assign(changed, 1, 20));
}

TEST_F(Signing, DecidingWithoutTheKeyOrWithAnotherIsRefusedAndChangesNothing) {
    QTemporaryDir elsewhere;
    const QString otherSecret = elsewhere.filePath(QStringLiteral("other.key"));
    ASSERT_TRUE(office::SigningKey::generate(otherSecret, elsewhere.filePath(QStringLiteral("other.pub"))));
    const auto refused = office::SigningKey::read(otherSecret);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.message().contains(QStringLiteral("不是一对"))) << refused.message().toStdString();
    // A key read before Model/Office.pub was replaced (a window left open while keygen ran) is refused
    // when it decides.
    const QString moved = elsewhere.filePath(QStringLiteral("Office.pub"));
    ASSERT_TRUE(QFile::rename(registration::PublicKey::path(), moved));
    const office::DecisionSigner other(*office::SigningKey::read(otherSecret));
    ASSERT_TRUE(QFile::rename(moved, registration::PublicKey::path()));

    EXPECT_FALSE(office::Review(*database).pass(id, std::nullopt));
    EXPECT_FALSE(office::Review(*database, other).pass(id, std::nullopt));
    EXPECT_FALSE(office::Seating(*database).assignAll());
    EXPECT_EQ(column("审核", id), QVariant(0LL));
    EXPECT_FALSE(column("签名", id).isValid());
    EXPECT_EQ(auditRows(), 0);
    EXPECT_FALSE(office::SigningKey::read(elsewhere.filePath(QStringLiteral("other.pub"))));
}

} // namespace
