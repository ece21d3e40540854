# The Debian package. `./scripts/dev.sh package` builds it from a Release build
# folder of its own; the ctest test install_package packages the tested build,
# so CI does not compile the tree a second time just for the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeltarace)
set(CPACK_PACKAGE_VENDOR "Kelvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Who answers for the package, and where the project lives: the package's
# Maintainer and Homepage, the copyright file and the AppStream entry.
set(ZELTA_CONTACT "ZELTARace developers <zeltarace@kelvane.org>")
set(ZELTA_HOMEPAGE "https://kelvane.org/zeltarace")
set(ZELTA_APPSTREAM_ID org.kelvane.zeltarace)
set(CPACK_PACKAGE_CONTACT ${ZELTA_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELTA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "radio-control pylon air race manager")
set(CPACK_PACKAGE_DESCRIPTION "ZELTARace registers pilots and planes, builds the heat matrix of each\n\
class, scores the heats and prints heat sheets, heat cards, results and\n\
pilot cards.\n\
RosterTool moves the pilot roster to and from CSV; RaceTool scripts race\n\
files.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug information never goes into the package. A build that has it
# (RelWithDebInfo, as CI's) hands it to zeltarace-dbgsym, a .ddeb with the
# files under /usr/lib/debug/.build-id where gdb looks; a Release build has
# none and is only stripped.
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Debug)$")
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/FixDbgsym.cmake)
else()
  set(CPACK_STRIP_FILES ON)
endif()
# Dependencies come from the shared libraries the programs use. libKel is the
# programs' private library (/usr/lib/zeltarace): no shlibs entry, no ldconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
# Printing goes through CUPS; the desktop learns the file types and icons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, printer-driver-cups-pdf")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "shared-mime-info, desktop-file-utils")
add_subdirectory(packaging)
include(CPack)
