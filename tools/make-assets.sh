#!/usr/bin/env bash
# Builds tools/makeassets on its own and redraws every picture in assets/.
# Usage: tools/make-assets.sh [BUILD-FOLDER]   (default /tmp/makeassets-build)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${1:-/tmp/makeassets-build}

# What the generator needs; the program itself needs none of it at run time
# beyond what it already uses.
PACKAGES=(cmake g++ qt6-base-dev fonts-dejavu-core)

missing=()
for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$ROOT/tools/makeassets" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen "$BUILD/makeassets" "$ROOT/assets"
