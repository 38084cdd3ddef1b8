# qinglan_layer_closure(out library...)
#
# The libraries given and every library they link, transitively, in `out`.
function(qinglan_layer_closure out)
    set(closure ${ARGN})
    foreach(library IN LISTS ARGN)
        qinglan_linked_libraries(${library} linked)
        list(APPEND closure ${linked})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

# qinglan_check_test_links(TARGET target LAYERS layer...)
#
# Stops the configuration with an error when the test program `target`, which tests LAYERS, links a
# layer of the project (see qinglan_layer) or a window library (QINGLAN_WINDOW_LIBRARIES) that neither
# LAYERS nor the fixtures without windows (qinglan_testsupport) link themselves: a test program links
# only the layers it tests, so that a change in a layer above them rebuilds none of it, and a test of
# the layers without windows has none.
function(qinglan_check_test_links)
    cmake_parse_arguments(T "" "TARGET" "LAYERS" ${ARGN})
    qinglan_layer_closure(allowed ${T_LAYERS} qinglan_testsupport)
    qinglan_linked_libraries(${T_TARGET} linked)
    get_property(layers GLOBAL PROPERTY QINGLAN_LAYERS)
    set(found)
    foreach(library IN LISTS layers QINGLAN_WINDOW_LIBRARIES)
        if(library IN_LIST linked AND NOT library IN_LIST allowed)
            list(APPEND found ${library})
        endif()
    endforeach()
    if(found)
        list(JOIN found ", " found)
        list(JOIN T_LAYERS ", " tested)
        if(NOT tested)
            set(tested "no layer")
        endif()
        message(FATAL_ERROR "The test ${T_TARGET} tests ${tested} but links ${found}.")
    endif()
endfunction()
