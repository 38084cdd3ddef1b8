// The main() of every test program: the user's folders of its own (IsolatedUserFolders), a
// QApplication on the offscreen platform (unless another is chosen) with the window toolkit as the
// platform's user interface, then GoogleTest, with the program-wide state made fresh before every
// test. A database server that a test started is stopped after the last test.
#include "tests/common/FreshProcessState.h"
#include "tests/common/IsolatedUserFolders.h"
#include "tests/common/PostgresServer.h"
#include "toolkit/WidgetInterface.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class SharedServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { testsupport::PostgresServer::stopShared(); }
};

} // namespace

int main(int argc, char** argv) {
    const testsupport::IsolatedUserFolders userFolders;
    if (!userFolders.isValid()) {
        std::fprintf(stderr, "cannot make the test's own user folders in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SharedServerEnvironment);
    QApplication app(argc, argv);
    toolkit::installWidgetInterface();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshProcessState);
    return RUN_ALL_TESTS();
}
