# Runs a Qt Test program under Wine and prints its log: a Windows Qt Test
# program writes to the debugger's channel unless told to write to a file.
#   cmake -DWINE=... -DPROGRAM=... -DLOG=... -P WineQtTest.cmake
file(REMOVE "${LOG}")
execute_process(COMMAND "${WINE}" "${PROGRAM}" -o "${LOG},txt" RESULT_VARIABLE status)
if(EXISTS "${LOG}")
    file(READ "${LOG}" text)
    message("${text}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
