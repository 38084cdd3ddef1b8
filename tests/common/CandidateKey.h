#pragma once

#include "support/PasswordHash.h"

#include <QString>

namespace testsupport {

// The key (hex) that signs a candidate in on PostgreSQL, from the answer of 考生登录参数 (the salt in
// base64, the passes, the memory in KiB), derived as the client derives it.
inline QString candidateKey(const QString& password, const QString& salt, qulonglong passes,
                            qulonglong memoryKiB) {
    return QString::fromLatin1(support::PasswordHash::deriveKey(password,
                                                                QByteArray::fromBase64(salt.toLatin1()),
                                                                passes, memoryKiB * 1024)
                                   .toHex());
}

// The statements that ask for those parameters and that sign in with the key.
inline QString signInParameters(const QString& number) {
    return QStringLiteral("select * from 考生登录参数('%1')").arg(number);
}
inline QString signInWith(const QString& number, const QString& key) {
    return QStringLiteral("select 结果 from 考生登录('%1', '%2')").arg(number, key);
}

} // namespace testsupport
