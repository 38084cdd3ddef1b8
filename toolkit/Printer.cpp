#include "toolkit/Printer.h"

#include "platform/StagedFile.h"
#include "toolkit/PdfCompleteness.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>
#include <optional>

namespace toolkit {

namespace {

PrintJobHook* g_hook = nullptr;

constexpr double TwipsPerInch = 1440.0;
constexpr double PixelsPerInch = 96.0; // 15 twips per pixel
const QString PdfPrefix = QStringLiteral("pdf:");

// A printer for the setting, or nullptr with *error set. Qt's engine does not tell when the system
// refuses a PDF file's bytes, so the file is written into `pdfFile`, a temporary file beside it, and
// put in its place only once it is whole.
std::unique_ptr<QPrinter> openPrinter(const QString& target, std::optional<platform::StagedFile>& pdfFile,
                                      QString* error) {
    if (target.startsWith(PdfPrefix)) {
        const QString path = target.mid(PdfPrefix.size());
        if (path.isEmpty()) {
            *error = QStringLiteral("打印机设置“%1”没有给出 PDF 文件的路径。").arg(target);
            return nullptr;
        }
        pdfFile.emplace(path);
        if (!pdfFile->create()) {
            *error = QStringLiteral("无法在文件“%1”上开始打印：%2。").arg(path, pdfFile->errorString());
            return nullptr;
        }
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile->temporaryPath());
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }

    const QPrinterInfo info =
        target.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(target);
    if (info.isNull()) {
        *error = target.isEmpty() ? QStringLiteral("系统中没有设置默认打印机。")
                                  : QStringLiteral("找不到打印机“%1”。").arg(target);
        return nullptr;
    }
    // A stopped queue would hold the job without a word; say so instead.
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted) {
        *error = QStringLiteral("打印机“%1”已停止工作（出错或被暂停）。").arg(info.printerName());
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info);
    if (!printer->isValid() || printer->outputFormat() != QPrinter::NativeFormat) {
        *error = QStringLiteral("打印机“%1”不可用。").arg(info.printerName());
        return nullptr;
    }
    return printer;
}

// One job, started by its first page: the printer opened and set up, the painter begun on it.
class Job {
public:
    Job(const QPoint& positionTwips, const QString& documentName, const QString& target, QString* error)
        : positionTwips_(positionTwips), documentName_(documentName), target_(target), error_(error) {}

    // Draws the next page with `paint`; false once the job has failed, when nothing more is drawn.
    bool page(const std::function<void(QPainter&)>& paint) {
        asked_ = true;
        if (failed_)
            return false;
        if (pages_ == 0 ? !start() : !nextPage())
            return false;
        paint(painter_);
        ++pages_;
        return true;
    }

    // Ends the job: sends it, or for a PDF file checks the file and puts it in place. True for a job
    // that never started (no pages).
    bool finish() {
        if (failed_)
            return false;
        if (pages_ == 0)
            return true;
        if (!painter_.end() || printer_->printerState() == QPrinter::Error ||
            printer_->printerState() == QPrinter::Aborted)
            return stopped(QStringLiteral("%1没有接受打印任务").arg(where_));
        if (pdfFile_) {
            printer_.reset(); // the engine has closed the file
            if (!pdfFile_->commit(pdfDefect)) {
                *error_ = QStringLiteral("%1没有写完整：%2。").arg(where_, pdfFile_->errorString());
                return false;
            }
        }
        return true;
    }

    int pages() const { return pages_; }
    // Whether it was given a page at all (else it never started).
    bool asked() const { return asked_; }

private:
    bool start() {
        printer_ = openPrinter(target_, pdfFile_, error_);
        if (!printer_) {
            failed_ = true;
            return false;
        }
        // One device unit per pixel of the picture. A recording replays its clip regions in device
        // units, so it must not be scaled; the print job stays vector all the same (text as text,
        // pictures at their own resolution).
        printer_->setResolution(int(PixelsPerInch));
        printer_->setDocName(documentName_);
        printer_->setPageOrientation(QPageLayout::Portrait);
        printer_->setFullPage(false);
        where_ = pdfFile_ ? QStringLiteral("文件“%1”").arg(target_.mid(PdfPrefix.size()))
                          : QStringLiteral("打印机“%1”").arg(printer_->printerName());
        if (!painter_.begin(printer_.get()))
            return stopped(QStringLiteral("无法在%1上开始打印").arg(where_));
        const double dotsPerInch = printer_->resolution();
        painter_.translate(positionTwips_.x() * dotsPerInch / TwipsPerInch,
                           positionTwips_.y() * dotsPerInch / TwipsPerInch);
        if (dotsPerInch != PixelsPerInch) // only where the device refused the resolution asked for
            painter_.scale(dotsPerInch / PixelsPerInch, dotsPerInch / PixelsPerInch);
        return true;
    }

    // A new page keeps the painter and its transformation.
    bool nextPage() {
        if (printer_->newPage())
            return true;
        painter_.end();
        return stopped(QStringLiteral("%1无法开始新的一页").arg(where_));
    }

    // A job that stops: a PDF file's reason is asked of the system, since Qt's engine does not keep it.
    bool stopped(const QString& what) {
        failed_ = true;
        printer_.reset(); // the engine closes the file
        const QString why = pdfFile_ ? pdfFile_->refusedWrite() : QString();
        *error_ = why.isEmpty() ? what + u'。' : QStringLiteral("%1：%2。").arg(what, why);
        return false;
    }

    const QPoint positionTwips_;
    const QString documentName_;
    const QString target_;
    QString* error_;
    std::optional<platform::StagedFile> pdfFile_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString where_;
    int pages_ = 0;
    bool asked_ = false;
    bool failed_ = false;
};

} // namespace

bool Printer::PrintPages(int pageCount, const std::function<void(QPainter&, int)>& paint,
                         const QPoint& positionTwips, const QString& documentName, const QString& target,
                         QString* error) {
    const PageSource pages = [&](const std::function<bool(const PagePainter&)>& page) {
        for (int i = 0; i < pageCount && page([&](QPainter& painter) { paint(painter, i); }); ++i) {
        }
    };
    return PrintAsTheyCome(pages, positionTwips, documentName, target, nullptr, error);
}

bool Printer::PrintAsTheyCome(const PageSource& pages, const QPoint& positionTwips,
                              const QString& documentName, const QString& target, int* printed,
                              QString* error) {
    PrintJobRecord job{target, documentName, false, QString()};
    Job printing(positionTwips, documentName, job.target, &job.error);
    pages([&printing](const PagePainter& paint) { return printing.page(paint); });
    job.ok = printing.finish();
    if (printed)
        *printed = printing.pages();
    if (error)
        *error = job.error;
    if (g_hook && printing.asked())
        g_hook->printed(job);
    return job.ok;
}

PrintJobHook* setPrintJobHook(PrintJobHook* hook) {
    PrintJobHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

} // namespace toolkit
