#!/usr/bin/env bash
# Runs the window under valgrind's memcheck with full leak checking: the key
# tests and a short monkey run (random keys, pastes and clicks), offscreen.
# Qt's own harmless reports are suppressed by tests/valgrind.supp; anything
# left fails the script. Usage: scripts/valgrind.sh
# Environment: EVENTS (monkey events, default 500), BUILD_DIR (default build-monkey).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

EVENTS=${EVENTS:-500}
BUILD_DIR=${BUILD_DIR:-$ROOT/build-monkey}
install_missing "${PACKAGES[@]}" "${TEST_BUILD_PACKAGES[@]}" valgrind
# Line numbers in the reports; the optimisation stays as shipped.
build dev "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo

LOGS=$BUILD_DIR/valgrind
mkdir -p "$LOGS"
status=0
run() {
    local name=$1
    shift
    echo "== $name"
    if QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full \
        --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect \
        --num-callers=40 --suppressions="$ROOT/tests/valgrind.supp" --error-exitcode=99 \
        --log-file="$LOGS/$name.log" "$@" > "$LOGS/$name.out" 2>&1; then
        echo "   no errors"
    else
        echo "   FAILED (exit $?), see $LOGS/$name.log and $LOGS/$name.out"
        status=1
    fi
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$LOGS/$name.log" | sed 's/^==[0-9]*==/  /'
}
run tst_keys "$BUILD_DIR/tests/window/tst_keys"
VOLTARO_MONKEY_EVENTS=$EVENTS run tst_monkey "$BUILD_DIR/tests/window/tst_monkey"
exit $status
