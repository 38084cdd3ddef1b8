#pragma once

#include <QString>
#include <array>

namespace toolkit {
class PictureBox;
}

namespace ticket {

// The dot pattern of the admission ticket: 11 × 12 black squares of 6 × 6 pixels drawn from the bits
// of the MD5 digest of a text (the ticket number).
class Md5Pattern {
public:
    // Fills BitMask with 2^0 … 2^7, giving pending window events a turn after each entry.
    Md5Pattern();

    // Draws the pattern of pContent into pPictureBox (top-left, in the box's pixels); an empty
    // pContent only clears the box.
    void Encode(toolkit::PictureBox* pPictureBox, const QString& pContent) const;

    static constexpr int SquareSize = 6;
    static constexpr int Rows = 12;
    static constexpr int Columns = 11;
    static constexpr int RowStride = 10; // a row's last column repeats the next row's first bit

    std::array<qint32, 8> BitMask{};
};

} // namespace ticket
