#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace support {

// The pseudo-random generator of the configuration cipher. A deterministic generator of our own, so
// that a configuration file enciphered anywhere deciphers everywhere: 64-bit SplitMix state arithmetic,
// defined here and nowhere else (no standard-library engines or distributions, no platform rand).
//   reset(r):   the state becomes a function of r alone;
//   reseed(s):  mixes s into the state;
//   next():     advances and returns 24 random bits as a float k / 2^24, so 0 <= v < 1 exactly.
// After reset(r) and reseed(s) the sequence is a pure function of (r, s). Changing any constant here
// makes every configuration file written so far unreadable.
class CipherRandom {
public:
    void reset(qint16 resetValue);
    void reseed(qint32 seed);
    float next();

private:
    std::uint64_t state_ = 0;
};

// The configuration cipher: a keyed substitution over the 95 printable ASCII characters (codes 32 to
// 126), driven by CipherRandom seeded with a hash of the key. Characters outside that range (control
// characters, non-ASCII, double-byte characters) are dropped. Holds no state.
//
// Both directions return std::nullopt on an overflow: a text of more than 32,767 characters, or a key
// whose hash leaves the signed 32-bit range (a double-byte character in the key). The key normally is
// platform::Settings::configKey(), passed in by the caller.
class TextCipher {
public:
    // The longest text either direction takes.
    static constexpr qsizetype MaxTextLength = 32767;
    // Whether `key`'s hash stays in the signed 32-bit range, so that the key enciphers at all.
    static bool acceptsKey(const QString& key) { return KeyHash(key).has_value(); }

    std::optional<QString> Encrypt(const QString& myText, const QString& myKeyString) const;
    std::optional<QString> UnEncrypt(const QString& myText, const QString& myKeyString) const;

private:
    // The fixed reset value of the generator, the same in both directions.
    static constexpr qint16 ResetValue = -1729;

    static std::optional<qint32> KeyHash(const QString& key);
    template <typename Shift>
    static std::optional<QString> transform(const QString& text, const QString& key, Shift shift);
};

} // namespace support
