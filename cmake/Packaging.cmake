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
    # MSVC linker must not add a second one of its own. The sources' properties
    # are those of the program's own folder, where a change of the icon or the
    # manifest has to compile the .rc anew.
    set_source_files_properties(${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest TARGET_DIRECTORY voltaro
        PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${VOLTARO_RC_FILE} TARGET_DIRECTORY voltaro PROPERTIES OBJECT_DEPENDS
        "${PROJECT_SOURCE_DIR}/assets/voltaro.ico;${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest")
    if(MSVC)
        target_link_options(voltaro PRIVATE /MANIFEST:NO)
    else()
        # Terminal-server aware, as MSVC's linker marks every program: a remote
        # desktop session then spares Voltaro the compatibility layer that
        # shadows the Windows folder and the machine's registry for old programs.
        target_link_options(voltaro PRIVATE -Wl,--tsaware)
    endif()
endif()

# ---- Linux desktop integration ----------------------------------------------
# The system this is built on, as /etc/os-release names it: a .deb is made for
# the Debian release it is built on, and its software-centre record for the
# AppStream that release reads.
set(VOLTARO_OS_ID "")
set(VOLTARO_OS_VERSION_ID "")
set(VOLTARO_OS_CODENAME "")
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release _voltaro_os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
    foreach(line IN LISTS _voltaro_os_release)
        string(REGEX MATCH "^([A-Z_]+)=\"?([^\"]*)\"?$" _ "${line}")
        set(_voltaro_os_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endforeach()
    set(VOLTARO_OS_ID "${_voltaro_os_ID}")
    set(VOLTARO_OS_VERSION_ID "${_voltaro_os_VERSION_ID}")
    set(VOLTARO_OS_CODENAME "${_voltaro_os_VERSION_CODENAME}")
endif()

function(voltaro_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
voltaro_xml_text(VOLTARO_XML_COMPANY "${VOLTARO_COMPANY_NAME}")
voltaro_xml_text(VOLTARO_XML_MAKER_URL "${VOLTARO_MAKER_URL}")
voltaro_xml_text(VOLTARO_XML_BUGS_URL "${VOLTARO_BUGS_URL}")
voltaro_xml_text(VOLTARO_XML_SOURCE_URL "${VOLTARO_SOURCE_URL}")
# The pictures of scripts/screenshot.sh lie on the maker's site, a folder for
# each release, so that an older record keeps showing its own.
string(REGEX REPLACE "/$" "" _voltaro_maker_base "${VOLTARO_MAKER_URL}")
voltaro_xml_text(VOLTARO_XML_SCREENSHOTS_URL "${_voltaro_maker_base}/screenshots/${VOLTARO_VERSION}/")
# AppStream 1.0 (Debian 13) names the developer in a <developer> element with
# an id and calls <developer_name> deprecated; 0.16 (Debian 12) knows only
# <developer_name>, and its software centre shows nothing else. The record
# takes the form that the AppStream of the release it is built for reads,
# whatever tools the build machine has.
if(VOLTARO_OS_ID STREQUAL "debian" AND VOLTARO_OS_VERSION_ID MATCHES "^[0-9]+$"
        AND VOLTARO_OS_VERSION_ID LESS 13)
    set(VOLTARO_XML_DEVELOPER "<developer_name>${VOLTARO_XML_COMPANY}</developer_name>")
else()
    # The developer's id is the maker's reversed host, as the application id
    # is without the program's name.
    string(REGEX REPLACE "\\.[^.]+$" "" _voltaro_developer_id "${VOLTARO_APP_ID}")
    set(VOLTARO_XML_DEVELOPER "<developer id=\"${_voltaro_developer_id}\">\n    <name>${VOLTARO_XML_COMPANY}</name>\n  </developer>")
endif()
configure_file(${VOLTARO_PACKAGING_DIR}/linux/voltaro.desktop.in
    ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.desktop @ONLY)
configure_file(${VOLTARO_PACKAGING_DIR}/linux/voltaro.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/generated/${VOLTARO_APP_ID}.metainfo.xml @ONLY)
# The machine-readable copyright file of a Debian package names the holder
# without the "Copyright ©" of the copyright line, and gives the licence text
# of LICENSE, every line indented, an empty one as " .".
string(REGEX REPLACE "^(Copyright|\\(C\\)|©| )+" "" VOLTARO_COPYRIGHT_HOLDER "${VOLTARO_COPYRIGHT}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _voltaro_licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(FIND "${_voltaro_licence}" "Permission is hereby granted" _voltaro_at)
if(_voltaro_at EQUAL -1)
    message(FATAL_ERROR "LICENSE holds no Expat text")
endif()
string(SUBSTRING "${_voltaro_licence}" ${_voltaro_at} -1 _voltaro_licence)
string(STRIP "${_voltaro_licence}" _voltaro_licence)
string(REPLACE "\n\n" "\n.\n" _voltaro_licence "${_voltaro_licence}")
string(REPLACE "\n" "\n " VOLTARO_COPYRIGHT_LICENCE " ${_voltaro_licence}")
configure_file(${VOLTARO_PACKAGING_DIR}/linux/copyright.in ${CMAKE_BINARY_DIR}/generated/copyright @ONLY)

# The Debian changelog and the manual pages in English and German, compressed
# as Debian keeps them (gzip -9n: no name, no time stamp in the header).
function(voltaro_debian_documents)
    set(VOLTARO_PACKAGE_MAINTAINER "${VOLTARO_COMPANY_NAME} <voltaro@${VOLTARO_MAKER_HOST}>")
    # The changelog's date is the release date as RFC 5322 wants it, with its
    # day of the week (Sakamoto's rule).
    string(REPLACE "-" ";" date "${VOLTARO_RELEASE_DATE}")
    list(GET date 0 year)
    list(GET date 1 month)
    list(GET date 2 day)
    math(EXPR month "${month}")
    math(EXPR day "${day}")
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday)
    list(GET months ${index} month_name)
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(VOLTARO_CHANGELOG_DATE "${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000")

    find_program(VOLTARO_GZIP gzip REQUIRED)
    set(generated ${CMAKE_BINARY_DIR}/generated)
    #   template | generated file | where it is installed | by every install or the .deb alone
    set(documents
        "changelog.Debian.in|changelog.Debian|${CMAKE_INSTALL_DATADIR}/doc/voltaro|deb"
        "voltaro.1.in|man/voltaro.1|${CMAKE_INSTALL_MANDIR}/man1|all"
        "voltaro.de.1.in|man/de/voltaro.1|${CMAKE_INSTALL_MANDIR}/de/man1|all")
    foreach(document IN LISTS documents)
        string(REPLACE "|" ";" document "${document}")
        list(GET document 0 template)
        list(GET document 1 name)
        list(GET document 2 destination)
        list(GET document 3 installs)
        configure_file(${VOLTARO_PACKAGING_DIR}/linux/${template} ${generated}/${name} @ONLY)
        # At configure time, as the template is configured: a build of the
        # program alone can be installed and packed.
        execute_process(COMMAND ${VOLTARO_GZIP} -9nkf ${generated}/${name} COMMAND_ERROR_IS_FATAL ANY)
        if(installs STREQUAL "deb")
            install(FILES ${generated}/${name}.gz DESTINATION ${destination} COMPONENT debian EXCLUDE_FROM_ALL)
        else()
            install(FILES ${generated}/${name}.gz DESTINATION ${destination})
        endif()
    endforeach()
endfunction()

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
    # One build for each Debian release, each with the dependencies of its
    # release: the revision names the release, and "~" sorts it below a plain
    # revision, so 2.0.2-1~deb12u1 < 2.0.2-1~deb13u1 < 2.0.2-1, and a system
    # upgraded to the next release gets that release's build.
    if(VOLTARO_OS_ID STREQUAL "debian" AND VOLTARO_OS_VERSION_ID MATCHES "^[0-9]+$")
        set(VOLTARO_DEB_REVISION "1~deb${VOLTARO_OS_VERSION_ID}u1")
        set(VOLTARO_DEB_DISTRIBUTION "${VOLTARO_OS_CODENAME}")
        set(VOLTARO_DEB_RELEASE_NAME "Debian ${VOLTARO_OS_VERSION_ID}")
    else()
        set(VOLTARO_DEB_REVISION 1)
        set(VOLTARO_DEB_DISTRIBUTION unstable)
        set(VOLTARO_DEB_RELEASE_NAME "Debian")
    endif()
    set(VOLTARO_DEB_VERSION "${VOLTARO_VERSION}-${VOLTARO_DEB_REVISION}")

    # CPack writes its settings into a CMake file between quotes, as they are:
    # a text from the build settings goes there escaped.
    string(REGEX REPLACE "([\\\"$])" "\\\\\\1" VOLTARO_CPACK_COMPANY "${VOLTARO_COMPANY_NAME}")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME voltaro)
    set(CPACK_PACKAGE_VENDOR "${VOLTARO_CPACK_COMPANY}")
    set(CPACK_PACKAGE_VERSION "${VOLTARO_VERSION}")
    # Everything "cmake --install" installs, and beside it what only a Debian
    # package carries: the component "debian", which "cmake --install" leaves
    # out (the Debian changelog, installed with the manual pages below).
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Voltaro;ALL;/" "${CMAKE_BINARY_DIR};Voltaro;debian;/")
    # In English, as Debian's descriptions are; CPack puts the summary above
    # the rest as the first line.
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "electricity cost calculator with a German interface")
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Voltaro is a small offline desktop program in German. It turns an\n"
        "appliance's power, its operating hours and the price per kWh into\n"
        "kWh and euros per year, month or day, and two meter readings into\n"
        "consumption and total cost.")
    string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VOLTARO_CPACK_COMPANY} <voltaro@${VOLTARO_MAKER_HOST}>")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VOLTARO_MAKER_URL}")
    set(CPACK_DEBIAN_PACKAGE_RELEASE "${VOLTARO_DEB_REVISION}")
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # What the program loads at run time beyond the libraries it links, which
    # dpkg-shlibdeps adds: Qt's German texts and the fonts. The window is laid
    # out for DejaVu Sans Condensed; with only the wider DejaVu Sans of a bare
    # system the labels run into the fields. The X11 platform plugin and the
    # JPEG reader for the banner are in libqt6gui6, which the link brings in
    # already: named here too, it would stand twice in Depends.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
    # The Wayland platform plugin, so that a Wayland session (GNOME, Plasma)
    # runs the program natively; without it, it still runs through XWayland.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_STRIP_FILES ON)
    include(CPack)
    voltaro_debian_documents()
endif()

# ---- Windows installer and zip ------------------------------------------------
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeploy.cmake)
endif()
