# Run by CPack for each generator (CPACK_PRE_BUILD_SCRIPTS) once what is
# shipped lies stripped in the staging folder, before it is packed: signs the
# programs and libraries when the environment names a certificate
# (packaging/windows/sign.sh), gives every file and folder the build's time,
# and lists the files for the uninstaller in the order of their names.
# CPack's own list (CPACK_NSIS_DELETE_FILES) has the file system's order,
# which differs from folder to folder.

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging}/*")
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${staging}" "${staging}/*")
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders)

# Signed or not, the environment decides: sign.sh says which (exit 0 or 1) or
# stops the packing when the settings are incomplete (2).
execute_process(COMMAND "${CPACK_VOLTARO_SIGN_SCRIPT}" --check RESULT_VARIABLE unsigned
    OUTPUT_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
if(unsigned GREATER 1)
    message(FATAL_ERROR "Signing: the settings are incomplete")
endif()
if(unsigned)
    set(CPACK_VOLTARO_SIGN_INSTALLER "; Unsigned: no certificate given")
    set(CPACK_VOLTARO_SIGN_UNINSTALLER "")
else()
    message(STATUS "${said}")
    set(programs "${files}")
    list(FILTER programs INCLUDE REGEX "\\.(exe|dll)$")
    list(TRANSFORM programs PREPEND "${staging}/")
    execute_process(COMMAND "${CPACK_VOLTARO_SIGN_SCRIPT}" ${programs} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "Signing the staged programs and libraries failed")
    endif()
    # What makensis writes, it signs once written: the installer, and the
    # uninstaller before it is packed into the installer.
    set(CPACK_VOLTARO_SIGN_INSTALLER "!finalize '\"${CPACK_VOLTARO_SIGN_SCRIPT}\" \"%1\"' = 0")
    set(CPACK_VOLTARO_SIGN_UNINSTALLER "!uninstfinalize '\"${CPACK_VOLTARO_SIGN_SCRIPT}\" \"%1\"' = 0")
endif()

if(NOT CPACK_VOLTARO_SOURCE_DATE_EPOCH STREQUAL "")
    set(paths "${files};${folders}")
    list(TRANSFORM paths PREPEND "${staging}/")
    execute_process(COMMAND touch -h -d "@${CPACK_VOLTARO_SOURCE_DATE_EPOCH}" ${paths} "${staging}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "touch could not set the times in ${staging}")
    endif()
endif()

# The uninstaller's lines: the files, then the folders, the deepest first,
# each removed only when empty.
set(lines)
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    list(APPEND lines "    Delete \"$INSTDIR\\${file}\"")
endforeach()
list(JOIN lines "\n" CPACK_VOLTARO_DELETE_FILES)
set(lines)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    list(APPEND lines "    RMDir \"$INSTDIR\\${folder}\"")
endforeach()
list(JOIN lines "\n" CPACK_VOLTARO_DELETE_FOLDERS)
