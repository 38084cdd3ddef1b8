#pragma once

#include <QPicture>
#include <QPoint>
#include <QString>
#include <functional>

namespace toolkit {
class PictureBox;
}

namespace ticket {

// Where a ticket's page goes on paper: 150 twips right of the top-left corner of the printable area.
constexpr QPoint PagePosition{150, 0};

// A vector recording of `page` with everything on it (its background, labels and child pictures) but
// its stretched pictures (the photo), as the ticket's page (Picture6) goes to the printer: text stays
// text, and printPages puts the stretched pictures on paper at the paper's resolution.
QPicture recordPage(toolkit::PictureBox* page);

// A page of tickets to come: fills the template for that page and returns its recording.
using PageRecording = std::function<QPicture()>;
// Hands a print its pages as they come: calls `addPage` once for each, in order; `addPage` runs the
// recording while the job stands and answers false once it has failed.
using TicketPages = std::function<void(const std::function<bool(const PageRecording&)>& addPage)>;

// The one way a ticket goes to paper, for the candidate's own and for the office's: the pages of
// `pages` in one job to `target` (a value of the printer setting: empty for the default printer,
// "pdf:PATH" for a PDF file, or a queue's name) at PagePosition. Each page is the recording of `page`
// that its PageRecording returns, followed by the stretched pictures of `page` (the photo) drawn over
// their places at the paper's resolution. The job
// starts with the first page: without pages nothing is printed or written and the result is true.
// *printed (when given) is the number of pages printed. False on any failure, with *error (when given)
// describing it in words for the user. An exception from `pages` ends the job, with no file put in
// place, and goes on to the caller.
bool printPages(toolkit::PictureBox* page, const TicketPages& pages, const QString& documentName,
                const QString& target, int* printed = nullptr, QString* error = nullptr);

} // namespace ticket
