# Installing the clock as a desktop program: the two executables and the WAV
# player plugin, the menu entry, the icon and the AppStream metadata, and a Debian package of the same
# files through CPack.

include(GNUInstallDirs)

set(VEXLO_APP_ID org.vexlo.Vexlo)

install(TARGETS vexlo vexlo-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The WAV player plugin, where the program looks for it once installed
# (SystemSoundDevice::PluginPathFor): lib/vexlo beside bin.
install(TARGETS vexlo_wavplayer LIBRARY DESTINATION lib/vexlo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VEXLO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VEXLO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${VEXLO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${VEXLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VEXLO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME vexlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vexlo")
set(CPACK_PACKAGE_CONTACT "L'équipe Vexlo <vexlo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horloge analogique ronde pour le bureau")
set(CPACK_PACKAGE_DESCRIPTION
    "Horloge ronde, sans bordure et en partie transparente, avec alarmes,\nplages horaires et options d'apparence.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; these are needed at run time
# without being linked: the X11 platform plugin and the fonts the windows name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-liberation, qt6-translations-l10n")
include(CPack)
