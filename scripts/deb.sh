#!/usr/bin/env bash
# Makes the Debian package of Voltaro for the Debian release this runs on, as
# Debian builds its own: with dpkg-buildflags' flags and all of its hardening,
# and reproducibly: the same commit gives the same .deb, byte for byte, in any
# folder and at any time.
#   deb.sh [--no-install] [OUT-DIR]     (default: dist/)
#   --no-install        install nothing (the test suite's way)
#   VOLTARO_DEB_BUILD   the build folder (default: build-deb), made anew
#   SOURCE_DATE_EPOCH   the time of every file in the package (default: the
#                       time of the commit checked out)
# Prints the package's path last.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install=1
if [ "${1:-}" = --no-install ]; then
    install=0
    shift
fi
out=$(realpath -m "${1:-$ROOT/dist}")
build=$(realpath -m "${VOLTARO_DEB_BUILD:-$ROOT/build-deb}")

if [ "$install" -eq 1 ]; then
    install_missing "${PACKAGES[@]}" "${DEB_PACKAGES[@]}"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null); then
        echo "deb: $ROOT is no git checkout; set SOURCE_DATE_EPOCH to its commit's time" >&2
        exit 2
    fi
fi
export SOURCE_DATE_EPOCH

# Debian's flags with every hardening feature. CMake reads CFLAGS, CXXFLAGS
# and LDFLAGS, not CPPFLAGS, where _FORTIFY_SOURCE is: they join the compiler
# flags. Paths in the program's debugging data would reach the stripped
# program through its build id, so where the source and the build lie is
# mapped away (the later map wins where the build lies in the source).
# dpkg-buildflags maps the folder it runs in: the source, not the caller's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(cd "$ROOT" && dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS+=" -ffile-prefix-map=$ROOT=. -ffile-prefix-map=$build=."
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

# The build folder is made anew; it must not hold the source.
case "$ROOT/" in
"$build"/*)
    echo "deb: the build folder $build holds the source" >&2
    exit 2
    ;;
esac
rm -rf --one-file-system "$build"
# moc includes each header by its path below an include folder, not by one
# from the build folder, which would change with where the build lies.
(cd "$ROOT" && cmake --preset deb -B "$build")
cmake --build "$build" --parallel "$(nproc)" --target voltaro
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/package"
deb=$(find "$build/package" -maxdepth 1 -name 'voltaro_*.deb')
mv "$deb" "$out/"
echo "$out/$(basename "$deb")"
