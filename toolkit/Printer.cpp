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

bool print(int pageCount, const std::function<void(QPainter&, int)>& paint, const QPoint& positionTwips,
           const QString& documentName, const QString& target, QString* error) {
    std::optional<platform::StagedFile> pdfFile;
    std::unique_ptr<QPrinter> printer = openPrinter(target, pdfFile, error);
    if (!printer)
        return false;
    // One device unit per pixel of the picture. A recording replays its clip regions in device units,
    // so it must not be scaled; the print job stays vector all the same (text as text, pictures at
    // their own resolution).
    printer->setResolution(int(PixelsPerInch));
    printer->setDocName(documentName);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(false);

    const QString where = pdfFile ? QStringLiteral("文件“%1”").arg(target.mid(PdfPrefix.size()))
                                  : QStringLiteral("打印机“%1”").arg(printer->printerName());
    // A job that stops: a PDF file's reason is asked of the system, since Qt's engine does not keep it.
    const auto stopped = [&](const QString& what) {
        printer.reset(); // the engine closes the file
        const QString why = pdfFile ? pdfFile->refusedWrite() : QString();
        *error = why.isEmpty() ? what + u'。' : QStringLiteral("%1：%2。").arg(what, why);
        return false;
    };
    QPainter painter;
    if (!painter.begin(printer.get()))
        return stopped(QStringLiteral("无法在%1上开始打印").arg(where));
    const double dotsPerInch = printer->resolution();
    painter.translate(positionTwips.x() * dotsPerInch / TwipsPerInch,
                      positionTwips.y() * dotsPerInch / TwipsPerInch);
    if (dotsPerInch != PixelsPerInch) // only where the device refused the resolution asked for
        painter.scale(dotsPerInch / PixelsPerInch, dotsPerInch / PixelsPerInch);
    for (int page = 0; page < pageCount; ++page) {
        // A new page keeps the painter and its transformation.
        if (page > 0 && !printer->newPage()) {
            painter.end();
            return stopped(QStringLiteral("%1无法开始新的一页").arg(where));
        }
        paint(painter, page);
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error ||
        printer->printerState() == QPrinter::Aborted)
        return stopped(QStringLiteral("%1没有接受打印任务").arg(where));
    if (pdfFile) {
        printer.reset(); // the engine has closed the file
        if (!pdfFile->commit(pdfDefect)) {
            *error = QStringLiteral("%1没有写完整：%2。").arg(where, pdfFile->errorString());
            return false;
        }
    }
    return true;
}

} // namespace

bool Printer::PrintPages(int pageCount, const std::function<void(QPainter&, int)>& paint,
                         const QPoint& positionTwips, const QString& documentName, const QString& target,
                         QString* error) {
    PrintJobRecord job{target, documentName, false, QString()};
    job.ok = print(pageCount, paint, positionTwips, documentName, job.target, &job.error);
    if (error)
        *error = job.error;
    if (g_hook)
        g_hook->printed(job);
    return job.ok;
}

PrintJobHook* setPrintJobHook(PrintJobHook* hook) {
    PrintJobHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

} // namespace toolkit
