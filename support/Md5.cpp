#include "support/Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

using u32 = std::uint32_t;

constexpr std::array<u32, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr u32 rotl(u32 x, int s) {
    return (x << s) | (x >> (32 - s));
}

u32 loadLittleEndian(const unsigned char* p) {
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

// The digest state of RFC 1321: four words, fed one 64-byte block at a time.
class Md5State {
public:
    void compress(const unsigned char* block) {
        u32 x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = loadLittleEndian(block + 4 * i);
        u32 a = s_[0], b = s_[1], c = s_[2], d = s_[3];

#define QL_MD5_STEP(f, a, b, c, d, k, s, i) a = b + rotl(a + (f) + x[k] + kSine[i], s)
#define QL_F(b, c, d) (d ^ (b & (c ^ d)))
#define QL_G(b, c, d) (c ^ (d & (b ^ c)))
#define QL_H(b, c, d) (b ^ c ^ d)
#define QL_I(b, c, d) (c ^ (b | ~d))
        for (int i = 0; i < 16; i += 4) {
            QL_MD5_STEP(QL_F(b, c, d), a, b, c, d, i, 7, i);
            QL_MD5_STEP(QL_F(a, b, c), d, a, b, c, i + 1, 12, i + 1);
            QL_MD5_STEP(QL_F(d, a, b), c, d, a, b, i + 2, 17, i + 2);
            QL_MD5_STEP(QL_F(c, d, a), b, c, d, a, i + 3, 22, i + 3);
        }
        for (int i = 16; i < 32; i += 4) {
            QL_MD5_STEP(QL_G(b, c, d), a, b, c, d, (5 * i + 1) % 16, 5, i);
            QL_MD5_STEP(QL_G(a, b, c), d, a, b, c, (5 * i + 6) % 16, 9, i + 1);
            QL_MD5_STEP(QL_G(d, a, b), c, d, a, b, (5 * i + 11) % 16, 14, i + 2);
            QL_MD5_STEP(QL_G(c, d, a), b, c, d, a, (5 * i + 16) % 16, 20, i + 3);
        }
        for (int i = 32; i < 48; i += 4) {
            QL_MD5_STEP(QL_H(b, c, d), a, b, c, d, (3 * i + 5) % 16, 4, i);
            QL_MD5_STEP(QL_H(a, b, c), d, a, b, c, (3 * i + 8) % 16, 11, i + 1);
            QL_MD5_STEP(QL_H(d, a, b), c, d, a, b, (3 * i + 11) % 16, 16, i + 2);
            QL_MD5_STEP(QL_H(c, d, a), b, c, d, a, (3 * i + 14) % 16, 23, i + 3);
        }
        for (int i = 48; i < 64; i += 4) {
            QL_MD5_STEP(QL_I(b, c, d), a, b, c, d, (7 * i) % 16, 6, i);
            QL_MD5_STEP(QL_I(a, b, c), d, a, b, c, (7 * i + 7) % 16, 10, i + 1);
            QL_MD5_STEP(QL_I(d, a, b), c, d, a, b, (7 * i + 14) % 16, 15, i + 2);
            QL_MD5_STEP(QL_I(c, d, a), b, c, d, a, (7 * i + 21) % 16, 21, i + 3);
        }
#undef QL_MD5_STEP
#undef QL_F
#undef QL_G
#undef QL_H
#undef QL_I
        s_[0] += a;
        s_[1] += b;
        s_[2] += c;
        s_[3] += d;
    }

    QString hex() const {
        static const char digits[] = "0123456789abcdef";
        QString out(32, Qt::Uninitialized);
        QChar* p = out.data();
        for (u32 word : s_) {
            for (int byte = 0; byte < 4; ++byte) {
                const unsigned v = (word >> (8 * byte)) & 0xFF;
                *p++ = QLatin1Char(digits[v >> 4]);
                *p++ = QLatin1Char(digits[v & 15]);
            }
        }
        return out;
    }

private:
    std::array<u32, 4> s_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};

// The low byte of each code unit, for n units.
void lowBytes(const char16_t* units, std::size_t n, unsigned char* out) {
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(units[i]);
}

} // namespace

QString Md5::MD5(const QString& sMessage) const {
    const auto* units = reinterpret_cast<const char16_t*>(sMessage.utf16());
    const std::size_t length = std::size_t(sMessage.size());

    // Whole blocks go through a small buffer a batch at a time, so a long text is never copied whole.
    constexpr std::size_t kBatchBlocks = 64;
    unsigned char buffer[64 * kBatchBlocks];
    Md5State state;
    std::size_t done = 0;
    while (length - done >= 64) {
        const std::size_t blocks = std::min(kBatchBlocks, (length - done) / 64);
        lowBytes(units + done, blocks * 64, buffer);
        for (std::size_t b = 0; b < blocks; ++b)
            state.compress(buffer + 64 * b);
        done += blocks * 64;
    }

    // The rest, then 0x80, zeros up to 56 mod 64, and the length in bits as 64-bit little-endian.
    unsigned char tail[128] = {};
    const std::size_t rest = length - done;
    lowBytes(units + done, rest, tail);
    tail[rest] = 0x80;
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + std::size_t(i)] = static_cast<unsigned char>(bits >> (8 * i));
    state.compress(tail);
    if (tailSize == 128)
        state.compress(tail + 64);
    return state.hex();
}
