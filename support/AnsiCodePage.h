#pragma once

#include "platform/CodePageCodec.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace support {

// The system's ANSI code page: the one place where text is converted to and from a byte encoding.
// The code page is the setting platform::Settings::codePage() (default GBK); an unknown name falls back
// to GBK. Characters that the code page cannot encode become '?', as the classic code-page calls do.
class AnsiCodePage {
public:
    // The code page named by the settings, read now.
    static AnsiCodePage current();
    explicit AnsiCodePage(const QString& name);

    QString name() const { return name_; }

    // Bytes of a text file to text, and back.
    QString toText(const QByteArray& bytes) const;
    QByteArray toBytes(const QString& text) const;

    // The character's code as a signed 16-bit number: a single byte gives 0 to 255, a double-byte
    // character its two bytes read as a big-endian 16-bit value, which is negative for every lead byte
    // from 0x80 up. A character the code page cannot encode (a lone surrogate, say) has the code of '?'.
    qint16 charCode(QChar ch) const;
    // 2 for a double-byte character, 1 for every other one.
    int displayWidth(QChar ch) const { return charCode(ch) < 0 ? 2 : 1; }

    // The character whose code is `code` (-32768 to 65535; a negative number stands for its 16-bit
    // pattern): none when the number is out of range or names no single character of the code page.
    std::optional<QChar> charFromCode(int code) const;

private:
    QString name_;
    platform::CodePageCodec codec_;
    bool asciiCompatible_ = false;
};

} // namespace support
