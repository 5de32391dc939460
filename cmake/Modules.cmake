# Headers that nearly every source reaches (json and glm through GameObject.h, fmt through Log.h,
# gtest in every test): parsed once instead of once per source, which is most of a clean build's
# time on a small machine. One precompiled header for every library and one for every test, built
# once and reused: a header of its own per target cost more to build than it saved. Every target
# shares the global flags, so the headers are valid for each (-Winvalid-pch would say otherwise).
# SWARMBOWL_PCH=OFF builds without them.
set(SWARM_PCH_HEADERS <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    <fmt/format.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>)
if(SWARMBOWL_PCH)
  file(WRITE "${CMAKE_BINARY_DIR}/swarm_pch.cpp" "// The translation unit that builds the shared precompiled headers.\n")
  add_library(swarm_pch STATIC "${CMAKE_BINARY_DIR}/swarm_pch.cpp")
  target_link_libraries(swarm_pch PRIVATE nlohmann_json::nlohmann_json glm::glm fmt::fmt)
  target_precompile_headers(swarm_pch PRIVATE ${SWARM_PCH_HEADERS})
endif()
# swarm_precompile(target [PCH_TARGET]): `target` reuses the headers of PCH_TARGET (default swarm_pch).
function(swarm_precompile target)
  if(SWARMBOWL_PCH)
    set(from swarm_pch)
    if(ARGC GREATER 1)
      set(from ${ARGV1})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# One static library per source folder, so each folder builds on its own.
# swarm_module(NAME DIR dir DEPS targets...) globs DIR's sources.
function(swarm_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    swarm_precompile(${name})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${name} ${scope} ${M_DEPS})
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}")
  if(srcs AND COMMAND swarm_web_precompile)
    swarm_web_precompile(${name})
  endif()
endfunction()

# swarm_add_subfolders(): adds every folder of the current one that has a CMakeLists.txt.
function(swarm_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# swarm_tests(NAME DIR dir DEPS targets...): one test executable for the test files of DIR.
function(swarm_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gmock)
  swarm_precompile(${name} swarm_pch_tests)
  target_compile_definitions(${name} PRIVATE SWARMBOWL_ASSETS_DIR="${SWARMBOWL_ASSETS_DIR}"
    SWARMBOWL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # tests/support/TestMain.cpp picks the offscreen video and dummy audio drivers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
