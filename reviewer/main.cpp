// qinglan-office: the reviewer's window of the personnel department, over the office's own login
// (Model/Office.ini, else Model/Config.ini). --help and --version, and an argument it does not
// understand, are answered without a display.
#include "office/ConfigFile.h"
#include "office/Database.h"
#include "platform/HelpOrVersion.h"
#include "platform/ProgramFolder.h"
#include "reviewer/ReviewWindow.h"
#include "toolkit/ApplicationStart.h"
#include "toolkit/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <optional>

namespace {

// The text is built only when called, as it needs the version that main() sets first. All values
// go into one arg() call, which fills the places in a single pass, so a "%1" inside a folder's
// name is not taken for a place to fill.
QString helpText() {
    return QStringLiteral(
               "青岚 %1：人事部门的审核窗口。查看考生提交的报名表和照片，审核通过或不通过，\n"
               "安排考场和座位，设置考试状态，导出名单，打印准考证。\n"
               "\n"
               "%2\n"
               "\n"
               "程序目录：%3。\n"
               "  现在使用：%4\n"
               "  连接数据库用 %5（人事部门自己的登录，用 qinglan-admin config --office 写入），\n"
               "  没有时用客户端的 %6。\n"
               "\n"
               "设置与 qinglan 相同（QINGLAN_CONFIG_KEY、QINGLAN_ODBC_DRIVER、QINGLAN_PRINTER 等），\n"
               "另有 QINGLAN_OFFICE_KEY：签署审核决定的私钥文件。\n")
        .arg(QCoreApplication::applicationVersion(), platform::usageLine(), platform::programFolderRule(),
             QDir::toNativeSeparators(platform::programFolder()),
             QDir::toNativeSeparators(QStringLiteral("Model/Office.ini")),
             QDir::toNativeSeparators(QStringLiteral("Model/Config.ini")));
}

} // namespace

int main(int argc, char** argv) {
    // Name and version are static settings that need no application object. They must precede the
    // command line's answer, because the help text reads the version.
    QCoreApplication::setApplicationName(QStringLiteral("qinglan-office"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QINGLAN_VERSION));

    // A value is the exit code of a command line already answered; none means that the window is
    // to open. This comes before QApplication, whose constructor needs a display.
    if (const std::optional<int> answered = platform::answerCommandLine(argc, argv, helpText))
        return *answered;

    QApplication app(argc, argv);
    toolkit::prepareApplication(QStringLiteral("qinglan-office"));
    // Opened after QApplication exists, since a failure is shown in a message box; the program
    // then ends with code 1.
    auto database = office::Database::open();
    if (!database) {
        toolkit::showError(QStringLiteral("无法连接数据库（%1）：%2")
                               .arg(office::ConfigFile::officeConnectionPath(), database.message()));
        return 1;
    }
    // The window is declared after the database it works on, so it is destroyed first.
    reviewer::ReviewWindow window(**database);
    window.show();
    return app.exec();
}
