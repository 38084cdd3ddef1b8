// The README's "Running an exam", run as it is written there: its command lines are read out of the
// README at run time and run by the shell, one by one, in a fresh folder where build/ is the build,
// on a new embedded database; between the set-up and the review, three candidates apply.
#include "tests/admin/AdminProcess.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using testsupport::RegistrationFixture;

namespace {

// The indented blocks of the README's section `heading`, each a list of its lines without the indent.
QList<QStringList> commandBlocks(const QString& heading) {
    QFile file(QStringLiteral(QINGLAN_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(u'\n' + heading + u'\n');
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("\n#{1,3} ")), start + 1);
    QList<QStringList> blocks;
    bool inBlock = false;
    for (const QString& line : text.mid(start, end - start).split(u'\n')) {
        const bool indented = line.startsWith(QStringLiteral("    "));
        if (indented && !inBlock)
            blocks << QStringList();
        if (indented)
            blocks.last() << line.mid(4);
        inBlock = indented;
    }
    return blocks;
}

struct ShellRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ShellRun shell(const QString& folder, const QString& line) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(RunningAnExam, TheReadmesCommandsRunAsWrittenAndPrintTheTicketsOfThoseWhoPassed) {
    const QList<QStringList> blocks = commandBlocks(QStringLiteral("### Running an exam"));
    ASSERT_EQ(blocks.size(), 3) << "set-up, review, tickets";

    // The folder the commands run in: exam/ is the program folder of a fixture, which writes
    // the candidates' rows, emptied first; build/ is this build.
    RegistrationFixture fixture(RegistrationFixture::Data::NoTables);
    ASSERT_TRUE(QFile::remove(fixture.databaseFile()));
    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Config.ini"))));
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(fixture.home().path(), folder.filePath(QStringLiteral("exam"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(QINGLAN_BINARY_DIR), folder.filePath(QStringLiteral("build"))));

    const auto runBlock = [&](const QStringList& block) {
        for (const QString& line : block) {
            const ShellRun done = shell(folder.path(), line);
            EXPECT_EQ(done.exitCode, 0) << line.toStdString() << "\n" << done.err.toStdString();
            EXPECT_FALSE(done.out.isEmpty()) << line.toStdString() << ": says nothing of what it did";
            EXPECT_EQ(done.err, QString()) << line.toStdString();
        }
    };
    runBlock(blocks[0]);
    ASSERT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考场")), QVariant(4LL));

    // Three candidates apply, as the client stores them: the one who passes with a photo.
    QImage photo(120, 160, QImage::Format_RGB32);
    photo.fill(Qt::darkBlue);
    const RegistrationFixture::Columns applied = {{QStringLiteral("性别"), QStringLiteral("男")},
                                                  {QStringLiteral("民族"), QStringLiteral("汉族")},
                                                  {QStringLiteral("应聘岗位"), QStringLiteral("综合管理")}};
    ASSERT_TRUE(fixture.addCandidate(
        QStringLiteral("110101199001011234"),
        RegistrationFixture::Columns{{QStringLiteral("姓名"), QStringLiteral("张三")},
                                     {QStringLiteral("照片"), testsupport::pictureBytes(photo, "BMP")}} +
            applied));
    ASSERT_TRUE(fixture.addCandidate(
        QStringLiteral("110101199001015678"),
        RegistrationFixture::Columns{{QStringLiteral("姓名"), QStringLiteral("李四")}} + applied));
    ASSERT_TRUE(fixture.addCandidate(
        QStringLiteral("110101199001019999"),
        RegistrationFixture::Columns{{QStringLiteral("姓名"), QStringLiteral("王五")}} + applied));

    runBlock(blocks[1]);
    runBlock(blocks[2]);

    // The room's tickets: one page, the candidate who passed, with the department's QR code.
    const QString pdf = folder.filePath(QStringLiteral("考场1.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("\nPages: +1\n"))));
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("张三"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("110101199001011234"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2027年3月20日"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("李四")) || text.contains(QStringLiteral("王五")))
        << text.toStdString();
    const QString page = folder.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, page});
    const QString code =
        run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), page + ".png"});
    EXPECT_TRUE(code.startsWith(QStringLiteral("QL1."))) << code.toStdString();

    // What the other lines wrote: the photo as JPEG, the decisions, the records of the department.
    QFile shown(folder.filePath(QStringLiteral("照片.jpg")));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shown.readAll().startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 理由 FROM 考生 WHERE 身份证号码 = '110101199001015678'")),
              QStringLiteral("照片不清晰"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("结束"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("考生.csv"))));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("照片/110101199001011234.bmp"))));
}

} // namespace
