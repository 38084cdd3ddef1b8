#include "toolkit/QrCode.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace toolkit {

namespace {

struct SymbolFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using Symbol = std::unique_ptr<QRcode, SymbolFree>;

Symbol symbolOf(const QByteArray& text, QRecLevel level) {
    // Version 0: the smallest symbol that holds the data. The data goes in as 8-bit bytes.
    return Symbol(QRcode_encodeData(int(text.size()),
                                    reinterpret_cast<const unsigned char*>(text.constData()), 0, level));
}

} // namespace

std::optional<QrCode> QrCode::encode(const QByteArray& text, int maxModules) {
    if (text.isEmpty())
        return std::nullopt;
    Symbol symbol = symbolOf(text, QR_ECLEVEL_M);
    if (!symbol || symbol->width > maxModules)
        if (Symbol smaller = symbolOf(text, QR_ECLEVEL_L))
            symbol = std::move(smaller);
    if (!symbol)
        return std::nullopt;
    const int size = symbol->width;
    QVector<bool> modules(qsizetype(size) * size);
    for (qsizetype i = 0; i < modules.size(); ++i)
        modules[i] = symbol->data[i] & 1; // bit 0: dark
    return QrCode(size, std::move(modules));
}

void QrCode::paint(QPainter& painter, const QRectF& target) const {
    const qreal side = qMin(target.width(), target.height());
    const qreal module = side / size_;
    const QPointF origin(target.x() + (target.width() - side) / 2, target.y() + (target.height() - side) / 2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < size_; ++y) {
        // One rectangle per run of dark modules, so that no seams show between neighbours.
        for (int x = 0; x < size_;) {
            if (!dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size_ && dark(x, y))
                ++x;
            painter.drawRect(
                QRectF(origin.x() + start * module, origin.y() + y * module, (x - start) * module, module));
        }
    }
    painter.restore();
}

} // namespace toolkit
