#pragma once

#include "office/DecisionSigner.h"
#include "office/SigningKey.h"
#include "registration/DecisionSignature.h"
#include "registration/PublicKey.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// The department's key pair in a test: the secret in a temporary folder outside the program folder,
// as the department keeps it; the public key where the programs look for it.
class DepartmentKeys {
public:
    // Makes the pair (in a fixture's SetUp: ASSERT_NO_FATAL_FAILURE(keys.generate())).
    void generate() {
        ASSERT_TRUE(folder_.isValid());
        auto made = office::SigningKey::generate(secretFile(), registration::PublicKey::path());
        ASSERT_TRUE(made) << made.message().toStdString();
    }

    QString secretFile() const { return folder_.filePath(QStringLiteral("office.key")); }

    // Whether the stored 签名 of candidate `id` verifies over the row as it is now.
    static bool rowVerifies(ado::Connection& connection, const QString& id) {
        const auto row = office::DecisionSigner::rowNow(connection, id);
        const auto signature = registration::DecisionSignature::fromStored(row->storedSignature);
        return signature && registration::PublicKey::read(registration::PublicKey::path())
                                ->verifies(row->payload.canonical(), *signature);
    }

private:
    QTemporaryDir folder_;
};

} // namespace testsupport
