# How Voltaro's own code is compiled and linked for Windows (MinGW-w64): with
# the stack protector and fortified C library calls. Qt for Windows is built
# apart (scripts/qt-windows.sh) and keeps its own flags.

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
