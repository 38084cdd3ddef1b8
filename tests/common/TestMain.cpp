#include "tests/common/TestMain.h"

#include "tests/common/IsolatedUserFolders.h"

#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

std::unique_ptr<QCoreApplication> coreApplication(int& argc, char** argv) {
    return std::make_unique<QCoreApplication>(argc, argv);
}

int runTests(int& argc, char** argv, ApplicationMaker makeApplication, FreshProcessState::Resets resets) {
    // The user's folders of the program's own, before anything (Qt included) reads them.
    const IsolatedUserFolders userFolders;
    if (!userFolders.isValid()) {
        std::fprintf(stderr, "cannot make the test's own user folders in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState(std::move(resets)));
    return RUN_ALL_TESTS();
}

} // namespace testsupport
