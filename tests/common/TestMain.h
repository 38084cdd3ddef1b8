#pragma once

#include "tests/common/FreshProcessState.h"

#include <QCoreApplication>
#include <memory>

namespace testsupport {

// Makes the application object of a test program, after GoogleTest has taken its own arguments out
// of argc and argv.
using ApplicationMaker = std::unique_ptr<QCoreApplication> (*)(int& argc, char** argv);

// A QCoreApplication: the application of the test programs without windows.
std::unique_ptr<QCoreApplication> coreApplication(int& argc, char** argv);

// Runs every test of the program under GoogleTest, with the user's folders of its own
// (IsolatedUserFolders), in the application that makeApplication makes,
// with the program-wide state put back before every test (FreshProcessState with `resets`), and stops
// a database server that a test started after the last test. The main() of every test program is one
// of tests/common/main/, chosen by the layers the program links.
int runTests(int& argc, char** argv, ApplicationMaker makeApplication, FreshProcessState::Resets resets = {});

} // namespace testsupport
