// The reviewer window's export of its list (office::ListExport) onto a small file system of the test's
// own that is full to its last byte: a failure with the system's reason, and the old file as it was.
#include "office/ListExport.h"
#include "tests/common/SmallFileSystem.h"
#include "tests/office/OfficeFixture.h"

#include <QFile>

using testsupport::SmallFileSystem;

namespace {

class ListExportTest : public OfficeTest {};

TEST_F(ListExportTest, OnAFullDiskTheOldListStaysAndTheSystemSaysWhy) {
    for (const char* id : {"P1", "P2", "W"})
        addSubmitted(QString::fromUtf8(id), id[0] == 'P');
    SmallFileSystem disk;
    ASSERT_EQ(disk.failure(), QString());
    const QString path = disk.reach(QStringLiteral("考生名单.csv"));
    const QByteArray old = "the list exported before\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    ASSERT_EQ(disk.fill(), QString());

    const auto written = office::ListExport(*database).writeCsv(path, {}, {});
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.message().contains(SmallFileSystem::fullDiskReason()))
        << written.message().toStdString();
    EXPECT_TRUE(written.message().contains(path)) << written.message().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(disk.files(), QStringList{QStringLiteral("考生名单.csv")});
}

} // namespace
