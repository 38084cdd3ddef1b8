// The icon and version information that each Windows program carries (its resource file).
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A string of the program's version information in Chinese (PRC), Unicode; empty when missing.
QString versionString(const std::wstring& program, const wchar_t* name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<char> info(size);
    if (!GetFileVersionInfoW(program.c_str(), 0, size, info.data()))
        return {};
    const std::wstring key = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
        return {};
    return QString::fromWCharArray(static_cast<const wchar_t*>(value));
}

TEST(ProgramResources, EveryProgramCarriesItsIconAndVersion) {
    for (const char* name : {"qinglan", "qinglan-admin", "qinglan-office"}) {
        const std::wstring program =
            QString::fromUtf8(QINGLAN_BINARY_DIR "/%1.exe").arg(QString::fromLatin1(name)).toStdWString();
        EXPECT_EQ(versionString(program, L"ProductName"), QStringLiteral("青岚")) << name;
        EXPECT_EQ(versionString(program, L"ProductVersion"), QStringLiteral(QINGLAN_VERSION)) << name;
        EXPECT_EQ(versionString(program, L"OriginalFilename"),
                  QString::fromLatin1(name) + QStringLiteral(".exe"))
            << name;
        HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr) << name;
        EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr) // RT_GROUP_ICON
            << name << " has no icon";
        FreeLibrary(module);
    }
}

} // namespace
