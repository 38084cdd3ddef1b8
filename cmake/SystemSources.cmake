# qinglan_keep_system_sources(LIST_VAR)
#
# One implementation per system: of the files in LIST_VAR, Foo_win.cpp is kept only when building for
# Windows, Foo_posix.cpp only for the other systems; every other file stays.
function(qinglan_keep_system_sources list_var)
    set(files ${${list_var}})
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "_win\\.cpp$")
    endif()
    set(${list_var} ${files} PARENT_SCOPE)
endfunction()
