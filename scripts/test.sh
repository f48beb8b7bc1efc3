#!/usr/bin/env bash
# Installs what is missing, builds Voltaro with its tests and runs every test:
# on this system, under the sanitizers, and in a Debian 13 system the Windows
# files under Wine and the Linux suite once more. Each stage says how long it
# took, and the end lists them all.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
trap times_taken EXIT

timed "installing what is missing" install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}"
# Code the formatter would change fails the run before anything is built.
"$ROOT/scripts/format.sh" --check
generate_locales "${TEST_LOCALES[@]}"

linux_suite() {
    build dev "$ROOT/build-test"
    build_fuzzer "$ROOT/build-test/fuzzer"
    (cd "$ROOT" && ctest --preset dev --parallel "$(nproc)")
}
timed "Linux: build and every test" linux_suite

# The whole program for Windows with MinGW-w64, against Qt built from Debian
# 13's source (about 20 minutes the first time, then cached): the core's and
# the window's tests run under Wine, and the installer is made, installed,
# used and uninstalled there. These are the Windows files release.sh ships;
# on another system they are built and tried in the Debian 13 system.
windows_suite() {
    if is_debian 13; then
        build_windows windows "$ROOT/build-windows"
        (cd "$ROOT" && ctest --preset windows)
    else
        "$ROOT/scripts/debian13.sh" --windows
    fi
}
timed "Windows: Qt for Windows when not cached, the build and its tests under Wine" windows_suite

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the fuzz run and the end-to-end cases above are not repeated.
sanitized_suite() {
    build asan "$ROOT/build-asan"
    (cd "$ROOT" && ctest --preset asan --parallel "$(nproc)")
}
timed "Sanitizers: build and tests" sanitized_suite

# The Linux suite, the end-to-end and screen reader cases included, in Debian 13
# with its Qt 6.8 and Orca 48 (scripts/debian13.sh: the system is made once and
# kept in the cache folder).
if is_debian 13; then
    echo "==> Debian 13: this system is Debian 13, where the Linux suite above ran"
else
    timed "Debian 13: the system when not cached, the build and the Linux tests" \
        "$ROOT/scripts/debian13.sh"
fi
