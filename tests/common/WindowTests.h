#pragma once

#include <QCoreApplication>
#include <memory>

namespace testsupport {

// A QApplication on the offscreen platform (unless QT_QPA_PLATFORM chooses another) with the window
// toolkit as the platform's user interface: the application of the test programs with windows (see
// runTests).
std::unique_ptr<QCoreApplication> windowApplication(int& argc, char** argv);

} // namespace testsupport
