# Toolchain file: 64-bit Windows programs cross-built on Debian with MinGW-w64 GCC (posix threads),
# against the SDK that scripts/windows-sdk unpacks or builds. QINGLAN_MINGW_SDK (a CMake variable or an
# environment variable) is that SDK's folder, with qt6-mingw/ (Qt for Windows) and deps/ (SQLite,
# libsodium, libqrencode, GoogleTest, the MinGW runtime DLLs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT QINGLAN_MINGW_SDK)
    set(QINGLAN_MINGW_SDK "$ENV{QINGLAN_MINGW_SDK}")
endif()
if(NOT IS_DIRECTORY "${QINGLAN_MINGW_SDK}/qt6-mingw" OR NOT IS_DIRECTORY "${QINGLAN_MINGW_SDK}/deps")
    message(FATAL_ERROR "QINGLAN_MINGW_SDK (\"${QINGLAN_MINGW_SDK}\") is not a MinGW SDK folder with "
                        "qt6-mingw/ and deps/: scripts/windows-sdk makes one.")
endif()
# Kept in the cache, so that the try_compile() projects and a later run of cmake see it too.
set(QINGLAN_MINGW_SDK "${QINGLAN_MINGW_SDK}" CACHE PATH "The MinGW SDK folder (qt6-mingw/ and deps/)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QINGLAN_MINGW_SDK)

# Libraries, headers and packages only from the SDK and MinGW's own folder; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${QINGLAN_MINGW_SDK}/qt6-mingw ${QINGLAN_MINGW_SDK}/deps)
set(CMAKE_PREFIX_PATH ${QINGLAN_MINGW_SDK}/qt6-mingw ${QINGLAN_MINGW_SDK}/deps)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} ${QINGLAN_MINGW_SDK}/deps/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Qt's host tools (moc, rcc, uic) come from Debian's own Qt 6 of the same version. Its rcc compresses
# with zstd, which this Qt cannot read.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
