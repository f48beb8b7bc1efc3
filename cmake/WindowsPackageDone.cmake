# Run by CPack for each generator (CPACK_POST_BUILD_SCRIPTS) once the package
# is made: the zip is written anew in a fixed order with fixed times and no
# owner (packaging/windows/reproducible_zip.py).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
        if(CPACK_VOLTARO_SOURCE_DATE_EPOCH STREQUAL "")
            string(TIMESTAMP epoch "%s" UTC)
        else()
            set(epoch "${CPACK_VOLTARO_SOURCE_DATE_EPOCH}")
        endif()
        execute_process(COMMAND "${CPACK_VOLTARO_PYTHON}" "${CPACK_VOLTARO_ZIP_SCRIPT}" --epoch ${epoch} "${package}"
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${CPACK_VOLTARO_ZIP_SCRIPT} failed on ${package}")
        endif()
    endif()
endforeach()
