// The ticket's QR code end to end: printed by the client's window to a PDF, rendered by poppler, read
// back by a real decoder (zbarimg) and checked at the door by qinglan-admin verify.
#include "office/RoomTickets.h"
#include "tests/admin/AdminProcess.h"
#include "tests/app/PrintedPdf.h"
#include "tests/app/SignedCandidateSupport.h"
#include "tests/app/TicketPage.h"
#include "tests/common/ConsoleText.h"
#include "tests/common/PictureBytes.h"
#include "ticket/TicketLayout.h"
#include "toolkit/QrCode.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

using clienttest::SignedCandidateTest;
using testsupport::ScopedEnvironment;

// The texts of the QR codes zbarimg finds in a picture file, one per line.
QStringList decode(const QString& picture) {
    QProcess tool;
    tool.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    if (!tool.waitForFinished(30000)) {
        ADD_FAILURE() << "zbarimg did not finish";
        return {};
    }
    return testsupport::consoleText(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

constexpr int PageDpi = 300;

// The texts of the QR codes on page `number` of `pdf` (the first: 1), rendered at PageDpi into a
// picture beside it.
QStringList codesOnPage(const QString& pdf, int number) {
    const QString png = pdf + QStringLiteral("-%1.png").arg(number);
    if (!testsupport::PrintedPdf(pdf).page(PageDpi, number).save(png)) {
        ADD_FAILURE() << "page " << number << " of " << pdf.toStdString() << " was not rendered";
        return {};
    }
    return decode(png);
}

QStringList codesOnFirstPage(const QString& pdf) {
    return codesOnPage(pdf, 1);
}

// Measures the QR code on the printed page: a symbol of `modules` modules a side, each at least 0.5 mm
// on paper, with a quiet zone of four light modules all round. The blue photo in Image2 gives where
// the ticket lies on the page.
void expectPrintedSize(const QImage& page, int modules) {
    ASSERT_FALSE(page.isNull());
    const qreal scale = PageDpi / 96.0; // page pixels per pixel of the ticket
    const QRect photo = testsupport::areaWhere(
        page, page.rect(), [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; });
    ASSERT_TRUE(photo.isValid()) << "the photo is not on the page";
    const QRectF image2 = ticket::TicketLayout::pixels(ticket::TicketLayout::Image2);
    EXPECT_NEAR(photo.width(), scale * image2.width(), 4);
    const QPointF offset = QPointF(photo.topLeft()) - scale * image2.topLeft();
    const QRectF box = ticket::TicketLayout::pixels(ticket::TicketLayout::Code);
    const QRect around =
        QRectF(offset + scale * box.topLeft(), scale * box.size()).toAlignedRect().adjusted(-20, -20, 20, 20);
    const auto dark = [](QColor c) { return qGray(c.rgb()) < 128; };

    const QRect symbol = testsupport::areaWhere(page, around, dark);
    ASSERT_TRUE(symbol.isValid()) << "no QR code in its place";
    EXPECT_NEAR(symbol.width(), symbol.height(), 2);
    const qreal modulePixels = qreal(symbol.width()) / modules;
    EXPECT_GE(modulePixels * 25.4 / PageDpi, 0.5) << symbol.width() << " pixels for " << modules;
    // Nothing dark within four modules of the symbol, on any side.
    const int quiet = qCeil(4 * modulePixels);
    const QRect zone = symbol.adjusted(-quiet, -quiet, quiet, quiet);
    EXPECT_EQ(testsupport::areaWhere(page, zone, dark), symbol) << "ink in the quiet zone";
}

TEST_F(SignedCandidateTest, PrintedQrCodeReadsBackAndVerifiesAtTheDoor) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    app::frmMain* w = open(Known);
    auto* print = find<QPushButton>(w, "Command9");
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(boxes.count(), 0);

    const QStringList codes = codesOnFirstPage(pdf);
    ASSERT_EQ(codes.size(), 1) << codes.join(u'\n').toStdString();
    const QString code = codes[0];

    // Modules of at least 0.5 mm: the symbol fits its box with no more than the layout's modules.
    const auto symbol = toolkit::QrCode::encode(code.toUtf8(), ticket::TicketLayout::CodeMaxModules);
    ASSERT_TRUE(symbol);
    EXPECT_LE(symbol->size(), ticket::TicketLayout::CodeMaxModules);
    expectPrintedSize(testsupport::PrintedPdf(pdf).page(PageDpi), symbol->size());

    QString altered = code;
    const qsizetype at = code.size() / 3;
    altered[at] = code[at] == u'Q' ? u'R' : u'Q';
    const AdminRun checked =
        runAdmin(db.home().path(), {QStringLiteral("verify")}, (code + u'\n' + altered + u'\n').toUtf8());
    ASSERT_EQ(checked.exitCode, 0) << checked;
    const QStringList lines = checked.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << checked;
    EXPECT_EQ(
        lines[0],
        QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 3\t考试日期 2027年3月20日\t数据库：一致").arg(Known));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("无效"))) << checked;
}

// An identity photo as the README's picture shows it: a head and shoulders on the red ground of a
// Chinese identity photo (the ground is what tells the photo's place on the page).
QByteArray silhouette() {
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 30));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 48));
    painter.drawEllipse(QRect(14, 112, 92, 90));
    painter.setBrush(QColor(240, 214, 190));
    painter.drawEllipse(QRect(36, 34, 48, 62));
    painter.end();
    return testsupport::pictureBytes(image, "JPG");
}

// The README's picture of a ticket (docs/ticket.png, written when QINGLAN_TICKET_PICTURE names the
// file) is this signed ticket as the client prints it: its code reads back and is valid at the door,
// from the picture itself, and its photo and dot pattern are in their places.
TEST_F(SignedCandidateTest, TheReadmesPictureIsASignedTicketWithItsCodeAndDots) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3, silhouette());
    const QString pdf = db.home().file(QStringLiteral("ticket.pdf"));
    ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + pdf);
    find<QPushButton>(open(Known), "Command9")->click();
    ASSERT_EQ(boxes.count(), 0);
    testsupport::expectPhotoAndPattern(pdf, QStringLiteral("0203"));

    const QString picture = qEnvironmentVariableIsSet("QINGLAN_TICKET_PICTURE")
                                ? qEnvironmentVariable("QINGLAN_TICKET_PICTURE")
                                : db.home().file(QStringLiteral("ticket.png"));
    ASSERT_TRUE(testsupport::PrintedPdf(pdf).page(100).save(picture)) << picture.toStdString();
    const QStringList codes = decode(picture);
    ASSERT_EQ(codes.size(), 1) << "the picture's code does not read back";
    const AdminRun checked = runAdmin(
        db.home().path(), {QStringLiteral("verify"), QStringLiteral("--offline")}, codes[0].toUtf8());
    EXPECT_EQ(checked.out.trimmed(),
              QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 3\t考试日期 2027年3月20日").arg(Known))
        << checked;
}

TEST_F(SignedCandidateTest, TheOfficesTicketsForARoomCarryTheSameCode) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    passAndSeat(Other, QStringLiteral("王小明"), 4);
    const QString pdf = db.home().file(QStringLiteral("room.pdf"));
    const auto written = office::RoomTickets(*office).writePdf(2, pdf);
    ASSERT_TRUE(written) << written.message().toStdString();
    ASSERT_EQ(written->printed, 2);

    // Every page carries the code of its own candidate, in seat order.
    const QString signedRows[] = {
        QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 3\t考试日期 2027年3月20日\t数据库：一致").arg(Known),
        QStringLiteral("有效\t王小明\t%1\t考场 2\t座位 4\t考试日期 2027年3月20日\t数据库：一致").arg(Other),
    };
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QStringList codes = codesOnPage(pdf, page);
        ASSERT_EQ(codes.size(), 1);
        const AdminRun checked = runAdmin(db.home().path(), {QStringLiteral("verify")}, codes[0].toUtf8());
        EXPECT_EQ(checked.out.trimmed(), signedRows[page - 1]) << checked;
    }
}

// The door's check-in takes the code as the scanner reads it off the printed ticket, admits him once,
// and at the second scan says when he came.
TEST_F(SignedCandidateTest, TheDoorAdmitsThePrintedTicketOnce) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    const QString pdf = db.home().file(QStringLiteral("room.pdf"));
    const auto written = office::RoomTickets(*office).writePdf(2, pdf);
    ASSERT_TRUE(written) << written.message().toStdString();
    const QStringList codes = codesOnFirstPage(pdf);
    ASSERT_EQ(codes.size(), 1);
    const AdminRun door = runAdmin(db.home().path(), {QStringLiteral("checkin")},
                                   (codes[0] + u'\n' + codes[0] + u'\n').toUtf8());
    ASSERT_EQ(door.exitCode, 0) << door;
    const QString came =
        db.value(QStringLiteral("SELECT 时间 FROM 签到 WHERE 身份证号码 = ?"), {Known}).toString();
    ASSERT_FALSE(came.isEmpty()) << door;
    const QString signedData =
        QStringLiteral("有效\t李青岚\t%1\t考场 2\t座位 3\t考试日期 2027年3月20日\t数据库：一致\t").arg(Known);
    EXPECT_EQ(door.out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{signedData + QStringLiteral("签到 ") + came,
                           signedData +
                               QStringLiteral("已于 %1 签到（%2）").arg(came, QSysInfo::machineHostName())}))
        << door;
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM 签到")), QVariant(1LL));
}

TEST_F(SignedCandidateTest, TheOfficesTicketsForChosenCandidatesCarryTheirCode) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    passAndSeat(Other, QStringLiteral("王小明"), 4);
    const QString pdf = db.home().file(QStringLiteral("chosen.pdf"));
    const auto written = office::RoomTickets(*office).printCandidates({Other}, QStringLiteral("pdf:") + pdf);
    ASSERT_TRUE(written) << written.message().toStdString();
    ASSERT_EQ(written->printed, 1);

    const QStringList codes = codesOnFirstPage(pdf);
    ASSERT_EQ(codes.size(), 1);
    const AdminRun checked = runAdmin(db.home().path(), {QStringLiteral("verify")}, codes[0].toUtf8());
    EXPECT_EQ(
        checked.out.trimmed(),
        QStringLiteral("有效\t王小明\t%1\t考场 2\t座位 4\t考试日期 2027年3月20日\t数据库：一致").arg(Other))
        << checked;
}

// Each print checks the passes with Model/Office.pub as it is then: under a key that another keygen
// has since replaced, or a file that holds no key, the pass is 未验证 and gets no ticket; without the
// file the stored code goes on unchecked.
TEST_F(SignedCandidateTest, EachOfficePrintChecksThePassesWithTheKeyInstalledThen) {
    passAndSeat(Known, QStringLiteral("李青岚"), 3);
    office::RoomTickets tickets(*office);
    const auto codesPrinted = [&](const char* name) {
        const QString pdf = db.home().file(QString::fromUtf8(name) + QStringLiteral(".pdf"));
        const auto written = tickets.writePdf(2, pdf);
        EXPECT_TRUE(written) << written.message().toStdString();
        return codesOnFirstPage(pdf);
    };
    const auto refused = [&] {
        const auto written = tickets.writePdf(2, db.home().file(QStringLiteral("refused.pdf")));
        return written ? QString() : written.message();
    };
    const QStringList signedCode = codesPrinted("signed");
    ASSERT_EQ(signedCode.size(), 1);

    const QString noTicket =
        QStringLiteral("考场 2 没有已安排座位、通过审核的考生（另有 1 名考生未验证，没有准考证）。");
    QTemporaryDir otherKeys;
    ASSERT_TRUE(otherKeys.isValid());
    ASSERT_TRUE(office::SigningKey::generate(otherKeys.filePath(QStringLiteral("other.key")),
                                             registration::PublicKey::path()));
    EXPECT_EQ(refused(), noTicket);

    QFile file(registration::PublicKey::path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("no key\n");
    file.close();
    EXPECT_EQ(refused(), noTicket);
    EXPECT_FALSE(QFile::exists(db.home().file(QStringLiteral("refused.pdf"))));

    ASSERT_TRUE(QFile::remove(registration::PublicKey::path()));
    EXPECT_EQ(codesPrinted("none"), signedCode);
}

} // namespace
