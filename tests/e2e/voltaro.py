"""The built Voltaro, started and driven as a user does: a user's gestures on its fields, and what its window
shows and says, on the X desktop or in a Wayland session."""

import os
import re
import subprocess
import sys

from input_events import XInput
from processes import SetUpError, processes, run
from reading import Reader, focus_events
from screenshots import Screenshot
from session import session
from waits import wait_until

PROGRAM = os.environ.get("VOLTARO_PROGRAM", os.path.join(os.path.dirname(__file__), "../../build/src/voltaro"))

# The error highlight of a field that failed a check.
YELLOW = (255, 255, 0)


def check_program():
    """The set-up fails, with a word on what to set, when there is no program to start."""
    if not os.access(PROGRAM, os.X_OK):
        raise SetUpError(f"no built program at {PROGRAM} (set VOLTARO_PROGRAM)")


class Voltaro(Reader):
    """One running Voltaro with the gestures of a user and the reading of a screen reader."""

    def __init__(self, extra_env=None):
        self.session = session()
        super().__init__()
        self.input = XInput(self.session.env)
        focus_events().reset()
        env = dict(self.platform_env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        self.env = env
        self.log = os.path.join(self.session.dir, "voltaro.log")
        with open(self.log, "w") as log:
            self.process = processes().start([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        focus_events().pid = self.pid
        self.main_wid = wait_until(self._main_window, what="the main window \"Voltaro\"")
        self.root = wait_until(self.application, what="Voltaro on the accessibility bus")
        self.frame = wait_until(lambda: next((w for w in self.children(self.root)
                                              if self.role(w) == self.at.ROLE_FRAME and self.showing(w)), None),
                                what="the main window's frame on the accessibility bus")
        self._wait_focus_at_start()
        self.scale = self._scale()

    def _wait_focus_at_start(self):
        """The power field takes the focus as the window is shown, which on a loaded machine may be before
        Qt's accessibility bridge has joined the bus: the focus event is then never sent. A screen reader
        that starts meets the same and reads the focus from the objects' states; so does this wait, after
        a while without the event, and takes it as the first focus event."""
        try:
            wait_until(lambda: self.focused_name() == "Leistung", timeout=10, what="the focus event at start")
            return
        except AssertionError:
            pass
        power = self.get("Leistung", self.at.ROLE_TEXT)
        wait_until(lambda: self.focused_name() == "Leistung" or power.getState().contains(self.at.STATE_FOCUSED),
                   what="the focus in the power field at start")
        if self.focused_name() != "Leistung":
            print("--- no focus event at start: the power field's state says it has the focus", file=sys.stderr)
            focus_events().history.append(power)

    def platform_env(self):
        """The desktop the program runs on: the session's X server."""
        return dict(self.session.env, QT_QPA_PLATFORM="xcb")

    def _scale(self):
        # Qt reports positions in its own scaled pixels; the screen counts its own.
        native = int(re.search(r"Width: (\d+)", run(["xwininfo", "-id", self.main_wid], self.session.env)).group(1))
        return native / self.frame.queryComponent().getExtents(self.at.DESKTOP_COORDS).width

    def stop(self):
        processes().stop(self.process)

    def _main_window(self):
        if self.process.poll() is not None:
            with open(self.log) as log:
                raise SetUpError(f"voltaro ended with {self.process.returncode}: {log.read()}")
        for wid, title in self.session.windows(self.pid).items():
            if title == "Voltaro" and "IsViewable" in run(["xwininfo", "-id", wid], self.session.env, check=False):
                return wid
        return None

    # ------------------------------------------------------------ the window's own objects

    def find(self, name, role=None, within=None):
        found = super().find(name, role, within)
        if found is None and name == "Zeitraum":
            # The period selector has no label; it is the only selector among the results.
            boxes = [n for n in self.walk(self.find("Ergebnis")) if self.role(n) == self.at.ROLE_COMBO_BOX]
            if len(boxes) == 1:
                return boxes[0]
        return found

    def unlabelled_selector_name(self, selector):
        return "Zeitraum" if self.find("Zeitraum") == selector else None

    def current_page(self):
        """The name of the page whose tab is the current one."""
        for tab in self.walk(self.get("Elektrogerät", self.at.ROLE_PAGE_TAB).parent):
            states = tab.getState()
            if self.role(tab) == self.at.ROLE_PAGE_TAB and (states.contains(self.at.STATE_SELECTED)
                                                            or states.contains(self.at.STATE_FOCUSED)):
                return tab.name
        return None

    def wait_page(self, name):
        return wait_until(lambda: self.current_page() == name, what=f"the page {name!r}")

    # ------------------------------------------------------------ dialogs and the screen

    def titles(self):
        """Titles (_NET_WM_NAME) of the program's windows other than the main window."""
        return [title for wid, title in self.session.windows(self.pid).items() if wid != self.main_wid]

    def dialog(self, timeout=None):
        """The open dialog: its title under the window manager and its text as read aloud."""
        window = wait_until(lambda: next((w for w in self.windows() if self.role(w) in
                                          (self.at.ROLE_DIALOG, self.at.ROLE_ALERT)), None),
                            timeout=timeout, what="a dialog")
        titles = wait_until(self.titles, timeout=timeout, what="the dialog's window title")
        labels = [n for n in self.walk(window) if self.role(n) == self.at.ROLE_LABEL and n.name]
        return Dialog(window, titles[0], [label.name for label in labels], labels)

    def no_dialog(self):
        return not self.titles() and not any(self.role(w) in (self.at.ROLE_DIALOG, self.at.ROLE_ALERT)
                                             for w in self.windows())

    def screenshot(self):
        return Screenshot(self.session.env)

    def colour(self, field):
        """The background colour the field shows, from a screenshot."""
        x, y, width, height = self.extents(self.get(field) if isinstance(field, str) else field)
        return Screenshot(self.session.env).main_colour(x + 3, y + 3, width - 6, height - 6)

    # ------------------------------------------------------------ gestures

    def xdotool(self, *args):
        self.input.xdotool(*args)

    def click(self, target, button=1, where="centre", times=1):
        """A click on the target, or a double or triple click (times 2 or 3)."""
        acc = self.get(target) if isinstance(target, str) else target
        x, y, width, height = self.extents(acc)
        self.input.click_at((x + width - 6 if where == "right" else x + width // 2, y + height // 2), button,
                            times)

    def key(self, *keys):
        """Presses keys by their X names, one after the other (xdotool key syntax)."""
        self.input.key(*keys)

    def hold(self, key):
        """Presses a key and keeps it down until release()."""
        self.input.hold(key)

    def release(self, key):
        self.input.release(key)

    def type_text(self, text):
        """Types at the focus, one real key event per character."""
        self.input.type_text(text)

    def type_into(self, field, text):
        self.click(field)
        self.wait_focus(field)
        self.type_text(text)

    def pick(self, selector, entry):
        """Opens the selector's list and clicks the entry."""
        box = self.get(selector)
        self.click(box, where="right")
        item = wait_until(lambda: next((n for n in self.walk(box) if self.role(n) == self.at.ROLE_LIST_ITEM
                                        and n.name == entry), None), what=f"the entry {entry!r} in the open list")
        self.click(item)
        wait_until(lambda: not any(self.role(n) == self.at.ROLE_LIST_ITEM for n in self.walk(box)),
                   what="the list to close")

    def list_open(self, selector):
        box = self.get(selector)
        return any(self.role(n) == self.at.ROLE_LIST_ITEM for n in self.walk(box))

    def open_list(self, selector, by):
        """Opens the selector's list by a key (such as "alt+Down" or "F4") or by "click" on its arrow."""
        if by == "click":
            self.click(selector, where="right")
        else:
            self.click(selector)
            self.wait_focus(selector)
            self.key(by)
        wait_until(lambda: self.list_open(selector), what=f"the list of {selector!r} to open")

    def close_dialog(self, key="Return"):
        self.key(key)
        wait_until(self.no_dialog, what="the dialog to close")


class WaylandVoltaro(Voltaro):
    """Voltaro as Qt starts it in a Wayland session. AT-SPI gives positions inside each window; weston's
    scene graph tells where the window is."""

    def platform_env(self):
        return dict(self.session.compositor().env)

    def _main_window(self):
        if self.process.poll() is not None:
            with open(self.log) as log:
                raise SetUpError(f"voltaro ended with {self.process.returncode}: {log.read()}")
        return next((window for window in self.session.compositor().windows(self.pid) if window[0] == "Voltaro"),
                    None)

    def _scale(self):
        return 1

    def windows_on_screen(self):
        return self.session.compositor().windows(self.pid)

    def titles(self):
        titles = [title for title, _ in self.windows_on_screen()]
        titles.remove("Voltaro")  # the main window; an application error box has the same title
        return titles

    def extents(self, acc):
        x, y, width, height = super().extents(acc)
        top = acc
        while top.parent is not None and self.role(top.parent) != self.at.ROLE_APPLICATION:
            top = top.parent
        _, _, content_width, content_height = super().extents(top)

        def surface():
            surfaces = [rect for name, rect in self.windows_on_screen() if name == top.name]
            # The main window lies below an application error box of the same title.
            return (surfaces[-1] if self.role(top) == self.at.ROLE_FRAME else surfaces[0]) if surfaces else None

        x1, y1, x2, y2 = wait_until(surface, what=f"the window {top.name!r} on the compositor")
        # Qt's borders are as wide on the left, the right and the bottom; the title bar takes the rest.
        side = (x2 - x1 - content_width) // 2
        top_margin = y2 - y1 - content_height - side
        return x1 + side + x, y1 + top_margin + y, width, height


class Dialog:
    def __init__(self, window, title, texts, labels):
        self.window, self.title, self.texts, self.labels = window, title, texts, labels

    def __repr__(self):
        return f"<dialog {self.title!r}: {self.texts!r}>"
