# qinglan_install_gzipped(FILE DESTINATION)
#
# Installs FILE.gz into DESTINATION, compressed at configure time with gzip -9n (no name or time
# stamp, so the same text gives the same bytes), as Debian wants manual pages and changelogs. Only on
# Unix with gzip; elsewhere the file is left out.
find_program(QINGLAN_GZIP gzip)
function(qinglan_install_gzipped file destination)
    if(NOT UNIX OR NOT QINGLAN_GZIP)
        return()
    endif()
    get_filename_component(name ${file} NAME)
    set(copy ${PROJECT_BINARY_DIR}/packaging/${name})
    configure_file(${file} ${copy} COPYONLY)
    execute_process(COMMAND ${QINGLAN_GZIP} -9 -n -k -f ${copy} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${copy}")
    endif()
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# qinglan_windows_resource(TARGET ICON DESCRIPTION)
#
# On Windows: gives the program TARGET its icon (resources/icons/hicolor/*/apps/ICON.png, packed into
# packaging/ICON.ico of the build with ImageMagick at configure time) and its version information
# (product 青岚, the project's version, DESCRIPTION) from packaging/windows/program.rc.in.
find_program(QINGLAN_IMAGEMAGICK NAMES convert magick)
function(qinglan_windows_resource target icon description)
    set(theme ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
    set(ico ${PROJECT_BINARY_DIR}/packaging/${icon}.ico)
    set(pngs)
    foreach(size 16 24 32 48 64 256)
        list(APPEND pngs ${theme}/${size}x${size}/apps/${icon}.png)
    endforeach()
    if(NOT QINGLAN_IMAGEMAGICK)
        message(FATAL_ERROR "ImageMagick (convert) is needed for the programs' icons on Windows")
    endif()
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
    execute_process(COMMAND ${QINGLAN_IMAGEMAGICK} ${pngs} ${ico} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "ImageMagick could not make ${ico}")
    endif()
    set(RC_ICON ${ico})
    set(RC_NAME ${target})
    set(RC_DESCRIPTION ${description})
    string(REPLACE "." "," RC_VERSION_COMMAS "${PROJECT_VERSION},0")
    set(rc ${PROJECT_BINARY_DIR}/packaging/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
endfunction()

# qinglan_program(NAME SOURCES file... LINKS layer...
#                 [DESKTOP_NAME name COMMENT chinese COMMENT_EN english ICON icon
#                  CATEGORIES category... KEYWORDS word...])
#
# One executable of the project: linked with its layers, told the project's version as
# QINGLAN_VERSION, installed into bin/, on Windows with its icon and version information (the ICON, or
# the client's for a program without one). With DESKTOP_NAME it is a windowed program: on Unix its desktop
# entry share/applications/NAME.desktop (from packaging/program.desktop.in) and its icon ICON, every
# resources/icons/hicolor/*/apps/ICON.{png,svg}, are installed too. A manual page packaging/NAME.1
# is installed (compressed) when there is one.
function(qinglan_program name)
    cmake_parse_arguments(P "" "DESKTOP_NAME;COMMENT;COMMENT_EN;ICON" "SOURCES;LINKS;CATEGORIES;KEYWORDS" ${ARGN})
    add_executable(${name} ${P_SOURCES})
    target_link_libraries(${name} PRIVATE ${P_LINKS} qinglan_warnings)
    target_compile_definitions(${name} PRIVATE QINGLAN_VERSION="${PROJECT_VERSION}")
    # Relocations read-only and bound at start (Debian's hardening).
    target_link_options(${name} PRIVATE $<$<PLATFORM_ID:Linux>:LINKER:-z,relro,-z,now>)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(WIN32)
        if(P_ICON)
            qinglan_windows_resource(${name} ${P_ICON} "${P_DESKTOP_NAME}：${P_COMMENT}")
        else()
            qinglan_windows_resource(${name} qinglan "${name}")
        endif()
    endif()
    if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/${name}.1)
        qinglan_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/${name}.1 ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    if(NOT P_DESKTOP_NAME OR NOT UNIX OR APPLE)
        return()
    endif()
    foreach(required COMMENT COMMENT_EN ICON CATEGORIES KEYWORDS)
        if(NOT P_${required})
            message(FATAL_ERROR "qinglan_program(${name}): a desktop program needs ${required}")
        endif()
    endforeach()

    set(DESKTOP_EXEC ${name})
    set(DESKTOP_NAME ${P_DESKTOP_NAME})
    set(DESKTOP_COMMENT ${P_COMMENT})
    set(DESKTOP_COMMENT_EN ${P_COMMENT_EN})
    set(DESKTOP_ICON ${P_ICON})
    list(JOIN P_CATEGORIES ";" DESKTOP_CATEGORIES)
    list(JOIN P_KEYWORDS ";" DESKTOP_KEYWORDS)
    set(entry ${PROJECT_BINARY_DIR}/packaging/${name}.desktop)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/program.desktop.in ${entry} @ONLY)
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    set(theme ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
    file(GLOB icons RELATIVE ${theme} ${theme}/*/apps/${P_ICON}.png ${theme}/*/apps/${P_ICON}.svg)
    if(NOT icons)
        message(FATAL_ERROR "qinglan_program(${name}): no icon ${P_ICON} under ${theme}")
    endif()
    foreach(icon IN LISTS icons)
        get_filename_component(folder ${icon} DIRECTORY)
        install(FILES ${theme}/${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
    endforeach()
endfunction()
