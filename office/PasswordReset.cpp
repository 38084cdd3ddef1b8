/*
 * Replaces a candidate's password: a random one is drawn and hashed first, then the hash and the
 * audit row are written in one transaction. The plain password leaves only as the result, after
 * the commit.
 */
#include "office/PasswordReset.h"

#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/RegistrationSchema.h"
#include "office/Statements.h"
#include "office/Transaction.h"
#include "support/PasswordHash.h"

#include <sodium.h>

namespace office {

QString PasswordReset::randomAlphabet() {
    return QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789");
}

QString PasswordReset::randomPassword(int length) {
    // sodium_init may be called again; it returns 1 when already initialised, so only a negative
    // value is a failure.
    if (sodium_init() < 0)
        return QString();
    const QString alphabet = randomAlphabet();
    QString password;
    // randombytes_uniform gives each of the 55 characters the same chance, which a random byte
    // modulo 55 would not.
    for (int i = 0; i < length; ++i)
        password += alphabet[int(randombytes_uniform(std::uint32_t(alphabet.size())))];
    return password;
}

Result<QString> PasswordReset::reset(const QString& id) {
    const QString password = randomPassword();
    const QString hash = password.isEmpty() ? QString() : support::PasswordHash::make(password);
    // Checked before the transaction begins, so a failed draw or hash touches no row.
    if (hash.isEmpty())
        return Failure{QStringLiteral("无法生成新密码（随机数或密码散列失败）。")};
    return guarded([&]() -> Result<QString> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        if (!Candidates::now(connection, id))
            return Candidates::noSuchCandidate(id);
        statements::execute(connection,
                            QStringLiteral("update %1 set 登录密码 = ? where 身份证号码 = ?")
                                .arg(RegistrationSchema::candidateRows(connection)),
                            {hash, id});
        AuditLog(database_).write(AuditLog::passwordReset(), id, QString(), QStringLiteral("已设置新密码"));
        transaction.commit();
        return password;
    });
}

} // namespace office
