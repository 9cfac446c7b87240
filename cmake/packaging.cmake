# `cpack -G DEB` (make package): ovalbook_<version>_amd64.deb, installing under /usr. The
# libraries it needs are found from the programs by dpkg-shlibdeps; the Qt platform plugins are
# loaded at run time, so no library names them and they are listed by hand.
set(OVALBOOK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ovalbook)
configure_file(${CMAKE_SOURCE_DIR}/resources/linux/changelog ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${CMAKE_BINARY_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(package-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/resources/linux/copyright ${CMAKE_BINARY_DIR}/changelog.gz
  DESTINATION ${OVALBOOK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovalbook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Ovalbook developers <ovalbook@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics keeper for rugby league and rugby union clubs")
set(CPACK_PACKAGE_DESCRIPTION
  "Ovalbook keeps one database file per club or competition: clubs, grades,
grounds, teams, players and every match with a scorecard for each side.
From it come ranked player and team reports, the competition ladder, a
player's complete record, match reports and charts, shown on screen and
saved as text, CSV or HTML. ovalbook-cli does the same from scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
