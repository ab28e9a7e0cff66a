# What a package installs: the two programs, the desktop entry, the icons,
# the AppStream metainfo and the manual page.
include(GNUInstallDirs)

set(OCTARO_APP_ID com.example.Octaro)

install(TARGETS octaro-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/man/octaro-levels.1.in ${PROJECT_BINARY_DIR}/man/octaro-levels.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/octaro-levels.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(OCTARO_GUI)
  install(TARGETS octaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/res/${OCTARO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/res/${OCTARO_APP_ID}.metainfo.xml
                 ${PROJECT_BINARY_DIR}/res/${OCTARO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/res/${OCTARO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/octaro.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/octaro-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME octaro.png)
  endforeach()
endif()

# A .deb whose library dependencies dpkg-shlibdeps derives from the binaries;
# the platform plugin, the font and the MIME database are loaded at run time,
# so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME octaro)
set(CPACK_PACKAGE_VENDOR "Veltra Software")
set(CPACK_PACKAGE_CONTACT "Veltra Software <sales@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "range and price levels calculator for market traders")
set(CPACK_PACKAGE_DESCRIPTION
    "Octaro shows the range between a high and a low price and fourteen levels at\n the eighths, the thirds and 125 to 200 per cent of it. The command\n octaro-levels gives the same figures to scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, shared-mime-info")
include(CPack)
