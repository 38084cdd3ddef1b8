#include "ticket/TicketPrint.h"

#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"
#include "toolkit/Printer.h"

#include <QPainter>

namespace ticket {

namespace {

// Draws the stretched pictures of `page` over their places at the resolution of the painter's device.
void paintPicturesAtPaperResolution(QPainter& painter, toolkit::PictureBox* page) {
    for (const toolkit::PictureControl* picture : page->findChildren<toolkit::PictureControl*>())
        if (picture->isVisibleTo(page) && picture->Stretch() && picture->HasPicture())
            painter.drawImage(QRect(picture->mapTo(page, QPoint()), picture->size()),
                              picture->PaperPicture());
}

} // namespace

QPicture recordPage(toolkit::PictureBox* page) {
    QPicture recording;
    recording.setBoundingRect(QRect(QPoint(0, 0), page->size()));
    QPainter painter(&recording);
    page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return recording;
}

bool printPages(toolkit::PictureBox* page, const TicketPages& pages, const QString& documentName,
                const QString& target, int* printed, QString* error) {
    // Rendering the widgets straight onto a printer would turn the whole page into one image.
    const toolkit::Printer::PageSource paperPages = [&](const auto& paperPage) {
        pages([&](const PageRecording& recording) {
            return paperPage([&](QPainter& painter) {
                painter.drawPicture(0, 0, recording());
                paintPicturesAtPaperResolution(painter, page);
            });
        });
    };
    return toolkit::Printer::PrintAsTheyCome(paperPages, PagePosition, documentName, target, printed, error);
}

} // namespace ticket
