# What `cmake --install` puts in place, and the Debian package CPack makes of it (`make package`).
# GNUInstallDirs' folders, so a packager may move any of them.

install(TARGETS spinshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${SPINSHOT_CONTENT_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SPINSHOT_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon at 16 to 512 pixels and scalable, as scripts/make-icon draws them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${SPINSHOT_APP_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/${SPINSHOT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SPINSHOT_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/spinshot.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spinshot)
set(CPACK_PACKAGE_VENDOR "The Spinshot authors")
set(CPACK_PACKAGE_CONTACT "The Spinshot authors <authors@spinshot.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A one-finger casual game: a tank fires at the turning towers
before it. A shot paints an unpainted segment; a shot on a painted one or a
wall fails. Paint every tier to sink the tower and clear the stage.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The shared libraries the binary links come from dpkg-shlibdeps. Besides them: the fonts the
# UI draws with (found through fontconfig at run time, so no library names them), and
# libGL, which libepoxy and SDL open at run time and which brings the Mesa drivers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-comfortaa, fonts-material-design-icons-iconfont, libgl1")
include(CPack)
