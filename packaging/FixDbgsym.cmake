# Run by cpack once the packages are built: CPack 3.25 writes the -dbgsym
# package's md5sums with the staging folder's absolute paths, leaves the
# .debug files executable and gives the package no copyright file. This
# rebuilds it as Debian's own -dbgsym packages are: md5sums of its own paths,
# files 0644, and its doc folder a link to the main package's, which it
# depends on at the exact version.
set(_ddebs ${CPACK_PACKAGE_FILES})
list(FILTER _ddebs INCLUDE REGEX "-dbgsym_[^/]*\\.ddeb$")
foreach(_ddeb IN LISTS _ddebs)
  set(_root "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-fix")
  file(REMOVE_RECURSE "${_root}")
  execute_process(COMMAND dpkg-deb -R "${_ddeb}" "${_root}" COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS "${_root}/DEBIAN/control" _depends REGEX "^Depends: ")
  if(NOT _depends MATCHES "^Depends: ([a-z0-9.+-]+) \\(= ")
    message(FATAL_ERROR "${_ddeb}: no exact Depends on the main package (${_depends})")
  endif()
  set(_main ${CMAKE_MATCH_1})
  file(GLOB_RECURSE _files RELATIVE "${_root}" "${_root}/usr/*")
  file(CHMOD_RECURSE "${_root}/usr" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                             WORLD_READ WORLD_EXECUTE)
  set(_md5sums "")
  foreach(_f IN LISTS _files)
    file(MD5 "${_root}/${_f}" _sum)
    string(APPEND _md5sums "${_sum}  ${_f}\n")
  endforeach()
  file(WRITE "${_root}/DEBIAN/md5sums" "${_md5sums}")
  file(MAKE_DIRECTORY "${_root}/usr/share/doc")
  file(STRINGS "${_root}/DEBIAN/control" _name REGEX "^Package: ")
  string(REPLACE "Package: " "" _name "${_name}")
  file(CREATE_LINK ${_main} "${_root}/usr/share/doc/${_name}" SYMBOLIC)
  execute_process(COMMAND dpkg-deb --root-owner-group -b "${_root}" "${_ddeb}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${_root}")
endforeach()
