#pragma once

// A demo registration database with the department's key pair made by qinglan-admin keygen, and the
// deciding commands run with the secret key: what the door's commands check tickets against.
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/SigningKey.h"
#include "registration/DecisionSignature.h"
#include "registration/TicketCode.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QTemporaryDir>

namespace admintest {

using testsupport::RegistrationFixture;

inline const QString ExamDate = QStringLiteral("2027年3月20日"); // the demonstration exam's

class TicketCheckCommands : public ::testing::Test {
protected:
    TicketCheckCommands() : fixture(RegistrationFixture::Data::Demo) {}

    void SetUp() override {
        ASSERT_TRUE(keys.isValid());
        ASSERT_NO_FATAL_FAILURE(addCandidate(id, QStringLiteral("李青岚")));
        const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret()});
        ASSERT_EQ(made.exitCode, 0) << made;
    }
    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(fixture.home().path(), words, input);
    }
    QString secret() const { return keys.filePath(QStringLiteral("office.key")); }

    void addCandidate(const QString& number, const QString& name) {
        ASSERT_TRUE(fixture.addCandidate(
            number, {{QStringLiteral("姓名"), name}, {QStringLiteral("照片"), QByteArray("photo")}}));
    }
    // Runs a deciding command with the key; fails the test when it does not succeed.
    void decide(QStringList words) {
        const AdminRun run = admin(words << QStringLiteral("--key") << secret());
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    void passAndSeat(const QString& number, const char* seat) {
        ASSERT_NO_FATAL_FAILURE(decide({QStringLiteral("review"), number, QStringLiteral("--pass")}));
        ASSERT_NO_FATAL_FAILURE(
            decide({QStringLiteral("assign"), number, QStringLiteral("2"), QString::fromLatin1(seat)}));
    }

    // The ticket code of the candidate's row as it is now, with its stored signature.
    static QString codeNow(const QString& number) {
        auto db = office::Database::open();
        const auto row = office::DecisionSigner::rowNow(db.value()->connection(), number);
        return registration::TicketCode{
            row->payload.canonical(),
            registration::DecisionSignature::fromStored(row->storedSignature).value_or(QByteArray())}
            .text();
    }
    // A code that the department's key signed over `payload`, whatever the database holds.
    QString codeSignedOver(const registration::TicketPayload& payload) const {
        const auto key = office::SigningKey::read(secret());
        return registration::TicketCode{payload.canonical(), key->sign(payload.canonical())}.text();
    }

    RegistrationFixture fixture;
    QTemporaryDir keys;
    const QString id = QStringLiteral("150102199003071234");
};

} // namespace admintest
