# One static library per source folder, so each folder builds on its own.
# swarm_module(NAME DIR dir DEPS targets...) globs DIR's sources.
function(swarm_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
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
  target_compile_definitions(${name} PRIVATE SWARMBOWL_ASSETS_DIR="${SWARMBOWL_ASSETS_DIR}"
    SWARMBOWL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # tests/support/TestMain.cpp picks the offscreen video and dummy audio drivers.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
