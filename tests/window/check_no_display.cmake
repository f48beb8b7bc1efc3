# Starts the program where there is no graphical display at all. It must say
# so in one German line and end with exit code 1, not abort with Qt's advice.
#   cmake -DPROGRAM=path/to/voltaro -P check_no_display.cmake
foreach(variable DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM)
    unset(ENV{${variable}})
endforeach()
# Run directly, so that an abort shows as such and not as a plain failure.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
set(expected "Voltaro: Keine grafische Anzeige gefunden.\n")
if(NOT status STREQUAL "1" OR NOT err STREQUAL expected OR NOT out STREQUAL "")
    message(FATAL_ERROR "exit status '${status}', expected 1\nstandard error:\n${err}\nexpected:\n${expected}"
                        "standard output:\n${out}")
endif()
message(STATUS "exit status 1 with: ${err}")
