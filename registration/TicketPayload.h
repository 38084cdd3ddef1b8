#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace registration {

// What the personnel department signs when it passes a candidate and when it seats him, in one
// canonical, versioned form: a compact JSON array of the version number and the texts below, in this
// order. The client rebuilds it from the row as it is now, the door check reads it from the ticket's
// code; equal data give equal bytes.
struct TicketPayload {
    static constexpr int Version = 1;

    QString examDate;      // 参数 考试日期
    QString id;            // 身份证号码
    QString name;          // 姓名
    QString sex;           // 性别
    QString ethnicGroup;   // 民族
    QString paperLanguage; // 试卷语言
    QString post;          // 应聘岗位
    QString room;          // 考场号 of the assigned room; empty before seating
    QString seat;          // 座位号; empty before seating
    QString photoDigest;   // SHA-256 of the stored 照片, 64 lower-case hex digits; empty without a photo

    QByteArray canonical() const;
    // The column (as fromRow names it; 考试日期 for the date) of the first text that is not valid
    // Unicode: it holds a lone UTF-16 surrogate, which is no character. Whatever reads it in UTF-8 (the
    // embedded engine, the door's terminal, another program reading the code) makes something else of
    // it, so the office does not sign it. nullopt when every text is valid.
    std::optional<QString> invalidText() const;
    // The payload of canonical bytes; nullopt for anything else (another version, wrong shape, or
    // bytes that are not exactly the canonical form of what they hold).
    static std::optional<TicketPayload> parse(const QByteArray& bytes);

    // The SHA-256 of a stored photo as it goes into the payload: empty for no photo.
    static QString digestOf(const QByteArray& photo);

    // The columns the payload is built from, for a query on 考生 left joined with 考场 on 考场编号:
    // 姓名, 身份证号码, 性别, 民族, 试卷语言, 应聘岗位, 座位号, 考场号, 照片 and 签名, each with its table's
    // name.
    static QStringList rowColumns();
    // The query of those columns for one candidate; the caller appends the identity number (a bound "?"
    // or a quote-doubled literal).
    static QString rowQuery();
    // The payload of one result row of rowQuery(): `column` gives a column's text by name (empty for
    // Null), `photo` is the bytes of 照片.
    static TicketPayload fromRow(const QString& examDate,
                                 const std::function<QString(const QString&)>& column,
                                 const QByteArray& photo);

    bool operator==(const TicketPayload&) const = default;
};

} // namespace registration
