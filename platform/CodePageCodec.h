#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>

namespace platform {

// Text to and from the bytes of one code page, named as the settings name it ("GBK", "Big5",
// "windows-1252"; on Windows also by number, "936" or "CP936"). Each call converts a whole piece, with
// no state kept between calls. Qt's own converters (ICU) do it on Linux; on Windows, whose Qt has no
// ICU, the system's (MultiByteToWideChar, WideCharToMultiByte), with the same results.
class CodePageCodec {
public:
    explicit CodePageCodec(const QByteArray& name);

    // False for a name that no converter knows.
    bool isValid() const;

    // Bytes that make no character of the code page become U+FFFD; `failed`, when given, tells whether
    // there were any. An incomplete character at the very end may be left out: a caller that must see
    // it ends the bytes with a line feed.
    QString decode(QByteArrayView bytes, bool* failed = nullptr) const;
    // A character that the code page lacks becomes '?'.
    QByteArray encode(QStringView text) const;

private:
    struct Converter; // the system's own, of each system's implementation
    std::shared_ptr<Converter> converter_;
};

} // namespace platform
