// The main() of the test programs that link only layers without windows (platform/, support/,
// db/ado/): a QCoreApplication, no program-wide state of their own.
#include "tests/common/TestMain.h"

int main(int argc, char** argv) {
    return testsupport::runTests(argc, argv, testsupport::coreApplication);
}
