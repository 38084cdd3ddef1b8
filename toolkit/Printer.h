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
