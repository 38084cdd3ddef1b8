#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// A new password for a candidate who has lost his: random, shown once to the office, stored only as
// its Argon2id hash, like every password the client stores. The audit row records the reset, never
// the password.
class PasswordReset {
public:
    explicit PasswordReset(Database& database) : database_(database) {}

    // The new password of the candidate.
    Result<QString> reset(const QString& id);

    // A random password of `length` characters from randomAlphabet(); from libsodium's generator.
    static QString randomPassword(int length = 10);
    // Letters and digits without those that are easily taken for one another (0 O o, 1 I l i, …).
    static QString randomAlphabet();

private:
    Database& database_;
};

} // namespace office
