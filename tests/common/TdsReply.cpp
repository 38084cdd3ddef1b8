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

// The column types a reply can carry, and their type information.
enum class Kind { Int, Text, Bytes };

Kind kindOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::QByteArray:
        return Kind::Bytes;
    default:
        return Kind::Int;
    }
}

void putTypeInfo(QByteArray& out, Kind kind) {
    switch (kind) {
    case Kind::Int:
        out.append(QByteArray("\x26\x04", 2)); // int, 4 bytes
        break;
    case Kind::Text: // nvarchar(100); the collation (Latin1_General_CI_AS) is unused by Unicode text
        out.append(static_cast<char>(0xE7));
        tds::putUInt16(out, 200);
        out.append(QByteArray("\x09\x04\xD0\x00\x34", 5));
        break;
    case Kind::Bytes: // varbinary(8000)
        out.append(static_cast<char>(0xA5));
        tds::putUInt16(out, 8000);
        break;
    }
}

void putValue(QByteArray& out, Kind kind, const QVariant& value) {
    if (kind == Kind::Int) {
        if (value.isNull()) {
            out.append('\0');
        } else {
            out.append(static_cast<char>(4));
            tds::putUInt32(out, static_cast<quint32>(value.toInt()));
        }
    } else if (value.isNull()) {
        tds::putUInt16(out, 0xFFFF);
    } else if (kind == Kind::Text) {
        const QString text = value.toString();
        tds::putUInt16(out, static_cast<quint16>(text.size() * 2));
        tds::putUcs2(out, text);
    } else {
        const QByteArray bytes = value.toByteArray();
        tds::putUInt16(out, static_cast<quint16>(bytes.size()));
        out.append(bytes);
    }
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
    QList<Kind> kinds;
    for (qsizetype i = 0; i < columns.size(); ++i)
        kinds.append(rows.isEmpty() ? Kind::Int : kindOf(rows.front().value(i)));

    TdsReply reply = counted(rows.size());
    QByteArray& out = reply.columnsAndRows_;
    out.append(static_cast<char>(0x81)); // COLMETADATA
    tds::putUInt16(out, static_cast<quint16>(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        tds::putUInt32(out, 0);      // user type
        tds::putUInt16(out, 0x0009); // nullable, updatable
        putTypeInfo(out, kinds[i]);
        tds::putByteString(out, columns[i]);
    }
    for (const QVariantList& row : rows) {
        out.append(static_cast<char>(0xD1)); // ROW
        for (qsizetype i = 0; i < columns.size(); ++i)
            putValue(out, kinds[i], row.value(i));
    }
    return reply;
}

QByteArray TdsReply::tokens(bool inProcedure) const {
    return columnsAndRows_ + tds::done(inProcedure ? 0xFF : 0xFD, count_, inProcedure);
}

} // namespace testsupport
