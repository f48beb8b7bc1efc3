#!/usr/bin/env bash
# Takes screenshots of the running program under a virtual X display: each tab
# and the info dialog. Usage: scripts/screenshot.sh [OUT-DIR] [SCALE]
# Installs what it uses when missing (Xvfb, xdotool, ImageMagick) and builds
# the program in build/ when it is not built; VOLTARO names another program.
# The software-centre record shows tab1-x1.png, tab2-x1.png and tab3-x1.png
# from the maker's site, screenshots/<version>/ (cmake/Packaging.cmake).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
OUT=${1:-$ROOT/build/screenshots}
SCALE=${2:-1}

if [ -z "${VOLTARO_IN_XVFB:-}" ]; then
    install_missing xvfb xauth xdotool imagemagick
    find_program_or_build
    mkdir -p "$OUT"
    VOLTARO_IN_XVFB=1 VOLTARO=$PROGRAM exec xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" "$0" "$OUT" "$SCALE"
fi
PROGRAM=$VOLTARO

# A window manager is not needed; the window is found by its title.
QT_SCALE_FACTOR=$SCALE "$PROGRAM" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Voltaro$' | head -n 1)
sleep 1

shot() {
    import -window root "$OUT/$1-root.png"
    import -window "$window" "$OUT/$1.png"
}
shot "tab1-x$SCALE"
xdotool key --window "$window" ctrl+Tab
sleep 0.5
shot "tab2-x$SCALE"
xdotool key --window "$window" ctrl+Tab
sleep 0.5
shot "tab3-x$SCALE"
# The "?" menu, then "Info..." (the third row: "Webseite", a separator, "Info...").
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 53 * SCALE)) $((Y + 8 * SCALE)) click 1
sleep 0.5
shot "menu-x$SCALE"
xdotool key Down Down Return
about=$(xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
sleep 0.5
import -window "$about" "$OUT/info-x$SCALE.png"
xdotool key Return
sleep 0.3
kill $pid
wait $pid 2>/dev/null || true
echo "Screenshots in $OUT"
