# Debian package of the installed program (cpack -G DEB).
set(CPACK_PACKAGE_NAME "n-eck")
set(CPACK_PACKAGE_CONTACT "n-Eck developers <n-eck@example.invalid>")
set(CPACK_PACKAGE_VENDOR "n-Eck")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
