# Shared by the scripts: install what is missing, then configure and build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Package names that Debian 12 and Debian 13 both carry. Installed only when
# missing.
# What the program needs to build and run.
PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
    fonts-dejavu-core fonts-dejavu-extra
    qt6-translations-l10n
)

# Making the Debian package (scripts/deb.sh): dpkg-buildflags and
# dpkg-shlibdeps, and file, with which CPack finds the programs to look at.
DEB_PACKAGES=(dpkg-dev file)

# A build with the tests needs these as well to configure and compile.
TEST_BUILD_PACKAGES=(libgtest-dev python3)

# Running every test needs these too.
TEST_PACKAGES=(
    "${TEST_BUILD_PACKAGES[@]}"
    xvfb xauth
    openbox xdotool xclip x11-utils x11-xkb-utils xkb-data imagemagick
    dbus at-spi2-core python3-gi python3-pyatspi python3-psutil
    desktop-file-utils appstream binutils-mingw-w64-i686 binutils "${DEB_PACKAGES[@]}"
    clang libclang-rt-dev clang-format-19 lintian devscripts
    locales
    orca speech-dispatcher speech-dispatcher-audio-plugins
    weston qt6-wayland qt6-gtk-platformtheme gnome-themes-extra qt6ct stress-ng
)

# Building Qt and the program for Windows, and trying them under Wine; packing
# (python3 rewrites the zip and the uninstaller's version record) and signing
# (osslsigncode, with OpenSSL's pkcs11 engine for a key in a token).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev wine wine64 fonts-wine nsis xclip
    python3 osslsigncode openssl libengine-pkcs11-openssl)

# The signing test's token for its throwaway key.
WINDOWS_TEST_PACKAGES=(softhsm2)

# The number tests run under a comma locale and a point locale; they fail
# when these are missing rather than fall back to "C".
TEST_LOCALES=(de_DE.UTF-8 en_US.UTF-8)

# The folder that keeps what is costly to make between runs: Qt for Windows
# and the Debian 13 system.
cache_dir() {
    echo "${VOLTARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/voltaro}"
}

# timed WHAT COMMAND...: runs the command and says how long it took; a
# failure ends the script as the command alone would. times_taken lists the
# times of the steps so far, the one that stopped the script included, for
# the end of a long run (from an EXIT trap).
TIMES_TAKEN=()
STEP=
STEP_START=
timed() {
    local took
    STEP=$1 STEP_START=$SECONDS
    shift
    echo "==> $STEP"
    "$@"
    took=$(minutes_since "$STEP_START")
    TIMES_TAKEN+=("$took  $STEP")
    echo "==> $STEP: done in $took"
    STEP=
}
minutes_since() {
    printf '%3d min %02d s' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60))
}
times_taken() {
    [ -z "$STEP" ] || TIMES_TAKEN+=("$(minutes_since "$STEP_START")  $STEP (stopped there)")
    STEP=
    [ ${#TIMES_TAKEN[@]} -eq 0 ] || printf '%s\n' "Time taken:" "${TIMES_TAKEN[@]}"
}

# is_debian NUMBER: whether this system is that Debian release.
is_debian() {
    grep -qx "VERSION_ID=\"$1\"" /etc/os-release 2>/dev/null
}

# as_root COMMAND...: runs the command as root, through sudo unless we are root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Generates the given locales (as in /etc/locale.gen) unless they are there already.
generate_locales() {
    local missing=() name
    for name in "$@"; do
        # "locale -a" lists de_DE.UTF-8 as de_DE.utf8.
        locale -a 2>/dev/null | grep -qix "${name/.UTF-8/.utf8}" || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Generating locales: ${missing[*]}"
    for name in "${missing[@]}"; do
        # Uncomment the entry, or add it when the list lacks it.
        if grep -q "^# *${name} " /etc/locale.gen 2>/dev/null; then
            as_root sed -i "s/^# *\(${name} .*\)/\1/" /etc/locale.gen
        elif ! grep -q "^${name} " /etc/locale.gen 2>/dev/null; then
            echo "${name} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        fi
    done
    as_root locale-gen
}

# build PRESET DIR [cmake args...]: configures with a configure preset of
# CMakePresets.json into DIR, and builds.
build() {
    local preset=$1 dir=$2
    shift 2
    (cd "$ROOT" && cmake --preset "$preset" -B "$dir" "$@")
    cmake --build "$dir" --parallel "$(nproc)"
}

# The folder of the host Qt's CMake packages (Debian's multiarch folder), for a
# cross build whose moc, uic and rcc come from the host.
qt_host_cmake_dir() {
    realpath "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")/.."
}

# build_windows PRESET DIR [cmake args...]: the program for Windows against
# the Qt that scripts/qt-windows.sh builds (once), which the preset takes from
# the environment.
build_windows() {
    local preset=$1 dir=$2
    shift 2
    VOLTARO_QT_WINDOWS=$("$ROOT/scripts/qt-windows.sh")
    VOLTARO_QT_HOST_CMAKE_DIR=$(qt_host_cmake_dir)
    export VOLTARO_QT_WINDOWS VOLTARO_QT_HOST_CMAKE_DIR
    build "$preset" "$dir" "$@"
}

# find_program_or_build: sets PROGRAM to $VOLTARO if given, else to the program
# in build/, which is built first when it is not there yet (configured as
# run.sh does, unless build/ is configured already).
find_program_or_build() {
    if [ -n "${VOLTARO:-}" ]; then
        PROGRAM=$VOLTARO
    else
        PROGRAM=$ROOT/build/src/voltaro
        if [ ! -x "$PROGRAM" ]; then
            install_missing "${PACKAGES[@]}"
            if [ -f "$ROOT/build/CMakeCache.txt" ]; then
                cmake --build "$ROOT/build" --target voltaro --parallel "$(nproc)"
            else
                build program "$ROOT/build"
            fi
        fi
    fi
    if [ ! -x "$PROGRAM" ]; then
        echo "no program at $PROGRAM" >&2
        exit 1
    fi
}

# build_fuzzer DIR: the number fuzzer, configured on its own with clang (no Qt).
# The one way it is built, by test.sh for the test suite and by fuzz.sh.
build_fuzzer() {
    cmake -S "$ROOT/fuzz" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    cmake --build "$1" --parallel "$(nproc)"
}
