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
