#!/usr/bin/env bash
# Uses Voltaro as a new user would, with real X key events under a virtual
# display: fills in both pages by keyboard alone, presses Enter, and saves a
# screenshot of each result for a person to look at.
# Usage: scripts/try-as-user.sh [OUT-DIR]
# Installs what it uses when missing (Xvfb, openbox, xdotool, ImageMagick) and builds
# the program in build/ when it is not built; VOLTARO names another program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
OUT=${1:-$ROOT/build/screenshots}

if [ -z "${VOLTARO_IN_XVFB:-}" ]; then
    install_missing xvfb xauth xdotool imagemagick openbox x11-utils
    find_program_or_build
    mkdir -p "$OUT"
    VOLTARO_IN_XVFB=1 VOLTARO=$PROGRAM exec xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$0" "$OUT"
fi
PROGRAM=$VOLTARO

# A window manager, as every desktop has: without one, X gives a window no
# focus of its own, and the keys after a page change reach no field.
openbox --sm-disable --config-file "$ROOT/tests/e2e/openbox-rc.xml" >/dev/null 2>&1 &
wm=$!
pid=
trap 'kill $pid $wm 2>/dev/null || true' EXIT
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
"$PROGRAM" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Voltaro$' | head -n 1)
sleep 1

# First page: 60 W, the preset 24 h, 7 days and 52 weeks, 25 ct/kWh.
# Expected: 525,6 kWh and 131,4 EUR a year.
xdotool type --delay 50 "60"
xdotool key Tab Tab Tab Tab Tab
xdotool type --delay 50 "25"
xdotool key Return
sleep 0.5
import -window "$window" "$OUT/user-appliance.png"

# Second page: readings 12345 and 15678.5 (the point is typed as a comma), 28,5 ct/kWh.
# Expected: 3333,5 kWh and 950,05 EUR.
xdotool key ctrl+Tab
sleep 0.3
xdotool type --delay 50 "12345"
xdotool key Tab
xdotool type --delay 50 "15678.5"
xdotool key Tab
xdotool type --delay 50 "28,5"
xdotool key Return
sleep 0.5
import -window "$window" "$OUT/user-meter.png"
echo "Screenshots: $OUT/user-appliance.png $OUT/user-meter.png"
