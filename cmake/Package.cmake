# `cpack -G DEB` in the build folder makes kestrelog_<version>_<arch>.deb from what `install` puts under
# the prefix. The libraries the programs link come from dpkg-shlibdeps; the rest the programs load at run
# time is named here: Qt's Russian texts for file dialogs and standard buttons, the Arial-metric font of
# the windows, and the video player (recommended: recording without video works without it).
set(CPACK_PACKAGE_NAME kestrelog)
set(CPACK_PACKAGE_VENDOR "Kestrelog")
set(CPACK_PACKAGE_CONTACT "Kestrelog maintainers <maintainers@users.noreply.c-seed-f28bef16.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scoring of animal behaviour from the keyboard, and record tables")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrelog records behaviour events from key presses, live or from a video played by mpv, with a\n"
    "timer table for test batteries; Tabulor turns the record files into tables for a spreadsheet.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mpv")
include(CPack)
