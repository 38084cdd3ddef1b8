#include "registration/TicketPayload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <sodium.h>
#include <utility>

namespace registration {

namespace {

QJsonArray fields(const TicketPayload& p) {
    return QJsonArray{TicketPayload::Version, p.examDate, p.id,   p.name, p.sex,        p.ethnicGroup,
                      p.paperLanguage,        p.post,     p.room, p.seat, p.photoDigest};
}

} // namespace

QByteArray TicketPayload::canonical() const {
    return QJsonDocument(fields(*this)).toJson(QJsonDocument::Compact);
}

std::optional<QString> TicketPayload::invalidText() const {
    const std::pair<const QString*, const char16_t*> texts[] = {
        {&examDate, u"考试日期"}, {&id, u"身份证号码"},          {&name, u"姓名"},     {&sex, u"性别"},
        {&ethnicGroup, u"民族"},  {&paperLanguage, u"试卷语言"}, {&post, u"应聘岗位"}, {&room, u"考场号"},
        {&seat, u"座位号"},       {&photoDigest, u"照片"},
    };
    for (const auto& [text, column] : texts)
        if (!QStringView(*text).isValidUtf16())
            return QString::fromUtf16(column);
    return std::nullopt;
}

std::optional<TicketPayload> TicketPayload::parse(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != 11 || !array[0].isDouble() || array[0].toDouble() != Version)
        return std::nullopt;
    for (qsizetype i = 1; i < array.size(); ++i)
        if (!array[i].isString())
            return std::nullopt;
    const TicketPayload p{array[1].toString(), array[2].toString(), array[3].toString(), array[4].toString(),
                          array[5].toString(), array[6].toString(), array[7].toString(), array[8].toString(),
                          array[9].toString(), array[10].toString()};
    // One payload, one text: spacing, escapes or key order that differ from the canonical form are
    // refused, so that what is shown is exactly what was signed.
    if (p.canonical() != bytes)
        return std::nullopt;
    return p;
}

QString TicketPayload::digestOf(const QByteArray& photo) {
    if (photo.isEmpty())
        return QString();
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(photo.constData()),
                       static_cast<unsigned long long>(photo.size()));
    return QString::fromLatin1(digest.toHex());
}

QStringList TicketPayload::rowColumns() {
    return {QStringLiteral("考生.姓名"),   QStringLiteral("考生.身份证号码"), QStringLiteral("考生.性别"),
            QStringLiteral("考生.民族"),   QStringLiteral("考生.试卷语言"),   QStringLiteral("考生.应聘岗位"),
            QStringLiteral("考生.座位号"), QStringLiteral("考场.考场号"),     QStringLiteral("考生.照片"),
            QStringLiteral("考生.签名")};
}

QString TicketPayload::rowQuery() {
    return QStringLiteral("select ") + rowColumns().join(QStringLiteral(", ")) +
           QStringLiteral(" from 考生 left join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ");
}

TicketPayload TicketPayload::fromRow(const QString& examDate,
                                     const std::function<QString(const QString&)>& column,
                                     const QByteArray& photo) {
    return TicketPayload{examDate,
                         column(QStringLiteral("身份证号码")),
                         column(QStringLiteral("姓名")),
                         column(QStringLiteral("性别")),
                         column(QStringLiteral("民族")),
                         column(QStringLiteral("试卷语言")),
                         column(QStringLiteral("应聘岗位")),
                         column(QStringLiteral("考场号")),
                         column(QStringLiteral("座位号")),
                         digestOf(photo)};
}

} // namespace registration
