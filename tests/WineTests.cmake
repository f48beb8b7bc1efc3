# Tests of Windows programs in a cross build, run under Wine (the toolchain's
# emulator): headless, quiet, in a Wine prefix of their own inside the build.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests need Wine (wine64) as CMAKE_CROSSCOMPILING_EMULATOR")
endif()
get_filename_component(_voltaro_wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(VOLTARO_WINESERVER NAMES wineserver64 wineserver PATHS ${_voltaro_wine_dir} /usr/lib/wine)

# VOLTARO_UNDER_WINE lets a test leave out what only Windows itself can tell:
# text widths in Windows' own fonts.
set(VOLTARO_WINE_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml="
    "VOLTARO_UNDER_WINE=1")
# No window may open, and none can: Wine finds no display to talk to.
set(VOLTARO_WINE_UNSET "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:")

# The prefix is made and its server started before the first test, and the
# server stopped after the last.
add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}
    -DWINESERVER=${VOLTARO_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/WinePrefix.cmake)
# What counts is that no server is left: a test may have ended it already (the
# installed program's tests end it with their own desktop), and --kill fails
# where there is none to end, as it does when asked a second time.
add_test(NAME wine_prefix_stop COMMAND sh -c "\"$0\" --kill 2>/dev/null; ! \"$0\" --kill 2>/dev/null"
    ${VOLTARO_WINESERVER})
set_tests_properties(wine_prefix wine_prefix_stop PROPERTIES
    ENVIRONMENT "${VOLTARO_WINE_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "${VOLTARO_WINE_UNSET}"
    TIMEOUT 300)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)

# Wine finds the DLLs of a Windows build of Qt, and MinGW's runtime, on its own
# search path; a test with Qt gets Qt's variables through Wine's WINE-prefixed
# form, the only one that reaches the Windows side.
if(TARGET Qt6::Core)
    get_target_property(_voltaro_qtcore Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(_voltaro_qt_bin "${_voltaro_qtcore}" DIRECTORY)
    # Wine's search path is separated by ";", escaped in an environment list.
    # The runtime folder is the one the installer ships (WindowsDeploy.cmake).
    list(APPEND VOLTARO_WINE_ENVIRONMENT "WINEPATH=Z:${_voltaro_qt_bin}\\;Z:${VOLTARO_MINGW_RUNTIME_DIR}")
endif()

# voltaro_wine_tests(TEST...): these tests run Windows programs. Adds to what
# the test's environment holds already.
function(voltaro_wine_tests)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "${VOLTARO_WINE_ENVIRONMENT}")
    set_tests_properties(${ARGN} PROPERTIES
        ENVIRONMENT_MODIFICATION "${VOLTARO_WINE_UNSET}"
        FIXTURES_REQUIRED wine
        TIMEOUT 120)
endfunction()
