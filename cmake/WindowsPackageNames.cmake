# Read by CPack for each generator: voltaro-<version>-setup.exe and
# voltaro-<version>-windows.zip, with the version a user sees (2.0.2), not
# the four numbers of the version record.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_VOLTARO_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "voltaro-${CPACK_VOLTARO_VERSION}-windows")
endif()
# Before the files are staged and stripped: strip writes this time into the
# PE header of each (WindowsBuild.cmake).
if(NOT CPACK_VOLTARO_SOURCE_DATE_EPOCH STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VOLTARO_SOURCE_DATE_EPOCH}")
endif()
