# qinglan_install_gzipped(FILE DESTINATION)
#
# Installs FILE.gz into DESTINATION, compressed at configure time with gzip -9n (no name or time
# stamp, so the same text gives the same bytes), as Debian wants manual pages and changelogs. A FILE
# of the build tree is compressed where it is, any other is copied into packaging/ of the build tree
# first. Only on Unix with gzip; elsewhere the file is left out.
find_program(QINGLAN_GZIP gzip)
function(qinglan_install_gzipped file destination)
    if(NOT UNIX OR NOT QINGLAN_GZIP)
        return()
    endif()
    string(FIND "${file}" "${PROJECT_BINARY_DIR}/" at)
    if(at EQUAL 0)
        set(copy ${file})
    else()
        get_filename_component(name ${file} NAME)
        set(copy ${PROJECT_BINARY_DIR}/packaging/${name})
        configure_file(${file} ${copy} COPYONLY)
    endif()
    execute_process(COMMAND ${QINGLAN_GZIP} -9 -n -k -f ${copy} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${copy}")
    endif()
    install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# qinglan_manual_pages(NAME)
#
# The manual page of program NAME in Chinese and in English, both made from the one source
# packaging/man/NAME.1.in: a line that begins with "zh:" goes into the Chinese page only, one with
# "en:" into the English page only, every other line into both; @PROJECT_VERSION@ is the version.
# Written to packaging/man/zh_CN/NAME.1 and packaging/man/en/NAME.1 of the build tree and installed as
# man/zh_CN/man1/NAME.1.gz and man/man1/NAME.1.gz.
function(qinglan_manual_pages name)
    set(source ${PROJECT_SOURCE_DIR}/packaging/man/${name}.1.in)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    if(text MATCHES "^(zh|en):")
        message(FATAL_ERROR "${source}: the first line must be both pages'")
    endif()
    foreach(language zh_CN en)
        string(SUBSTRING ${language} 0 2 own)
        set(other zh)
        if(own STREQUAL "zh")
            set(other en)
        endif()
        string(REGEX REPLACE "\n${other}:[^\n]*" "" page "${text}")
        string(REPLACE "\n${own}:" "\n" page "${page}")
        string(CONFIGURE "${page}" page @ONLY)
        set(file ${PROJECT_BINARY_DIR}/packaging/man/${language}/${name}.1)
        file(WRITE ${file}.new "${page}")
        file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
        file(REMOVE ${file}.new)
        if(language STREQUAL "en")
            qinglan_install_gzipped(${file} ${CMAKE_INSTALL_MANDIR}/man1)
        else()
            qinglan_install_gzipped(${file} ${CMAKE_INSTALL_MANDIR}/${language}/man1)
        endif()
    endforeach()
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
# resources/icons/hicolor/*/apps/ICON.{png,svg}, are installed too. Its manual pages, Chinese and
# English, are made from packaging/man/NAME.1.in (qinglan_manual_pages) when there is one.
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
    if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/man/${name}.1.in)
        qinglan_manual_pages(${name})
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
