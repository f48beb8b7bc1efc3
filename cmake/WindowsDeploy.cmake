# What a Windows user installs: voltaro.exe with everything it loads beside it
# (Qt's libraries, the platform plugin, the JPEG reader for the banner, Qt's
# German texts, MinGW's runtime for Qt's libraries), as an NSIS installer and
# a portable zip. The folder is self-contained: a qt.conf makes it Qt's prefix,
# so nothing is looked up where Qt was built.

# Windows users get their Qt from us alone: it must be one that still gets
# fixes, Debian 13's long-term release (Debian fixes 6.4 for Linux only).
set(VOLTARO_WINDOWS_QT_MINIMUM 6.8)
if(Qt6Core_VERSION VERSION_LESS VOLTARO_WINDOWS_QT_MINIMUM)
    message(FATAL_ERROR "Qt ${Qt6Core_VERSION} for Windows: the Windows files ship Qt "
        "${VOLTARO_WINDOWS_QT_MINIMUM} or later, built from Debian 13's source (scripts/windows.sh)")
endif()

install(TARGETS voltaro RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
# Debian's Qt 6.8 leaves the plugins' packages out of find_package(Qt6)
# (QT_SKIP_AUTO_PLUGIN_INCLUSION is on there), so the two shipped are asked
# for by name.
foreach(plugin QWindowsIntegrationPlugin QJpegPlugin)
    find_package(Qt6${plugin} REQUIRED CONFIG PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH)
endforeach()
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
    LIBRARY DESTINATION plugins/platforms RUNTIME DESTINATION plugins/platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QJpegPlugin
    LIBRARY DESTINATION plugins/imageformats RUNTIME DESTINATION plugins/imageformats)

# Qt's libraries link MinGW's C++ runtime as DLLs (the program itself links
# it statically). They are gathered, stripped, in one folder, which the tests
# under Wine also search.
set(VOLTARO_MINGW_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${VOLTARO_MINGW_RUNTIME_DIR})
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        # libwinpthread lives with the MinGW headers, not with the compiler.
        find_file(path_${runtime} ${runtime} PATHS /usr/${VOLTARO_MINGW_TRIPLET}/lib NO_DEFAULT_PATH)
        set(path ${path_${runtime}})
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW's ${runtime} not found")
    endif()
    # Debian ships them with their debugging data: libstdc++ is 23 MB so.
    set(stripped ${VOLTARO_MINGW_RUNTIME_DIR}/${runtime})
    # strip writes a time into the PE header anew: the build's.
    execute_process(COMMAND ${VOLTARO_WITH_SOURCE_DATE_EPOCH} ${CMAKE_STRIP} --strip-unneeded -o ${stripped} ${path}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CMAKE_STRIP} failed on ${path}")
    endif()
    install(FILES ${stripped} DESTINATION .)
endforeach()

# Qt's German texts for its own dialogs come from the host's catalogue: the
# files are the same on every platform.
find_file(VOLTARO_QT_GERMAN qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT VOLTARO_QT_GERMAN)
    message(FATAL_ERROR "qtbase_de.qm not found (Debian package qt6-translations-l10n)")
endif()
install(FILES ${VOLTARO_QT_GERMAN} DESTINATION translations)
file(WRITE ${CMAKE_BINARY_DIR}/generated/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_BINARY_DIR}/generated/qt.conf DESTINATION .)

# Voltaro's own terms and those of what is shipped beside it, in the folder
# and the zip.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsLicences.cmake)
install(FILES ${CMAKE_BINARY_DIR}/generated/Lizenz.txt ${CMAKE_BINARY_DIR}/generated/Drittanbieter-Lizenzen.txt
    DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Voltaro)
set(CPACK_PACKAGE_VENDOR "${VOLTARO_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_VOLTARO_VERSION "${VOLTARO_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Voltaro)
set(CPACK_STRIP_FILES ON)
# Each generator names its file (setup.exe, windows.zip). Once the files are
# staged they are signed when the environment names a certificate
# (packaging/windows/sign.sh) and given the build's time; the zip is written
# anew in a fixed order.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageNames.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageStaged.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageDone.cmake)
set(CPACK_VOLTARO_SOURCE_DATE_EPOCH "${VOLTARO_SOURCE_DATE_EPOCH}")
set(CPACK_VOLTARO_SIGN_SCRIPT ${VOLTARO_PACKAGING_DIR}/windows/sign.sh)
find_program(VOLTARO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(CPACK_VOLTARO_PYTHON ${VOLTARO_SYSTEM_PYTHON})
set(CPACK_VOLTARO_ZIP_SCRIPT ${VOLTARO_PACKAGING_DIR}/windows/reproducible_zip.py)
set(CPACK_VOLTARO_UNINSTALLER_RECORD ${VOLTARO_PACKAGING_DIR}/windows/uninstaller_record.py)

# The installer is the project's own script (packaging/windows/NSIS.template.in):
# per user, for every account alike, safe with the program running.
set(CPACK_MODULE_PATH ${VOLTARO_PACKAGING_DIR}/windows)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/generated/Lizenz.txt)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/voltaro.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/voltaro.ico)
set(CPACK_VOLTARO_INSTALLER_BAND ${PROJECT_SOURCE_DIR}/assets/installer164x314.bmp)
set(CPACK_NSIS_URL_INFO_ABOUT "${VOLTARO_MAKER_URL}")
# Texts for the installer's script, where a quote would end the string.
string(REPLACE "\"" "'" CPACK_VOLTARO_COPYRIGHT "${VOLTARO_COPYRIGHT}")
# How Qt names the class of a top-level window with an icon, by which the
# installer finds a running Voltaro's window to ask it to close.
set(CPACK_VOLTARO_WINDOW_CLASS "Qt${Qt6Core_VERSION_MAJOR}${Qt6Core_VERSION_MINOR}${Qt6Core_VERSION_PATCH}QWindowIcon")

# A zip unpacks into a folder of its own.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
