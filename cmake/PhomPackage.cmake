# The Debian package of the program (cpack -G DEB in a build folder, best the release one):
# named and versioned from project(), holding what `cmake --install` installs under /usr, and
# depending on Debian's runtime packages of the libraries it links (found by dpkg-shlibdeps) and
# on the fonts it draws its text with.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vietnamese rummy card game (phỏm, tá lả)")
set(CPACK_PACKAGE_DESCRIPTION
    "Phom (phỏm, also called tá lả) is the Vietnamese rummy card game: four seats, one deck of
52 cards. You play one seat against three computer opponents, offline, in a window.")
set(CPACK_PACKAGE_CONTACT "Phom maintainers <maintainers@phom.invalid>"
    CACHE STRING "The maintainer named in the package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
