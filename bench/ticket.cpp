// Printing the admission ticket with a photo to a PDF file, against a bare QPrinter/QPainter PDF of
// the same page, measured in the same run.
//   BM_Ticket: mDefinition::PrintPictureBox of the filled ticket template (its twelve labels, the dot
//              pattern, a 2000 × 2600 photo, as a 5 MB JPEG decodes), through the printer seam;
//   BM_Bare:   a QPrinter writing a PDF, one QPainter drawing the same form, label texts, dots and
//              photo (the photo scaled into its box by the PDF engine).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Prints the ratio.

#include "RatioReporter.h"
#include "app/mDefinition.h"
#include "support/Md5.h"
#include "ticket/Md5Pattern.h"
#include "ticket/TicketBackground.h"
#include "ticket/TicketLayout.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QStringList Values = {"0703",    "王小明",     "15010219900101123X", "男",          "蒙古族",
                            "蒙古文",  "综合管理岗", "2027年1月16日",      "09:00-11:30", "第一中学",
                            "7号考场", "3号座位"};

// A photo as a camera's 5 MB JPEG decodes: 2000 × 2600 pixels of smooth colour with some noise.
QImage photo() {
    QImage image(2000, 2600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 8 + int(random.bounded(16))) & 0xFF, (y / 10) & 0xFF, (x + y) / 20 & 0xFF);
    }
    return image;
}

struct Bench {
    QTemporaryDir dir;
    QWidget window;
    ticket::TicketTemplate ticket{&window};
    QImage picture = photo();

    Bench() {
        qputenv("QINGLAN_HOME", dir.path().toUtf8());
        qputenv("QINGLAN_PRINTER", ("pdf:" + dir.filePath(QStringLiteral("ticket.pdf"))).toUtf8());
        window.resize(599, 482);
        for (int row = 0; row < int(ticket::TicketLayout::Labels.size()); ++row)
            ticket.FindPrintLabel(QString::fromUtf8(ticket::TicketLayout::Labels[size_t(row)].tag))
                ->setCaption(Values[row]);
        ticket::Md5Pattern().Encode(ticket.Picture1(), Values[0]);
        ticket.Image2()->setPicture(picture);
    }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void BM_Ticket(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state)
        mDefinition::PrintPictureBox(b.ticket.Picture6(), b.ticket.Picture7());
}

void BM_Bare(benchmark::State& state) {
    Bench& b = bench();
    const QPicture form = ticket::TicketBackground::drawn();
    const QString digest = Md5().MD5(Values[0]);
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPixelSize(19);
    for (auto _ : state) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(b.dir.filePath(QStringLiteral("bare.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(96);
        QPainter painter(&printer);
        painter.translate(10, 0);
        painter.drawPicture(0, 0, form);
        painter.setFont(font);
        for (int row = 0; row < int(ticket::TicketLayout::Labels.size()); ++row)
            painter.drawText(QPoint(toolkit::twips(ticket::TicketLayout::LabelX),
                                    toolkit::twips(ticket::TicketLayout::Labels[size_t(row)].y) + 19),
                             Values[row]);
        const QPoint dots = ticket::TicketLayout::pixels(ticket::TicketLayout::Picture1).topLeft();
        for (int i = 0; i < ticket::Md5Pattern::Rows * ticket::Md5Pattern::Columns; ++i)
            if (digest[i % 32].digitValue() & (1 << (i % 4)))
                painter.fillRect(QRect(dots + QPoint(6 * (i % ticket::Md5Pattern::Columns),
                                                     6 * (i / ticket::Md5Pattern::Columns)),
                                       QSize(6, 6)),
                                 Qt::black);
        painter.drawImage(ticket::TicketLayout::pixels(ticket::TicketLayout::Image2), b.picture);
    }
}

BENCHMARK(BM_Ticket)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        std::printf("ticket / bare QPrinter PDF: %.2f\n",
                    reporter.ratio("BM_Ticket/min_time:2.000", "BM_Bare/min_time:2.000"));
    });
}
