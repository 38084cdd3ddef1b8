#include "tests/common/WindowTests.h"

#include "toolkit/WidgetInterface.h"

#include <QApplication>

namespace testsupport {

std::unique_ptr<QCoreApplication> windowApplication(int& argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = std::make_unique<QApplication>(argc, argv);
    toolkit::installWidgetInterface();
    return application;
}

} // namespace testsupport
