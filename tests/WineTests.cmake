# Tests of Windows programs in a cross build, run under Wine (the toolchain's
# emulator): headless, quiet, in a Wine prefix of their own inside the build.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests need Wine (wine64) as CMAKE_CROSSCOMPILING_EMULATOR")
endif()
get_filename_component(_voltaro_wine_dir "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
find_program(VOLTARO_WINESERVER NAMES wineserver64 wineserver PATHS ${_voltaro_wine_dir} /usr/lib/wine)

set(VOLTARO_WINE_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
# No window may open, and none can: Wine finds no display to talk to.
set(VOLTARO_WINE_UNSET "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:")

# The prefix is made and its server started before the first test, and the
# server stopped after the last.
add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}
    -DWINESERVER=${VOLTARO_WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/WinePrefix.cmake)
add_test(NAME wine_prefix_stop COMMAND ${VOLTARO_WINESERVER} --kill)
set_tests_properties(wine_prefix wine_prefix_stop PROPERTIES
    ENVIRONMENT "${VOLTARO_WINE_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "${VOLTARO_WINE_UNSET}"
    TIMEOUT 300)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine)

# voltaro_wine_tests(TEST...): these tests run Windows programs.
function(voltaro_wine_tests)
    set_tests_properties(${ARGN} PROPERTIES
        ENVIRONMENT "${VOLTARO_WINE_ENVIRONMENT}"
        ENVIRONMENT_MODIFICATION "${VOLTARO_WINE_UNSET}"
        FIXTURES_REQUIRED wine
        TIMEOUT 120)
endfunction()
