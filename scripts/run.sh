#!/usr/bin/env bash
# Installs what is missing, builds Voltaro and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

install_missing "${PACKAGES[@]}"
build program "$ROOT/build"
exec "$ROOT/build/src/voltaro" "$@"
