# What a package installs: the two programs, the desktop entry, the icons,
# the AppStream metainfo, the manual pages, the changelog and the copyright.
include(GNUInstallDirs)

set(OCTARO_APP_ID com.example.Octaro)

# Manual pages and the changelog are installed compressed, as Debian keeps
# them; gzip -n leaves out the time, so the same sources give the same bytes.
find_program(OCTARO_GZIP gzip REQUIRED)
set(OCTARO_COMPRESSED_FILES)
function(octaro_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(output ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "${OCTARO_GZIP} -9nc \"$1\" > \"$2\"" gzip ${source} ${output}
                     DEPENDS ${source} VERBATIM)
  install(FILES ${output} DESTINATION ${destination})
  set(OCTARO_COMPRESSED_FILES ${OCTARO_COMPRESSED_FILES} ${output} PARENT_SCOPE)
endfunction()

set(OCTARO_MAN_PAGES octaro-levels)
if(OCTARO_GUI)
  list(APPEND OCTARO_MAN_PAGES octaro)
endif()
foreach(page ${OCTARO_MAN_PAGES})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
  octaro_install_compressed(${PROJECT_BINARY_DIR}/man/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
octaro_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DATADIR}/doc/octaro)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/octaro)
add_custom_target(octaro_docs ALL DEPENDS ${OCTARO_COMPRESSED_FILES})

install(TARGETS octaro-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
set(CPACK_PACKAGE_VENDOR "${OCTARO_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${OCTARO_PUBLISHER} <${OCTARO_MAIL_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "range and price levels calculator for market traders")
set(CPACK_PACKAGE_DESCRIPTION
    "Octaro shows the range between a high and a low price and fourteen levels at\n the eighths, the thirds and 125 to 200 per cent of it. The command\n octaro-levels gives the same figures to scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OCTARO_WEBSITE}")
# Stripped programs. (CPack's separate -dbgsym package would lack the
# copyright file and the md5sums that Debian's checker asks of it.)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, shared-mime-info")
# A cross build packages for the machine it builds for (arm64), not this one.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
include(CPack)
