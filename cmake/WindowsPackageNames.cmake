# Read by CPack for each generator: voltaro-<version>-setup.exe and
# voltaro-<version>-windows.zip, with the version a user sees (2.0.2), not
# the four numbers of the version record.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_VOLTARO_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_VOLTARO_VERSION}-windows")
endif()
