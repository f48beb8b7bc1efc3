#!/usr/bin/env bash
# Makes the Windows installer and the portable zip in dist/:
#   voltaro-<version>-setup.exe and voltaro-<version>-windows.zip
# Builds Qt for Windows first when it is not built yet (scripts/qt-windows.sh:
# about 20 minutes on two cores, once), then voltaro.exe.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
build_windows "$ROOT/build-windows-release" -DBUILD_TESTING=OFF
rm -rf "$ROOT/dist/_CPack_Packages"
cpack --config "$ROOT/build-windows-release/CPackConfig.cmake" -B "$ROOT/dist"
# CPack's working folder is no part of what is shipped.
rm -rf "$ROOT/dist/_CPack_Packages"
ls -l "$ROOT/dist"
