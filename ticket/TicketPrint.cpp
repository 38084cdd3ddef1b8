#include "ticket/TicketPrint.h"

#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"
#include "toolkit/Printer.h"

#include <QPainter>

namespace ticket {

namespace {

// The stretched pictures of `page` that hold a picture (the photo): they go on paper at the paper's
// resolution, and into no recording.
QList<toolkit::PictureControl*> paperPictures(toolkit::PictureBox* page) {
    QList<toolkit::PictureControl*> pictures;
    for (toolkit::PictureControl* picture : page->findChildren<toolkit::PictureControl*>())
        if (picture->isVisibleTo(page) && picture->Stretch() && picture->HasPicture())
            pictures << picture;
    return pictures;
}

} // namespace

QPicture recordPage(toolkit::PictureBox* page) {
    // A recording would hold each stretched picture as PNG at the screen's resolution, only to be
    // covered on paper by the same picture at the paper's: they are left out of it.
    const QList<toolkit::PictureControl*> pictures = paperPictures(page);
    for (toolkit::PictureControl* picture : pictures)
        picture->hide();
    QPicture recording;
    recording.setBoundingRect(QRect(QPoint(0, 0), page->size()));
    QPainter painter(&recording);
    page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    for (toolkit::PictureControl* picture : pictures)
        picture->show();
    return recording;
}

bool printPages(toolkit::PictureBox* page, const TicketPages& pages, const QString& documentName,
                const QString& target, int* printed, QString* error) {
    // Rendering the widgets straight onto a printer would turn the whole page into one image.
    const toolkit::Printer::PageSource paperPages = [&](const auto& paperPage) {
        pages([&](const PageRecording& recording) {
            return paperPage([&](QPainter& painter) {
                painter.drawPicture(0, 0, recording());
                for (const toolkit::PictureControl* picture : paperPictures(page))
                    painter.drawImage(QRect(picture->mapTo(page, QPoint()), picture->size()),
                                      picture->PaperPicture());
            });
        });
    };
    return toolkit::Printer::PrintAsTheyCome(paperPages, PagePosition, documentName, target, printed, error);
}

} // namespace ticket
