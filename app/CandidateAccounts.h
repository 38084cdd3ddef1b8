#pragma once

#include <QString>

class DbOper;

namespace app {

// The account columns of 考生 (身份证号码, 登录密码, 姓名) as the login window needs them.
class CandidateAccounts {
public:
    explicit CandidateAccounts(DbOper& db) : db_(db) {}

    struct Lookup {
        enum class Result { Found, NotFound, Failed }; // Failed: the query produced no result
        Result result = Result::Failed;
        QString storedPassword; // 登录密码 as stored: a hash, or plain text in older accounts
        QString name;           // 姓名, when asked for
        QString number;         // 身份证号码 of the row found
    };

    // The row whose 身份证号码 equals `number`; when there is none and the number ends in a lower-case
    // check character x, the row with the upper-case X (the form new accounts are stored in). Where the
    // server guards the rows (ServerSignIn), an account not yet signed in to is Found without its columns.
    Lookup find(const QString& number, bool withName) const;

    // Inserts a new row with the number and the hash of `password` through the pending record (a
    // failure is shown by the database layer); where the server guards the rows, the server makes it and
    // the session is signed in to it. False also when hashing failed.
    bool create(const QString& number, const QString& password) const;

    // Replaces a plain-text password by its hash; silent, false on failure.
    bool upgradePassword(const QString& number, const QString& password) const;

private:
    Lookup findExactly(const QString& number, bool withName) const;

    DbOper& db_;
};

} // namespace app
