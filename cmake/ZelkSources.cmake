# Sources are found by folder, so a new file needs no edit here.
function(zelk_collect_sources out)
    set(all)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
        list(APPEND all ${found})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# Every file under resources/data/ is compiled in as a built-in copy, reachable
# by its file name through foundation/BuiltinResources.h.
function(zelk_embed_resources target)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/data/*)
    set(gen ${CMAKE_BINARY_DIR}/generated/BuiltinResourcesData.cpp)
    add_custom_command(OUTPUT ${gen}
        COMMAND ${CMAKE_COMMAND} -DOUT=${gen} -DROOT=${CMAKE_SOURCE_DIR}/resources/data
                -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        COMMENT "Embedding built-in data files")
    target_sources(${target} PRIVATE ${gen})
endfunction()

# Fails the configuration when a source of folder includes a header of one of
# the folders given after it: includes point down the layers only.
function(zelk_check_layer folder)
    file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(file ${files})
        foreach(above ${ARGN})
            file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${above}/")
            if(lines)
                message(FATAL_ERROR "${file} includes a header of ${above}/, a layer above ${folder}/")
            endif()
        endforeach()
    endforeach()
endfunction()
