#include "tests/common/IsolatedUserFolders.h"

#include <QDir>

namespace testsupport {

IsolatedUserFolders::IsolatedUserFolders()
    : root_(QDir::tempPath() + QStringLiteral("/qinglan-test-XXXXXX")) {
    valid_ = root_.isValid() && pointUserFoldersInto(QDir(root_.path()));
}

} // namespace testsupport
