# SPDX-License-Identifier: GPL-3.0-or-later

# Debian package of the installed programs (cpack -G DEB): n-eck with its desktop entry, icons
# and AppStream metainfo, n-eck-werte, both manual pages, the copyright file and the changelog,
# installed under /usr. tests/packaging builds it and runs lintian on it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "n-eck")
set(CPACK_PACKAGE_CONTACT "n-Eck developers <n-eck@example.invalid>")
set(CPACK_PACKAGE_VENDOR "n-Eck")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; cpack indents these lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "n-Eck computes the section properties of a plane polygonal cross-section
from the coordinates of its corners, typed into two lists, and draws the
section with its centroid marked.
.
Beside it, a second window shows every value of the section: the moments of
inertia and the product moment, the principal axes and moments, the radii of
gyration, the elastic section moduli, the plastic neutral axes, plastic
section moduli and shape factors, and by finite elements the torsion
constant, the warping constant, the shear centre and the shear areas.
.
Sections are read from text files of corners (as spreadsheets write them)
and from DXF drawings, or made from standard shapes. The command-line
program n-eck-werte computes the same values for scripts, as text, CSV or
JSON, and draws the section as SVG or DXF.")
# The libraries the executable links (Qt 6 Core, Gui, Widgets, PrintSupport, Svg and the C++ run
# time) come from dpkg-shlibdeps. Qt's X11 platform plug-in ships with libqt6gui6; on a Wayland
# desktop the window runs through XWayland unless the Wayland plug-in is there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts in German, which the window loads at start-up: no library links them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
