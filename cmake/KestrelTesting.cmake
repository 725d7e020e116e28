# kestrel_add_test(<name> LABEL <core|ui|e2e> SOURCES <files...> LIBS <targets...> [TIMEOUT <s>]
#                  [WRAPPER <command...>])   WRAPPER runs the test program inside a session of its own.
# Every test runs with its own empty HOME and XDG folders, so nothing it writes touches the user's
# settings and no test sees another's files. Window tests run on the offscreen platform.
function(kestrel_add_test name)
    cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS;ARGS;WRAPPER" ${ARGN})
    if(NOT T_LABEL)
        message(FATAL_ERROR "kestrel_add_test(${name}): LABEL is required")
    endif()
    if(T_SOURCES)
        add_executable(${name} ${T_SOURCES})
        target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
        target_compile_definitions(${name} PRIVATE
            KESTREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
            KESTREL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
        set(command ${T_WRAPPER} $<TARGET_FILE:${name}>)
    else()
        set(command ${T_ARGS})
    endif()
    set(platform "")
    if(T_LABEL STREQUAL "ui")
        set(platform offscreen)
    endif()
    add_test(NAME ${name}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/with_private_home.sh
                ${CMAKE_BINARY_DIR}/test-homes/${name} "${platform}" ${command})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
endfunction()
