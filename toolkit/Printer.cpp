#include "toolkit/Printer.h"

#include "platform/Settings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace toolkit {

namespace {

PrintJobHook* g_hook = nullptr;

constexpr double TwipsPerInch = 1440.0;
constexpr double PixelsPerInch = 96.0; // 15 twips per pixel
const QString PdfPrefix = QStringLiteral("pdf:");

// A printer for the setting, or nullptr with *error set.
std::unique_ptr<QPrinter> openPrinter(const QString& target, QString* error) {
    if (target.startsWith(PdfPrefix)) {
        const QString path = target.mid(PdfPrefix.size());
        if (path.isEmpty()) {
            *error = QStringLiteral("打印机设置“%1”没有给出 PDF 文件的路径。").arg(target);
            return nullptr;
        }
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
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
    std::unique_ptr<QPrinter> printer = openPrinter(target, error);
    if (!printer)
        return false;
    // One device unit per pixel of the picture. A recording replays its clip regions in device units,
    // so it must not be scaled; the print job stays vector all the same (text as text, pictures at
    // their own resolution).
    printer->setResolution(int(PixelsPerInch));
    printer->setDocName(documentName);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(false);

    const QString where = printer->outputFormat() == QPrinter::PdfFormat
                              ? QStringLiteral("文件“%1”").arg(printer->outputFileName())
                              : QStringLiteral("打印机“%1”").arg(printer->printerName());
    QPainter painter;
    if (!painter.begin(printer.get())) {
        *error = QStringLiteral("无法在%1上开始打印。").arg(where);
        return false;
    }
    const double dotsPerInch = printer->resolution();
    painter.translate(positionTwips.x() * dotsPerInch / TwipsPerInch,
                      positionTwips.y() * dotsPerInch / TwipsPerInch);
    if (dotsPerInch != PixelsPerInch) // only where the device refused the resolution asked for
        painter.scale(dotsPerInch / PixelsPerInch, dotsPerInch / PixelsPerInch);
    for (int page = 0; page < pageCount; ++page) {
        // A new page keeps the painter and its transformation.
        if (page > 0 && !printer->newPage()) {
            *error = QStringLiteral("%1无法开始新的一页。").arg(where);
            painter.end();
            return false;
        }
        paint(painter, page);
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error ||
        printer->printerState() == QPrinter::Aborted) {
        *error = QStringLiteral("%1没有接受打印任务。").arg(where);
        return false;
    }
    return true;
}

} // namespace

bool Printer::PrintPicture(const QPicture& picture, const QPoint& positionTwips, const QString& documentName,
                           QString* error) {
    return PrintPage([&picture](QPainter& painter) { painter.drawPicture(0, 0, picture); }, positionTwips,
                     documentName, error);
}

bool Printer::PrintPage(const std::function<void(QPainter&)>& paint, const QPoint& positionTwips,
                        const QString& documentName, QString* error) {
    return PrintPages(
        1, [&paint](QPainter& painter, int) { paint(painter); }, positionTwips, documentName,
        platform::Settings::printer(), error);
}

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
