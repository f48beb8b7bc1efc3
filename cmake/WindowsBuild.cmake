# How Voltaro's own code is compiled and linked for Windows (MinGW-w64): with
# the stack protector and fortified C library calls, and reproducibly. Qt for
# Windows is built apart (scripts/qt-windows.sh) and keeps its own flags.

# The stack protector guards every function with an array or an address taken
# of a local; fortify checks the sizes of copies into buffers of known size.
# MinGW-w64's headers have their own fortify (it needs optimisation), and both
# call into GCC's libssp, which the driver links statically when it sees the
# flag at link time too. Not for the resource compiler, which takes neither.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong>
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-D_FORTIFY_SOURCE=2>")
add_link_options(-fstack-protector-strong)
# ASLR with 64-bit addresses and DEP are binutils' defaults for MinGW-w64 and
# stay on; tests/windows/check_program.py reads them in the program's header.

# Reproducible: the same sources give the same bytes, wherever and whenever
# they are built. The times that go into the files (the PE header's time
# stamp, which ld and strip take from SOURCE_DATE_EPOCH, and rcc's record of
# when each picture changed) are the time of the commit, unless
# SOURCE_DATE_EPOCH is given; the build's folders are named in no file.
set(VOLTARO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(VOLTARO_SOURCE_DATE_EPOCH STREQUAL "")
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE VOLTARO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(NOT VOLTARO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "Neither SOURCE_DATE_EPOCH nor a git commit gives the build a time: the Windows program, "
        "the zip and the installer carry the time they are made.")
    set(VOLTARO_SOURCE_DATE_EPOCH "")
    set(VOLTARO_WITH_SOURCE_DATE_EPOCH "")
else()
    # A command's prefix: for the link, the custom commands that run rcc, and
    # what else runs strip or ld.
    set(VOLTARO_WITH_SOURCE_DATE_EPOCH ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VOLTARO_SOURCE_DATE_EPOCH})
    list(JOIN VOLTARO_WITH_SOURCE_DATE_EPOCH " " _voltaro_launcher)
    set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${_voltaro_launcher}")
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${_voltaro_launcher}")
endif()
# GCC tries the map given last first: the build folder, which may lie inside
# the source folder.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
