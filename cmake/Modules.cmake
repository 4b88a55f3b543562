# Helpers that keep every module's CMakeLists.txt a few lines long.

# GCC 12 reports -Wrestrict inside std::string at -O2 (a known false
# positive of its own headers), so that one warning is off for GCC.
set(GAME_WARNINGS -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# Drops from the list named by var the files of sub-folders of the current
# folder that have a CMakeLists.txt of their own (they build on their own).
macro(game_drop_nested_modules var)
    file(GLOB_RECURSE _nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(_list_file IN LISTS _nested_lists)
        get_filename_component(_nested_dir ${_list_file} DIRECTORY)
        list(FILTER ${var} EXCLUDE REGEX "^${_nested_dir}/")
    endforeach()
endmacro()

# game_own_includes(TARGET) : makes the current folder the target's only own
# include directory. Headers are included by their path from the repository
# root (#include "engine/core/GameObject.h"), so each target gets a folder in
# the build tree holding just a link to its own source folder at that path;
# a target sees its own headers and those of the libraries it links (its
# lower layers), and an include that breaks the layering does not compile.
function(game_own_includes target)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(stage ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${stage}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${stage}/${relative})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${stage}/${relative} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${stage})
endfunction()

# game_module(NAME [DEPS lib...]) : a static library from the .cpp files of
# the current folder and its sub-folders, seeing its own headers and those
# of its DEPS (see game_own_includes). A sub-folder with a CMakeLists.txt of
# its own is a module of its own and is left out.
function(game_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    game_drop_nested_modules(sources)
    add_library(${name} STATIC ${sources})
    game_own_includes(${name})
    target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# game_tests(NAME [DEPS lib...]) : one GoogleTest executable from the .cpp
# files of the current test folder, registered with CTest.
function(game_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    game_drop_nested_modules(sources)
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    # gtest_discover_tests flattens a list-valued ENVIRONMENT property to its
    # first entry, so the test programs are started through "cmake -E env".
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        GAME_SOURCE_DIR=${CMAKE_SOURCE_DIR} GAME_BINARY_DIR=${CMAKE_BINARY_DIR})
    # NO_PRETTY_VALUES keeps parameter bytes out of the test names.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# game_bench(NAME SOURCES... [DEPS lib...]) : one Google Benchmark program.
function(game_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_compile_options(${name} PRIVATE ${GAME_WARNINGS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
