#!/usr/bin/env bash
# Makes the Windows installer and the portable zip in dist/:
#   voltaro-<version>-setup.exe and voltaro-<version>-windows.zip
# Builds Qt for Windows first when it is not built yet (scripts/qt-windows.sh:
# about 20 minutes on two cores, once), then voltaro.exe.
# With a certificate in the environment (VOLTARO_SIGN_PKCS12 or
# VOLTARO_SIGN_PKCS11_MODULE, see README), voltaro.exe, the DLLs and plugins,
# the installer and the uninstaller are signed; without one, nothing is.
# Built from the same commit, the unsigned zip and installer are the same bytes
# wherever and whenever they are made.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
# Says in one line whether the files will be signed; stops here when the
# settings are incomplete.
"$ROOT/packaging/windows/sign.sh" --check || [ $? -eq 1 ]
build_windows "$ROOT/build-windows-release" -DBUILD_TESTING=OFF
rm -rf "$ROOT/dist/_CPack_Packages"
cpack --config "$ROOT/build-windows-release/CPackConfig.cmake" -B "$ROOT/dist"
# CPack's working folder is no part of what is shipped.
rm -rf "$ROOT/dist/_CPack_Packages"
ls -l "$ROOT/dist"
