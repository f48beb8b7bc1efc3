# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC
# (g++-mingw-w64-x86-64-posix). GCC, not MSVC: only GCC's long double is the
# 80-bit extended type the figures are computed in.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
#
# Test programs run under Wine, which CTest starts as the emulator.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VOLTARO_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix flavour: std::thread and std::mutex (which GoogleTest uses) need it.
set(CMAKE_C_COMPILER ${VOLTARO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOLTARO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VOLTARO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VOLTARO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages also from CMAKE_PREFIX_PATH as given, e.g. a MinGW build of Qt.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(VOLTARO_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, to run the Windows test programs")
if(VOLTARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VOLTARO_WINE})
endif()
