# project_library(<name> [DIRS dir...] [DEPS target...])
#
# Builds a static library from every .cpp in the listed folders (relative to the calling CMakeLists; default ".")
# except *_test.cpp, and, when tests are on and any *_test.cpp exist there, a GoogleTest binary <name>_tests
# registered with CTest test by test. Includes are rooted at the repository top: #include "engine/core/Log.h".
# With CHECK_HEADERS on, the headers of the folders (and of their testing/ sub-folders) are also compiled, see
# project_header_check.
function(project_library name)
  cmake_parse_arguments(PL "" "" "DIRS;DEPS;TEST_DEPS" ${ARGN})
  if(NOT PL_DIRS)
    set(PL_DIRS ".")
  endif()
  set(srcs)
  set(tests)
  foreach(dir IN LISTS PL_DIRS)
    file(GLOB dir_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    foreach(f IN LISTS dir_srcs)
      if(f MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      else()
        list(APPEND srcs ${f})
      endif()
    endforeach()
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${PL_DEPS})
    project_compile_cost(${name} library)
  else()
    # Headers only (or a module not yet written): nothing to compile, only usage requirements.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PL_DEPS})
  endif()
  if(BUILD_TESTING AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${PL_TEST_DEPS} GTest::gmock GTest::gtest_main)
    project_test_binary(${name}_tests)
    project_compile_cost(${name}_tests test)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${name} ENVIRONMENT "TZ=UTC")
  endif()
  if(CHECK_HEADERS)
    project_header_check(${name} DIRS ${PL_DIRS} TEST_DEPS ${PL_TEST_DEPS})
  endif()
endfunction()

# project_header_check(<library> DIRS dir... [TEST_DEPS target...]), called by project_library.
#
# Compiles every header of the listed folders and of their testing/ sub-folders in one generated source per
# library, each included twice (the second include checks its guard), as an OBJECT library <library>_headers
# that is part of the default build. It shows that the library's headers compile with the library's own
# dependencies, together and without clashes; one source per library instead of one per header keeps its cost
# at a few seconds a library. A header that includes GoogleTest is a test helper: it is checked with the test
# dependencies, and only when tests are built.
function(project_header_check library)
  cmake_parse_arguments(HC "" "" "DIRS;TEST_DEPS" ${ARGN})
  set(content "")
  set(needs_tests OFF)
  foreach(dir IN LISTS HC_DIRS)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h"
                                        "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/testing/*.h")
    foreach(header IN LISTS headers)
      file(STRINGS ${header} test_include REGEX "^#include <(gtest|gmock)/" LIMIT_COUNT 1)
      if(test_include)
        if(NOT BUILD_TESTING)
          continue()
        endif()
        set(needs_tests ON)
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
      string(APPEND content "#include \"${rel}\"\n#include \"${rel}\"\n")
    endforeach()
  endforeach()
  if(content STREQUAL "")
    return()
  endif()
  set(src ${CMAKE_CURRENT_BINARY_DIR}/header_check/${library}_headers.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "${content}")
  add_library(${library}_headers OBJECT ${src})
  target_link_libraries(${library}_headers PRIVATE ${library})
  if(needs_tests)
    target_link_libraries(${library}_headers PRIVATE ${HC_TEST_DEPS} GTest::gmock GTest::gtest)
    project_test_definitions(${library}_headers)
  endif()
endfunction()

# Test code and its helpers find the sources and the build folder through these.
function(project_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PROJECT_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# project_test_binary(<target>): what every test executable links besides its tests: a data folder of its own
# per process (engine/testing/PrivateDataHome.cpp), so no test touches the player's saves.
function(project_test_binary target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/engine/testing/PrivateDataHome.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/testing/PrivateDataHome.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  project_test_definitions(${target})
endfunction()

# Adds a subdirectory only once it exists, so subsystems can land one at a time.
macro(optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endmacro()

# project_compile_cost(<target> library|test)
#
# Test sources are compiled without optimisation: they run once per test, and at -O2 their expanded assertions
# cost about as much to compile as the code they test, which keeps the build type's flags. Both kinds compile
# against a precompiled header of the standard library and the JSON library (GoogleTest and GoogleMock on top
# for tests), since parsing those is most of what a source costs: one for all libraries and one for all tests,
# built once. Headers still include what they use: the header check compiles them without it. PROJECT_PCH=OFF
# builds without.
option(PROJECT_PCH "Compile libraries and tests against precompiled headers" ON)
set(PROJECT_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map> <utility>
    <vector> <nlohmann/json.hpp>)
if(PROJECT_PCH)
  # The compiler refuses a precompiled header made under other feature macros, so every source gets the ones
  # threads and SDL_mixer's flags bring (with g++ they change nothing: _GNU_SOURCE is always on).
  add_compile_options(-pthread)
  add_compile_definitions(_REENTRANT _DEFAULT_SOURCE _XOPEN_SOURCE=600)
endif()
# A target's sources are also compiled in batches of eight (a unity build), so the headers they share are parsed
# once a batch instead of once a source. Names at file scope therefore have to be unique within a library's folders
# and within its tests, anonymous namespace or not; a small helper two sources need goes into a shared internal
# header (a test helper into the folder's testing/). Each test still runs in its own process. PROJECT_UNITY=OFF
# compiles every source on its own.
option(PROJECT_UNITY "Compile each target's sources in batches" ON)
set(PROJECT_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")
function(project_compile_cost target kind)
  if(kind STREQUAL "test")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(PROJECT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PROJECT_UNITY_BATCH})
  endif()
  if(NOT PROJECT_PCH)
    return()
  endif()
  set(pch project_pch_${kind})
  if(NOT TARGET ${pch})
    set(src ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${src} CONTENT "// Builds the precompiled header the ${kind} targets share.\n")
    add_library(${pch} OBJECT ${src})
    target_precompile_headers(${pch} PRIVATE ${PROJECT_PCH_HEADERS})
    if(kind STREQUAL "test")
      target_precompile_headers(${pch} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
      target_link_libraries(${pch} PRIVATE GTest::gmock GTest::gtest)
      target_compile_options(${pch} PRIVATE -O0)
      project_test_definitions(${pch})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
