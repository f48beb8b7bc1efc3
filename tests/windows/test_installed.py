#!/usr/bin/python3
"""The Windows installer as a user meets it, under Wine on a virtual X desktop: installed silently into a
fresh Wine prefix, the installed program started from its folder and driven by real X key events, its
figures read from outside through the clipboard (Wine shares it with X), then uninstalled silently.

Wine's windows are plain X windows to the tests; there is no AT-SPI, so the keys follow the tab order:
power, hours, days per week, weeks, days per year, price, consumption, cost, period, "Beenden"."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from processes import processes, run  # noqa: E402
from session import Session  # noqa: E402
from waits import wait_until  # noqa: E402

INSTALLER = os.environ.get("VOLTARO_INSTALLER", "")
WINDOW_TEXTS = os.environ.get("VOLTARO_WINDOW_TEXTS", "")
WINE = os.environ.get("WINE") or shutil.which("wine64") or shutil.which("wine")
# Screenshots to look at, kept beside the installer.
SHOTS = os.environ.get("VOLTARO_SHOTS", os.path.join(os.path.dirname(INSTALLER), "screenshots"))


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for tool in ("xclip", "xdotool", "import"):
            if not shutil.which(tool):
                raise AssertionError(f"missing {tool}; scripts/test.sh installs it")
        if not os.path.isfile(INSTALLER):
            raise AssertionError(f"no installer at {INSTALLER!r} (VOLTARO_INSTALLER)")
        cls.desktop = Session().start_desktop()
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

    def frame(self, title):
        """How window_texts.exe finds the window's frame: "sizable=0 maximizable=0" for a fixed one."""
        # Into a file, not a pipe: a Wine service that the run starts would hold a pipe open after it.
        with tempfile.TemporaryFile() as output:
            subprocess.run([WINE, WINDOW_TEXTS, title], env=self.env, stdout=output, stderr=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, timeout=60)
            output.seek(0)
            first = output.read().decode("utf-8", "replace").splitlines()[:1]
        return first[0].rsplit('" ', 1)[1] if first else "(no window)"

    def start(self, program):
        process = processes().start([WINE, program], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        # A case that fails leaves no program behind to hold the next one's keys or files.
        self.addCleanup(lambda: process.poll() is not None or process.kill())
        window = wait_until(lambda: self.windows("Voltaro"), what="the window \"Voltaro\"")[0]
        run(["xdotool", "windowactivate", "--sync", window], self.env, check=False)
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
