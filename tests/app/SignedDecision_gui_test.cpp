// The client believes only signed decisions: with Model/Office.pub installed, the application window
// offers the ticket only when the office's signature verifies over the row as it is now. Each way of
// tampering with a passed, seated candidate's row on the real SQLite file ends with printing closed
// and the notice; the untouched row prints.
#include "registration/DecisionSignature.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/SignedCandidateSupport.h"

#include <QBuffer>
#include <QFile>
#include <sodium.h>

namespace {

using clienttest::SignedCandidateTest;
using testsupport::ScopedEnvironment;

const QString Refused = QStringLiteral("提示:审核信息校验失败,请联系人事部门！");
const QString Passed = QStringLiteral("提示:审核通过,请打印准考证！");

class SignedDecisionTampering;

struct Tampering {
    const char* name;
    // Changes the row of `number` as a candidate with the client's login could, after the office's
    // own steps through `fixture`; `other` is another candidate passed and seated by the office.
    std::function<void(SignedDecisionTampering& fixture, const QString& number, const QString& other)> change;
};

void PrintTo(const Tampering& tampering, std::ostream* out) {
    *out << tampering.name;
}

class SignedDecisionTampering : public SignedCandidateTest, public ::testing::WithParamInterface<Tampering> {
public:
    testsupport::RegistrationFixture& rows() { return db; }
    // The office's failed review of the candidate, with the department's key.
    void officeFails(const QString& number) {
        const auto failed =
            office::Review(*office, signer()).fail(number, QStringLiteral("学历不符"), std::nullopt);
        ASSERT_TRUE(failed) << failed.message().toStdString();
    }
};

void set(testsupport::RegistrationFixture& db, const char* assignment, const QString& number,
         const QVariantList& values = {}) {
    ASSERT_TRUE(db.execute(
        QStringLiteral("UPDATE 考生 SET %1 WHERE 身份证号码 = ?").arg(QString::fromUtf8(assignment)),
        QVariantList(values) << number));
}

// A signature of the row's payload made with a key that is not the department's.
QString foreignSignature(const QString& number) {
    auto db = office::Database::open();
    const auto row = office::DecisionSigner::rowNow(db.value()->connection(), number);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QByteArray payload = row->payload.canonical();
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(payload.constData()),
                         static_cast<unsigned long long>(payload.size()), sk);
    return registration::DecisionSignature::stored(signature);
}

TEST_P(SignedDecisionTampering, ClosesPrintingWithTheNotice) {
    const QString other = QStringLiteral("150102199505050011");
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    passAndSeat(other, QStringLiteral("王小明"), 4);
    GetParam().change(*this, Known, other);

    app::frmMain* w = open(Known);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Refused);
    EXPECT_FALSE(find<QPushButton>(w, "Command9")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command6")->isEnabled()); // as for a failed review in this phase
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignedDecisionTampering,
    ::testing::Values(
        Tampering{"PassedSetDirectly",
                  [](auto& fixture, const QString& n, const QString&) {
                      // The office's failed review withdraws the signature; 通过 is then set back by hand.
                      fixture.officeFails(n);
                      set(fixture.rows(), "通过 = 1", n);
                  }},
        Tampering{"NameChangedAfterSigning",
                  [](auto& fixture, const QString& n, const QString&) {
                      set(fixture.rows(), "姓名 = '李青兰'", n);
                  }},
        Tampering{"SeatChanged", [](auto& fixture, const QString& n,
                                    const QString&) { set(fixture.rows(), "座位号 = 5", n); }},
        Tampering{"PhotoReplaced",
                  [](auto& fixture, const QString& n, const QString&) {
                      set(fixture.rows(), "照片 = ?", n, {SignedCandidateTest::photoBytes(Qt::red)});
                  }},
        Tampering{"SignedWithAnotherKey",
                  [](auto& fixture, const QString& n, const QString&) {
                      set(fixture.rows(), "签名 = ?", n, {foreignSignature(n)});
                  }},
        Tampering{"SignatureTruncated",
                  [](auto& fixture, const QString& n, const QString&) {
                      set(fixture.rows(), "签名 = substr(签名, 1, 60)", n);
                  }},
        Tampering{"SignatureEmpty", [](auto& fixture, const QString& n,
                                       const QString&) { set(fixture.rows(), "签名 = ''", n); }},
        Tampering{"AnotherCandidatesSignatureCopied",
                  [](auto& fixture, const QString& n, const QString& other) {
                      set(fixture.rows(), "签名 = (SELECT 签名 FROM 考生 WHERE 身份证号码 = ?)", n, {other});
                  }},
        Tampering{"AnotherCandidatesPayloadCopied",
                  [](auto& fixture, const QString& n, const QString& other) {
                      // Every signed column of the other candidate and his signature, his seat (room 2,
                      // seat 4) included once he has left it: only the identity number differs.
                      set(fixture.rows(), "座位号 = NULL", other);
                      set(fixture.rows(),
                          "(姓名, 性别, 民族, 试卷语言, 应聘岗位, 照片, 考场编号, 座位号, 签名) = "
                          "(SELECT 姓名, 性别, 民族, 试卷语言, 应聘岗位, 照片, 考场编号, 4, 签名 "
                          "FROM 考生 WHERE 身份证号码 = ?)",
                          n, {other});
                  }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SignedCandidateTest, TheUntouchedRowPrintsItsTicket) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    app::frmMain* w = open(Known);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Passed);
    auto* print = find<QPushButton>(w, "Command9");
    ASSERT_TRUE(print->isEnabled());
    print->click();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(testsupport::PrintedPdf(pdf).text().contains(QStringLiteral("李青岚")));
    EXPECT_EQ(column(QStringLiteral("打印"), Known), QVariant(1LL));
}

// The print checks the row as it reads it for the ticket, photo and all, not as the window found it.
TEST_F(SignedCandidateTest, ARowChangedWhileTheWindowIsOpenDoesNotPrint) {
    const struct {
        const char* assignment;
        QVariant changed;
        QVariant signedValue;
    } changes[] = {
        {"座位号 = ?", 1, 3},
        {"照片 = ?", SignedCandidateTest::photoBytes(Qt::red), SignedCandidateTest::photoBytes(Qt::blue)},
    };
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.assignment);
        app::frmMain* w = open(Known);
        ASSERT_TRUE(find<QPushButton>(w, "Command9")->isEnabled());
        set(db, change.assignment, Known, {change.changed});
        const int shown = boxes.count();
        find<QPushButton>(w, "Command9")->click();
        ASSERT_EQ(boxes.count(), shown + 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("审核信息校验失败,请联系人事部门！"));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(column(QStringLiteral("打印"), Known), QVariant(0LL));
        w->close();
        set(db, change.assignment, Known, {change.signedValue}); // the row as signed again
    }
}

TEST_F(SignedCandidateTest, WithoutThePublicKeyTheRowIsTakenAsItStands) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("李青岚")}}));
    set(db, "审核 = 1, 通过 = 1, 考场编号 = 1, 座位号 = 3", Known);
    ASSERT_TRUE(QFile::remove(registration::PublicKey::path()));
    app::frmMain* w = open(Known);
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), Passed);
    EXPECT_TRUE(find<QPushButton>(w, "Command9")->isEnabled());
}

} // namespace
