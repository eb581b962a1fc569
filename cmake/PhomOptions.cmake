# Build options shared by every target of the project.
#   PHOM_SANITIZE   "" | "address;undefined" | "thread": instruments the whole build.
#   PHOM_BUILD_BENCH builds bench/ (off in sanitizer builds, where timings mean nothing).
set(PHOM_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined or thread")
option(PHOM_BUILD_BENCH "Build the benchmarks" ON)

if(PHOM_SANITIZE)
  list(JOIN PHOM_SANITIZE "," _phom_san)
  add_compile_options(-fsanitize=${_phom_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_phom_san})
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

# A GoogleTest executable whose cases each become a ctest test. LABELS marks slow ("long") or
# threaded ("threaded", also run under ThreadSanitizer) suites.
function(phom_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  phom_warnings(${name})
  set(_labels ${T_LABELS})
  if(NOT _labels)
    set(_labels unit)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${_labels}" DISCOVERY_TIMEOUT 60)
  # The ThreadSanitizer build compiles only these: they are all it runs.
  if("threaded" IN_LIST _labels)
    if(NOT TARGET phom_threaded_tests)
      add_custom_target(phom_threaded_tests)
    endif()
    add_dependencies(phom_threaded_tests ${name})
  endif()
endfunction()
