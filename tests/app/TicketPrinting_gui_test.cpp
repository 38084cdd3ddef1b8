#include "app/mDefinition.h"
#include "support/Md5.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/TicketPage.h"
#include "tests/app/TicketWindow.h"
#include "tests/common/MessageRecorder.h"
#include "tests/common/TempHome.h"
#include "ticket/Md5Pattern.h"
#include "ticket/TicketLayout.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"
#include "toolkit/PictureControl.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using testsupport::expectPhotoAndPattern;
using testsupport::photo;
using testsupport::PrintedPdf;
using testsupport::ScopedEnvironment;
using testsupport::TicketWindow;

TEST(TicketPrinting, PrintsTheLabelsAsTextWithPhotoAndPattern) {
    testsupport::PdfTicketWindow printing;
    TicketWindow& w = printing.w;

    const QStringList values = {
        QStringLiteral("0703"),       QStringLiteral("王小明"),        QStringLiteral("15010219900101123X"),
        QStringLiteral("男"),         QStringLiteral("蒙古族"),        QStringLiteral("蒙古文"),
        QStringLiteral("综合管理岗"), QStringLiteral("2027年1月16日"), QStringLiteral("09:00-11:30"),
        QStringLiteral("第一中学"),   QStringLiteral("7号考场"),       QStringLiteral("3号座位")};
    ASSERT_NO_FATAL_FAILURE(w.setCaptions(values));
    ticket::Md5Pattern().Encode(w.ticket.Picture1(), QStringLiteral("0703"));
    w.ticket.Image2()->setPicture(photo(qRgb(255, 0, 0)));

    app::mDefinition::PrintPictureBox(w.ticket.Picture6(), w.ticket.Picture7());
    EXPECT_EQ(printing.boxes.count(), 0);
    EXPECT_EQ(w.ticket.Picture7()->size(), w.ticket.Picture6()->size());

    const QString text = PrintedPdf(printing.pdf).text();
    for (const QString& value : values)
        EXPECT_TRUE(text.contains(value)) << value.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("考生须知"))); // the form is printed as text as well

    expectPhotoAndPattern(printing.pdf, QStringLiteral("0703"));
}

// The ticket's text as printed: no two words' boxes overlap, so no wrapped line of the notice runs into
// the line above it. Long values make the labels wrap as well.
TEST(TicketPrinting, NoTwoLinesOfTheTicketOverlap) {
    testsupport::PdfTicketWindow printing;
    TicketWindow& w = printing.w;
    QStringList values(12, QStringLiteral("值"));
    values[9] = QStringLiteral("青岚市第一中学 教学楼101(东门进入,沿指示牌上三楼)");
    ASSERT_NO_FATAL_FAILURE(w.setCaptions(values));
    app::mDefinition::PrintPictureBox(w.ticket.Picture6(), w.ticket.Picture7());
    ASSERT_EQ(printing.boxes.count(), 0);

    const QList<PrintedPdf::Word> words = PrintedPdf(printing.pdf).words();
    ASSERT_GT(words.size(), 20);
    int notice = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].text.contains(QStringLiteral("考生应于开考前30分钟")))
            ++notice;
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const QRectF overlap = words[i].box.intersected(words[j].box);
            EXPECT_TRUE(overlap.height() < 0.5 || overlap.width() < 0.5)
                << words[i].text.toStdString() << " / " << words[j].text.toStdString() << " ("
                << overlap.height() << " pt)";
        }
    }
    EXPECT_EQ(notice, 1); // the notice's long rule is there, and wraps
}

// Printing on `target` fails with "打印机连接失败:" and a description, in the "提示" box.
void expectPrinterFailure(const QString& target) {
    SCOPED_TRACE(target.toStdString());
    testsupport::MessageRecorder boxes;
    ScopedEnvironment printer("QINGLAN_PRINTER", target);
    TicketWindow w;
    app::mDefinition::PrintPictureBox(w.ticket.Picture6(), w.ticket.Picture7());
    ASSERT_EQ(boxes.count(), 1);
    const QString prefix = QStringLiteral("打印机连接失败:");
    EXPECT_TRUE(boxes.last().text.startsWith(prefix)) << boxes.last().text.toStdString();
    EXPECT_GT(boxes.last().text.size(), prefix.size()); // with the description
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TEST(TicketPrinting, AFailingPrinterIsReported) {
    testsupport::TempHome home;
    expectPrinterFailure(QStringLiteral("pdf:") + home.file(QStringLiteral("no-such-folder/ticket.pdf")));
    expectPrinterFailure(QStringLiteral("Qinglan-No-Such-Queue"));
}

// A CUPS queue that is stopped would keep the job without printing it.
TEST(TicketPrinting, AStoppedQueueIsReported) {
    const QString queue = QStringLiteral("Qinglan-Stopped-Test");
    const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    if (!QFile::exists(ppd) ||
        !run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd}))
        GTEST_SKIP() << "cannot create a CUPS queue here (needs cupsd, cups-pdf and printer-admin rights)";
    run(QStringLiteral("cupsdisable"), {queue});
    expectPrinterFailure(queue);
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

TEST(TicketPrinting, ModelTicketJpgReplacesTheDrawnForm) {
    testsupport::TempHome home;
    {
        TicketWindow drawn;
        EXPECT_EQ(drawn.ticket.Picture6()->Picture().boundingRect(), QRect(0, 0, 778, 1124));
    }
    QImage form(778, 1124, QImage::Format_RGB32);
    form.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(form.save(home.file(QStringLiteral("Model/Ticket.jpg")), "JPG"));

    TicketWindow w;
    EXPECT_EQ(w.ticket.Picture6()->Picture().boundingRect(), QRect(0, 0, 778, 1124));
    const QImage shown = w.ticket.Picture6()->grab().toImage();
    const QColor corner = shown.pixelColor(5, 5);
    EXPECT_LT(corner.red(), 30);
    EXPECT_GT(corner.blue(), 220);
}

// Where cups-pdf writes the jobs of the user running the tests: "Out" of the configuration of the queue
// with the device `uri` (cups-pdf:/NAME reads cups-pdf-NAME.conf, cups-pdf:/ the plain cups-pdf.conf),
// with cups-pdf's own default where none is set. cups-pdf takes the user's home folder from the user
// database, not from the tests' HOME.
QString cupsPdfFolder(const QString& uri) {
    const QString instance = uri.mid(QStringLiteral("cups-pdf:/").size());
    QString folder = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(instance.isEmpty() ? QStringLiteral("/etc/cups/cups-pdf.conf")
                                  : QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
            if (line.startsWith(QStringLiteral("Out ")))
                folder = line.mid(4).trimmed();
        }
    }
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr)
        return QString();
    folder.replace(QStringLiteral("${HOME}"), QFile::decodeName(user->pw_dir));
    folder.replace(QStringLiteral("${USER}"), QFile::decodeName(user->pw_name));
    return folder;
}

// Removes the PDF files that appear in `folder` while it lives, whatever the test's outcome.
class NewFilesRemoved {
public:
    explicit NewFilesRemoved(const QString& folder) : folder_(folder), before_(pdfs()) {}
    ~NewFilesRemoved() {
        for (const QString& file : newFiles())
            QFile::remove(folder_.filePath(file));
    }
    NewFilesRemoved(const NewFilesRemoved&) = delete;
    NewFilesRemoved& operator=(const NewFilesRemoved&) = delete;

    QStringList newFiles() const {
        QStringList added;
        for (const QString& file : pdfs())
            if (!before_.contains(file))
                added << file;
        return added;
    }
    QString path(const QString& file) const { return folder_.filePath(file); }

private:
    QStringList pdfs() const { return folder_.entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    QDir folder_;
    QStringList before_;
};

// The URI of the system's default printer queue, empty when there is none.
QString defaultPrinterUri() {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    lpstat.waitForFinished(10000);
    const QString name = QString::fromUtf8(lpstat.readAllStandardOutput()).section(u':', 1).trimmed();
    if (name.isEmpty())
        return QString();
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), name});
    lpstat.waitForFinished(10000);
    return QString::fromUtf8(lpstat.readAllStandardOutput()).section(QStringLiteral(": "), 1).trimmed();
}

// Through the system's printing: the default printer is a CUPS queue on the cups-pdf backend
// (scripts/setup-printer makes one), which writes the job as a PDF file.
TEST(TicketPrinting, PrintsOnTheSystemsDefaultPrinter) {
    const QString uri = defaultPrinterUri();
    if (!uri.startsWith(QStringLiteral("cups-pdf:")))
        GTEST_SKIP() << "the default printer is not a cups-pdf queue; run scripts/setup-printer";
    testsupport::TempHome home;
    testsupport::MessageRecorder boxes;
    ScopedEnvironment printer("QINGLAN_PRINTER", QString());
    const NewFilesRemoved out(cupsPdfFolder(uri));

    // A ticket number of this run only, so that the page found is this job's.
    const QString number = QString::number(10000 + QDateTime::currentMSecsSinceEpoch() % 90000);
    TicketWindow w;
    w.ticket.FindPrintLabel(QStringLiteral("准考证号"))->setCaption(number);
    ticket::Md5Pattern().Encode(w.ticket.Picture1(), number);
    w.ticket.Image2()->setPicture(photo(qRgb(255, 0, 0)));
    app::mDefinition::PrintPictureBox(w.ticket.Picture6(), w.ticket.Picture7());
    ASSERT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();

    // The job is written asynchronously; wait for the new PDF, at most 30 s. cups-pdf passes the job
    // through Ghostscript, whose fonts carry no usable text mapping, so the page is checked in pixels.
    QElapsedTimer waited;
    waited.start();
    QString printed;
    while (printed.isEmpty() && waited.elapsed() < 30000) {
        QTest::qWait(250);
        for (const QString& file : out.newFiles())
            if (!PrintedPdf(out.path(file)).page(24).isNull())
                printed = out.path(file);
    }
    ASSERT_FALSE(printed.isEmpty()) << "no new PDF appeared in " << cupsPdfFolder(uri).toStdString();
    expectPhotoAndPattern(printed, number);
}
} // namespace
