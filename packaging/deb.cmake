# The Debian package: `cmake --build <dir> --target package` writes ondrel_<version>_<arch>.deb.
set(ONDREL_PACKAGE_MAINTAINER "Ondrel maintainers <maintainers@ondrel.example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondrel)
set(CPACK_PACKAGE_VENDOR Ondrel)
set(CPACK_PACKAGE_CONTACT "${ONDREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Each line becomes a line of the package's description, indented by one blank: 79 columns at most.
set(CPACK_PACKAGE_DESCRIPTION
  "A small desktop converter for people who measure in inches and fractions. It
shows a typed decimal, fraction or mixed number as a decimal with the chosen
places, as the closest fraction under a denominator limit, or as the nearest
1/16, 1/32 or 1/64.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program's files only: the library's headers, archive and CMake package (the Development
# component) are for building other programs, not for running this one.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
# Stripped in the staging folder, as Debian strips: see strip_programs.cmake.
set(CPACK_ONDREL_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/strip_programs.cmake)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ONDREL_HOME_PAGE}")
# dpkg-shlibdeps reads the libraries the program links (Qt 6 Widgets, Gui, Core and the C++
# run time) and writes them, with their lowest versions, into Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A click on the attribution line hands the home page to xdg-open; without it nothing opens.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
