// The main() of every test program: a QApplication on the offscreen platform (unless another is
// chosen) with the window toolkit as the platform's user interface, then GoogleTest, with the
// program-wide state made fresh before every test.
#include "tests/common/FreshProcessState.h"
#include "toolkit/WidgetInterface.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    toolkit::installWidgetInterface();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshProcessState);
    return RUN_ALL_TESTS();
}
