#include "support/AnsiCodePage.h"

#include "platform/Settings.h"

#include <algorithm>

namespace support {

namespace {

const char* const Fallback = "GBK";

// The usual ANSI code pages of the program's users, which keep ASCII as it is: for them, neither the
// name's check nor the test below needs a converter.
bool keepsAscii(const QByteArray& encoding) {
    for (const char* known : {"GBK", "GB2312", "GB18030", "Big5", "UTF-8"})
        if (encoding.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray usableEncoding(const QString& name) {
    const QByteArray wanted = name.trimmed().toLatin1();
    if (keepsAscii(wanted) || platform::CodePageCodec(wanted).isValid())
        return wanted;
    return Fallback;
}

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return quint8(byte) < 0x80; });
}

} // namespace

AnsiCodePage AnsiCodePage::current() {
    return AnsiCodePage(platform::Settings::codePage());
}

AnsiCodePage::AnsiCodePage(const QString& name) : name_(name), codec_(usableEncoding(name)) {
    if (keepsAscii(usableEncoding(name))) {
        asciiCompatible_ = true;
        return;
    }
    QString ascii(128, Qt::Uninitialized);
    QByteArray expected(128, Qt::Uninitialized);
    for (int i = 0; i < 128; ++i) {
        ascii[i] = QChar(i);
        expected[i] = char(i);
    }
    asciiCompatible_ = toBytes(ascii) == expected;
}

QString AnsiCodePage::toText(const QByteArray& bytes) const {
    if (asciiCompatible_ && isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (!asciiCompatible_)
        return codec_.decode(bytes);
    // The decoder may keep an incomplete character at the end to itself. A line feed after the bytes
    // ends it, so that it shows as a replacement character instead of vanishing; the line feed goes.
    QString text = codec_.decode(bytes + '\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray AnsiCodePage::toBytes(const QString& text) const {
    return codec_.encode(text);
}

qint16 AnsiCodePage::charCode(QChar ch) const {
    const char16_t unit = ch.unicode();
    if (unit < 0x80 && asciiCompatible_)
        return qint16(unit);
    // An unencodable character is recognised by its result: nothing at all, or the substitute '?' for
    // a character that is not '?' itself.
    const QByteArray bytes = codec_.encode(QStringView(&ch, 1));
    if (bytes.size() == 1)
        return qint16(quint8(bytes[0]));
    if (bytes.size() == 2)
        return qint16(quint16((quint8(bytes[0]) << 8) | quint8(bytes[1])));
    return qint16('?');
}

std::optional<QChar> AnsiCodePage::charFromCode(int code) const {
    if (code < -32768 || code > 65535)
        return std::nullopt;
    const quint16 pattern = quint16(code);
    QByteArray bytes;
    if (pattern < 0x100) {
        bytes.append(char(pattern));
    } else {
        bytes.append(char(pattern >> 8));
        bytes.append(char(pattern & 0xFF));
    }
    bool failed = false;
    const QString text = codec_.decode(bytes, &failed);
    if (failed || text.size() != 1)
        return std::nullopt;
    return text[0];
}

} // namespace support
