#include "support/Md5.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace support {

namespace {

using u32 = std::uint32_t;

constexpr std::array<u32, 64> Sine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The four auxiliary functions of RFC 1321, in forms with fewer operations.
constexpr u32 F(u32 b, u32 c, u32 d) {
    return d ^ (b & (c ^ d));
}
// G as the sum of its two disjoint halves: the compiler can start (c & ~d) before b is known.
constexpr u32 G(u32 b, u32 c, u32 d) {
    return (c & ~d) + (b & d);
}
constexpr u32 H(u32 b, u32 c, u32 d) {
    return b ^ c ^ d;
}
constexpr u32 I(u32 b, u32 c, u32 d) {
    return c ^ (b | ~d);
}

// One message word from four bytes, or from the low bytes of four UTF-16 code units.
template <typename Unit> u32 loadLittleEndian(const Unit* p) {
    return u32(p[0] & 0xFF) | (u32(p[1] & 0xFF) << 8) | (u32(p[2] & 0xFF) << 16) | (u32(p[3] & 0xFF) << 24);
}

// The digest state of RFC 1321: four words, fed one 64-byte block at a time.
class Md5State {
public:
    template <typename Unit> void compress(const Unit* block) {
        u32 x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = loadLittleEndian(block + 4 * i);
        u32 a = s_[0], b = s_[1], c = s_[2], d = s_[3];

        // The 64 steps of RFC 1321 written out, so that every index, shift and constant is fixed.
#define QL_STEP(f, a, b, c, d, k, s, i) a = b + std::rotl(a + f(b, c, d) + x[k] + Sine[i], s)
        QL_STEP(F, a, b, c, d, 0, 7, 0);
        QL_STEP(F, d, a, b, c, 1, 12, 1);
        QL_STEP(F, c, d, a, b, 2, 17, 2);
        QL_STEP(F, b, c, d, a, 3, 22, 3);
        QL_STEP(F, a, b, c, d, 4, 7, 4);
        QL_STEP(F, d, a, b, c, 5, 12, 5);
        QL_STEP(F, c, d, a, b, 6, 17, 6);
        QL_STEP(F, b, c, d, a, 7, 22, 7);
        QL_STEP(F, a, b, c, d, 8, 7, 8);
        QL_STEP(F, d, a, b, c, 9, 12, 9);
        QL_STEP(F, c, d, a, b, 10, 17, 10);
        QL_STEP(F, b, c, d, a, 11, 22, 11);
        QL_STEP(F, a, b, c, d, 12, 7, 12);
        QL_STEP(F, d, a, b, c, 13, 12, 13);
        QL_STEP(F, c, d, a, b, 14, 17, 14);
        QL_STEP(F, b, c, d, a, 15, 22, 15);
        QL_STEP(G, a, b, c, d, 1, 5, 16);
        QL_STEP(G, d, a, b, c, 6, 9, 17);
        QL_STEP(G, c, d, a, b, 11, 14, 18);
        QL_STEP(G, b, c, d, a, 0, 20, 19);
        QL_STEP(G, a, b, c, d, 5, 5, 20);
        QL_STEP(G, d, a, b, c, 10, 9, 21);
        QL_STEP(G, c, d, a, b, 15, 14, 22);
        QL_STEP(G, b, c, d, a, 4, 20, 23);
        QL_STEP(G, a, b, c, d, 9, 5, 24);
        QL_STEP(G, d, a, b, c, 14, 9, 25);
        QL_STEP(G, c, d, a, b, 3, 14, 26);
        QL_STEP(G, b, c, d, a, 8, 20, 27);
        QL_STEP(G, a, b, c, d, 13, 5, 28);
        QL_STEP(G, d, a, b, c, 2, 9, 29);
        QL_STEP(G, c, d, a, b, 7, 14, 30);
        QL_STEP(G, b, c, d, a, 12, 20, 31);
        QL_STEP(H, a, b, c, d, 5, 4, 32);
        QL_STEP(H, d, a, b, c, 8, 11, 33);
        QL_STEP(H, c, d, a, b, 11, 16, 34);
        QL_STEP(H, b, c, d, a, 14, 23, 35);
        QL_STEP(H, a, b, c, d, 1, 4, 36);
        QL_STEP(H, d, a, b, c, 4, 11, 37);
        QL_STEP(H, c, d, a, b, 7, 16, 38);
        QL_STEP(H, b, c, d, a, 10, 23, 39);
        QL_STEP(H, a, b, c, d, 13, 4, 40);
        QL_STEP(H, d, a, b, c, 0, 11, 41);
        QL_STEP(H, c, d, a, b, 3, 16, 42);
        QL_STEP(H, b, c, d, a, 6, 23, 43);
        QL_STEP(H, a, b, c, d, 9, 4, 44);
        QL_STEP(H, d, a, b, c, 12, 11, 45);
        QL_STEP(H, c, d, a, b, 15, 16, 46);
        QL_STEP(H, b, c, d, a, 2, 23, 47);
        QL_STEP(I, a, b, c, d, 0, 6, 48);
        QL_STEP(I, d, a, b, c, 7, 10, 49);
        QL_STEP(I, c, d, a, b, 14, 15, 50);
        QL_STEP(I, b, c, d, a, 5, 21, 51);
        QL_STEP(I, a, b, c, d, 12, 6, 52);
        QL_STEP(I, d, a, b, c, 3, 10, 53);
        QL_STEP(I, c, d, a, b, 10, 15, 54);
        QL_STEP(I, b, c, d, a, 1, 21, 55);
        QL_STEP(I, a, b, c, d, 8, 6, 56);
        QL_STEP(I, d, a, b, c, 15, 10, 57);
        QL_STEP(I, c, d, a, b, 6, 15, 58);
        QL_STEP(I, b, c, d, a, 13, 21, 59);
        QL_STEP(I, a, b, c, d, 4, 6, 60);
        QL_STEP(I, d, a, b, c, 11, 10, 61);
        QL_STEP(I, c, d, a, b, 2, 15, 62);
        QL_STEP(I, b, c, d, a, 9, 21, 63);
#undef QL_STEP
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

    // Whole blocks are read straight from the code units, so a long text is never copied.
    Md5State state;
    std::size_t done = 0;
    for (; length - done >= 64; done += 64)
        state.compress(units + done);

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

} // namespace support
