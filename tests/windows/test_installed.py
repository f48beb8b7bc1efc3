#!/usr/bin/python3
"""The Windows installer as a user meets it, under Wine on a virtual X desktop: installed silently into a
fresh Wine prefix, the installed program started from its folder and driven by real X key events, its
figures read from outside through the clipboard (Wine shares it with X), then uninstalled silently.

Wine's windows are plain X windows to the tests; there is no AT-SPI, so the keys follow the tab order:
power, hours, days per week, weeks, days per year, price, consumption, cost, period, "Beenden"."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from processes import processes, run  # noqa: E402
from session import Session  # noqa: E402
from waits import wait_until  # noqa: E402

INSTALLER = os.environ.get("VOLTARO_INSTALLER", "")
WINDOW_TEXTS = os.environ.get("VOLTARO_WINDOW_TEXTS", "")
WINE = os.environ.get("WINE") or shutil.which("wine64") or shutil.which("wine")
# Screenshots to look at, kept beside the installer.
SHOTS = os.environ.get("VOLTARO_SHOTS", os.path.join(os.path.dirname(INSTALLER), "screenshots"))


class Installed(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        for tool in ("xclip", "xdotool", "import"):
            if not shutil.which(tool):
                raise AssertionError(f"missing {tool}; scripts/test.sh installs it")
        if not os.path.isfile(INSTALLER):
            raise AssertionError(f"no installer at {INSTALLER!r} (VOLTARO_INSTALLER)")
        # A frame to drag, as a user's window manager offers it.
        cls.desktop = Session(window_manager_config=os.path.join(HERE, "openbox-frames.xml")).start_desktop()
        cls.prefix = tempfile.mkdtemp(prefix="voltaro-wine-")
        cls.env = dict(cls.desktop.env, WINEPREFIX=cls.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        cls.wine(["wineboot", "--init"], timeout=300)
        os.makedirs(SHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([os.path.join(os.path.dirname(WINE), "wineserver"), "--kill"], env=cls.env,
                       capture_output=True, check=False)
        shutil.rmtree(cls.prefix, ignore_errors=True)

    @classmethod
    def wine(cls, argv, timeout=120):
        return subprocess.run([WINE, *argv], env=cls.env, capture_output=True, text=True, timeout=timeout,
                              stdin=subprocess.DEVNULL)

    def drive_c(self, pattern):
        return glob.glob(os.path.join(self.prefix, "drive_c", pattern), recursive=True)

    def xdotool(self, *args):
        return run(["xdotool", *args], self.env, check=False)

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def windows(self, title):
        return self.xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()

    def clipboard(self):
        return run(["xclip", "-o", "-selection", "clipboard"], self.env, check=False)

    def copied(self, expected, what):
        """Copies the focused field's text, or the open message box's, until it holds the expected text."""
        def holds():
            self.key("ctrl+a", "ctrl+c")
            return expected in self.clipboard()
        wait_until(holds, what=f"{what} {expected!r} in the clipboard (it holds {self.clipboard()!r})")

    def shot(self, name):
        run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], self.env)

    def frames(self, title):
        """How window_texts.exe finds the frame of each window of that title: "sizable=0 maximizable=0" for
        a fixed one."""
        # Into a file, not a pipe: a Wine service that the run starts would hold a pipe open after it.
        with tempfile.TemporaryFile() as output:
            subprocess.run([WINE, WINDOW_TEXTS, title], env=self.env, stdout=output, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, timeout=60)
            output.seek(0)
            lines = output.read().decode("utf-8", "replace").splitlines()
        return [line.rsplit('" ', 1)[1] for line in lines if line.startswith("window ")]

    def frame(self, title):
        return (self.frames(title) or ["(no window)"])[0]

    def geometry(self, window):
        """Where the window is on the screen, and its size: (x, y, width, height). From xwininfo: xdotool
        counts the frame's offset twice."""
        shown = run(["xwininfo", "-id", window], self.env, check=False)
        return tuple(int(re.search(rf"{name}:\s+(-?\d+)", shown).group(1))
                     for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def drag(self, x, y, dx, dy):
        """Presses the left button at x, y and moves it by dx, dy in small steps before letting go."""
        self.xdotool("mousemove", "--sync", str(x), str(y), "mousedown", "1")
        for step in range(1, 11):
            self.xdotool("mousemove", "--sync", str(x + dx * step // 10), str(y + dy * step // 10))
        self.xdotool("mouseup", "1")

    def sizing(self, window, title):
        """How the window may change its size: its frame as Windows has it (window_texts.exe), what the
        window manager offers the user and the least and most sizes it is told, and the window's size after
        a drag at the frame's lower right corner. A drag of the title bar moves it after that: once it has
        moved, the window manager has taken the first drag too."""
        hints = run(["xprop", "-id", window, "WM_NORMAL_HINTS"], self.env, check=False)
        actions = run(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"], self.env, check=False)
        sizing_actions = re.findall(r"_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)\b", actions)
        least = re.search(r"program specified minimum size: (\d+ by \d+)", hints)
        most = re.search(r"program specified maximum size: (\d+ by \d+)", hints)
        x, y, width, height = self.geometry(window)
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                            run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], self.env, check=False))
        _left, right, top, bottom = (int(extent) for extent in extents.groups())
        self.drag(x + width + right - 1, y + height + bottom - 1, 80, 60)
        self.drag(x + width // 2, y - top // 2, 40, 30)
        moved = wait_until(lambda: self.geometry(window)[:2] != (x, y) and self.geometry(window),
                           what=f"{title!r} to move with its title bar")
        return {
            # Of each window of its title: the application error box has the main window's.
            "frame": " and ".join(sorted(set(self.frames(title)))),
            "window manager may": " and ".join(sizing_actions).lower() or "neither resize nor maximise",
            "least and most size": "the same" if least and most and least[1] == most[1]
                                   else f"{least and least[1]} and {most and most[1]}",
            "size after a drag of the corner": "as before" if moved[2:] == (width, height)
                                               else f"{moved[2]} by {moved[3]}, before {width} by {height}",
        }

    def start(self, program):
        process = processes().start([WINE, program], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        # A case that fails leaves no program behind to hold the next one's keys or files.
        self.addCleanup(lambda: process.poll() is not None or process.kill())
        self.main_window = wait_until(lambda: self.windows("Voltaro"), what="the window \"Voltaro\"")[0]
        run(["xdotool", "windowactivate", "--sync", self.main_window], self.env, check=False)
        return process

    def enter(self, text):
        """Types the text over the focused field's, until the field holds it: keys typed while the
        new window still takes the focus are lost."""
        def holds():
            self.key("ctrl+a")
            self.xdotool("type", "--delay", "60", text)
            self.key("ctrl+a", "ctrl+c")
            return self.clipboard() == text
        wait_until(holds, what=f"the field to hold {text!r} (the clipboard holds {self.clipboard()!r})")

    def test_install_calculate_and_quit(self):
        result = self.wine([INSTALLER, "/S"], timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)
        programs = self.drive_c("**/Voltaro/voltaro.exe")
        self.assertEqual(len(programs), 1, programs)
        self.assertTrue(self.drive_c("**/Start Menu/**/Voltaro*.lnk"), "no Start-menu entry")

        process = self.start(programs[0])
        # A fixed size, and a frame that offers no other: no sizing border, no maximise button.
        self.assertEqual(self.frame("Voltaro"), "sizable=0 maximizable=0")
        # The focus starts in the power field; the price is five Tabs on.
        self.enter("60")
        self.key("Tab", "Tab", "Tab", "Tab", "Tab")
        self.enter("25")
        # A calculation that got through puts the focus back in the power field; the consumption is
        # six Tabs on.
        self.key("Return", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
        self.copied("525,6", "the consumption")
        self.key("Tab")
        self.copied("131,4", "the cost")
        self.shot("main-window")

        self.key("ctrl+i")
        wait_until(lambda: self.windows("Info"), what="the info dialog")
        self.assertEqual(self.frame("Info"), "sizable=0 maximizable=0")
        self.shot("info-dialog")
        self.key("Escape")
        wait_until(lambda: not self.windows("Info"), what="the info dialog to close")

        # "Beenden", two Tabs on from the cost.
        self.key("Tab", "Tab", "space")
        self.assertEqual(process.wait(timeout=60), 0)

    def test_a_text_that_is_no_number_gives_the_application_error_box(self):
        self.wine([INSTALLER, "/S"], timeout=300)
        program = self.drive_c("**/Voltaro/voltaro.exe")[0]
        process = self.start(program)
        self.enter("1,2,3")
        self.key("Return")
        wait_until(lambda: len(self.windows("Voltaro")) == 2, what="the application error box, titled Voltaro")
        # The text quoted between Unicode's isolate marks.
        self.copied("'\u20681,2,3\u2069' ist kein gültiger Gleitkommawert.", "the error box's text")
        self.shot("error-box")
        self.key("Return")
        wait_until(lambda: len(self.windows("Voltaro")) == 1, what="the error box to close")
        self.key("ctrl+q")
        self.assertEqual(process.wait(timeout=60), 0)

    def test_message_boxes_keep_their_size(self):
        self.wine([INSTALLER, "/S"], timeout=300)
        process = self.start(self.drive_c("**/Voltaro/voltaro.exe")[0])
        seen = {}
        # Once the power field takes keys, F1 gives its tip, and Enter with no price the error box; the
        # focus goes to the price then, which "1,2,3" makes no number.
        self.enter("60")
        for key, title in (("F1", "Informationen"), ("Return", "Fehler")):
            self.key(key)
            box = wait_until(lambda: self.windows(title), what=f"the box {title!r}")[0]
            seen[title] = self.sizing(box, title)
            self.key("Return")
            wait_until(lambda: not self.windows(title), what=f"the box {title!r} to close")
        self.enter("1,2,3")
        self.key("Return")
        box = wait_until(lambda: [window for window in self.windows("Voltaro") if window != self.main_window],
                         what="the application error box, titled Voltaro")[0]
        seen["Voltaro"] = self.sizing(box, "Voltaro")
        self.key("Return")
        wait_until(lambda: self.windows("Voltaro") == [self.main_window], what="the error box to close")
        fixed = {"frame": "sizable=0 maximizable=0", "window manager may": "neither resize nor maximise",
                 "least and most size": "the same", "size after a drag of the corner": "as before"}
        self.assertEqual(seen, {"Informationen": fixed, "Fehler": fixed, "Voltaro": fixed})
        self.key("ctrl+q")
        self.assertEqual(process.wait(timeout=60), 0)

    def test_uninstall_removes_the_folder_and_the_menu_entry(self):
        self.wine([INSTALLER, "/S"], timeout=300)
        folder = os.path.dirname(self.drive_c("**/Voltaro/voltaro.exe")[0])
        self.assertTrue(self.drive_c("**/Start Menu/**/Voltaro*.lnk"))
        # The uninstaller copies itself away and returns at once; the copy does the work.
        self.wine([os.path.join(folder, "Uninstall.exe"), "/S"], timeout=120)
        wait_until(lambda: not os.path.exists(folder), what="the install folder to go")
        wait_until(lambda: not self.drive_c("**/Start Menu/**/Voltaro*.lnk"), what="the Start-menu entry to go")


if __name__ == "__main__":
    unittest.main(verbosity=2)
