# Configures a release build (GAME_RELEASE=ON) of the project beside this build and fails when its build plan
# reaches any of the testers' tools: the developer panel's library (the only registration of module 6), its
# template and the packaged test saves in the packer's command, or a boot without the release flag.
#
#   cmake -DSOURCE=<repository> -DBINARY=<scratch folder> -P ReleaseCheck.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja -DGAME_RELEASE=ON -DBUILD_TESTING=OFF
          -DBUILD_BENCHMARKS=OFF -DCHECK_HEADERS=OFF
  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the release build does not configure:\n${out}\n${err}")
endif()
file(READ "${BINARY}/build.ninja" plan)
set(faults "")
foreach(forbidden "dev_panels" "UIGMDebug" "--resources developer" "--assets testsaves" "GAME_RELEASE_BUILD=0")
  string(FIND "${plan}" "${forbidden}" at)
  if(NOT at EQUAL -1)
    string(APPEND faults "  the release build's plan holds \"${forbidden}\"\n")
  endif()
endforeach()
string(FIND "${plan}" "GAME_RELEASE_BUILD=1" release)
if(release EQUAL -1)
  string(APPEND faults "  the release build's boot and app are not built as a release\n")
endif()
file(REMOVE_RECURSE "${BINARY}")
if(faults)
  message(FATAL_ERROR "a release build reaches the testers' tools:\n${faults}")
endif()
message(STATUS "the release build has no developer panel, commands, server address or test saves")
