#include "app/mDefinition.h"

#include "ticket/TicketContent.h"
#include "toolkit/MessageBox.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Printer.h"

#include <QPainter>

namespace mDefinition {

void PrintPictureBox(toolkit::PictureBox* source, toolkit::PictureBox* buffer) {
    if (!source || !buffer)
        return;

    buffer->resize(source->size());
    buffer->Clear();
    // A vector recording, not a screen pixmap: text stays text and pictures keep their own
    // resolution on paper.
    buffer->setImage(recordPage(source));

    // The recording holds the stretched pictures (the photo) at the screen's resolution, as the
    // buffer shows them; on paper each is drawn over its place again at the resolution it is printed
    // at. (Rendering the widgets straight onto a printer would turn the whole page into one image.)
    QString error;
    const auto page = [source, buffer](QPainter& painter) {
        painter.drawPicture(0, 0, buffer->Image());
        paintPicturesAtPaperResolution(painter, source);
    };
    if (!toolkit::Printer::PrintPage(page, QPoint(150, 0), QStringLiteral("准考证"), &error))
        toolkit::showNotice(QStringLiteral("打印机连接失败:") + error);
}

} // namespace mDefinition
