#!/usr/bin/env bash
# Builds the Voltaro .deb and checks it as a user would meet it: it installs
# with apt on a clean Debian 12 and the program starts there. Not part of CI:
# it needs root, chroot and a download of a minimal Debian system.
#
#   packaging/check-deb.sh [BUILD_DIR]      (default: build-pkg)
#
# WORK_DIR (default /tmp/voltaro-deb-check) keeps the downloaded system in
# base/ so that a second run does not download it again; every run installs
# into a fresh copy of it.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(realpath -m "${1:-$ROOT/build-pkg}")
WORK=${WORK_DIR:-/tmp/voltaro-deb-check}
BASE=$WORK/base
CHROOT=$WORK/run
MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "check-deb.sh needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in dpkg-deb debootstrap readelf; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install dpkg-dev debootstrap binutils)" >&2; exit 2; }
done

step() { printf '\n==> %s\n' "$*"; }

step "Make the package with scripts/deb.sh in $BUILD"
rm -rf "$BUILD/out"
VOLTARO_DEB_BUILD=$BUILD/build "$ROOT/scripts/deb.sh" "$BUILD/out"
debs=("$BUILD"/out/voltaro_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "expected one voltaro_*.deb in $BUILD/out" >&2
    exit 1
fi
DEB=${debs[0]}
dpkg-deb --info "$DEB"
dpkg-deb --contents "$DEB"

# The fields a user and apt see must be there and computed, not left empty.
for field in Package Version Architecture Maintainer Depends Section Description Homepage; do
    value=$(dpkg-deb --field "$DEB" "$field")
    [ -n "$value" ] || { echo "the package has no $field" >&2; exit 1; }
done
dpkg-deb --field "$DEB" Depends | grep -q 'libqt6widgets6' ||
    { echo "Depends does not name the Qt libraries: dpkg-shlibdeps did not run?" >&2; exit 1; }
# What the program loads at run time and no library link pulls in.
for package in libqt6gui6 qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra; do
    dpkg-deb --field "$DEB" Depends | grep -q "$package" || { echo "Depends lacks $package" >&2; exit 1; }
done
unpacked=$(mktemp -d)
dpkg-deb -x "$DEB" "$unpacked"
if readelf -d "$unpacked/usr/bin/voltaro" | grep -E 'RPATH|RUNPATH'; then
    echo "usr/bin/voltaro has a run path" >&2
    exit 1
fi
rm -rf "$unpacked"
contents=$(dpkg-deb --contents "$DEB")
for path in ./usr/bin/voltaro ./usr/share/applications/ ./usr/share/metainfo/ \
            ./usr/share/icons/hicolor/48x48/apps/voltaro.png ./usr/share/doc/voltaro/copyright; do
    grep -q " $path" <<<"$contents" || { echo "the package lacks $path" >&2; exit 1; }
done

if [ ! -x "$BASE/usr/bin/apt-get" ]; then
    step "Download a minimal Debian 12 into $BASE"
    rm -rf "$BASE"
    mkdir -p "$WORK"
    debootstrap --variant=minbase bookworm "$BASE" "$MIRROR"
fi

step "Fresh copy of the clean system in $CHROOT"
cleanup() {
    for mount in dev/pts dev proc sys; do
        mountpoint -q "$CHROOT/$mount" && umount -l "$CHROOT/$mount"
    done
    return 0
}
trap cleanup EXIT
cleanup
rm -rf "$CHROOT"
cp -a "$BASE" "$CHROOT"
mount -t proc proc "$CHROOT/proc"
mount -t sysfs sysfs "$CHROOT/sys"
mount --bind /dev "$CHROOT/dev"
mount --bind /dev/pts "$CHROOT/dev/pts"
cp /etc/resolv.conf "$CHROOT/etc/resolv.conf"
cp "$DEB" "$CHROOT/tmp/"

inside() { chroot "$CHROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }

step "Install it with apt"
inside apt-get update -qq
inside apt-get install -y --no-install-recommends "/tmp/$(basename "$DEB")"
inside dpkg -s voltaro | grep -q '^Status: install ok installed'
inside dpkg -L voltaro
inside test -x /usr/bin/voltaro
# Every library the program links must be there now, brought by Depends alone.
if inside ldd /usr/bin/voltaro | grep 'not found'; then
    echo "libraries missing after installing the package" >&2
    exit 1
fi

step "Start it on a virtual screen"
inside apt-get install -y --no-install-recommends xvfb xauth xdotool x11-apps
# It must show a window within 10 seconds and still be running 5 seconds
# later; then it is ended on purpose.
cat > "$CHROOT/tmp/start-voltaro.sh" <<'SCRIPT'
voltaro &
pid=$!
if ! window=$(timeout 10 xdotool search --sync --onlyvisible --class voltaro | head -n 1); then
    echo "no visible window of voltaro appeared"
    kill "$pid" 2>/dev/null
    exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"
# Qt's German texts came with the package.
test -f /usr/share/qt6/translations/qtbase_de.qm || { echo "qtbase_de.qm missing"; kill "$pid"; exit 1; }
sleep 5
xwd -root -silent > /tmp/voltaro.xwd
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "voltaro ended by itself with status $?"
    exit 1
fi
kill "$pid"
wait "$pid"
exit 0
SCRIPT
inside xvfb-run --auto-servernum --server-args='-screen 0 1280x800x24' sh /tmp/start-voltaro.sh
# A picture of the screen, to look at how it came out with the fonts that the
# package brought.
cp "$CHROOT/tmp/voltaro.xwd" "$WORK/voltaro.xwd"
if command -v convert >/dev/null && convert "$WORK/voltaro.xwd" "$WORK/voltaro.png" 2>/dev/null; then
    echo "screen: $WORK/voltaro.png"
else
    echo "screen: $WORK/voltaro.xwd"
fi

step "Remove it again"
inside apt-get remove -y voltaro
if inside test -e /usr/bin/voltaro; then
    echo "/usr/bin/voltaro is still there after removal" >&2
    exit 1
fi

echo
echo "OK: $(basename "$DEB") installs on a clean Debian 12, starts and removes cleanly."
