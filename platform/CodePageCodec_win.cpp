#include "platform/CodePageCodec.h"

#include <windows.h>

namespace platform {

namespace {

// The Windows code page of a name: the names the settings use, "CP936" or "windows-936" style, or
// the bare number. 0 when the system has no such code page.
unsigned codePageOf(const QByteArray& name) {
    static const struct {
        const char* name;
        unsigned codePage;
    } Named[] = {
        {"GBK", 936},          {"GB2312", 936},    {"GB18030", 54936},  {"Big5", 950},
        {"Big5-HKSCS", 951},   {"Shift_JIS", 932}, {"EUC-KR", 949},     {"UTF-8", CP_UTF8},
        {"ISO-8859-1", 28591}, {"latin1", 28591},  {"US-ASCII", 20127}, {"KOI8-R", 20866},
    };
    const QByteArray wanted = name.trimmed();
    unsigned codePage = 0;
    for (const auto& known : Named)
        if (wanted.compare(known.name, Qt::CaseInsensitive) == 0)
            codePage = known.codePage;
    if (codePage == 0) {
        QByteArray number = wanted;
        for (const char* prefix : {"windows-", "cp", "ibm"})
            if (number.toLower().startsWith(prefix))
                number = number.mid(qstrlen(prefix));
        bool isNumber = false;
        codePage = number.toUInt(&isNumber);
        if (!isNumber)
            return 0;
    }
    return IsValidCodePage(codePage) ? codePage : 0;
}

// One character's bytes to UTF-16; false when they make no character of the code page.
bool decodeStrictly(unsigned codePage, const char* bytes, int size, QString& into) {
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0)
        return false;
    const qsizetype at = into.size();
    into.resize(at + length);
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size,
                        reinterpret_cast<wchar_t*>(into.data() + at), length);
    return true;
}

} // namespace

struct CodePageCodec::Converter {
    unsigned codePage; // 0: none
};

CodePageCodec::CodePageCodec(const QByteArray& name)
    : converter_(std::make_shared<Converter>(Converter{codePageOf(name)})) {}

bool CodePageCodec::isValid() const {
    return converter_->codePage != 0;
}

QString CodePageCodec::decode(QByteArrayView bytes, bool* failed) const {
    const unsigned codePage = converter_->codePage;
    QString text;
    bool failure = !isValid();
    const int size = int(bytes.size());
    if (failure || size == 0) {
    } else if (codePage == CP_UTF8 || codePage == 54936 || !IsDBCSLeadByteEx(codePage, 0x81)) {
        // Not a double-byte code page: the system's own replacement where a byte is bad.
        if (!decodeStrictly(codePage, bytes.data(), size, text)) {
            failure = true;
            const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
            text.resize(length);
            MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()),
                                length);
        }
    } else {
        // One character at a time, each bad one U+FFFD, as Qt's own converters have it: a lead byte
        // without its second byte, or a pair that names no character (whose second byte, when in the
        // ASCII range, is a character of its own).
        text.reserve(size);
        for (int i = 0; i < size;) {
            const bool lead = IsDBCSLeadByteEx(codePage, BYTE(bytes[i]));
            const int length = lead ? 2 : 1;
            if (i + length <= size && decodeStrictly(codePage, bytes.data() + i, length, text)) {
                i += length;
                continue;
            }
            failure = true;
            text.append(QChar::ReplacementCharacter);
            i += lead && i + 1 < size && BYTE(bytes[i + 1]) >= 0x80 ? 2 : 1;
        }
    }
    if (failed)
        *failed = failure;
    return text;
}

QByteArray CodePageCodec::encode(QStringView text) const {
    const unsigned codePage = converter_->codePage;
    if (!isValid() || text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = int(text.size());
    // UTF-8 and GB18030 take neither a substitute nor the flag; every other code page gets '?' for a
    // character it lacks, never a look-alike ("best fit").
    const bool substitutes = codePage != CP_UTF8 && codePage != 54936;
    const DWORD flags = substitutes ? WC_NO_BEST_FIT_CHARS : 0;
    const char* substitute = substitutes ? "?" : nullptr;
    const int length = WideCharToMultiByte(codePage, flags, wide, size, nullptr, 0, substitute, nullptr);
    if (length <= 0)
        return {};
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(codePage, flags, wide, size, bytes.data(), length, substitute, nullptr);
    return bytes;
}

} // namespace platform
