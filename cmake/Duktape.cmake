# Duktape from the duktape-dev package, compiled as C++ from its amalgamated
# duktape.c. The packaged configuration lacks the execution time-out hook,
# so our copy of its duk_config.h turns on the interrupt counter, the
# time-out check (answered by ZelkScriptTimedOut, processing/scripting) and
# C++ exceptions, which let a native error unwind our frames.
set(ZELK_DUKTAPE_DIR /usr/share/duktape)
if(NOT EXISTS ${ZELK_DUKTAPE_DIR}/duktape.c)
    message(FATAL_ERROR "duktape.c not found in ${ZELK_DUKTAPE_DIR}: install duktape-dev")
endif()
set(ZELK_DUKTAPE_CONFIG_DIR ${CMAKE_BINARY_DIR}/generated/duktape)
file(READ ${ZELK_DUKTAPE_DIR}/duk_config.h duk_config)
string(REPLACE "#undef DUK_USE_INTERRUPT_COUNTER" "#define DUK_USE_INTERRUPT_COUNTER"
       duk_config "${duk_config}")
string(REPLACE "#undef DUK_USE_CPP_EXCEPTIONS" "#define DUK_USE_CPP_EXCEPTIONS"
       duk_config "${duk_config}")
string(REPLACE "#undef DUK_USE_EXEC_TIMEOUT_CHECK"
       "int ZelkScriptTimedOut(void *udata);\n#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) ZelkScriptTimedOut((udata))"
       duk_config "${duk_config}")
file(CONFIGURE OUTPUT ${ZELK_DUKTAPE_CONFIG_DIR}/duk_config.h CONTENT "${duk_config}" @ONLY)
# duktape.h includes "duk_config.h" beside itself first, so the sources sit
# beside our configuration.
configure_file(${ZELK_DUKTAPE_DIR}/duktape.h ${ZELK_DUKTAPE_CONFIG_DIR}/duktape.h COPYONLY)
configure_file(${ZELK_DUKTAPE_DIR}/duktape.c ${ZELK_DUKTAPE_CONFIG_DIR}/duktape.c COPYONLY)

add_library(zelk_duktape STATIC ${ZELK_DUKTAPE_CONFIG_DIR}/duktape.c)
set_source_files_properties(${ZELK_DUKTAPE_CONFIG_DIR}/duktape.c PROPERTIES LANGUAGE CXX
    COMPILE_OPTIONS "-w")
# Before the packaged header and configuration in /usr/include.
target_include_directories(zelk_duktape BEFORE PUBLIC ${ZELK_DUKTAPE_CONFIG_DIR})
set_target_properties(zelk_duktape PROPERTIES LINKER_LANGUAGE CXX)
target_link_libraries(zelk_duktape PUBLIC m)
