# project_library(<name> [DIRS dir...] [DEPS target...])
#
# Builds a static library from every .cpp in the listed folders (relative to the calling CMakeLists; default ".")
# except *_test.cpp, and, when tests are on and any *_test.cpp exist there, a GoogleTest binary <name>_tests
# registered with CTest test by test. Includes are rooted at the repository top: #include "engine/core/Log.h".
# With CHECK_HEADERS on, every header of the folders (and of their testing/ sub-folders) is also compiled on its
# own, see project_header_check.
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
  else()
    # Headers only (or a module not yet written): nothing to compile, only usage requirements.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PL_DEPS})
  endif()
  if(BUILD_TESTING AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${PL_TEST_DEPS} GTest::gmock GTest::gtest_main)
    project_test_definitions(${name}_tests)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${name} ENVIRONMENT "TZ=UTC")
  endif()
  if(CHECK_HEADERS)
    project_header_check(${name} DIRS ${PL_DIRS} TEST_DEPS ${PL_TEST_DEPS})
  endif()
endfunction()

# project_header_check(<library> DIRS dir... [TEST_DEPS target...]), called by project_library.
#
# Compiles each header of the listed folders and of their testing/ sub-folders alone: one generated source per
# header, which includes it twice (the second include checks its guard), all in an OBJECT library
# <library>_headers that is part of the default build. A header that includes GoogleTest is a test helper: it is
# checked with the test dependencies, and only when tests are built.
function(project_header_check library)
  cmake_parse_arguments(HC "" "" "DIRS;TEST_DEPS" ${ARGN})
  set(srcs)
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
      string(MAKE_C_IDENTIFIER "${rel}" id)
      set(src ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
      file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${rel}\"\n#include \"${rel}\"\n")
      list(APPEND srcs ${src})
    endforeach()
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(${library}_headers OBJECT ${srcs})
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

# Adds a subdirectory only once it exists, so subsystems can land one at a time.
macro(optional_subdirectory dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endmacro()
