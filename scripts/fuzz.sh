#!/usr/bin/env bash
# Builds the number fuzzer with clang and runs it for SECONDS (default 60).
# Exits non-zero when it finds a mismatch or a crash; the input is kept in
# the build directory's findings/ folder.
#   fuzz.sh [--no-build] [SECONDS]
#   --no-build          run the fuzzer as built before (the test suite's way):
#                       install nothing, build nothing
#   VOLTARO_FUZZ_BUILD  build directory (default: build-fuzz)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build=1
if [ "${1:-}" = --no-build ]; then
    build=0
    shift
fi
seconds=${1:-60}
dir=${VOLTARO_FUZZ_BUILD:-$ROOT/build-fuzz}

if [ "$build" -eq 1 ]; then
    install_missing cmake ninja-build clang libclang-rt-dev
    build_fuzzer "$dir"
elif [ ! -x "$dir/voltaro_fuzz_numbers" ]; then
    echo "fuzz: no fuzzer in $dir; scripts/test.sh builds it (or run scripts/fuzz.sh without --no-build)" >&2
    exit 1
fi

# New inputs go to the build's own corpus; the seeds in fuzz/corpus stay as committed.
mkdir -p "$dir/corpus" "$dir/findings" "$dir/logs"
rm -f "$dir"/findings/* "$dir"/logs/*
jobs=$(nproc)
status=0
(
    cd "$dir/logs"
    "$dir/voltaro_fuzz_numbers" -jobs="$jobs" -workers="$jobs" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -dict="$ROOT/fuzz/numbers.dict" \
        -artifact_prefix="$dir/findings/" "$dir/corpus" "$ROOT/fuzz/corpus" >main.log 2>&1
) || status=$?

for log in "$dir"/logs/fuzz-*.log; do
    [ -e "$log" ] || continue
    echo "== $(basename "$log")"
    grep -E '^(MISMATCH|stat::|==[0-9]+==ERROR|SUMMARY)|Done [0-9]+ runs' "$log" || tail -n 5 "$log"
done
findings=("$dir"/findings/*)
if [ -e "${findings[0]}" ]; then
    echo "Findings: ${findings[*]}"
    [ "$status" -ne 0 ] || status=1
fi
if [ "$status" -ne 0 ]; then
    echo "fuzz: FAILED (status $status); logs in $dir/logs" >&2
    exit "$status"
fi
echo "fuzz: no finding in ${seconds} s"
