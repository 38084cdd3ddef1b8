// The office reads Model/Config.ini (and Office.ini) and says which line it cannot read and why.
#include "office/ConfigFile.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void writeLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray content = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    ASSERT_EQ(file.write(content), content.size());
}

TEST(ConfigFileRead, ALineTooLongAndAKeyThatCannotDecipherAreToldApart) {
    testsupport::TempHome home;
    const bool keySet = qEnvironmentVariableIsSet("QINGLAN_CONFIG_KEY");
    const QByteArray previousKey = qgetenv("QINGLAN_CONFIG_KEY");
    const QString path = office::ConfigFile::clientPath();
    const QString line(20, u'a');
    struct Case {
        const char* what;
        QStringList lines;
        const char* key;
        QString failure; // empty: the file is read
    } cases[] = {
        {"a line longer than the cipher takes",
         {line, QString(40000, u'a'), line, line},
         "KESTA",
         QStringLiteral("配置文件 %1 的第 2 行（登录名）太长（40000 个字符，最多 32767 个），"
                        "不是 qinglan-admin config 写入的内容。")},
        {"the longest line the cipher takes", {line, line, line, QString(32767, u'a')}, "KESTA", QString()},
        // The sixth character of a key is weighted by 2^19: a double-byte one leaves the hash's range.
        {"a key of double-byte characters",
         {line, line, line, line},
         "青岚考试报名",
         QStringLiteral("ConfigKey 超出了配置文件加密的范围（请只用 ASCII 字符），无法解密配置文件 %1。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("QINGLAN_CONFIG_KEY", c.key);
        writeLines(path, c.lines);
        const auto read = office::ConfigFile::read(path);
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(read) << read.message().toStdString();
        } else {
            EXPECT_FALSE(read);
            if (!read) {
                EXPECT_EQ(read.message(), c.failure.arg(path));
            }
        }
    }
    if (keySet)
        qputenv("QINGLAN_CONFIG_KEY", previousKey);
    else
        qunsetenv("QINGLAN_CONFIG_KEY");
}

} // namespace
