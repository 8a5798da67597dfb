# The Debian package of quenlo (native tree): `cpack -G DEB` in build/native
# makes quenlo_VERSION_ARCH.deb from the install rules (bin/quenlo and its
# man page). The libraries it needs are found by dpkg-shlibdeps, so a new
# link dependency is declared without a change here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quenlo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Quenlo <quenlo@example.jp>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cut a file into pieces for removable media, and restore it")
set(CPACK_PACKAGE_DESCRIPTION
    "quenlo cuts a large file into numbered pieces sized for floppy disks, units of\n"
    "5 or 10 MB or any size, with a manifest, and restores it byte for byte. It reads\n"
    "and writes the sets of the Windows program Quenlo.EXE.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
include(CPack)
