#!/usr/bin/env bash
# Installs what is missing, builds Voltaro with its tests and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
# Code the formatter would change fails the run before anything is built.
"$ROOT/scripts/format.sh" --check
generate_locales "${TEST_LOCALES[@]}"
build "$ROOT/build-test" -DBUILD_TESTING=ON
build_fuzzer "$ROOT/build-test/fuzzer"
cd "$ROOT/build-test"
ctest --output-on-failure --parallel "$(nproc)"

# The whole program for Windows with MinGW-w64, against Qt built from Debian's
# source (about 20 minutes the first time, then cached): the core's and the
# window's tests run under Wine, and the installer is made, installed, used
# and uninstalled there.
build_windows "$ROOT/build-windows" -DBUILD_TESTING=ON
ctest --test-dir "$ROOT/build-windows" --output-on-failure

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the fuzz run and the end-to-end cases above are not repeated.
build "$ROOT/build-asan" -DBUILD_TESTING=ON -DVOLTARO_SANITIZE=ON
cd "$ROOT/build-asan"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$ROOT/tests/lsan.supp" \
    ctest --output-on-failure --parallel "$(nproc)" --label-exclude "fuzz|e2e"
