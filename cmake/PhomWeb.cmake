# The browser build (`emcmake cmake -S . -B build-web`, as `./play web` does): the libraries the
# game needs, the web backend and the page. No tests, benchmarks, SDL, SQLite or libcurl here:
# the store, the workers, the fetch and the window are the browser's (src/engine/web/).
#
# The toolchain's C++ library has coroutines only as <experimental/coroutine> (cmake/web/include
# stands in for <coroutine>, and the deprecation warning that brings is this build's alone), and
# exceptions are off unless asked for: the JSON reader and our argument checks throw. Clang
# (the toolchain's compiler) also calls a capture of a constant unneeded where g++ needs it.
set(nlohmann_json_DIR ${PROJECT_SOURCE_DIR}/cmake/web/nlohmann_json CACHE PATH
    "nlohmann-json for the browser build" FORCE)
add_compile_options(-fexceptions)
function(phom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror
                         -Wno-deprecated-experimental-coroutine -Wno-unused-lambda-capture)
endfunction()
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_link_options(-fexceptions)

foreach(dir cards engine match opponents search table save presentation services)
  add_subdirectory(src/${dir})
endforeach()
add_subdirectory(app)
