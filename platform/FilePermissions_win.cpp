#include "platform/FilePermissions.h"

#include <io.h>
#include <memory>
#include <string>
#include <windows.h>

#include <aclapi.h>

namespace platform {

namespace {

// The security identifier of the user this program runs as, in `buffer`.
PSID currentUser(std::unique_ptr<char[]>& buffer) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer = std::make_unique<char[]>(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
    CloseHandle(token);
    return read ? reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid : nullptr;
}

// The path of the open file (for a QSaveFile, its temporary file, not the target); empty when the
// system does not tell.
std::wstring pathOf(const QFileDevice& file) {
    const int descriptor = file.handle();
    if (descriptor < 0)
        return {};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    if (length >= path.size()) {
        path.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    }
    path.resize(length < path.size() ? length : 0);
    return path;
}

// An access list with one entry, full control for the owner, that inherits nothing from the folder.
bool grantOwnerAlone(std::wstring path) {
    if (path.empty())
        return false;
    std::unique_ptr<char[]> user;
    const PSID owner = currentUser(user);
    if (!owner)
        return false;
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(owner);
    PACL list = nullptr;
    if (SetEntriesInAclW(1, &access, nullptr, &list) != ERROR_SUCCESS)
        return false;
    const DWORD result = SetNamedSecurityInfoW(
        path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
        nullptr, list, nullptr);
    LocalFree(list);
    return result == ERROR_SUCCESS;
}

} // namespace

bool setFilePermissions(QFileDevice& file, QFileDevice::Permissions permissions) {
    if (!file.setPermissions(permissions))
        return false;
    return !isOwnerOnly(permissions) || grantOwnerAlone(pathOf(file));
}

} // namespace platform
