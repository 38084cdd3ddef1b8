# qinglan_keep_system_sources(LIST_VAR)
#
# One implementation per system: of the files in LIST_VAR, Foo_win.cpp (and a test Foo_win_test.cpp)
# is kept only when building for Windows, Foo_posix.cpp (Foo_posix_test.cpp) only for the other
# systems; every other file stays.
function(qinglan_keep_system_sources list_var)
    set(files ${${list_var}})
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "_posix(_[a-z]+)*\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "_win(_[a-z]+)*\\.cpp$")
    endif()
    set(${list_var} ${files} PARENT_SCOPE)
endfunction()
