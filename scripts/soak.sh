#!/usr/bin/env bash
# Runs the end-to-end cases round after round on a busy machine, on this
# system and in the Debian 13 system side by side, and prints per case in how
# many rounds it passed, with the log of each failure.
#   soak.sh [ROUNDS]                 10 rounds unless given
#   taskset -c 0,1 scripts/soak.sh   the same on two cores
# Every core it may use is kept busy by stress-ng for the whole run (one
# worker per core that nproc counts, so under taskset only those cores).
# The logs stay in build-test/soak/<when>/: one folder per system and round,
# with ctest's output, each case's outcome and the desktops' own logs (Orca's
# too). Two soak runs of one tree may run at once (one pinned, say); their
# Debian 13 rounds take turns.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ROUNDS=${1:-10}
case $ROUNDS in '' | *[!0-9]* | 0)
    echo "usage: $0 [ROUNDS]" >&2
    exit 2
    ;;
esac

timed "installing what is missing" install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
generate_locales "${TEST_LOCALES[@]}"
timed "Linux: build" build dev "$ROOT/build-test"

RUN=$(date +%Y%m%d-%H%M%S)-$$
OUT=$ROOT/build-test/soak/$RUN
mkdir -p "$OUT"
SYSTEM=$(cache_dir)/debian-13
# Where the Debian 13 runs write, as seen from inside that system and from here.
INSIDE_OUT=/var/tmp/voltaro-soak-$RUN

LOAD=
stop_load() {
    [ -z "$LOAD" ] || kill -- -"$LOAD" 2>/dev/null || true
    LOAD=
    times_taken
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# host_rounds: every round on this system, one after the other.
host_rounds() {
    local round dir
    for round in $(seq "$ROUNDS"); do
        dir=$OUT/debian-$(debian_release)/round-$round
        mkdir -p "$dir"
        VOLTARO_E2E_RESULTS=$dir/cases.jsonl VOLTARO_E2E_KEEP=$dir/desktops \
            ctest --test-dir "$ROOT/build-test" -L e2e --output-on-failure >"$dir/ctest.log" 2>&1 || true
        echo "soak: this system, round $round of $ROUNDS done"
    done
}

# debian13_rounds: every round in the Debian 13 system; the first also builds
# there what changed. debian13.sh hands the VOLTARO_E2E_ settings inside.
debian13_rounds() {
    local round dir
    for round in $(seq "$ROUNDS"); do
        dir=$INSIDE_OUT/round-$round
        VOLTARO_E2E_RESULTS=$dir/cases.jsonl VOLTARO_E2E_KEEP=$dir/desktops \
            "$ROOT/scripts/debian13.sh" -L e2e >"$OUT/debian13-round-$round.log" 2>&1 || true
        echo "soak: Debian 13, round $round of $ROUNDS done"
    done
}

debian_release() {
    . /etc/os-release && echo "$VERSION_ID"
}

# The load runs in a process group of its own, ended with the script.
setsid stress-ng --cpu "$(nproc)" --quiet &
LOAD=$!
echo "soak: $ROUNDS rounds, stress-ng keeping $(nproc) cores busy; logs in $OUT"

soak() {
    host_rounds &
    local host=$!
    if ! grep -qx 'VERSION_ID="13"' /etc/os-release; then
        debian13_rounds
    fi
    wait "$host"
}
timed "end-to-end cases, $ROUNDS rounds" soak

# The Debian 13 rounds' outcomes and desktops come out beside the host's;
# ctest's output of each round is the script's own log there.
if [ -d "$SYSTEM$INSIDE_OUT" ]; then
    for round in $(seq "$ROUNDS"); do
        mkdir -p "$OUT/debian-13/round-$round"
        cp -r "$SYSTEM$INSIDE_OUT/round-$round/." "$OUT/debian-13/round-$round/" 2>/dev/null || true
        mv "$OUT/debian13-round-$round.log" "$OUT/debian-13/round-$round/ctest.log"
    done
    as_root rm -rf "$SYSTEM$INSIDE_OUT"
fi

stop_load
trap - EXIT
python3 "$ROOT/scripts/soak_report.py" "$OUT" "$ROUNDS"
