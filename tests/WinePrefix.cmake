# Run by CTest (cmake -P) before the Windows tests, with WINEPREFIX set: makes
# the prefix and starts a Wine server that outlives each test program, so that
# a program starts in a fraction of a second instead of three. The server ends
# itself 30 s after the last program if nothing stops it sooner.
#   -DWINE=... -DWINESERVER=...
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
# A server left from an interrupted run would keep its shorter timeout.
execute_process(COMMAND "${WINESERVER}" --kill OUTPUT_QUIET ERROR_QUIET)
# The server and the programs wineboot leaves running get files, not CTest's
# pipes, or CTest would wait for them to end.
set(log "$ENV{WINEPREFIX}/wineboot.log")
execute_process(COMMAND "${WINESERVER}" --persistent=30 RESULT_VARIABLE status
    INPUT_FILE /dev/null OUTPUT_FILE "${log}" ERROR_FILE "${log}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineserver --persistent failed (${status})")
endif()
execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE status
    INPUT_FILE /dev/null OUTPUT_FILE "${log}" ERROR_FILE "${log}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed (${status})")
endif()
