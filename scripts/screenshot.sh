#!/usr/bin/env bash
# Takes screenshots of the running program under a virtual X display with a
# window manager: each tab, the menu, the info dialog and both tips.
# Usage: scripts/screenshot.sh [OUT-DIR] [SCALE] [SCREEN]
# SCALE may be fractional (1.5); SCREEN is the screen's size (1600x1200 unless
# given, 1024x768 say). Each file's name ends in the scale, and in the screen
# when one is given.
# Installs what it uses when missing (Xvfb, openbox, xdotool, xwininfo, ImageMagick)
# and builds the program in build/ when it is not built; VOLTARO names
# another program.
# The software-centre record shows tab1-x1.png, tab2-x1.png and tab3-x1.png
# from the maker's site, screenshots/<version>/ (cmake/Packaging.cmake).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
OUT=${1:-$ROOT/build/screenshots}
SCALE=${2:-1}
SCREEN=${3:-}
if ! [[ $SCALE =~ ^[0-9]+(\.[0-9]+)?$ ]] || ! [[ ${SCREEN:-1x1} =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "usage: $0 [OUT-DIR] [SCALE, such as 1.5] [SCREEN, such as 1024x768]" >&2
    exit 2
fi

if [ -z "${VOLTARO_IN_XVFB:-}" ]; then
    install_missing xvfb xauth xdotool imagemagick openbox x11-utils
    find_program_or_build
    mkdir -p "$OUT"
    VOLTARO_IN_XVFB=1 VOLTARO=$PROGRAM exec xvfb-run -a -s "-screen 0 ${SCREEN:-1600x1200}x24 -dpi 96" \
        "$0" "$OUT" "$SCALE" "$SCREEN"
fi
PROGRAM=$VOLTARO
SUFFIX=x$SCALE${SCREEN:+-$SCREEN}

# The end-to-end tests' window manager: the window gets its title bar and is
# placed as on a desktop.
openbox --sm-disable --config-file "$ROOT/tests/e2e/openbox-rc.xml" >/dev/null 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm 2>/dev/null || true' EXIT
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
QT_SCALE_FACTOR=$SCALE "$PROGRAM" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Voltaro$' | head -n 1)
sleep 1

# scaled N: N pixels of the layout in the screen's pixels at this scale.
scaled() {
    awk -v n="$1" -v scale="$SCALE" 'BEGIN { printf "%d", n * scale + 0.5 }'
}

shot() {
    import -window root "$OUT/$1-root.png"
    import -window "$window" "$OUT/$1.png"
}
# A tip, by F1 in the field it belongs to, after the given number of Tabs from
# the power field.
tip() {
    local tabs=$2
    while [ "$tabs" -gt 0 ]; do
        xdotool key --window "$window" Tab
        tabs=$((tabs - 1))
    done
    xdotool key --window "$window" F1
    local box
    box=$(xdotool search --sync --onlyvisible --name '^Informationen$' | head -n 1)
    sleep 0.5
    import -window root "$OUT/$1-root.png"
    import -window "$box" "$OUT/$1.png"
    xdotool key Return
    sleep 0.3
}
# The first page as it opens, then the tips.
shot "tab1-$SUFFIX"
tip "tip-power-$SUFFIX" 0
tip "tip-days-$SUFFIX" 4
xdotool key --window "$window" ctrl+Tab
sleep 0.5
shot "tab2-$SUFFIX"
xdotool key --window "$window" ctrl+Tab
sleep 0.5
shot "tab3-$SUFFIX"
# The "?" menu, then "Info..." (the third row: "Webseite", a separator, "Info...").
# Where the window's client area is on the screen; xdotool's own geometry is
# relative to the window manager's frame.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
xdotool mousemove --sync $((X + $(scaled 53))) $((Y + $(scaled 8))) click 1
sleep 0.5
shot "menu-$SUFFIX"
xdotool key Down Down Return
about=$(xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
sleep 0.5
import -window root "$OUT/info-$SUFFIX-root.png"
import -window "$about" "$OUT/info-$SUFFIX.png"
xdotool key Return
sleep 0.3
kill $pid
wait $pid 2>/dev/null || true
echo "Screenshots in $OUT"
