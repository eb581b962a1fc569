# The browser build reads nlohmann-json, a header-only library, from the machine's Debian
# package: the toolchain's own sysroot does not hold it, so its headers are linked in one by one.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_phom_json_include ${CMAKE_BINARY_DIR}/web-include)
  file(MAKE_DIRECTORY ${_phom_json_include})
  if(NOT EXISTS ${_phom_json_include}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_phom_json_include}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES ${_phom_json_include}
                        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${_phom_json_include})
endif()
set(nlohmann_json_FOUND TRUE)
set(nlohmann_json_VERSION 3.11.2)
