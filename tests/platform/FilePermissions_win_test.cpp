#include "platform/AtomicFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace {

// The access list of `path`: whether it is protected from the folder's, and the users it grants.
struct AccessList {
    bool read = false;
    bool isProtected = false;
    std::vector<std::wstring> grantedTo; // as SID strings
};

AccessList accessListOf(const QString& path) {
    AccessList result;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::wstring name = path.toStdWString();
    if (GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return result;
    result.read = list != nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    result.isProtected = (control & SE_DACL_PROTECTED) != 0;
    for (DWORD i = 0; list && i < list->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(list, i, &entry) || static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        LPWSTR sid = nullptr;
        if (ConvertSidToStringSidW(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, &sid)) {
            result.grantedTo.emplace_back(sid);
            LocalFree(sid);
        }
    }
    LocalFree(descriptor);
    return result;
}

std::wstring currentUserSid() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto buffer = std::make_unique<char[]>(size);
    GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
    CloseHandle(token);
    LPWSTR sid = nullptr;
    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid);
    std::wstring text(sid);
    LocalFree(sid);
    return text;
}

// A file written for its owner alone (the office's secret key) grants its owner alone, whatever the
// folder's list would give it; one written without such permissions keeps what the folder gives.
TEST(FilePermissionsOnWindows, AnOwnerOnlyFileGrantsItsOwnerAlone) {
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("office.key"));
    ASSERT_TRUE(platform::AtomicFile::writeWhole(secret, "secret", nullptr,
                                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const AccessList list = accessListOf(secret);
    ASSERT_TRUE(list.read);
    EXPECT_TRUE(list.isProtected);
    EXPECT_EQ(list.grantedTo, std::vector<std::wstring>{currentUserSid()});

    const QString plain = folder.filePath(QStringLiteral("Office.pub"));
    ASSERT_TRUE(platform::AtomicFile::writeWhole(plain, "public"));
    EXPECT_FALSE(accessListOf(plain).isProtected);
}

} // namespace
