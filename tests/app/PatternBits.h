#pragma once

#include <QString>

namespace testsupport {

// The bit of a 32-digit MD5 digest that the ticket's dot pattern shows in square (row, column),
// row 0..11, column 1..11: byte i of the pattern is the two digits at 1-based positions 2i + 2 and
// 2i + 3 (only the last digit for i = 15), bit j of it is index 8i + j, and square (row, column)
// shows index 10 * row + column.
inline bool patternSquare(const QString& digest, int row, int column) {
    const int index = 10 * row + column;
    const int byte = digest.mid(2 * (index / 8) + 1, 2).toInt(nullptr, 16);
    return (byte >> (index % 8)) & 1;
}

} // namespace testsupport
