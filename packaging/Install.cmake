# SPDX-License-Identifier: MIT
# Installing the clock as a desktop program: the two executables and the sound
# plugins, the menu entry, the icon and the AppStream metadata, the
# manual pages, the copyright and the changelog, and a Debian package of the
# same files through CPack.

include(GNUInstallDirs)

set(VEXLO_APP_ID org.vexlo.Vexlo)
set(VEXLO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vexlo)

# Whoever publishes the package names a real address here. The default is a
# placeholder the package checker is meant to flag.
set(VEXLO_PLACEHOLDER_MAINTAINER "L'équipe Vexlo <vexlo@localhost>")
set(VEXLO_PACKAGE_MAINTAINER "${VEXLO_PLACEHOLDER_MAINTAINER}"
    CACHE STRING "Maintainer of the Debian package and signer of its changelog, \"Name <address>\"")
if(NOT VEXLO_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <([^<>@ ]+@[^<> ]+)>$")
  message(FATAL_ERROR "VEXLO_PACKAGE_MAINTAINER wants \"Name <address>\", not \"${VEXLO_PACKAGE_MAINTAINER}\"")
endif()
# For the package's tests.
set(VEXLO_MAINTAINER_ADDRESS ${CMAKE_MATCH_1})
if(VEXLO_PACKAGE_MAINTAINER STREQUAL VEXLO_PLACEHOLDER_MAINTAINER)
  set(VEXLO_MAINTAINER_IS_PLACEHOLDER 1)
else()
  set(VEXLO_MAINTAINER_IS_PLACEHOLDER 0)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
vexlo_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG vexlo "${VEXLO_PACKAGE_MAINTAINER}"
                     ${CMAKE_BINARY_DIR}/packaging/changelog VEXLO_RELEASES)

# Debian wants manual pages and changelogs compressed, at the highest level and
# without a time stamp so that two builds give the same files.
set(VEXLO_COMPRESSED_DOCS)
function(vexlo_compressed_doc source relative)
  set(copy ${CMAKE_BINARY_DIR}/packaging/${relative})
  if(NOT source STREQUAL copy)
    configure_file(${source} ${copy} COPYONLY)
  endif()
  add_custom_command(OUTPUT ${copy}.gz COMMAND gzip -9nkf ${copy} DEPENDS ${copy} VERBATIM)
  set(VEXLO_COMPRESSED_DOCS ${VEXLO_COMPRESSED_DOCS} ${copy}.gz PARENT_SCOPE)
endfunction()

vexlo_compressed_doc(${CMAKE_BINARY_DIR}/packaging/changelog changelog)
set(VEXLO_MANUAL_PAGES man1/vexlo.1 man1/vexlo-snapshot.1 fr/man1/vexlo.1 fr/man1/vexlo-snapshot.1)
foreach(page IN LISTS VEXLO_MANUAL_PAGES)
  vexlo_compressed_doc(${PROJECT_SOURCE_DIR}/man/${page} man/${page})
endforeach()
add_custom_target(vexlo_docs ALL DEPENDS ${VEXLO_COMPRESSED_DOCS})

foreach(page IN LISTS VEXLO_MANUAL_PAGES)
  get_filename_component(folder ${page} DIRECTORY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${VEXLO_DOC_DIR})

install(TARGETS vexlo vexlo-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The WAV player and desktop bell plugins, where the program looks for them
# once installed (SystemSoundDevice::PluginPathFor): lib/vexlo/plugins beside
# bin. They are the program's own plugins, no libraries for others to link: one
# folder deeper than lib/vexlo, CPack no longer takes them for shared libraries
# and adds no maintainer scripts that run ldconfig.
install(TARGETS vexlo_wavplayer vexlo_bell LIBRARY DESTINATION lib/vexlo/plugins)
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
set(CPACK_PACKAGE_CONTACT "${VEXLO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horloge analogique ronde pour le bureau")
set(CPACK_PACKAGE_DESCRIPTION
    "Horloge ronde, sans bordure et en partie transparente, avec alarmes,\nplages horaires et options d'apparence.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; these are needed at run time
# without being linked: the X11 platform plugin, the SVG plugins that draw the
# program's icon, the fonts the windows name,
# the sound theme's beep and libcanberra's backend for the sound server
# (PulseAudio, or PipeWire's PulseAudio service).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, libqt6svg6, fonts-liberation, qt6-translations-l10n, sound-theme-freedesktop, libcanberra-pulse")
include(CPack)
