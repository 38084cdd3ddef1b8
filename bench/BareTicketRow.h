#pragma once

// A ticket's row as the bare programs of the benchmarks read it with the SQLite C API, and its
// signature checked with libsodium: the payload rebuilt as a compact JSON array with the photo's
// SHA-256, the Ed25519 signature verified, the QR code's text made of both.
#include "bench/BareTicketPage.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <optional>
#include <sodium.h>
#include <sqlite3.h>

namespace bare {

// The columns a bare program selects for a ticket, in this order.
constexpr const char* TicketColumns =
    "考生.姓名, 考生.身份证号码, 考生.性别, 考生.民族, 考生.试卷语言, 考生.应聘岗位, "
    "考生.座位号, 考场.考场号, 考场.地点, 考生.照片, 考生.签名";

inline QString text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// 参数 `name`; empty when there is none.
inline QString parameter(sqlite3* db, const char* name) {
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, "select 值 from 参数 where 名称 = ?", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = text(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

struct Ticket {
    QStringList labels; // in the order of TicketLayout::Labels
    QString code;       // the QR code's text
};

// The ticket of the current row of `statement` (TicketColumns), or nullopt when its signature does not
// verify with `publicKey`.
inline std::optional<Ticket> ticketOfRow(sqlite3_stmt* statement, const QString& examDate,
                                         const QString& examTime, const QByteArray& publicKey) {
    QStringList row;
    for (int column = 0; column < 9; ++column)
        row << text(statement, column);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, static_cast<const unsigned char*>(sqlite3_column_blob(statement, 9)),
                       sqlite3_uint64(sqlite3_column_bytes(statement, 9)));
    const QByteArray payload =
        QJsonDocument(
            QJsonArray{1, examDate, row[1], row[0], row[2], row[3], row[4], row[5], row[7], row[6],
                       QString::fromLatin1(
                           QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex())})
            .toJson(QJsonDocument::Compact);
    const QString stored = text(statement, 10);
    const QByteArray signature = QByteArray::fromBase64(stored.mid(stored.indexOf(u':') + 1).toLatin1());
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(payload.constData()),
                                    sqlite3_uint64(payload.size()),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0)
        return std::nullopt;
    constexpr auto url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    return Ticket{
        {BareTicketPage::number(row[7], row[6]), row[0], row[1], row[2], row[3], row[4], row[5], examDate,
         examTime, row[8], row[7] + QStringLiteral("号考场"), row[6] + QStringLiteral("号座位")},
        QStringLiteral("QL1.%1.%2")
            .arg(QString::fromLatin1(payload.toBase64(url)), QString::fromLatin1(signature.toBase64(url)))};
}

} // namespace bare
