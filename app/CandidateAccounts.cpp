/*
 * Finds, creates and updates login accounts in 考生, either by direct SQL or through ServerSignIn
 * where the server guards the rows. find tries the number as typed, then with an upper-case check
 * character, and asks the server last. create and upgradePassword both hash through PasswordHash,
 * except that a guarded create hands the plain password to ServerSignIn.
 */
#include "app/CandidateAccounts.h"

#include "app/CandidateSql.h"
#include "app/FieldText.h"
#include "app/IdentityNumber.h"
#include "app/ServerSignIn.h"
#include "binding/FormSql.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "support/PasswordHash.h"

namespace app {

CandidateAccounts::Lookup CandidateAccounts::find(const QString& number, bool withName) const {
    Lookup lookup = findExactly(number, withName);
    const QString upperCased = IdentityNumber::withUpperCaseCheck(number);
    // Retried after NotFound but not after Failed, so a database error is not mistaken for a
    // missing account.
    if (lookup.result == Lookup::Result::NotFound && upperCased != number)
        lookup = findExactly(upperCased, withName);
    // Where the server guards the rows, an account is not seen before its password is proven: the
    // server tells whether there is one.
    if (lookup.result == Lookup::Result::NotFound && ServerSignIn::guards(db_)) {
        const std::optional<bool> exists = ServerSignIn(db_).exists(number);
        // No answer from the server becomes Failed, which keeps it apart from a definite "no such
        // account".
        lookup.result = !exists   ? Lookup::Result::Failed
                        : *exists ? Lookup::Result::Found
                                  : Lookup::Result::NotFound;
        lookup.number = number;
    }
    return lookup;
}

CandidateAccounts::Lookup CandidateAccounts::findExactly(const QString& number, bool withName) const {
    Lookup lookup;
    ado::RecordsetPtr rs;
    const QString columns = withName ? QStringLiteral("登录密码,姓名") : QStringLiteral("登录密码");
    // The lookup still holds its initial result, Failed.
    if (!db_.Query(CandidateSql::select(columns, number), rs, false) || !rs)
        return lookup;
    try {
        if (rs->Eof()) {
            lookup.result = Lookup::Result::NotFound;
            return lookup;
        }
    } catch (...) {
        return lookup;
    }
    lookup.result = Lookup::Result::Found;
    lookup.number = number;
    lookup.storedPassword = FieldText(rs, QStringLiteral("登录密码"));
    if (withName)
        lookup.name = FieldText(rs, QStringLiteral("姓名"));
    return lookup;
}

bool CandidateAccounts::create(const QString& number, const QString& password) const {
    if (ServerSignIn::guards(db_))
        return ServerSignIn(db_).create(number, password);
    const QString hash = support::PasswordHash::make(password);
    // An empty hash means hashing failed; stopping here keeps an account without a usable password
    // from being inserted.
    if (hash.isEmpty())
        return false;
    binding::FormSql& record = binding::FormSql::Instance();
    // FormSql is one shared instance, so NewRecords must come before the columns are added. The
    // condition is empty because an insert has no row to match.
    record.NewRecords(db_, QStringLiteral("考生"), QString(), QString());
    record.AddRecord(QStringLiteral("身份证号码"), number);
    record.AddRecord(QStringLiteral("登录密码"), hash);
    return record.QueryInsert();
}

bool CandidateAccounts::upgradePassword(const QString& number, const QString& password) const {
    const QString hash = support::PasswordHash::make(password);
    if (hash.isEmpty())
        return false;
    ado::RecordsetPtr rs;
    return db_.Query(QStringLiteral("update 考生 set 登录密码=") + sql::textLiteral(hash) +
                         QStringLiteral(" where ") + CandidateSql::numberIs(number),
                     rs, false);
}

} // namespace app
