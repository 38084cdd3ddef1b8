#include "support/AnsiCodePage.h"

#include "platform/Settings.h"

#include <QStringDecoder>

namespace {

const char* const Fallback = "GBK";

QByteArray usableEncoding(const QString& name) {
    const QByteArray wanted = name.trimmed().toLatin1();
    if (!wanted.isEmpty() && QStringEncoder(wanted.constData()).isValid())
        return wanted;
    return Fallback;
}

} // namespace

AnsiCodePage AnsiCodePage::current() {
    return AnsiCodePage(platform::Settings::codePage());
}

AnsiCodePage::AnsiCodePage(const QString& name)
    : name_(name), encodingName_(usableEncoding(name)),
      charEncoder_(encodingName_.constData(), QStringEncoder::Flag::Stateless) {
    QString ascii(128, Qt::Uninitialized);
    QByteArray expected(128, Qt::Uninitialized);
    for (int i = 0; i < 128; ++i) {
        ascii[i] = QChar(i);
        expected[i] = char(i);
    }
    asciiCompatible_ = toBytes(ascii) == expected;
}

QString AnsiCodePage::toText(const QByteArray& bytes) const {
    QStringDecoder decoder(encodingName_.constData(), QStringDecoder::Flag::Stateless);
    if (!asciiCompatible_)
        return decoder.decode(bytes);
    // The decoder keeps an incomplete character at the end to itself. A line feed after the bytes ends
    // it, so that it shows as a replacement character instead of vanishing; the line feed is removed.
    QString text = decoder.decode(bytes + '\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QByteArray AnsiCodePage::toBytes(const QString& text) const {
    QStringEncoder encoder(encodingName_.constData(), QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

qint16 AnsiCodePage::charCode(QChar ch) const {
    const char16_t unit = ch.unicode();
    if (unit < 0x80 && asciiCompatible_)
        return qint16(unit);
    // The encoder's error flag is sticky, so an unencodable character is recognised by its result:
    // nothing at all, or the substitute '?' for a character that is not '?' itself.
    const QByteArray bytes = charEncoder_.encode(QStringView(&ch, 1));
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
    QStringDecoder decoder(encodingName_.constData(), QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.size() != 1)
        return std::nullopt;
    return text[0];
}
