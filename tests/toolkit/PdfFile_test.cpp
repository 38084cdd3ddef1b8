// A print job to a PDF file: only a whole PDF file takes the place of the old one (toolkit::Printer,
// toolkit::pdfDefect), also on a small file system of the test's own that is full to its last byte.
#include "tests/common/QStringPrinter.h"
#include "tests/common/SmallFileSystem.h"
#include "toolkit/PdfCompleteness.h"
#include "toolkit/Printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::SmallFileSystem;

namespace {

const QByteArray OldContent = "%PDF-1.4 the tickets printed before, which must stay\n";

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path.toStdString();
}

// Two pages of text and a picture to `path`; true when the printer reports them printed.
bool printTwoPages(const QString& path, QString* error) {
    QImage picture(120, 160, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return toolkit::Printer::PrintPages(
        2,
        [&](QPainter& painter, int page) {
            painter.drawText(QPoint(20, 40), QStringLiteral("准考证 第 %1 页").arg(page + 1));
            painter.drawImage(QPoint(20, 60), picture);
        },
        QPoint(150, 0), QStringLiteral("test"), QStringLiteral("pdf:") + path, error);
}

TEST(PdfFile, APrintedFileIsWholeAndEveryDamageIsFound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tickets.pdf"));
    put(path, OldContent);
    QString error;
    ASSERT_TRUE(printTwoPages(path, &error)) << error.toStdString();
    const QByteArray whole = contentOf(path);
    ASSERT_TRUE(whole.startsWith("%PDF-"));
    EXPECT_EQ(toolkit::pdfDefect(path), std::nullopt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tickets.pdf")});

    const qsizetype third = whole.size() / 3;
    const QList<std::pair<const char*, QByteArray>> damaged = {
        {"empty", QByteArray()},
        {"no PDF", QByteArray("just text\n%%EOF\n")},
        {"cut after its first third", whole.left(third)},
        {"cut before %%EOF", whole.left(whole.lastIndexOf("%%EOF"))},
        {"cut inside the cross-reference table", whole.left(whole.lastIndexOf("startxref") - 20)},
        {"a block lost in the middle", whole.left(third) + whole.mid(third + 4096)},
        {"a block twice in the middle", whole.left(third) + whole.mid(third, 512) + whole.mid(third)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        const QString copy = dir.filePath(QStringLiteral("damaged.pdf"));
        QFile::remove(copy);
        put(copy, bytes);
        EXPECT_NE(toolkit::pdfDefect(copy), std::nullopt);
    }
}

TEST(PdfFile, OnAFullDiskTheOldFileStaysAndTheJobFailsWithTheSystemsReason) {
    SmallFileSystem disk;
    ASSERT_EQ(disk.failure(), QString());
    const QString path = disk.reach(QStringLiteral("tickets.pdf"));
    put(path, OldContent);
    ASSERT_EQ(disk.fill(), QString());

    QString error;
    EXPECT_FALSE(printTwoPages(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(SmallFileSystem::fullDiskReason())) << error.toStdString();
    EXPECT_EQ(contentOf(path), OldContent);
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("tickets.pdf")});
}

} // namespace
