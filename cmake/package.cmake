# The Debian package, by CPack's DEB generator (scripts/package.sh runs it):
# the files of cmake/install.cmake under /usr, and as dependencies the
# packages of the shared libraries the programs link (SDL2, libpng, pugixml,
# libcsv, ...), found by dpkg-shlibdeps (dpkg-dev and file must be there);
# in share/doc/zamo/ the package's copyright file (machine-readable: whose the
# files are, the fonts' licences) and its changelog, as Debian's packages have,
# and lintian's overrides of what a package outside Debian's archive is.

set(ZAMO_PACKAGE_MAINTAINER "ZAMO for Linux maintainers <maintainers@zamo.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zamo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${ZAMO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiple-choice question lists and a timed quiz, in Italian")
set(CPACK_PACKAGE_DESCRIPTION
"ZAMO is a full-screen program in Italian for writing lists of multiple-choice
questions (editor, settings, checks, question files *.ZMO) and playing them as
a timed graphics quiz. It was a DOS program; this is the same program rebuilt
for Linux, with the same screens, texts, keys, timings, sounds and file format,
in a window of its own or in a terminal.

The package holds zamo, zamo-script (scripted runs without a screen),
zamo-list (question files to and from Aiken, GIFT, Moodle XML and CSV) and
zamo-classe (a whole class playing one list live, each pupil on a phone), the
graphics files of the game and three sample lists (geografia, storia,
scienze).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # zamo_<version>-<release>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# The changelog: its newest entry must be this package's version, so that a
# new version without its entry fails here rather than in lintian.
set(ZAMO_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(ZAMO_CHANGELOG "${CMAKE_BINARY_DIR}/packaging/changelog.Debian")
configure_file(packaging/changelog.Debian.in "${ZAMO_CHANGELOG}" @ONLY)
file(STRINGS "${ZAMO_CHANGELOG}" ZAMO_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZAMO_CHANGELOG_TOP MATCHES "^zamo \\(${ZAMO_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian.in begins \"${ZAMO_CHANGELOG_TOP}\": "
                      "its newest entry must be version ${ZAMO_PACKAGE_VERSION}")
endif()
if(ZAMO_GZIP)
  add_custom_command(
    OUTPUT "${ZAMO_CHANGELOG}.gz"
    COMMAND ${CMAKE_COMMAND} -DGZIP=${ZAMO_GZIP} -DIN=${ZAMO_CHANGELOG} -DOUT=${ZAMO_CHANGELOG}.gz
            -P "${CMAKE_SOURCE_DIR}/cmake/compress_man_page.cmake"
    DEPENDS "${ZAMO_CHANGELOG}" "${CMAKE_SOURCE_DIR}/cmake/compress_man_page.cmake"
    COMMENT "Compressing the package's changelog"
    VERBATIM)
  add_custom_target(zamo_changelog ALL DEPENDS "${ZAMO_CHANGELOG}.gz")
  install(FILES "${ZAMO_CHANGELOG}.gz" DESTINATION share/doc/zamo)
else()
  install(FILES "${ZAMO_CHANGELOG}" DESTINATION share/doc/zamo)
endif()
install(FILES packaging/copyright DESTINATION share/doc/zamo)
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME zamo)
