#pragma once

#include "db/ado/Recordset.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

class DbOper;

namespace app {

// Signing in where the database server is the guard (PostgreSQL with the functions of
// schema/postgresql.sql): the client's login sees no row of 考生 until the session proved a password.
// The password never leaves the machine: it becomes an Argon2id key for the salt and limits the server
// names, and the server compares a digest of the key with its verifier, counts wrong keys on its own
// clock and binds the session to the account.
class ServerSignIn {
public:
    explicit ServerSignIn(DbOper& db) : db_(db) {}

    // Whether the open database signs in this way (otherwise the client checks 登录密码 itself).
    static bool guards(DbOper& db);

    // Whether the number has an account; nullopt when the server could not be asked.
    std::optional<bool> exists(const QString& number) const;

    struct Answer {
        enum class Result { SignedIn, WrongPassword, Locked, NoAccount, Failed };
        Result result = Result::Failed;
        int triesLeft = 0;   // WrongPassword
        int minutesLeft = 0; // Locked
    };
    // A session signed in (or made by create) keeps the key in memory, with the connection: every new
    // link signs in with it before its first statement. It is never written anywhere.
    Answer signIn(const QString& number, const QString& password) const;

    // A new account for a valid number without one, the session bound to it; false when refused.
    bool create(const QString& number, const QString& password) const;

private:
    // The first row of `query` with `parameters` bound; nullptr when it failed or had none.
    ado::RecordsetPtr firstRow(const QString& query, const QVariantList& parameters) const;
    // The key of `password` for the number's salt and limits; empty when they could not be had.
    QByteArray keyFor(const QString& number, const QString& password) const;

    DbOper& db_;
};

} // namespace app
