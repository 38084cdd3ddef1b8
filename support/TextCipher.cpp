#include "support/TextCipher.h"

#include "support/AnsiCodePage.h"

#include <cmath>
#include <limits>

namespace support {

void CipherRandom::reset(qint16 resetValue) {
    state_ = std::uint64_t(std::int64_t(resetValue)) * 0xD1B54A32D192ED03ull;
}

void CipherRandom::reseed(qint32 seed) {
    state_ ^= std::uint64_t(std::uint32_t(seed)) * 0x9E3779B97F4A7C15ull;
    state_ = (state_ ^ (state_ >> 29)) * 0xBF58476D1CE4E5B9ull;
}

float CipherRandom::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(z >> 40) / 16777216.0f;
}

namespace {

// A character belongs to the cipher's alphabet when its code-page code is 32 to 126 and it is that
// ASCII character itself (a character the code page cannot encode gets the code of '?', but is not one).
bool inAlphabet(QChar ch, qint16 code) {
    return code >= 32 && code <= 126 && ch.unicode() == char16_t(code);
}

} // namespace

std::optional<qint32> TextCipher::KeyHash(const QString& key) {
    const AnsiCodePage codePage = AnsiCodePage::current();
    qint32 h = 0;
    int a = 0;
    int b = 0;
    for (const QChar ch : key) {
        const std::int64_t c = codePage.charCode(ch);
        for (const int exponent : {a, b}) {
            const std::int64_t product = c * (std::int64_t(1) << exponent);
            if (product < std::numeric_limits<qint32>::min() || product > std::numeric_limits<qint32>::max())
                return std::nullopt;
            h ^= qint32(product);
        }
        a = (a + 7) % 19;
        b = (b + 13) % 23;
    }
    return h;
}

template <typename Shift>
std::optional<QString> TextCipher::transform(const QString& text, const QString& key, Shift shift) {
    if (text.size() > MaxTextLength)
        return std::nullopt;
    const std::optional<qint32> hash = KeyHash(key);
    if (!hash)
        return std::nullopt;
    CipherRandom random;
    random.reset(ResetValue);
    random.reseed(*hash);

    const AnsiCodePage codePage = AnsiCodePage::current();
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const qint16 code = codePage.charCode(ch);
        if (!inAlphabet(ch, code))
            continue; // dropped, and no value drawn
        const int r = int(std::floor(double(random.next()) * 96.0));
        result.append(QChar(char16_t(shift(code - 32, r) + 32)));
    }
    return result;
}

std::optional<QString> TextCipher::Encrypt(const QString& myText, const QString& myKeyString) const {
    return transform(myText, myKeyString, [](int position, int r) { return (position + r) % 95; });
}

std::optional<QString> TextCipher::UnEncrypt(const QString& myText, const QString& myKeyString) const {
    return transform(myText, myKeyString, [](int position, int r) {
        const int t = (position - r) % 95; // C++ keeps the dividend's sign: -94 to 94
        return t < 0 ? t + 95 : t;
    });
}

} // namespace support
