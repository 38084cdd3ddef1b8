#include "tests/common/ReadOnlyFolders.h"

#include <QTemporaryFile>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr QFile::Permissions ReadAndSearch = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Sets whether the calling thread may override file permissions (CAP_DAC_OVERRIDE in its effective
// set). Returns whether it could before, or nothing when the capabilities cannot be read or set.
std::optional<bool> setPermissionOverride(bool allowed) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return std::nullopt;
    constexpr unsigned Override = 1u << CAP_DAC_OVERRIDE; // below 32: in the first word
    const bool before = (data[0].effective & Override) != 0;
    if (allowed)
        data[0].effective |= Override & data[0].permitted;
    else
        data[0].effective &= ~Override;
    if (syscall(SYS_capset, &header, data) != 0)
        return std::nullopt;
    return before;
}

} // namespace

ReadOnlyFolders::ReadOnlyFolders(QStringList folders) : folders_(std::move(folders)) {
    for (const QString& folder : folders_) {
        previous_ << QFile::permissions(folder);
        QFile::setPermissions(folder, ReadAndSearch);
    }
    droppedOverride_ = setPermissionOverride(false).value_or(false);
}

ReadOnlyFolders::~ReadOnlyFolders() {
    if (droppedOverride_)
        setPermissionOverride(true);
    for (qsizetype i = 0; i < folders_.size(); ++i)
        QFile::setPermissions(folders_[i], previous_[i]);
}

bool ReadOnlyFolders::holds() const {
    for (const QString& folder : folders_)
        if (canMakeFileIn(folder))
            return false;
    return true;
}

bool ReadOnlyFolders::canMakeFileIn(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/probe"));
    return probe.open();
}

} // namespace testsupport
