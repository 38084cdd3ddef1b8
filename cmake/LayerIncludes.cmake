# qinglan_check_layer_includes()
#
# Stops the configuration with an error when a source file of a layer (a library made by qinglan_layer,
# its folders in QINGLAN_LAYER_DIRS) includes a header of another layer that it does not name among
# its own LINKS (QINGLAN_LAYER_LINKS): a layer above it, or one it reaches only through a third. So the
# build's graph of the layers is the graph of their includes.

set(QINGLAN_PROJECT_INCLUDE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)/[^/\"]+\"")

function(qinglan_check_layer_includes)
    get_property(layers GLOBAL PROPERTY QINGLAN_LAYERS)
    foreach(layer IN LISTS layers)
        get_target_property(dirs ${layer} QINGLAN_LAYER_DIRS)
        foreach(dir IN LISTS dirs)
            set(owner_of_${dir} ${layer})
        endforeach()
    endforeach()
    foreach(layer IN LISTS layers)
        get_target_property(dirs ${layer} QINGLAN_LAYER_DIRS)
        get_target_property(links ${layer} QINGLAN_LAYER_LINKS)
        foreach(dir IN LISTS dirs)
            file(GLOB files ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
            foreach(file IN LISTS files)
                file(STRINGS ${file} includes REGEX "${QINGLAN_PROJECT_INCLUDE}")
                foreach(include IN LISTS includes)
                    string(REGEX REPLACE "${QINGLAN_PROJECT_INCLUDE}.*" "\\1" folder "${include}")
                    if(NOT DEFINED owner_of_${folder})
                        continue() # not a layer's header
                    endif()
                    set(owner ${owner_of_${folder}})
                    if(NOT owner STREQUAL layer AND NOT owner IN_LIST links)
                        string(STRIP "${include}" include)
                        message(FATAL_ERROR "${file} is in ${layer}, which does not link ${owner}, but has: "
                                            "${include}")
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
endfunction()
