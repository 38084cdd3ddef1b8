#pragma once

// An admission ticket's page drawn the bare way, with one QPainter on a QPrinter: the form (ticket/'s
// drawing of it), the label texts, the dot pattern, the QR code from libqrencode and the photo scaled
// to 300 dots per inch of its box, where the project's ticket puts them.
#include "ticket/Md5Pattern.h"
#include "ticket/TicketBackground.h"
#include "ticket/TicketLayout.h"
#include "toolkit/PictureControl.h"

#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <qrencode.h>

struct BareTicketPage {
    QPicture form = ticket::TicketBackground::drawn();
    QFont font = labelFont();

    // The ticket number: room and seat with two digits each.
    static QString number(const QString& room, const QString& seat) {
        return room.rightJustified(2, u'0') + seat.rightJustified(2, u'0');
    }

    // A PDF printer at 96 dpi on A4 writing `path`, as the project's print sets it up.
    static void setUp(QPrinter& printer, const QString& path) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(96);
    }

    // One page at 150 twips from the left: `labels` in the order of TicketLayout::Labels, `code` the QR
    // code's text (empty: none).
    void paint(QPainter& painter, const QStringList& labels, const QString& code, const QImage& photo) const {
        using namespace ticket::TicketLayout;
        painter.save();
        painter.translate(10, 0);
        painter.drawPicture(0, 0, form);
        painter.setFont(font);
        for (int row = 0; row < int(Labels.size()); ++row)
            painter.drawText(
                QRect(pixels(QRect(LabelX, Labels[size_t(row)].y, Labels[size_t(row)].width, 600))),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, labels[row]);
        paintDots(painter, labels[0]);
        if (!code.isEmpty())
            paintCode(painter, code);
        const QRect photoBox = pixels(Image2);
        if (!photo.isNull())
            painter.drawImage(photoBox,
                              photo.scaled(photoBox.size() * toolkit::PictureControl::PrintDotsPerInch / 96,
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.restore();
    }

private:
    static QFont labelFont() {
        QFont font(QStringLiteral("AR PL UMing CN"));
        font.setPixelSize(19);
        return font;
    }

    static void paintDots(QPainter& painter, const QString& number) {
        const QByteArray digest = QCryptographicHash::hash(number.toUtf8(), QCryptographicHash::Md5).toHex();
        const QPoint dots = ticket::TicketLayout::pixels(ticket::TicketLayout::Picture1).topLeft();
        for (int row = 0; row < ticket::Md5Pattern::Rows; ++row)
            for (int column = 1; column <= ticket::Md5Pattern::Columns; ++column) {
                const int bit = ticket::Md5Pattern::RowStride * row + column;
                const int byte = QByteArray(digest.mid(2 * (bit / 8) + 1, 2)).toInt(nullptr, 16);
                if (byte & (1 << (bit % 8)))
                    painter.fillRect(QRect(dots + QPoint(6 * (column - 1), 6 * row), QSize(6, 6)), Qt::black);
            }
    }

    static void paintCode(QPainter& painter, const QString& code) {
        QRcode* symbol = QRcode_encodeString8bit(code.toUtf8().constData(), 0, QR_ECLEVEL_M);
        if (!symbol)
            return;
        const QRectF box = ticket::TicketLayout::pixels(ticket::TicketLayout::Code);
        const double module = box.width() / symbol->width;
        for (int y = 0; y < symbol->width; ++y)
            for (int x = 0; x < symbol->width; ++x)
                if (symbol->data[y * symbol->width + x] & 1)
                    painter.fillRect(QRectF(box.left() + x * module, box.top() + y * module, module, module),
                                     Qt::black);
        QRcode_free(symbol);
    }
};
