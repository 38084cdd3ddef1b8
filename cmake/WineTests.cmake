# The cross-built test programs run under Wine: CMAKE_CROSSCOMPILING_EMULATOR, which add_test() puts in
# front of each, is wine-run in the build folder, which runs a program with the SDK's DLLs and Qt's
# plugins on its path, in a Wine prefix of the build's own (made on first use), with a CJK font for
# the Chinese texts.
find_program(QINGLAN_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(QINGLAN_WINE NAMES wine64 wine)
if(NOT QINGLAN_WINE)
    message(FATAL_ERROR "Wine (wine64) is needed to run the Windows tests: scripts/install-deps with QINGLAN_WINDOWS=1")
endif()
set(QINGLAN_WINEPREFIX ${PROJECT_BINARY_DIR}/wine CACHE PATH "The Wine prefix that the Windows tests run in")
find_file(QINGLAN_CJK_FONT NAMES uming.ttc wqy-microhei.ttc
          PATHS /usr/share/fonts/truetype/arphic /usr/share/fonts/truetype/wqy NO_CMAKE_FIND_ROOT_PATH)
get_filename_component(wine_folder ${QINGLAN_WINE} DIRECTORY)
find_program(QINGLAN_WINESERVER NAMES wineserver64 wineserver PATHS ${wine_folder} /usr/lib/wine)
set(WINE_PROGRAM ${QINGLAN_WINE})
set(WINE_SERVER ${QINGLAN_WINESERVER})
set(WINE_PREFIX ${QINGLAN_WINEPREFIX})
set(WINE_DLL_FOLDERS "Z:${QINGLAN_MINGW_SDK}/qt6-mingw/bin\;Z:${QINGLAN_MINGW_SDK}/deps/bin")
set(WINE_PLUGIN_FOLDER "Z:${QINGLAN_MINGW_SDK}/qt6-mingw/plugins")
set(WINE_CJK_FONT "${QINGLAN_CJK_FONT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
