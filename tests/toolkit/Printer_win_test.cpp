#include "toolkit/Printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A job for a PDF file named with a drive letter and backslashes, as a Windows setting gives it:
// the file is there, whole, with one page per page printed.
TEST(PrinterOnWindows, APdfSettingWithAWindowsPathWritesTheFile) {
    QTemporaryDir folder;
    const QString pdf = QDir::toNativeSeparators(folder.filePath(QStringLiteral("准考证.pdf")));
    QString error;
    ASSERT_TRUE(toolkit::Printer::PrintPages(
        2,
        [](QPainter& painter, int page) {
            painter.drawText(20, 20, QStringLiteral("第 %1 页").arg(page + 1));
        },
        QPoint(0, 0), QStringLiteral("准考证"), QStringLiteral("pdf:") + pdf, &error))
        << error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(content.startsWith(QStringLiteral("%PDF-")));
    EXPECT_TRUE(content.trimmed().endsWith(QStringLiteral("%%EOF")));
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

// A printer that the system does not have fails with a message for the user, and prints nothing.
TEST(PrinterOnWindows, AnUnknownPrinterFailsWithAMessage) {
    QString error;
    EXPECT_FALSE(toolkit::Printer::PrintPages(
        1, [](QPainter& painter, int) { painter.drawText(20, 20, QStringLiteral("x")); }, QPoint(0, 0),
        QStringLiteral("准考证"), QStringLiteral("没有这台打印机"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
