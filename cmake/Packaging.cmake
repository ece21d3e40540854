# The Debian package: `cpack -G DEB` in the build folder (./scripts/dev.sh package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeltarace)
set(CPACK_PACKAGE_VENDOR "Kelvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Runs a radio-control pylon air race")
set(CPACK_PACKAGE_DESCRIPTION "ZELTARace registers pilots and planes, builds the heat matrix of each class,\n\
scores the heats and prints heat sheets, heat cards, results and pilot cards.\n\
RosterTool moves the pilot roster to and from CSV; RaceTool scripts race files.")
set(CPACK_PACKAGE_CONTACT "ZELTARace developers <zeltarace@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies come from the shared libraries the programs use; libKel ships
# inside the package, so its own shlibs entry is made too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src)
# Printing goes through CUPS; the desktop learns the file types and icons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, printer-driver-cups-pdf")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "shared-mime-info, desktop-file-utils")
include(CPack)
