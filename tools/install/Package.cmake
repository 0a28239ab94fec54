# The Debian package, made by CPack from the install rules (tools/package.sh runs it):
# build/tortivane_VERSION_ARCH.deb with everything under /usr. Its library dependencies
# are computed from the program by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tortivane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The install rules see the real prefix (/usr) and a staging DESTDIR, so the desktop entry
# names the program where the package puts it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${TORT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hidden-object game in a confectionery town")
# The long description, wrapped as the control file keeps it.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tortivane.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Links (the website, the world highscores, the exit screen's cards) open in the
# desktop's browser through xdg-open; without it they stay closed and the game plays on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
