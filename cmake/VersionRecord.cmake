# The Windows version record, icon and manifest as a resource script, configured
# from the project version and the build settings. Configured on every platform
# so that the tests can compile and read it with a cross windres; only a
# Windows build links it.

set(VOLTARO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(ABSOLUTE_PATH VOLTARO_PACKAGING_DIR NORMALIZE)

foreach(part MAJOR MINOR PATCH TWEAK)
    if(NOT "${PROJECT_VERSION_${part}}" MATCHES "^[0-9]+$")
        message(FATAL_ERROR "The project version needs four numbers, has '${PROJECT_VERSION}'")
    endif()
endforeach()
set(VOLTARO_RC_VERSION_NUMBERS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},${PROJECT_VERSION_TWEAK}")

# Inside an .rc string a quote is doubled and a backslash starts an escape.
function(voltaro_rc_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\"\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
voltaro_rc_string(VOLTARO_RC_COMPANY "${VOLTARO_COMPANY_NAME}")
voltaro_rc_string(VOLTARO_RC_COPYRIGHT "${VOLTARO_COPYRIGHT}")
voltaro_rc_string(VOLTARO_RC_DESCRIPTION "${PROJECT_DESCRIPTION}")
voltaro_rc_string(VOLTARO_RC_ICON "${PROJECT_SOURCE_DIR}/assets/voltaro.ico")
voltaro_rc_string(VOLTARO_RC_MANIFEST "${VOLTARO_PACKAGING_DIR}/windows/voltaro.manifest")
set(VOLTARO_RC_FILE ${CMAKE_BINARY_DIR}/generated/voltaro.rc)
configure_file(${VOLTARO_PACKAGING_DIR}/windows/voltaro.rc.in ${VOLTARO_RC_FILE} @ONLY)
