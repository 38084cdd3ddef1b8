// The candidates' client: the login window, whose load step is the start-up, then the application
// window. The program ends when its last window closes.
#include "app/frmLogin.h"
#include "toolkit/WidgetInterface.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    toolkit::installWidgetInterface();
    frmLogin login;
    if (!login.Load())
        return 1;
    login.show();
    return app.exec();
}
