// A print job whose pages come one at a time (toolkit::Printer::PrintAsTheyCome), to a PDF file: it
// starts with its first page, so a source without pages prints and writes nothing; a job that fails
// draws no more pages; a source that throws leaves the old file in place.
#include "tests/common/QStringPrinter.h"
#include "toolkit/Printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QByteArray OldContent = "%PDF-1.4 the tickets printed before, which must stay\n";

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecordedJobs : public toolkit::PrintJobHook {
public:
    RecordedJobs() : previous_(toolkit::setPrintJobHook(this)) {}
    ~RecordedJobs() override { toolkit::setPrintJobHook(previous_); }
    void printed(const toolkit::PrintJobRecord& job) override { jobs.append(job); }
    QList<toolkit::PrintJobRecord> jobs;

private:
    toolkit::PrintJobHook* previous_;
};

// A source of `count` pages, each with its number; counts the pages it was let draw.
toolkit::Printer::PageSource pages(int count, int& drawn) {
    return [count, &drawn](const auto& page) {
        for (int i = 0; i < count; ++i)
            page([i, &drawn](QPainter& painter) {
                painter.drawText(QPoint(20, 40), QStringLiteral("第 %1 页").arg(i + 1));
                ++drawn;
            });
    };
}

TEST(PrintAsTheyCome, EachPageIsDrawnAsItComesAndWithoutPagesNothingIsWritten) {
    QTemporaryDir dir;
    const struct {
        int pages;
        bool written;
    } cases[] = {{0, false}, {1, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        const QString path = dir.filePath(QStringLiteral("tickets%1.pdf").arg(c.pages));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(OldContent) == OldContent.size());
        old.close();
        RecordedJobs hook;
        int drawn = 0;
        int printed = -1;
        QString error;
        EXPECT_TRUE(toolkit::Printer::PrintAsTheyCome(pages(c.pages, drawn), QPoint(150, 0),
                                                      QStringLiteral("test"), QStringLiteral("pdf:") + path,
                                                      &printed, &error))
            << error.toStdString();
        EXPECT_EQ(printed, c.pages);
        EXPECT_EQ(drawn, c.pages);
        const QByteArray content = contentOf(path);
        EXPECT_EQ(content != OldContent, c.written);
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        EXPECT_EQ(int(QString::fromLatin1(content).count(page)), c.written ? c.pages : 0);
        EXPECT_EQ(hook.jobs.size(), c.written ? 1 : 0) << "a job is recorded only when it was given a page";
    }
}

TEST(PrintAsTheyCome, AJobThatFailsDrawsNoMorePages) {
    QTemporaryDir dir;
    RecordedJobs hook;
    int drawn = 0;
    int printed = -1;
    QString error;
    EXPECT_FALSE(toolkit::Printer::PrintAsTheyCome(
        pages(3, drawn), QPoint(150, 0), QStringLiteral("test"),
        QStringLiteral("pdf:") + dir.filePath(QStringLiteral("no/t.pdf")), &printed, &error));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(hook.jobs.size(), 1);
    EXPECT_FALSE(hook.jobs[0].ok);
}

TEST(PrintAsTheyCome, ASourceThatThrowsLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tickets.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(OldContent) == OldContent.size());
    old.close();
    const toolkit::Printer::PageSource throwing = [](const auto& page) {
        page([](QPainter& painter) { painter.drawText(QPoint(20, 40), QStringLiteral("第 1 页")); });
        throw std::runtime_error("the second row cannot be read");
    };
    EXPECT_THROW(toolkit::Printer::PrintAsTheyCome(throwing, QPoint(150, 0), QStringLiteral("test"),
                                                   QStringLiteral("pdf:") + path),
                 std::runtime_error);
    EXPECT_EQ(contentOf(path), OldContent);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tickets.pdf")});
}

} // namespace
