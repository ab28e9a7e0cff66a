# What a Windows user gets: octaro-<version>-setup.exe (NSIS), and
# octaro-<version>-windows-x86_64.zip for those who cannot install; both hold
# octaro.exe and octaro-levels.exe, stripped, the licence, and the licence of
# the fonts octaro.exe carries. Built into <build>/packages by the target
# octaro_windows_packages.
find_program(OCTARO_MAKENSIS makensis REQUIRED)

set(packages ${PROJECT_BINARY_DIR}/packages)
set(programs ${PROJECT_BINARY_DIR}/packages-programs)
set(setup ${packages}/octaro-${PROJECT_VERSION}-setup.exe)
set(zip ${packages}/octaro-${PROJECT_VERSION}-windows-x86_64.zip)

# The licence, from the text of the Debian copyright file: one place for it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright copyright)
set(licence "")
set(inLicence FALSE)
foreach(line IN LISTS copyright)
  if(line MATCHES "^License: ")
    set(inLicence TRUE)
  elseif(inLicence AND line MATCHES "^ \\.$")
    string(APPEND licence "\r\n")
  elseif(inLicence AND line MATCHES "^ (.*)$")
    string(APPEND licence "${CMAKE_MATCH_1}\r\n")
  else()
    set(inLicence FALSE)
  endif()
endforeach()
file(WRITE ${programs}/LICENSE.txt "Octaro ${PROJECT_VERSION}\r\nCopyright 2026 ${OCTARO_PUBLISHER}\r\n\r\n${licence}")
# The fonts' copyright and licence (SIL Open Font License 1.1), as Debian has
# them, with Windows line ends.
file(READ ${OCTARO_FONT_LICENCE} fontLicence)
string(REPLACE "\n" "\r\n" fontLicence "${fontLicence}")
file(WRITE ${programs}/LICENSE-fonts.txt "${fontLicence}")

add_custom_command(
  OUTPUT ${setup} ${zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packages}
  COMMAND ${CMAKE_STRIP} -o ${programs}/octaro.exe $<TARGET_FILE:octaro>
  COMMAND ${CMAKE_STRIP} -o ${programs}/octaro-levels.exe $<TARGET_FILE:octaro-levels>
  COMMAND ${OCTARO_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${OCTARO_PUBLISHER}"
          -DWEBSITE=${OCTARO_WEBSITE} -DPROGRAMS=${programs} -DICON=${OCTARO_ICO} -DOUTFILE=${setup}
          ${PROJECT_SOURCE_DIR}/packaging/windows/octaro.nsi
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${programs}
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip octaro.exe octaro-levels.exe LICENSE.txt LICENSE-fonts.txt
  DEPENDS octaro octaro-levels ${OCTARO_ICO} ${PROJECT_SOURCE_DIR}/packaging/windows/octaro.nsi
          ${PROJECT_SOURCE_DIR}/packaging/copyright
  VERBATIM)
add_custom_target(octaro_windows_packages ALL DEPENDS ${setup} ${zip})
set(OCTARO_WINDOWS_SETUP ${setup})
set(OCTARO_WINDOWS_ZIP ${zip})
