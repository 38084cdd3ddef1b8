# The libraries besides Qt, found so that the same build files configure on Debian and on Windows:
# ODBC through CMake's own FindODBC (unixODBC here, the system's odbc32 on Windows), SQLite through
# FindSQLite3, libsodium through its CMake package where one is installed (vcpkg's unofficial-sodium,
# Conan's libsodium), else through pkg-config. Link them as ODBC::ODBC, SQLite::SQLite3 and
# qinglan_sodium.

find_package(ODBC REQUIRED)
find_package(SQLite3 REQUIRED)

add_library(qinglan_sodium INTERFACE)
find_package(unofficial-sodium CONFIG QUIET)
find_package(libsodium CONFIG QUIET)
if(TARGET unofficial-sodium::sodium)
    target_link_libraries(qinglan_sodium INTERFACE unofficial-sodium::sodium)
elseif(TARGET libsodium::libsodium)
    target_link_libraries(qinglan_sodium INTERFACE libsodium::libsodium)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
    target_link_libraries(qinglan_sodium INTERFACE PkgConfig::SODIUM)
endif()

# libqrencode draws the QR code on the admission ticket; through pkg-config (Debian's libqrencode-dev,
# vcpkg's libqrencode). Link it as qinglan_qrencode.
add_library(qinglan_qrencode INTERFACE)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(qinglan_qrencode INTERFACE PkgConfig::QRENCODE)
