// One candidate's application, the CSV and photo export, password resets and rooms, through office/
// on a real SQLite file.
#include "app/CandidateAccounts.h"
#include "db/DbOper.h"
#include "office/AuditLog.h"
#include "office/CandidateExport.h"
#include "office/Candidates.h"
#include "office/Csv.h"
#include "office/PasswordReset.h"
#include "office/Rooms.h"
#include "support/PasswordHash.h"
#include "tests/office/OfficeFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

class Records : public OfficeTest {};

QByteArray pngPhoto(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Records, OneCandidateComesWithCaptionsRoomAndPhoto) {
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                   {QStringLiteral("证明人23"), QStringLiteral("李四")},
                                                   {QStringLiteral("审核"), true},
                                                   {QStringLiteral("通过"), true},
                                                   {QStringLiteral("考场编号"), 2},
                                                   {QStringLiteral("座位号"), 7},
                                                   {QStringLiteral("照片"), pngPhoto(4, 5)}}));
    office::Candidates candidates(*database);
    const auto record = candidates.find(QStringLiteral("A"));
    ASSERT_TRUE(record) << record.message().toStdString();
    EXPECT_EQ(record->state, office::CandidateState::Seated);
    ASSERT_EQ(record->application.size(), 65);
    EXPECT_EQ(record->application[0].first.caption, QStringLiteral("姓名："));
    EXPECT_EQ(record->application[0].second, QStringLiteral("张三"));
    const auto work = std::find_if(record->application.begin(), record->application.end(), [](const auto& p) {
        return p.first.column == QStringLiteral("证明人23");
    });
    ASSERT_NE(work, record->application.end());
    EXPECT_EQ(work->first.caption, QStringLiteral("工作经历3 证明人："));
    EXPECT_EQ(work->second, QStringLiteral("李四"));
    EXPECT_EQ(record->roomNumber, QStringLiteral("2"));
    EXPECT_EQ(record->place, QStringLiteral("青岚市第一中学 教学楼102"));
    EXPECT_EQ(record->seat, QStringLiteral("7"));
    EXPECT_EQ(record->photoSize, pngPhoto(4, 5).size());
    EXPECT_EQ(candidates.photo(QStringLiteral("A")).value(), pngPhoto(4, 5));
    EXPECT_FALSE(candidates.find(QStringLiteral("B")));
    EXPECT_FALSE(candidates.photo(QStringLiteral("B")));
}

// What the reviewer's window reads of the candidate it shows: find's record, with the bytes of 照片.
TEST_F(Records, FindWithPhotoGivesFindsRecordAndTheStoredPhoto) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                           {QStringLiteral("考场编号"), 2},
                                                           {QStringLiteral("座位号"), 7},
                                                           {QStringLiteral("照片"), pngPhoto(4, 5)}}));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("B"), {{QStringLiteral("姓名"), QStringLiteral("李四")}}));
    office::Candidates candidates(*database);
    for (const auto& [id, photo] : {std::pair{"A", pngPhoto(4, 5)}, std::pair{"B", QByteArray()}}) {
        const auto found = candidates.findWithPhoto(QString::fromLatin1(id));
        ASSERT_TRUE(found) << id << ": " << found.message().toStdString();
        const auto record = candidates.find(QString::fromLatin1(id));
        ASSERT_TRUE(record);
        EXPECT_EQ(found->photo, photo) << id;
        EXPECT_EQ(found->record.photoSize, photo.size()) << id;
        const auto values = [](const office::CandidateRecord& r) {
            QStringList v;
            for (const auto& [field, value] : r.application)
                v << field.column + u'=' + value;
            return v;
        };
        EXPECT_EQ(values(found->record), values(*record)) << id;
        EXPECT_EQ(found->record.state, record->state) << id;
        EXPECT_EQ(found->record.roomNumber + u'/' + found->record.place + u'/' + found->record.seat,
                  record->roomNumber + u'/' + record->place + u'/' + record->seat)
            << id;
    }
    const auto missing = candidates.findWithPhoto(QStringLiteral("C"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message(), QStringLiteral("没有身份证号码为 C 的考生。"));
}

TEST_F(Records, HostileValuesSurviveTheCsvRoundTripAndNeverStartAFormula) {
    const QStringList hostile = {QStringLiteral("=HYPERLINK(\"http://x\",\"点我\")"),
                                 QStringLiteral("+1+2"),
                                 QStringLiteral("-3"),
                                 QStringLiteral("@SUM(A1)"),
                                 QStringLiteral("a,b"),
                                 QStringLiteral("他说\"好\""),
                                 QStringLiteral("第一行\r\n第二行\n第三行"),
                                 QStringLiteral("'=已加引号"),
                                 QStringLiteral("'"),
                                 QStringLiteral("\t=1"),
                                 QStringLiteral("  前后空格  "),
                                 QString()};
    const QStringList columns = {
        QStringLiteral("姓名"),     QStringLiteral("性别"),       QStringLiteral("民族"),
        QStringLiteral("婚否"),     QStringLiteral("政治面貌"),   QStringLiteral("出生日期"),
        QStringLiteral("奖惩情况"), QStringLiteral("手机号码"),   QStringLiteral("EMail"),
        QStringLiteral("学历"),     QStringLiteral("户口所在地"), QStringLiteral("专业")};
    testsupport::RegistrationFixture::Columns values;
    for (int i = 0; i < columns.size(); ++i)
        values << qMakePair(columns[i], hostile[i].isNull() ? QVariant() : QVariant(hostile[i]));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("=cmd|' /C calc'!A0"), values));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("B"), {{QStringLiteral("理由"), QStringLiteral("x")}}));

    const QString path = fixture.home().file(QStringLiteral("out/考生.csv"));
    const auto written = office::CandidateExport(*database).writeCsv(path);
    ASSERT_FALSE(written) << "the folder does not exist: the file cannot be written";
    EXPECT_TRUE(written.message().contains(QStringLiteral("无法写入"))) << written.message().toStdString();
    EXPECT_FALSE(QFile::exists(path));

    const QString file = fixture.home().file(QStringLiteral("考生.csv"));
    const auto count = office::CandidateExport(*database).writeCsv(file);
    ASSERT_TRUE(count) << count.message().toStdString();
    EXPECT_EQ(count.value(), 2);
    const QByteArray bytes = readFile(file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = office::csv::parse(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), 3);
    const QStringList header = office::CandidateExport::csvHeader();
    EXPECT_EQ(records[0], header);
    EXPECT_EQ(header.size(), 65 + 4);
    for (const QStringList& record : records) {
        ASSERT_EQ(record.size(), header.size());
        for (const QString& field : record) // what a spreadsheet sees: never a formula
            EXPECT_FALSE(field.startsWith(u'=') || field.startsWith(u'+') || field.startsWith(u'-') ||
                         field.startsWith(u'@') || field.startsWith(u'\t'))
                << field.toStdString();
    }
    // Sorted by identity number: "=cmd…" before "B".
    const QStringList& row = records[1];
    EXPECT_EQ(office::csv::unguard(row[int(header.indexOf(QStringLiteral("身份证号码")))]),
              QStringLiteral("=cmd|' /C calc'!A0"));
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(office::csv::unguard(row[int(header.indexOf(columns[i]))]),
                  hostile[i].isNull() ? QString() : hostile[i])
            << columns[i].toStdString();
    EXPECT_EQ(row[int(header.indexOf(QStringLiteral("状态")))], QStringLiteral("待审核"));
    EXPECT_EQ(records[2][int(header.indexOf(QStringLiteral("状态")))], QStringLiteral("未提交"));
    EXPECT_TRUE(bytes.contains("\"'=HYPERLINK(\"\"http://x\"\",")) << bytes.toStdString();
}

TEST_F(Records, PhotosAreWrittenAsBitmapsNamedByPlainIdentityNumbersOnly) {
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("110X"), {{QStringLiteral("照片"), pngPhoto(6, 8)}}));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("../escape"), {{QStringLiteral("照片"), pngPhoto(2, 2)}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("broken"),
                                     {{QStringLiteral("照片"), QByteArray("not a picture")}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("none")));
    const QString dir = fixture.home().file(QStringLiteral("photos/new"));
    const auto exported = office::CandidateExport(*database).writePhotos(dir);
    ASSERT_TRUE(exported) << exported.message().toStdString();
    EXPECT_EQ(exported->written, 1);
    EXPECT_EQ(exported->withoutPhoto, 1);
    EXPECT_EQ(exported->skipped, (QStringList{QStringLiteral("../escape"), QStringLiteral("broken")}));
    const QByteArray bitmap = readFile(dir + QStringLiteral("/110X.bmp"));
    EXPECT_TRUE(bitmap.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bitmap, "BMP").size(), QSize(6, 8));
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("photos/escape.bmp"))));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("110X.bmp")});
}

TEST_F(Records, ResetPasswordLogsInThroughTheClientsCheckAndIsNeverStored) {
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("登录密码"), QStringLiteral("old")}}));
    office::PasswordReset reset(*database);
    const auto password = reset.reset(QStringLiteral("A"));
    ASSERT_TRUE(password) << password.message().toStdString();
    ASSERT_EQ(password->size(), 10);
    for (const QChar c : *password)
        EXPECT_TRUE(office::PasswordReset::randomAlphabet().contains(c));
    for (const QChar lookAlike : QStringLiteral("0O1Il"))
        EXPECT_FALSE(office::PasswordReset::randomAlphabet().contains(lookAlike));

    // The client's own account lookup and password check.
    DbOper db;
    ASSERT_TRUE(db.OpenDataBaseSqlServer(testsupport::RegistrationFixture::dataSource(),
                                         QStringLiteral("demo"), QString(), QStringLiteral("exam"), false));
    const app::CandidateAccounts::Lookup account =
        app::CandidateAccounts(db).find(QStringLiteral("A"), false);
    ASSERT_EQ(account.result, app::CandidateAccounts::Lookup::Result::Found);
    EXPECT_TRUE(support::PasswordHash::isHash(account.storedPassword));
    EXPECT_TRUE(support::PasswordHash::check(*password, account.storedPassword).matches);
    EXPECT_FALSE(support::PasswordHash::check(QStringLiteral("old"), account.storedPassword).matches);

    const auto log = office::AuditLog(*database).entries(QStringLiteral("A"));
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 1);
    EXPECT_EQ(log->at(0).action, QStringLiteral("重置密码"));
    EXPECT_FALSE((log->at(0).oldValue + log->at(0).newValue).contains(*password));
    EXPECT_NE(reset.reset(QStringLiteral("A")).value(), *password);
    EXPECT_FALSE(reset.reset(QStringLiteral("nobody")));
    EXPECT_EQ(auditRows(), 2);
}

TEST_F(Records, RoomsAreAddedAndChangedWithinTheirRules) {
    office::Rooms rooms(*database);
    office::Room room;
    room.id = 7;
    room.number = 12;
    room.place = QStringLiteral("新楼301");
    room.seats = 2;
    ASSERT_TRUE(rooms.add(room));
    EXPECT_FALSE(rooms.add(room)); // 编号 7 exists
    room.id = 8;
    room.seats = 0;
    EXPECT_FALSE(rooms.add(room));
    addSubmitted(QStringLiteral("A"), true);
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 考场编号 = 7, 座位号 = 2 WHERE 身份证号码 = 'A'")));

    const struct {
        int id;
        const char* column;
        const char* value;
        const char* message;
    } refused[] = {
        {7, "座位数", "1", "2 号座位已有考生"}, {7, "座位数", "许多", "座位数必须是整数"},
        {7, "楼层", "3", "没有“楼层”这一列"},   {99, "地点", "x", "没有编号为 99 的考场"},
        {7, "考场号", "", "考场号必须是整数"},
    };
    for (const auto& r : refused) {
        const auto result = rooms.set(r.id, QString::fromUtf8(r.column), QString::fromUtf8(r.value));
        ASSERT_FALSE(result) << r.message;
        EXPECT_TRUE(result.message().contains(QString::fromUtf8(r.message)))
            << result.message().toStdString();
    }
    ASSERT_TRUE(rooms.set(7, QStringLiteral("座位数"), QStringLiteral("40")));
    ASSERT_TRUE(rooms.set(7, QStringLiteral("地点"), QStringLiteral("新楼302")));
    const auto listed = rooms.list();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 4);
    const office::Room& last = listed->last(); // 考场号 12 after the demo's 1 to 3
    EXPECT_EQ(last.id, 7);
    EXPECT_EQ(last.seats, 40);
    EXPECT_EQ(last.seated, 1);
    EXPECT_EQ(last.place, QStringLiteral("新楼302"));
    const auto log = office::AuditLog(*database).entries();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 3);
    EXPECT_EQ(log->at(2).oldValue, QStringLiteral("编号=7 考场号=12 地点=新楼301 座位数=40"));
    EXPECT_EQ(log->at(2).newValue, QStringLiteral("编号=7 考场号=12 地点=新楼302 座位数=40"));
}

} // namespace
