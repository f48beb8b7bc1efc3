"""Keys, clicks and typing as real X events (xdotool): what reaches the program is what a user's hands
send, through the X server, its German keymap and the toolkit's input handling."""

import time

from processes import run

# Qt's double-click interval (400 ms), with a margin.
DOUBLE_CLICK_INTERVAL = 0.5


class XInput:
    """Key presses, typing and clicks on one X display."""

    def __init__(self, env):
        self.env = env
        # The time and place of the last press, and how many clicks its gesture had.
        self._last_press = None

    def xdotool(self, *args):
        run(["xdotool", *args], self.env)

    def click_at(self, spot, button=1, times=1):
        """Moves the pointer to the spot (screen pixels) and clicks there: once, or two or three times in
        quick succession, as a double or triple click."""
        last = self._last_press
        if last and (last[1] != spot or last[2] > 1):
            # A warped pointer can reach Qt with no motion in between, and Qt then takes two quick presses
            # in different places for a double click (the second field's text comes out selected), which
            # no hand can make: a press elsewhere comes after the double-click interval, as a user's does.
            # So does a click after a double or triple click: one of its own, not the next of the same.
            time.sleep(max(0.0, last[0] + DOUBLE_CLICK_INTERVAL - time.monotonic()))
        self.xdotool("mousemove", *map(str, spot))
        if times == 1:
            self.xdotool("click", str(button))
        else:
            # One command for the whole gesture, its clicks well inside the double-click interval.
            self.xdotool("click", "--repeat", str(times), "--delay", "60", str(button))
        self._last_press = (time.monotonic(), spot, times)

    def key(self, *keys):
        """Presses keys by their X names, one after the other (xdotool key syntax)."""
        self.xdotool("key", "--delay", "40", *keys)

    def hold(self, key):
        """Presses a key by its X name and keeps it down until release()."""
        self.xdotool("keydown", key)

    def release(self, key):
        self.xdotool("keyup", key)

    def type_text(self, text):
        """Types at the focus, one real key event per character."""
        self.xdotool("type", "--delay", "40", text)
