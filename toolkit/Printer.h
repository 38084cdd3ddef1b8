#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QPainter;

namespace toolkit {

// The printer seam: the only code of the program that talks to Qt's printing. Where a job goes is a
// value of the printer setting (platform::Settings::printer()).
class Printer {
public:
    // Prints `pageCount` portrait pages in one job to `target` (a value of the printer setting: empty
    // for the default printer, "pdf:PATH" for a PDF file, or a queue's name). Page 0 to pageCount - 1
    // is each drawn by paint(painter, page) straight onto the printer, in pixels of 15 twips (1/96
    // inch) from the painter's origin, which is `positionTwips` from the top-left of the printable
    // area. False on any failure, with *error (when given) describing it in words for the user.
    static bool PrintPages(int pageCount, const std::function<void(QPainter&, int)>& paint,
                           const QPoint& positionTwips, const QString& documentName, const QString& target,
                           QString* error = nullptr);

    // Draws one page as PrintPages does.
    using PagePainter = std::function<void(QPainter&)>;
    // Hands a job its pages as they come: calls `page` once for each, in order; `page` answers false
    // once the job has failed, and draws nothing more then.
    using PageSource = std::function<void(const std::function<bool(const PagePainter&)>& page)>;
    // The same for pages that are known only as they come (rows read one at a time): the job starts
    // with the first page, so when `pages` gives none nothing is printed or written, and the result
    // is true with *printed (when given) 0. An exception from `pages` ends the job unfinished (a PDF
    // file is not put in place) and goes on to the caller.
    static bool PrintAsTheyCome(const PageSource& pages, const QPoint& positionTwips,
                                const QString& documentName, const QString& target, int* printed = nullptr,
                                QString* error = nullptr);
};

// One finished (or failed) print job, as a test hook sees it.
struct PrintJobRecord {
    QString target; // the printer setting the job went to
    QString documentName;
    bool ok = false;
    QString error;
};

// Test hook: while installed, it is told of every job after it has been sent (the job is still printed).
class PrintJobHook {
public:
    virtual ~PrintJobHook() = default;
    virtual void printed(const PrintJobRecord& job) = 0;
};

// Installs the hook (nullptr removes it) and returns the one it replaces.
PrintJobHook* setPrintJobHook(PrintJobHook* hook);

} // namespace toolkit
