// The candidates' client: the login window, whose load step is the start-up, then the application
// window. The program ends when its last window closes. --help and --version, and an argument it
// does not understand, are answered without a display.
#include "app/ClientCommandLine.h"
#include "app/WindowStyle.h"
#include "app/frmLogin.h"
#include "platform/HelpOrVersion.h"
#include "toolkit/ApplicationStart.h"

#include <QApplication>
#include <optional>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("qinglan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QINGLAN_VERSION));

    if (const std::optional<int> answered =
            platform::answerCommandLine(argc, argv, app::ClientCommandLine::helpText))
        return *answered;

    QApplication application(argc, argv);
    toolkit::prepareApplication(QStringLiteral("qinglan"));
    app::WindowStyle::applyToApplication();
    app::frmLogin login;
    if (!login.Load())
        return 1;
    login.show();
    return application.exec();
}
