// The office prints a room's tickets into one PDF, one page per seated candidate who passed, drawn as
// the client draws the candidate's own ticket; read back with poppler's tools.
#include "app/AdmissionTicket.h"
#include "db/DbOper.h"
#include "office/ExamSchedule.h"
#include "office/Guarded.h"
#include "office/RoomTickets.h"
#include "tests/app/PrintedPdf.h"
#include "tests/office/OfficeFixture.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureControl.h"

#include <QBuffer>
#include <QFile>
#include <QWidget>

namespace {

class RoomTickets : public OfficeTest {
protected:
    void seat(const QString& id, const QString& name, int room, int seat, bool passed = true,
              const QByteArray& photo = {}) {
        testsupport::RegistrationFixture::Columns columns{
            {QStringLiteral("姓名"), name},     {QStringLiteral("性别"), QStringLiteral("女")},
            {QStringLiteral("审核"), true},     {QStringLiteral("通过"), passed},
            {QStringLiteral("考场编号"), room}, {QStringLiteral("座位号"), seat}};
        if (!photo.isEmpty())
            columns << qMakePair(QStringLiteral("照片"), QVariant(photo));
        ASSERT_TRUE(fixture.addCandidate(id, columns));
    }

    // A photo of two halves, so that a misplaced or mis-scaled photo changes the page.
    static QImage twoToned() {
        QImage image(300, 390, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        for (int y = 195; y < 390; ++y)
            for (int x = 0; x < 300; ++x)
                image.setPixel(x, y, qRgb(200, 60, 20));
        return image;
    }
    static QByteArray jpeg(const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 95);
        return bytes;
    }
};

TEST_F(RoomTickets, OnePagePerSeatedCandidateInSeatOrderWithoutMarkingThemPrinted) {
    seat(QStringLiteral("110000000000000003"), QStringLiteral("王三座"), 2, 3);
    const QByteArray photo = jpeg(twoToned());
    seat(QStringLiteral("110000000000000001"), QStringLiteral("李一座"), 2, 1, true, photo);
    seat(QStringLiteral("110000000000000002"), QStringLiteral("赵未过"), 2, 2, false);
    seat(QStringLiteral("110000000000000009"), QStringLiteral("别考场"), 1, 1);

    const QString pdf = fixture.home().file(QStringLiteral("考场2.pdf"));
    const auto written = office::RoomTickets(*database).writePdf(2, pdf);
    ASSERT_TRUE(written) << written.message().toStdString();
    EXPECT_EQ(written->printed, 2);
    const QStringList pages = testsupport::PrintedPdf(pdf).text().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("李一座"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("0201")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("青岚市第一中学 教学楼102")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2027年3月20日")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("王三座")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("0203")));
    EXPECT_FALSE((pages[0] + pages[1]).contains(QStringLiteral("赵未过")));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT sum(打印) FROM 考生")), QVariant(0LL));

    // The client's own ticket of the same candidate, with the same photo, is the same page.
    const QString own = fixture.home().file(QStringLiteral("own.pdf"));
    testsupport::ScopedEnvironment printer("QINGLAN_PRINTER", QStringLiteral("pdf:") + own);
    QWidget window;
    ticket::TicketTemplate ticket(&window);
    toolkit::PictureControl image1(&window);
    image1.setPicture(QImage::fromData(photo));
    DbOper db;
    ASSERT_TRUE(db.OpenDataBaseSqlServer(testsupport::RegistrationFixture::dataSource(),
                                         QStringLiteral("demo"), QString(), QStringLiteral("exam"), false));
    app::AdmissionTicket::print(ticket, db, QStringLiteral("110000000000000001"),
                                QStringLiteral("2027年3月20日"), QStringLiteral("上午9:00-11:30"),
                                image1.Picture(), nullptr);
    const QImage office = testsupport::PrintedPdf(pdf).page(72);
    ASSERT_FALSE(office.isNull());
    EXPECT_EQ(office, testsupport::PrintedPdf(own).page(72));
    // The photo is on the page: the photo box (Image2, 8820,3500 twips, plus the 150 twips of the
    // page's margin) holds both of its colours.
    const QPoint top((8820 + 150 + 600) * 72 / 1440, (3500 + 600) * 72 / 1440);
    const QPoint bottom(top.x(), (3500 + 2780 - 600) * 72 / 1440);
    EXPECT_GT(qBlue(office.pixel(top)), qRed(office.pixel(top)) + 40);
    EXPECT_GT(qRed(office.pixel(bottom)), qBlue(office.pixel(bottom)) + 40);
    // The next page is filled afresh: its candidate has no photo, and the first one's is not left there.
    const QImage next = testsupport::PrintedPdf(pdf).page(72, 2);
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(next.pixel(top), qRgb(255, 255, 255));
    EXPECT_EQ(next.pixel(bottom), qRgb(255, 255, 255));
}

TEST_F(RoomTickets, APhotoIsReadAsItsPageIsDrawnAndOnlyAsItsSignatureWasChecked) {
    const QByteArray photo = jpeg(twoToned());
    seat(QStringLiteral("110000000000000001"), QStringLiteral("李一座"), 2, 1, true, photo);
    seat(QStringLiteral("110000000000000002"), QStringLiteral("王二座"), 2, 2);
    const auto read = office::RoomTickets(*database).ofRoom(2);
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_EQ(read->pages.size(), 2);
    EXPECT_TRUE(read->pages[0].content.photo.isNull()) << "no photo is held before its page";
    EXPECT_EQ(office::RoomTickets::photoNow(database->connection(), read->pages[0]).size(), QSize(300, 390));
    EXPECT_TRUE(office::RoomTickets::photoNow(database->connection(), read->pages[1]).isNull());

    // Another photo stored after the tickets were read: the page refuses it, and the print no file.
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 照片 = ? WHERE 身份证号码 = ?"),
                        {jpeg(QImage(30, 39, QImage::Format_RGB32)), QStringLiteral("110000000000000001")}));
    try {
        office::RoomTickets::photoNow(database->connection(), read->pages[0]);
        ADD_FAILURE() << "a photo other than the one checked was taken";
    } catch (const office::Refusal& refusal) {
        EXPECT_TRUE(refusal.failure.message.contains(QStringLiteral("照片在打印期间被改变")))
            << refusal.failure.message.toStdString();
    }
}

TEST_F(RoomTickets, UnknownOrEmptyRoomsAndUnwritableFilesFail) {
    seat(QStringLiteral("A"), QStringLiteral("甲"), 1, 1);
    const struct {
        int room;
        const char* file;
        const char* message;
    } cases[] = {
        {9, "t.pdf", "没有编号为 9 的考场"},
        {3, "t.pdf", "考场 3 没有已安排座位"},
        {1, "no such folder/t.pdf", "无法写入准考证文件"},
    };
    for (const auto& c : cases) {
        const QString path = fixture.home().file(QString::fromUtf8(c.file));
        const auto result = office::RoomTickets(*database).writePdf(c.room, path);
        ASSERT_FALSE(result) << c.message;
        EXPECT_TRUE(result.message().contains(QString::fromUtf8(c.message)))
            << result.message().toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The tickets show 考试日期 and 考试时间 as the exam panel reads them (ExamSchedule): a value as it is
// stored; nothing for an empty text, a Null or a missing row, the same page in each of these; without
// the table both fail with the same message.
TEST_F(RoomTickets, ShowTheExamDateAndTimeAsTheExamPanelReadsThem) {
    seat(QStringLiteral("A"), QStringLiteral("甲"), 1, 1);
    const QString both = QStringLiteral(" WHERE 名称 IN ('考试日期', '考试时间')");
    const struct {
        const char* name;
        QString change;
        QString date;
        QString time;
    } cases[] = {
        {"value",
         QStringLiteral(
             "UPDATE 参数 SET 值 = CASE 名称 WHEN '考试日期' THEN '四月一日' ELSE '下午2:00' END") +
             both,
         QStringLiteral("四月一日"), QStringLiteral("下午2:00")},
        {"empty", QStringLiteral("UPDATE 参数 SET 值 = ''") + both, QString(), QString()},
        {"null", QStringLiteral("UPDATE 参数 SET 值 = NULL") + both, QString(), QString()},
        {"no row", QStringLiteral("DELETE FROM 参数") + both, QString(), QString()},
        {"no table", QStringLiteral("DROP TABLE 参数"), QString(), QString()},
    };
    QStringList linesWithout; // the lines of the page other than date and time
    for (const auto& c : cases) {
        ASSERT_TRUE(fixture.execute(c.change)) << c.name;
        const auto schedule = office::ExamSchedule::read(*database);
        const QString pdf = fixture.home().file(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        const auto written = office::RoomTickets(*database).writePdf(1, pdf);
        ASSERT_EQ(bool(written), bool(schedule)) << c.name;
        if (!schedule) {
            EXPECT_TRUE(written.message().startsWith(QStringLiteral("数据库操作失败：")))
                << written.message().toStdString();
            EXPECT_EQ(written.message(), schedule.message()) << c.name;
            EXPECT_FALSE(QFile::exists(pdf)) << c.name;
            continue;
        }
        EXPECT_EQ(schedule->date, c.date) << c.name;
        EXPECT_EQ(schedule->time, c.time) << c.name;
        QStringList lines = testsupport::PrintedPdf(pdf).text().split(u'\n', Qt::SkipEmptyParts);
        if (!c.date.isEmpty()) {
            EXPECT_EQ(lines.removeAll(c.date), 1) << lines.join(u'|').toStdString();
            EXPECT_EQ(lines.removeAll(c.time), 1) << lines.join(u'|').toStdString();
            linesWithout = lines;
        } else {
            EXPECT_EQ(lines, linesWithout) << c.name;
        }
    }
}

} // namespace
