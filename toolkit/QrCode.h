#pragma once

#include <QByteArray>
#include <QRectF>
#include <QVector>
#include <optional>

class QPainter;

namespace toolkit {

// A QR code symbol of a text (ISO/IEC 18004, made by libqrencode): 8-bit byte mode, error correction
// level M, or L when M would need more modules than `maxModules`.
class QrCode {
public:
    // nullopt when the text is empty or too long for any symbol.
    static std::optional<QrCode> encode(const QByteArray& text, int maxModules = 177);

    int size() const { return size_; } // modules per side, without the quiet zone
    bool dark(int x, int y) const { return modules_[qsizetype(y) * size_ + x]; }

    // Paints the dark modules black, as filled rectangles (they stay shapes in a vector recording),
    // into the largest square that `target` holds, centred in it. The quiet zone (four light modules
    // around the symbol) must be left free by the caller.
    void paint(QPainter& painter, const QRectF& target) const;

private:
    QrCode(int size, QVector<bool> modules) : size_(size), modules_(std::move(modules)) {}
    int size_;
    QVector<bool> modules_;
};

} // namespace toolkit
