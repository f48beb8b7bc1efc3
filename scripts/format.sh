#!/usr/bin/env bash
# Formats the C++ sources with the house style in .clang-format.
#   scripts/format.sh          rewrite every file that differs
#   scripts/format.sh --check  change nothing; list the files that differ and fail
# The formatter's version is pinned, since each version lays code out a little
# differently.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

FORMATTER=clang-format-19
install_missing "$FORMATTER"
cd "$ROOT"
# The sources git tracks; in a copy without git (a fresh system, an unpacked
# archive), those in the source folders.
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "format: no C++ sources found in $ROOT" >&2
    exit 1
fi

if [ "${1:-}" = "--check" ]; then
    unformatted=()
    for file in "${files[@]}"; do
        "$FORMATTER" --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        printf 'not formatted: %s\n' "${unformatted[@]}" >&2
        echo "format: run scripts/format.sh to format them" >&2
        exit 1
    fi
    echo "format: all ${#files[@]} files formatted"
else
    "$FORMATTER" --style=file -i "${files[@]}"
fi
