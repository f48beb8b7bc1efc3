# The licence texts that go with the Windows program: Voltaro's own
# (Lizenz.txt, also the installer's licence page) and those of what is shipped
# beside it (Drittanbieter-Lizenzen.txt). The texts of the others come from
# the Debian packages the build used, with the source packages and versions
# that their source is to be had as.

# Voltaro's own terms, the Expat text of the Debian copyright file, as
# paragraphs that the reader's window wraps instead of lines cut at 80.
file(READ ${CMAKE_BINARY_DIR}/generated/copyright _voltaro_copyright)
string(FIND "${_voltaro_copyright}" "\nLicense: Expat\n" _voltaro_at REVERSE)
math(EXPR _voltaro_at "${_voltaro_at} + 16")
string(SUBSTRING "${_voltaro_copyright}" ${_voltaro_at} -1 VOLTARO_LICENCE_TEXT)
string(REGEX REPLACE "\n \\.\n" "\n\n" VOLTARO_LICENCE_TEXT "${VOLTARO_LICENCE_TEXT}")
string(REGEX REPLACE "(^|\n) " "\\1" VOLTARO_LICENCE_TEXT "${VOLTARO_LICENCE_TEXT}")
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" VOLTARO_LICENCE_TEXT "${VOLTARO_LICENCE_TEXT}")
string(STRIP "${VOLTARO_LICENCE_TEXT}" VOLTARO_LICENCE_TEXT)
configure_file(${VOLTARO_PACKAGING_DIR}/windows/Lizenz.txt.in ${CMAKE_BINARY_DIR}/generated/Lizenz.txt
    @ONLY NEWLINE_STYLE CRLF)

# voltaro_debian_source(out package): "source-package version" of the source
# that an installed binary package was built from.
function(voltaro_debian_source out package)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
        OUTPUT_VARIABLE source RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR source STREQUAL "")
        message(FATAL_ERROR "Debian package ${package} is not installed; its licence goes with the program")
    endif()
    set(${out} "${source}" PARENT_SCOPE)
endfunction()
# voltaro_licence_text(out path): a text that must be there.
function(voltaro_licence_text out path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} not found; its licence text goes with the program")
    endif()
    file(READ "${path}" text)
    string(STRIP "${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Qt's source package and version are written by scripts/qt-windows.sh into
# the Qt it built: the host may have moved on since.
set(_voltaro_qt_record "${QT6_INSTALL_PREFIX}/debian-source")
if(NOT EXISTS "${_voltaro_qt_record}")
    message(FATAL_ERROR "${_voltaro_qt_record} not found: Qt for Windows was not built by scripts/qt-windows.sh")
endif()
file(STRINGS "${_voltaro_qt_record}" VOLTARO_QT_SOURCE LIMIT_COUNT 1)
set(VOLTARO_QT_VERSION ${Qt6Core_VERSION})
voltaro_debian_source(VOLTARO_QT_TRANSLATIONS_SOURCE qt6-translations-l10n)
# The compiler and the MinGW-w64 headers and libraries the program was built with.
voltaro_debian_source(VOLTARO_GCC_SOURCE gcc-mingw-w64-x86-64-posix-runtime)
voltaro_debian_source(VOLTARO_MINGW_SOURCE mingw-w64-x86-64-dev)
file(STRINGS /etc/debian_version VOLTARO_DEBIAN_RELEASE LIMIT_COUNT 1)

voltaro_licence_text(VOLTARO_TEXT_LGPL3 /usr/share/common-licenses/LGPL-3)
voltaro_licence_text(VOLTARO_TEXT_GPL3 /usr/share/common-licenses/GPL-3)
# Every package of Debian's qt6-base carries the same text; this one has the
# same name on every release (Debian 13's libqt6core6 is libqt6core6t64).
voltaro_licence_text(VOLTARO_TEXT_QT /usr/share/doc/qt6-base-dev/copyright)
voltaro_licence_text(VOLTARO_TEXT_QT_TRANSLATIONS /usr/share/doc/qt6-translations-l10n/copyright)
voltaro_licence_text(VOLTARO_TEXT_GCC /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
voltaro_licence_text(VOLTARO_TEXT_MINGW /usr/share/doc/mingw-w64-x86-64-dev/copyright)
configure_file(${VOLTARO_PACKAGING_DIR}/windows/Drittanbieter-Lizenzen.txt.in
    ${CMAKE_BINARY_DIR}/generated/Drittanbieter-Lizenzen.txt @ONLY NEWLINE_STYLE CRLF)
