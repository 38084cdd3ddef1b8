// The main() of the test programs that link app/ (the client's tests and those above it): a
// QApplication with the toolkit; FormSql's pending record and the remembered filter of the open-file
// dialog are put back before every test.
#include "app/mDialog.h"
#include "binding/FormSql.h"
#include "tests/common/TestMain.h"
#include "tests/common/WindowTests.h"

int main(int argc, char** argv) {
    return testsupport::runTests(
        argc, argv, testsupport::windowApplication,
        {[] { binding::FormSql::Instance().resetForTest(); }, [] { app::mDialog::resetForTest(); }});
}
