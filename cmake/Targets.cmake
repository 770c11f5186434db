# The few kinds of target this project has. Each folder lists its own sources in its own CMakeLists.txt.

include(GoogleTest)

# Adds every folder below the current one that has a CMakeLists.txt.
function(vokri_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# vokri_library(NAME SOURCES ... USES ...): a shared object, so that a logic module sees the player's singletons.
function(vokri_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} SHARED ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(NOT VOKRI_SANITIZE)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()

# vokri_test(NAME [THREADS] SOURCES ... USES ...): the program NAME_test, whose tests carry the label NAME.
# THREADS marks one that CI also runs under the thread sanitizer.
function(vokri_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS" "" "SOURCES;USES")
    add_executable(${name}_test ${arg_SOURCES})
    target_link_libraries(${name}_test PRIVATE vokri_test_main ${arg_USES})
    set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    set(label ${name})
    if(arg_THREADS)
        add_dependencies(threaded_tests ${name}_test)
        set(label ${name}+threads)
    endif()
    gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 180 LABELS ${label})
endfunction()

# vokri_bench(NAME SOURCES ... USES ...): the program NAME_bench, which scripts/bench runs.
function(vokri_bench name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name}_bench ${arg_SOURCES})
    target_link_libraries(${name}_bench PRIVATE vokri_bench_support ${arg_USES})
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
endfunction()
