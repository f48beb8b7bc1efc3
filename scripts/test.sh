#!/usr/bin/env bash
# Installs what is missing, builds Voltaro with its tests and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build "$ROOT/build-test" -DBUILD_TESTING=ON
cd "$ROOT/build-test"
ctest --output-on-failure --parallel "$(nproc)"
