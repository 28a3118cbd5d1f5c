# Read by cpack when it packs. A Debian package lives under /usr, and the program looks for
# its data where it was configured to be installed, so a build for another prefix is not
# packed: the package would put files in /usr/local, or the program would miss them.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "The Debian package wants a build configured with -DCMAKE_INSTALL_PREFIX=/usr, "
                        "not ${CPACK_PACKAGING_INSTALL_PREFIX}; scripts/package makes one")
endif()
