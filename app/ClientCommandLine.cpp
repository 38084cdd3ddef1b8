/*
 * Composes the client's help text from a fixed template and values read at the time of the call,
 * so the folders shown are those the program would use now.
 */
#include "app/ClientCommandLine.h"

#include "platform/HelpOrVersion.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>

namespace app::ClientCommandLine {

QString helpText() {
    // The eight arguments below fill %1 to %8 in the order they are passed, not the order in which
    // the markers appear: %7 and %8 stand before %5. They go through a single arg call, which
    // replaces them in one pass; with chained calls, a path containing something like "%5" would
    // itself be substituted.
    return QStringLiteral("青岚 %1：考试报名系统的考生客户端。考生用身份证号码和密码登录或注册，\n"
                          "填写并提交报名表和照片，查看审核状态，打印准考证。\n"
                          "\n"
                          "%2\n"
                          "\n"
                          "程序目录：%3。\n"
                          "  现在使用：%4\n"
                          "  其中的 %7 是数据库的连接配置（用 qinglan-admin config 写入），\n"
                          "  %8 是可选的设置文件。\n"
                          "临时图片文件：%5\n"
                          "\n"
                          "设置：先看环境变量，再看 %8 的 [Qinglan] 组，否则取默认值。\n"
                          "  QINGLAN_CONFIG_KEY   ConfigKey    配置文件的密钥（默认 KESTA）\n"
                          "  QINGLAN_ODBC_DRIVER  OdbcDriver   连接 SQL Server 的 ODBC 驱动（默认 %6）\n"
                          "  QINGLAN_TDS_VERSION  TdsVersion   FreeTDS 的 TDS 协议版本（默认 7.4）\n"
                          "  QINGLAN_CODEPAGE     CodePage     文本文件的 ANSI 代码页（默认 GBK）\n"
                          "  QINGLAN_PRINTER      Printer      打印机：空为默认打印机，队列名，"
                          "或 pdf:路径 写入 PDF 文件\n")
        .arg(QCoreApplication::applicationVersion(), platform::usageLine(), platform::programFolderRule(),
             QDir::toNativeSeparators(platform::programFolder()),
             QDir::toNativeSeparators(platform::temporaryFolder()), platform::Settings::defaultOdbcDriver(),
             QDir::toNativeSeparators(QStringLiteral("Model/Config.ini")),
             QDir::toNativeSeparators(QStringLiteral("Model/Settings.ini")));
}

} // namespace app::ClientCommandLine
