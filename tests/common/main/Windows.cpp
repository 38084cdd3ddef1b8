// The main() of the test programs with windows below binding/ and app/ (toolkit/, db/, ticket/,
// office/): a QApplication with the toolkit, no program-wide state to put back.
#include "tests/common/TestMain.h"
#include "tests/common/WindowTests.h"

int main(int argc, char** argv) {
    return testsupport::runTests(argc, argv, testsupport::windowApplication);
}
