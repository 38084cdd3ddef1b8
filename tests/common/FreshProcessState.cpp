#include "tests/common/FreshProcessState.h"

#include "app/mDialog.h"
#include "binding/FormSql.h"

namespace testsupport {

void FreshProcessState::OnTestStart(const ::testing::TestInfo&) {
    FormSql::Instance().resetForTest();
    mDialog::resetForTest();
}

} // namespace testsupport
