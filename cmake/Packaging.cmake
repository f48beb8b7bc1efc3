# How Voltaro is delivered: the version record and icon of the Windows program,
# the menu entry, icons and software-centre record on Linux, and the .deb.
# The CMake project version is the one and only source of the version.

set(VOLTARO_RELEASE_DATE "2026-12-15" CACHE STRING "Date of this release, YYYY-MM-DD")
if(NOT VOLTARO_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
    message(FATAL_ERROR "VOLTARO_RELEASE_DATE must read YYYY-MM-DD, not '${VOLTARO_RELEASE_DATE}'")
endif()

set(VOLTARO_ICON_SIZES 16 24 32 48 64 128 256)
include(${CMAKE_CURRENT_LIST_DIR}/VersionRecord.cmake)

if(WIN32)
    enable_language(RC)
    target_sources(voltaro PRIVATE ${VOLTARO_RC_FILE} ${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest)
    # The manifest goes in through the .rc, the same for every toolchain; the
    # MSVC linker must not add a second one of its own.
    set_source_files_properties(${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${VOLTARO_RC_FILE} PROPERTIES OBJECT_DEPENDS
        "${PROJECT_SOURCE_DIR}/assets/voltaro.ico;${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest")
    if(MSVC)
        target_link_options(voltaro PRIVATE /MANIFEST:NO)
    endif()
endif()

# ---- Linux desktop integration ----------------------------------------------
function(voltaro_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
voltaro_xml_text(VOLTARO_XML_COMPANY "${VOLTARO_COMPANY_NAME}")
voltaro_xml_text(VOLTARO_XML_MAKER_URL "${VOLTARO_MAKER_URL}")
configure_file(${VOLTARO_PACKAGING_DIR}/linux/voltaro.desktop.in
    ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.desktop @ONLY)
configure_file(${VOLTARO_PACKAGING_DIR}/linux/voltaro.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.metainfo.xml @ONLY)
# The machine-readable copyright file of a Debian package names the holder
# without the "Copyright ©" of the copyright line.
string(REGEX REPLACE "^(Copyright|\\(C\\)|©| )+" "" VOLTARO_COPYRIGHT_HOLDER "${VOLTARO_COPYRIGHT}")
configure_file(${VOLTARO_PACKAGING_DIR}/linux/copyright.in ${CMAKE_BINARY_DIR}/generated/copyright @ONLY)

if(UNIX AND NOT APPLE)
    include(GNUInstallDirs)
    # The program links only the system's libraries: no run path, so nothing
    # placed beside it can be loaded in their stead.
    set_target_properties(voltaro PROPERTIES INSTALL_RPATH "")
    install(TARGETS voltaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_BINARY_DIR}/generated/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/voltaro)
    install(FILES ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # Every size and scale the picture generator made (NxN and the doubled
    # NxN@2); the sizes a desktop needs are named too, so that a missing one
    # fails the install instead of going unnoticed.
    foreach(size IN LISTS VOLTARO_ICON_SIZES)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/hicolor/${size}x${size}/apps/voltaro.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "voltaro.png")

    # CPack writes its settings into a CMake file between quotes, as they are:
    # a text from the build settings goes there escaped.
    string(REGEX REPLACE "([\\\"$])" "\\\\\\1" VOLTARO_CPACK_COMPANY "${VOLTARO_COMPANY_NAME}")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME voltaro)
    set(CPACK_PACKAGE_VENDOR "${VOLTARO_CPACK_COMPANY}")
    set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tells what electricity costs (Berechnet Stromkosten)")
    # CPack puts the summary above this as the first line.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Voltaro is a small offline desktop program in German. It turns an\n"
        "appliance's power, its operating hours and the price per kWh into\n"
        "kWh and euros per year, month or day, and two meter readings into\n"
        "consumption and total cost.\n"
        ".\n"
        "Voltaro ist ein kleines Programm ohne Internetzugriff. Es rechnet\n"
        "Leistung, Betriebsstunden und Strompreis eines Elektrogeräts in kWh\n"
        "und Euro pro Jahr, Monat oder Tag um, und zwei Zählerstände in\n"
        "Verbrauch und Gesamtkosten.")
    string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VOLTARO_CPACK_COMPANY} <voltaro@${VOLTARO_MAKER_HOST}>")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOLTARO_MAKER_URL}")
    set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # What the program loads at run time beyond the libraries it links, which
    # dpkg-shlibdeps adds: the X11 platform plugin and the JPEG reader for the
    # banner (both in libqt6gui6 on Debian 12), Qt's German texts, and the
    # fonts. The window is laid out for DejaVu Sans Condensed; with only the
    # wider DejaVu Sans of a bare system the labels run into the fields.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6gui6 (>= 6.4), qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
    # The Wayland platform plugin, so that a Wayland session (GNOME, Plasma)
    # runs the program natively; without it, it still runs through XWayland.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_STRIP_FILES ON)
    include(CPack)
endif()

# ---- Windows installer and zip ------------------------------------------------
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeploy.cmake)
endif()
