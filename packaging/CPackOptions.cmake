# Read by cpack. The program looks for its connection-test helper at the path compiled in from
# the build's install prefix, so a package laid out under any other prefix would install a
# program that cannot find its helper.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package installs under /usr, but this build's install prefix is "
                      "\"${CPACK_PACKAGING_INSTALL_PREFIX}\". Build the package from the package "
                      "preset: cmake --preset package && cmake --build --preset package && "
                      "cpack --preset package")
endif()
