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

// A vector recording of `page` with everything on it (its background, labels and child pictures), as
// the ticket's page (Picture6) goes to the printer: text stays text and pictures keep their own
// resolution.
QPicture recordPage(toolkit::PictureBox* page);

// The one way a ticket goes to paper, for the candidate's own and for the office's: `pageCount` pages in
// one job to `target` (a value of the printer setting: empty for the default printer, "pdf:PATH" for
// a PDF file, or a queue's name) at PagePosition. Page i is the recording `recordingOf(i)` returns (of
// `page`, filled for that page), followed by the stretched pictures of `page` (the photo) drawn again
// over their places at the paper's resolution: the recording holds them at the screen's only. False
// on any failure, with *error (when given) describing it in words for the user. An exception thrown
// by `recordingOf` ends the job, with no file put in place, and goes on to the caller.
bool printPages(toolkit::PictureBox* page, int pageCount, const std::function<QPicture(int)>& recordingOf,
                const QString& documentName, const QString& target, QString* error = nullptr);

} // namespace ticket
