// The main() of the test programs that link binding/ but not app/: a QApplication with the toolkit;
// FormSql's pending record is emptied before every test.
#include "binding/FormSql.h"
#include "tests/common/TestMain.h"
#include "tests/common/WindowTests.h"

int main(int argc, char** argv) {
    return testsupport::runTests(argc, argv, testsupport::windowApplication,
                                 {[] { binding::FormSql::Instance().resetForTest(); }});
}
