#include "ticket/Md5Pattern.h"

#include "support/Md5.h"
#include "toolkit/PictureBox.h"

#include <QCoreApplication>
#include <QPainter>

namespace ticket {

Md5Pattern::Md5Pattern() {
    for (int j = 0; j < int(BitMask.size()); ++j) {
        BitMask[j] = qint32(1) << j;
        QCoreApplication::processEvents();
    }
}

void Md5Pattern::Encode(toolkit::PictureBox* pPictureBox, const QString& pContent) const {
    if (!pPictureBox)
        return;
    if (pContent.isEmpty()) {
        pPictureBox->Clear();
        return;
    }

    // Byte i of the pattern is read from the digits at 1-based positions 2i + 2 and 2i + 3: the second
    // digit of digest byte i and the first of byte i + 1. Only one digit is left for i = 15.
    const QString digest = support::Md5().MD5(pContent);
    std::array<bool, 128> Bits{};
    for (int i = 0; i < 16; ++i) {
        const int B = digest.mid(2 * i + 1, 2).toInt(nullptr, 16);
        for (int j = 0; j < 8; ++j)
            Bits[8 * i + j] = (B & BitMask[j]) != 0;
    }

    pPictureBox->Clear();
    pPictureBox->Draw([&Bits](QPainter& painter) {
        for (int row = 0; row < Rows; ++row) {
            for (int column = 1; column <= Columns; ++column) {
                if (Bits[RowStride * row + column])
                    painter.fillRect(SquareSize * (column - 1), SquareSize * row, SquareSize, SquareSize,
                                     Qt::black);
            }
        }
    });
}

} // namespace ticket
