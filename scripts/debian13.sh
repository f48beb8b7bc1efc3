#!/usr/bin/env bash
# Builds Voltaro and runs its tests inside a Debian 13 system, beside the
# host's own run; the Windows files are built and tried there too, against
# Qt for Windows built from Debian 13's Qt source (a long-term Qt release).
#   debian13.sh [CTEST ARGS...]            the Linux tests, the end-to-end and
#                                          screen reader cases included
#                                          (e.g. debian13.sh -R e2e_screen_reader)
#   debian13.sh --windows [CTEST ARGS...]  the Windows build and its tests under Wine
#   debian13.sh --deb OUT                  the Debian 13 package, into OUT
#   debian13.sh --windows-files OUT        the Windows installer and zip, into OUT
# The system is made with debootstrap from Debian's archive into the cache
# folder (~/.cache/voltaro/debian-13) and kept there; it is made anew when it
# is missing, unfinished or not Debian 13. Inside, the same lists as on the
# host are installed through the same scripts/lib.sh; the build folder lives
# inside the system (/var/tmp/voltaro-build-*, one per source tree), so the
# next run from the same tree builds only what changed. The source is mounted read-only.
# Needs root (sudo otherwise).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RELEASE=trixie
RELEASE_NUMBER=13
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
CACHE=$(cache_dir)
SYSTEM=$CACHE/debian-$RELEASE_NUMBER

# The end-to-end cases' settings (VOLTARO_E2E_PATIENCE, VOLTARO_E2E_RESULTS,
# ...) reach the tests inside, and so does the commit's time, which the
# packages and the Windows files carry (git may not be in the system); nothing
# else of this environment does but the signing settings (inside() below).
TEST_SETTINGS=()
for name in $(compgen -v VOLTARO_E2E_ || true); do
    TEST_SETTINGS+=("$name=${!name}")
done
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || true)}
[ -z "$SOURCE_DATE_EPOCH" ] || TEST_SETTINGS+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")

if [ "$(id -u)" -ne 0 ]; then
    # The same cache folder as the caller's, not root's; made by the caller,
    # so that root does not come to own it.
    mkdir -p "$CACHE"
    # The signing settings pass through the environment, never a command line.
    keep=$(compgen -e | grep -E '^(VOLTARO_SIGN_|SOFTHSM2_CONF$)' | paste -sd, || true)
    exec sudo ${keep:+--preserve-env="$keep"} VOLTARO_CACHE="$CACHE" DEBIAN_MIRROR="$MIRROR" \
        "${TEST_SETTINGS[@]}" "$0" "$@"
fi

# Nothing may be mounted below a folder that is about to be deleted: rm would
# reach into the host's /dev or the source tree.
mounted_below() {
    findmnt -rn -o TARGET | awk -v dir="$1/" 'index($0 "/", dir) == 1' | grep -q .
}

is_release() {
    [ -f "$SYSTEM/.complete" ] && [ -f "$SYSTEM/etc/os-release" ] &&
        grep -qx "VERSION_ID=\"$RELEASE_NUMBER\"" "$SYSTEM/etc/os-release"
}

make_system() {
    local new=$SYSTEM.new dir
    for dir in "$SYSTEM" "$new"; do
        if mounted_below "$dir"; then
            echo "debian13: something is still mounted below $dir; unmount it first" >&2
            exit 1
        fi
        rm -rf --one-file-system "$dir"
    done
    mkdir -p "$CACHE"
    # minbase: apt and little else; lib.sh installs the rest as on the host.
    debootstrap --variant=minbase "$RELEASE" "$new" "$MIRROR"
    touch "$new/.complete"
    mv "$new" "$SYSTEM"
}

# inside COMMAND...: runs the command in the system. Everything is mounted in
# a mount namespace of its own and every process runs in a PID namespace of
# its own: when the command ends, fails or is killed, the kernel ends what it
# left running and drops every mount with the namespace, so nothing stays
# mounted below the cache folder. unshare runs in the background so that the
# trap below can end it (and with it everything inside) when this script is
# stopped; a script waiting for a foreground child would die alone.
INSIDE=
inside() {
    unshare --mount --propagation private --pid --kill-child -- bash -euc '
        system=$1 source=$2 out=$3
        shift 3
        mount -t proc proc "$system/proc"
        mount -t sysfs -o ro sysfs "$system/sys"
        mount --rbind /dev "$system/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$system/dev/shm"
        mount -t tmpfs -o mode=1777 tmpfs "$system/tmp"
        mkdir -p "$system/src"
        mount --bind "$source" "$system/src"
        mount -o remount,bind,ro "$system/src"
        if [ -n "$out" ]; then
            mkdir -p "$system/out"
            mount --bind "$out" "$system/out"
        fi
        # The files the signing settings name, at the same paths inside
        # (read-only but for a token folder, which SoftHSM locks by writing).
        while IFS= read -r -d "" entry; do
            mode=${entry%%:*} path=${entry#*:}
            if [ -d "$path" ]; then mkdir -p "$system$path"; else mkdir -p "$(dirname "$system$path")"; touch "$system$path"; fi
            mount --bind "$path" "$system$path"
            [ "$mode" = rw ] || mount -o remount,bind,ro "$system$path"
        done < <(base64 -d <<<"${SIGN_MOUNTS:-}")
        cp /etc/resolv.conf "$system/etc/resolv.conf"
        # Only the signing settings pass, through the environment (a secret
        # on a command line could be read by any user), and only to the
        # build that signs.
        signing=${SIGNING:-}
        for name in $(compgen -e); do
            case $name in
            VOLTARO_SIGN_* | SOFTHSM2_CONF) [ -n "$signing" ] || unset "$name" ;;
            *) unset "$name" ;;
            esac
        done
        export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 TERM=dumb PYTHONDONTWRITEBYTECODE=1
        exec chroot "$system" "$@"
    ' inside "$SYSTEM" "$ROOT" "${OUT_MOUNT:-}" "$@" &
    INSIDE=$!
    wait "$INSIDE"
    INSIDE=
}
# The paths the signing settings name, NUL-separated as MODE:PATH, for inside()
# (which gets them base64-encoded: a shell variable holds no NUL).
sign_mounts() {
    local name path tokens
    for name in VOLTARO_SIGN_PKCS12 VOLTARO_SIGN_PKCS11_MODULE VOLTARO_SIGN_CERTIFICATE SOFTHSM2_CONF; do
        path=${!name:-}
        [ -n "$path" ] && [ -e "$path" ] || continue
        printf 'ro:%s\0' "$(realpath "$path")"
    done
    if [ -n "${SOFTHSM2_CONF:-}" ] && [ -f "$SOFTHSM2_CONF" ]; then
        tokens=$(sed -n 's/^[[:space:]]*directories\.tokendir[[:space:]]*=[[:space:]]*//p' "$SOFTHSM2_CONF")
        [ -z "$tokens" ] || [ ! -d "$tokens" ] || printf 'rw:%s\0' "$(realpath "$tokens")"
    fi
}
stop_inside() {
    [ -z "$INSIDE" ] || kill -KILL "$INSIDE" 2>/dev/null || true
    times_taken
}

MODE=linux
case "${1:-}" in
--windows)
    MODE=windows
    shift
    ;;
--deb | --windows-files)
    MODE=${1#--}
    OUT=$(realpath -m "${2:?debian13.sh $1 OUT}")
    shift 2
    ;;
esac

trap stop_inside EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
install_missing debootstrap
# One run at a time makes, installs and builds: a second one waits rather than
# share apt or a build folder. The tests of two runs may go side by side.
mkdir -p "$CACHE"
exec 9>"$CACHE/debian-$RELEASE_NUMBER.lock"
if ! flock -n 9; then
    echo "debian13: waiting for the other run in $SYSTEM"
    flock 9
fi
if ! is_release; then
    timed "Debian $RELEASE_NUMBER: making the system with debootstrap" make_system
fi
echo "debian13: $(. "$SYSTEM/etc/os-release" && echo "$PRETTY_NAME") in $SYSTEM"
case $MODE in
linux) NEEDED='"${PACKAGES[@]}" "${TEST_PACKAGES[@]}"' ;;
windows) NEEDED='"${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"' ;;
deb) NEEDED='"${PACKAGES[@]}" "${DEB_PACKAGES[@]}"' ;;
windows-files) NEEDED='"${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"' ;;
esac
timed "Debian $RELEASE_NUMBER: installing what is missing" inside bash -c \
    "source /src/scripts/lib.sh && install_missing $NEEDED && apt-get clean &&
        generate_locales \"\${TEST_LOCALES[@]}\""
# Each source tree has a build folder of its own, kept for its next run: every
# tree is seen inside under the same path, /src, and a fresh clone's files may
# be older than what was built from another tree, which ninja would take as up
# to date. The folders of trees that are gone go with them.
BUILDS=$SYSTEM/var/tmp
BUILD_NAME=voltaro-build-$(echo "$ROOT" | sha256sum | cut -c1-12)
for old in "$BUILDS"/voltaro-build*; do
    [ -d "$old" ] || continue
    tree=$(cat "$old/.source-tree" 2>/dev/null || true)
    if [ -z "$tree" ] || [ ! -d "$tree" ]; then
        rm -rf --one-file-system "$old"
    fi
done
mkdir -p "$BUILDS/$BUILD_NAME"
echo "$ROOT" >"$BUILDS/$BUILD_NAME/.source-tree"
BUILD=/var/tmp/$BUILD_NAME
echo "debian13: $(inside dpkg-query -W -f='Qt ${Version}' qt6-base-dev)"

case $MODE in
linux)
    timed "Debian $RELEASE_NUMBER: building" inside bash -c \
        "source /src/scripts/lib.sh && build dev $BUILD/linux && build_fuzzer $BUILD/linux/fuzzer"
    flock -u 9
    timed "Debian $RELEASE_NUMBER: every Linux test" inside env "${TEST_SETTINGS[@]}" bash -c \
        "cd $BUILD/linux && ctest --output-on-failure --parallel \"\$(nproc)\" \"\$@\"" ctest "$@"
    ;;
windows)
    timed "Debian $RELEASE_NUMBER: Qt for Windows when not built yet, and the Windows build" \
        inside env "${TEST_SETTINGS[@]}" bash -c \
        "source /src/scripts/lib.sh && build_windows windows $BUILD/windows"
    flock -u 9
    timed "Debian $RELEASE_NUMBER: the Windows tests under Wine" inside env "${TEST_SETTINGS[@]}" bash -c \
        "cd $BUILD/windows && ctest --output-on-failure \"\$@\"" ctest "$@"
    # The shipped installer once more under this system's own Wine (Debian 12's
    # is older), after a whole run: the cases come from the build inside, with
    # its paths as seen from here, and try the installer made there
    # (-FA: without the case that makes it).
    if [ $# -eq 0 ] && ! is_debian "$RELEASE_NUMBER"; then
        install_missing "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
        cases=$SYSTEM$BUILD/windows/host-cases.json
        inside bash -c "cd $BUILD/windows && ctest --show-only=json-v1 -R '^windows_(installed|setup)\$' -FA installer" >"$cases"
        timed "$(. /etc/os-release && echo "$PRETTY_NAME"): the installer under this system's Wine" \
            python3 "$ROOT/tests/windows/host_cases.py" "$cases" "$BUILD=$SYSTEM$BUILD" "/src=$ROOT"
    fi
    ;;
deb)
    mkdir -p "$OUT"
    OUT_MOUNT=$OUT
    timed "Debian $RELEASE_NUMBER: the package" inside env "${TEST_SETTINGS[@]}" \
        VOLTARO_DEB_BUILD="$BUILD/deb" /src/scripts/deb.sh --no-install /out
    ;;
windows-files)
    mkdir -p "$OUT"
    OUT_MOUNT=$OUT
    SIGN_MOUNTS=$(sign_mounts | base64 -w0)
    SIGNING=1
    export SIGN_MOUNTS SIGNING
    timed "Debian $RELEASE_NUMBER: the Windows installer and zip" inside env \
        "${TEST_SETTINGS[@]}" VOLTARO_WINDOWS_BUILD="$BUILD/windows-release" /src/scripts/windows.sh /out
    ;;
esac
