#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (MinGW-w64) from Debian's own source package of
# the Qt the host has, and prints where it is installed. The first run takes
# about 20 minutes on two cores; a later run with the same Qt version and the
# same options costs nothing, and a change of either builds anew.
#   qt-windows.sh            build when needed; the last line printed is the prefix
# The source comes from Debian's archive alone, through apt, which checks it
# against the archive's signed index; nothing else is downloaded.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# Everything but the prefix goes to stderr, so that a caller can take stdout.
exec 3>&1 1>&2

install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

QT_SOURCE_PACKAGE=qt6-base
QT_DEB_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev)
QT_VERSION=${QT_DEB_VERSION%%+*}

# Only what the program and its tests use: Core, Gui, Widgets and Test, the
# windows platform and style plugins and the JPEG reader, with Qt's own copies
# of the libraries they need (Debian's are built for Linux).
QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF
    # Debian's tarball lacks the Wintab headers that tablet events need.
    -DFEATURE_tabletevent=OFF
    # With DirectWrite 3, 6.4's qwindows.dll does not link against MinGW.
    -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
)

# The folder's name carries the Qt version and a hash of everything that
# shapes the build: the options, the toolchain file and the compiler.
key=$(
    {
        printf '%s\n' "${QT_OPTIONS[@]}"
        cat "$ROOT/cmake/mingw-w64-x86_64.cmake"
        x86_64-w64-mingw32-g++-posix --version | head -1
    } | sha256sum | cut -c1-12
)
CACHE=$(cache_dir)
PREFIX=$CACHE/qt-$QT_VERSION-mingw-$key
# Qt's texts in German: the host's catalogue, the same file on every platform
# (Debian builds the catalogues from the qttranslations source, not qtbase's).
add_translations() {
    mkdir -p "$PREFIX/translations"
    cp -u /usr/share/qt6/translations/qtbase_de.qm "$PREFIX/translations/"
}
# The Debian source package and version the build used, for the licence notes
# shipped with the program (cmake/WindowsLicences.cmake). A Qt built before
# this record existed is taken to be from the host's current version.
record_source() {
    [ -f "$PREFIX/debian-source" ] || echo "$QT_SOURCE_PACKAGE $QT_DEB_VERSION" >"$PREFIX/debian-source"
}

if [ -f "$PREFIX/.complete" ]; then
    add_translations
    record_source
    echo "$PREFIX" >&3
    exit 0
fi

# A deb-src entry of our own for each Debian or Ubuntu archive the system uses;
# the system's own lists stay as they are.
add_source_entries() {
    local list=/etc/apt/sources.list.d/voltaro-qt-source.sources entries
    entries=$(
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && [ "$file" != "$list" ] || continue
            # deb822 stanzas of type deb from the distribution's archives, as deb-src.
            awk -v RS= -v ORS='\n\n' '/(^|\n)Types:[^\n]*deb( |\n|$)/ && /(debian|ubuntu)\.(org|com)/ {
                gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$file"
        done
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            # One-line entries, as stanzas.
            awk '$1 == "deb" && /(debian|ubuntu)\.(org|com)/ {
                i = 2
                if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
                for (j = i + 2; j <= NF; j++) printf " %s", $j
                printf "\n\n" }' "$file"
        done
    )
    if [ -f "$list" ] && [ "$(cat "$list")" = "$entries" ]; then
        return 0
    fi
    echo "$entries" | as_root tee "$list" >/dev/null
    as_root apt-get update -qq
}

fetch_source() {
    local dir=$1
    add_source_entries
    mkdir -p "$dir"
    # apt checks every file against the archive's signed index; dpkg-source
    # checks them against the .dsc again and applies Debian's patches.
    (cd "$dir" && apt-get source --download-only "$QT_SOURCE_PACKAGE=$QT_DEB_VERSION")
    (cd "$dir" && dpkg-source -x ./*.dsc source)
}

work=$CACHE/qt-$QT_VERSION-work
rm -rf "$work"
fetch_source "$work"
cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$(qt_host_cmake_dir)" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" "${QT_OPTIONS[@]}"
echo "Building Qt $QT_VERSION for Windows into $PREFIX (about 20 minutes on two cores, once)"
# Qt's compiler warnings fill megabytes: they go to a log, the progress to the
# terminal in steps of 5% as ninja reports it, and the log's end when the
# build fails. grep hands on each step line as it comes; awk would not (mawk
# reads a pipe in blocks and shows nothing until the build ends).
show_progress() {
    local step total percent shown=0
    while IFS=/ read -r step total; do
        step=${step#[} total=${total%]}
        percent=$((100 * step / total / 5 * 5))
        if [ "$percent" -gt "$shown" ]; then
            shown=$percent
            echo "Qt for Windows: $percent% ($step of $total steps)"
        fi
    done
}
log=$work/build.log
if ! cmake --build "$work/build" --parallel "$(nproc)" 2>&1 | tee "$log" |
    { grep --line-buffered -o '^\[[0-9]*/[0-9]*\]' || true; } | show_progress; then
    tail -n 60 "$log"
    exit 1
fi
rm -rf "$PREFIX"
cmake --install "$work/build" --strip
add_translations
record_source
touch "$PREFIX/.complete"
rm -rf "$work"
echo "$PREFIX" >&3
