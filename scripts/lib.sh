# Shared by run.sh and test.sh: install what is missing, then configure and build.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian 12 / Ubuntu package names. Installed only when missing.
PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core fonts-dejavu-extra
)

# Only the tests need these.
TEST_PACKAGES=(
    xvfb xauth
    desktop-file-utils appstream binutils-mingw-w64-i686 python3
    clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix wine wine64
)

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build DIR [cmake args...]
build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# build_fuzzer DIR: the number fuzzer, configured on its own with clang (no Qt).
# The one way it is built, by test.sh for the test suite and by fuzz.sh.
build_fuzzer() {
    cmake -S "$ROOT/fuzz" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    cmake --build "$1" --parallel "$(nproc)"
}
