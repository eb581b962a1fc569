# Build options shared by every target of the project.
#   PHOM_SANITIZE    "" | "address;undefined" | "thread": instruments the whole build.
#   PHOM_BUILD_BENCH builds bench/ (off in sanitizer builds, where timings mean nothing).
#   PHOM_LONG_TESTS  builds and registers the `long` suites (off where they would not be run).
set(PHOM_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined or thread")
option(PHOM_BUILD_BENCH "Build the benchmarks" ON)
option(PHOM_LONG_TESTS "Build and register the long test suites" ON)

if(PHOM_SANITIZE)
  list(JOIN PHOM_SANITIZE "," _phom_san)
  add_compile_options(-fsanitize=${_phom_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_phom_san})
  # A sanitizer report needs functions and lines only; full debug info makes these builds about a
  # third slower to compile.
  add_compile_options(-g1)
  # AddressSanitizer finds the same faults at -O1, the level its documentation asks for, and the
  # instrumented build compiles a third faster than at -O2. ThreadSanitizer keeps -O2, the level
  # its slow threaded suites were timed at.
  if("address" IN_LIST PHOM_SANITIZE)
    add_compile_options(-O1)
  endif()
endif()

# Warnings are errors in our own code only; third-party headers come in as system includes.
function(phom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

# A static library for one subsystem folder: every .cpp in it, headers included as <folder/x.h>.
function(phom_library name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  phom_warnings(${name})
endfunction()

# The headers nearly every test source includes, parsed once per build into a precompiled header
# that the test targets share (a fifth of a small test source's compile time goes to GoogleTest
# and GoogleMock alone); the suites that read JSON share a second one that holds nlohmann-json too. A
# sharing target must compile with the same flags as the target that made its header.
set(_phom_test_pch_headers
    <gmock/gmock.h> <gtest/gtest.h>
    <algorithm> <array> <cstdint> <cstdlib> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <string_view> <thread> <utility> <vector>)

function(_phom_test_pch host)
  if(TARGET ${host})
    return()
  endif()
  set(_src ${PROJECT_BINARY_DIR}/${host}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT "// Compiles a precompiled header the tests share.\n")
  add_library(${host} OBJECT ${_src})
  target_link_libraries(${host} PRIVATE GTest::gmock GTest::gtest Threads::Threads ${ARGN})
  phom_warnings(${host})
  set(_headers ${_phom_test_pch_headers})
  if(ARGN)
    list(APPEND _headers <nlohmann/json.hpp>)
  endif()
  target_precompile_headers(${host} PRIVATE ${_headers})
endfunction()

# A GoogleTest executable whose cases each become a ctest test. LABELS marks slow ("long") or
# threaded ("threaded", also run under ThreadSanitizer) suites.
function(phom_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  set(_labels ${T_LABELS})
  if(NOT _labels)
    set(_labels unit)
  endif()
  # A long suite left out of a build is still defined, so what configures it still can; it is
  # neither built nor registered.
  set(_skip OFF)
  if("long" IN_LIST _labels AND NOT PHOM_LONG_TESTS)
    set(_skip ON)
  endif()
  if(_skip)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  else()
    add_executable(${name} ${T_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  phom_warnings(${name})
  # A suite's sources compile as a few combined files: they share most of their headers and the
  # code those headers instantiate, which each file would otherwise parse and generate again. So
  # the file-local names of a suite's sources must differ from file to file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if("nlohmann_json::nlohmann_json" IN_LIST T_LIBS)
    _phom_test_pch(phom_test_json_pch nlohmann_json::nlohmann_json)
    target_precompile_headers(${name} REUSE_FROM phom_test_json_pch)
  else()
    _phom_test_pch(phom_test_pch)
    target_precompile_headers(${name} REUSE_FROM phom_test_pch)
  endif()
  if(_skip)
    return()
  endif()
  # A long suite plays a unit suite's cases over many more runs under the same names; its tests
  # carry the suite's name in front, or the unit cases would take the long label with them.
  set(_prefix "")
  if("long" IN_LIST _labels)
    set(_prefix "${name}.")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${_prefix}" PROPERTIES LABELS "${_labels}"
                       DISCOVERY_TIMEOUT 60)
  # The ThreadSanitizer build compiles only these: they are all it runs.
  if("threaded" IN_LIST _labels)
    if(NOT TARGET phom_threaded_tests)
      add_custom_target(phom_threaded_tests)
    endif()
    add_dependencies(phom_threaded_tests ${name})
  endif()
endfunction()
