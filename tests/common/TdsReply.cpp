#include "tests/common/TdsReply.h"

#include <QMetaType>

namespace testsupport {

namespace tds {

void putUInt16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void putUInt32(QByteArray& out, quint32 value) {
    putUInt16(out, static_cast<quint16>(value & 0xFFFF));
    putUInt16(out, static_cast<quint16>(value >> 16));
}

void putUInt64(QByteArray& out, quint64 value) {
    putUInt32(out, static_cast<quint32>(value & 0xFFFFFFFF));
    putUInt32(out, static_cast<quint32>(value >> 32));
}

void putUcs2(QByteArray& out, const QString& text) {
    for (const QChar c : text)
        putUInt16(out, c.unicode());
}

void putByteString(QByteArray& out, const QString& text) {
    out.append(static_cast<char>(text.size()));
    putUcs2(out, text);
}

QByteArray done(quint8 token, qint64 count, bool more) {
    constexpr quint16 doneMore = 0x0001;  // more tokens follow
    constexpr quint16 doneCount = 0x0010; // the count is valid
    QByteArray out(1, static_cast<char>(token));
    putUInt16(out, static_cast<quint16>((more ? doneMore : 0) | (count >= 0 ? doneCount : 0)));
    putUInt16(out, 0); // the current command: not used by the client
    putUInt64(out, count >= 0 ? static_cast<quint64>(count) : 0);
    return out;
}

} // namespace tds

namespace {

constexpr char intN = 0x26;
constexpr char nvarchar = static_cast<char>(0xE7);
constexpr quint16 nvarcharBytes = 200;
// Latin1_General_CI_AS: the code page of non-Unicode text, unused by nvarchar columns.
constexpr char collation[] = {0x09, 0x04, static_cast<char>(0xD0), 0x00, 0x34};

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

} // namespace

TdsReply TdsReply::uncounted() {
    return TdsReply();
}

TdsReply TdsReply::counted(qint64 rows) {
    TdsReply reply;
    reply.count_ = rows;
    return reply;
}

TdsReply TdsReply::table(const QStringList& columns, const QList<QVariantList>& rows) {
    QList<bool> text;
    for (qsizetype i = 0; i < columns.size(); ++i)
        text.append(!rows.isEmpty() && isText(rows.front().value(i)));

    TdsReply reply = counted(rows.size());
    QByteArray& out = reply.columnsAndRows_;
    out.append(static_cast<char>(0x81)); // COLMETADATA
    tds::putUInt16(out, static_cast<quint16>(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        tds::putUInt32(out, 0);      // user type
        tds::putUInt16(out, 0x0009); // nullable, updatable
        if (text[i]) {
            out.append(nvarchar);
            tds::putUInt16(out, nvarcharBytes);
            out.append(collation, sizeof(collation));
        } else {
            out.append(intN).append(static_cast<char>(4));
        }
        tds::putByteString(out, columns[i]);
    }
    for (const QVariantList& row : rows) {
        out.append(static_cast<char>(0xD1)); // ROW
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QVariant value = row.value(i);
            if (text[i]) {
                if (value.isNull()) {
                    tds::putUInt16(out, 0xFFFF);
                } else {
                    const QString s = value.toString();
                    tds::putUInt16(out, static_cast<quint16>(s.size() * 2));
                    tds::putUcs2(out, s);
                }
            } else if (value.isNull()) {
                out.append('\0');
            } else {
                out.append(static_cast<char>(4));
                tds::putUInt32(out, static_cast<quint32>(value.toInt()));
            }
        }
    }
    return reply;
}

QByteArray TdsReply::tokens(bool inProcedure) const {
    return columnsAndRows_ + tds::done(inProcedure ? 0xFF : 0xFD, count_, inProcedure);
}

} // namespace testsupport
