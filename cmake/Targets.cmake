# The kinds of target that the project is made of.

set(VELORIA_ASSET_DIR "${PROJECT_BINARY_DIR}/assets")

# Sets `out` to the C++ sources in and below `folder`.
function(veloria_sources out folder)
    cmake_path(ABSOLUTE_PATH folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# veloria_module(<name> <folder> [PUBLIC <libraries>] [PRIVATE <libraries>])
#
# A folder of libveloria.so. With VELORIA_SPLIT_LIBRARIES it is a shared library that must resolve every symbol
# from the libraries named here; otherwise it is a set of objects that go into the one library.
function(veloria_module name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PUBLIC;PRIVATE")
    veloria_sources(sources ${folder})
    if(VELORIA_SPLIT_LIBRARIES)
        add_library(${name} SHARED ${sources})
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    else()
        add_library(${name} OBJECT ${sources})
    endif()
    target_link_libraries(${name} PUBLIC veloria_options ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    set_property(GLOBAL APPEND PROPERTY VELORIA_MODULES ${name})
endfunction()

# veloria_tests(<folder> <libraries>)
#
# One GoogleTest program, named after its folder, of all the sources in it.
function(veloria_tests folder)
    string(REPLACE "/" "_" name "${folder}_tests")
    veloria_sources(sources ${folder})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE veloria_options GTest::gmock GTest::gtest_main ${ARGN})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${folder})
endfunction()
