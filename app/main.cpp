// The candidates' client: the login window, whose load step is the start-up, then the application
// window. The program ends when its last window closes. --help and --version answer without a
// display.
#include "app/ClientCommandLine.h"
#include "app/WindowStyle.h"
#include "app/frmLogin.h"
#include "platform/HelpOrVersion.h"
#include "toolkit/ApplicationStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("qinglan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QINGLAN_VERSION));

    if (platform::answerHelpOrVersion(argc, argv, ClientCommandLine::helpText))
        return 0;

    QApplication app(argc, argv);
    toolkit::prepareApplication(QStringLiteral("qinglan"));
    WindowStyle::applyToApplication();
    frmLogin login;
    if (!login.Load())
        return 1;
    login.show();
    return app.exec();
}
