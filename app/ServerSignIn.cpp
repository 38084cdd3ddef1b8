#include "app/ServerSignIn.h"

#include "app/FieldText.h"
#include "db/DbOper.h"
#include "db/SqlLiteral.h"
#include "support/PasswordHash.h"

namespace app {

namespace {

QString hex(const QByteArray& key) {
    return QString::fromLatin1(key.toHex());
}

const QString SignInStatement = QStringLiteral("select * from 考生登录(?, ?)");

} // namespace

ado::RecordsetPtr ServerSignIn::firstRow(const QString& query, const QVariantList& parameters) const {
    try {
        auto rs = std::make_shared<ado::Recordset>();
        rs->Open(query, db_.Connection(), ado::adOpenStatic, ado::adLockReadOnly, parameters);
        return rs->Eof() ? nullptr : rs;
    } catch (...) {
        return nullptr;
    }
}

bool ServerSignIn::guards(DbOper& db) {
    try {
        if (db.Connection().Server() != ado::ServerKind::PostgreSql)
            return false;
    } catch (...) {
        return false;
    }
    ado::RecordsetPtr rs;
    return db.Query(QStringLiteral("select to_regprocedure('考生登录(varchar,varchar)') is not null as 有"),
                    rs, false) &&
           rs && !rs->Eof() && FieldText(rs, QStringLiteral("有")) == QStringLiteral("True");
}

std::optional<bool> ServerSignIn::exists(const QString& number) const {
    ado::RecordsetPtr rs;
    if (!db_.Query(QStringLiteral("select 考生存在(%1) as 有").arg(sql::textLiteral(number)), rs, false) ||
        !rs)
        return std::nullopt;
    try {
        if (rs->Eof())
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return FieldText(rs, QStringLiteral("有")) == QStringLiteral("True");
}

QByteArray ServerSignIn::keyFor(const QString& number, const QString& password) const {
    ado::RecordsetPtr rs;
    if (!db_.Query(QStringLiteral("select * from 考生登录参数(%1)").arg(sql::textLiteral(number)), rs,
                   false) ||
        !rs)
        return QByteArray();
    try {
        if (rs->Eof())
            return QByteArray();
    } catch (...) {
        return QByteArray();
    }
    const QByteArray salt = QByteArray::fromBase64(FieldText(rs, QStringLiteral("盐")).toLatin1());
    const quint64 passes = FieldText(rs, QStringLiteral("运算次数")).toULongLong();
    const quint64 memoryBytes = FieldText(rs, QStringLiteral("内存")).toULongLong() * 1024;
    return support::PasswordHash::deriveKey(password, salt, passes, memoryBytes);
}

ServerSignIn::Answer ServerSignIn::signIn(const QString& number, const QString& password) const {
    Answer answer;
    const QByteArray key = keyFor(number, password);
    if (key.isEmpty())
        return answer;
    // The key is bound, never part of the statement's text, which other sessions of the login may see.
    const QVariantList parameters{number, hex(key)};
    const ado::RecordsetPtr rs = firstRow(SignInStatement, parameters);
    if (!rs)
        return answer;
    const QString result = FieldText(rs, QStringLiteral("结果"));
    const int value = FieldText(rs, QStringLiteral("数值")).toInt();
    if (result == QStringLiteral("通过")) {
        answer.result = Answer::Result::SignedIn;
        // A new link (after a lost one, or the idle release) signs in again before its first statement.
        db_.Connection().setLinkOpening(SignInStatement, parameters);
    } else if (result == QStringLiteral("错误")) {
        answer.result = Answer::Result::WrongPassword;
        answer.triesLeft = value;
    } else if (result == QStringLiteral("锁定")) {
        answer.result = Answer::Result::Locked;
        answer.minutesLeft = value;
    } else if (result == QStringLiteral("无帐户")) {
        answer.result = Answer::Result::NoAccount;
    }
    return answer;
}

bool ServerSignIn::create(const QString& number, const QString& password) const {
    const QByteArray salt = support::PasswordHash::randomSalt();
    const quint64 passes = support::PasswordHash::opsLimit();
    const quint64 memoryKiB = support::PasswordHash::memLimit() / 1024;
    const QByteArray key = salt.isEmpty()
                               ? QByteArray()
                               : support::PasswordHash::deriveKey(password, salt, passes, memoryKiB * 1024);
    if (key.isEmpty())
        return false;
    const ado::RecordsetPtr rs =
        firstRow(QStringLiteral("select 考生开户(?, ?, ?, ?, ?) as 成功"),
                 {number, QString::fromLatin1(salt.toBase64()), int(passes), int(memoryKiB), hex(key)});
    if (!rs || FieldText(rs, QStringLiteral("成功")) != QStringLiteral("True"))
        return false;
    db_.Connection().setLinkOpening(SignInStatement, {number, hex(key)});
    return true;
}

} // namespace app
