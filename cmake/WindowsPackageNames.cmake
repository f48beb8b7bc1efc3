# Read by CPack for each generator: voltaro-<version>-setup.exe and
# voltaro-<version>-windows.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_PACKAGE_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_PACKAGE_VERSION}-windows")
endif()
