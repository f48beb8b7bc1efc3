#!/usr/bin/env bash
# Makes the Windows installer and the portable zip:
#   voltaro-<version>-setup.exe and voltaro-<version>-windows.zip
#   windows.sh [OUT-DIR]      (default: dist/)
#   VOLTARO_WINDOWS_BUILD     the build folder (default: build-windows-release)
# The Windows files are built against Qt for Windows made from Debian 13's Qt
# source, a long-term Qt release that still gets fixes; on another system
# they are built in the Debian 13 system that scripts/debian13.sh keeps.
# Qt for Windows is built first when it is not built yet (scripts/qt-windows.sh:
# about 20 minutes on two cores, once), then voltaro.exe.
# With a certificate in the environment (VOLTARO_SIGN_PKCS12 or
# VOLTARO_SIGN_PKCS11_MODULE, see packaging/windows/README.md), voltaro.exe, the DLLs and plugins,
# the installer and the uninstaller are signed; without one, nothing is.
# Built from the same commit, the unsigned zip and installer are the same bytes
# wherever and whenever they are made.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

out=$(realpath -m "${1:-$ROOT/dist}")
if ! is_debian 13; then
    exec "$ROOT/scripts/debian13.sh" --windows-files "$out"
fi
build=$(realpath -m "${VOLTARO_WINDOWS_BUILD:-$ROOT/build-windows-release}")

install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
# Says in one line whether the files will be signed; stops here when the
# settings are incomplete.
"$ROOT/packaging/windows/sign.sh" --check || [ $? -eq 1 ]
build_windows windows-release "$build"
mkdir -p "$out"
rm -rf "$out/_CPack_Packages"
cpack --config "$build/CPackConfig.cmake" -B "$out"
# CPack's working folder is no part of what is shipped.
rm -rf "$out/_CPack_Packages"
ls -l "$out"/voltaro-*-setup.exe "$out"/voltaro-*-windows.zip
