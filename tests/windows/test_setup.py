#!/usr/bin/python3
"""The installer and the uninstaller as a Windows user meets them, under Wine on a virtual X desktop:
driven page by page with keys as well as silently, what they leave in the folders and the registry, and
how they deal with a Voltaro that is running. Each case has a fresh Wine prefix of its own.

Wine offers no accessibility interface, so the pages are read with a small Windows program
(window_texts.exe) that prints the texts of a window's controls, and the keys go to the window as real
X key events. A screenshot of every page is kept beside the installer."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from processes import processes, run  # noqa: E402
from session import Session  # noqa: E402
from waits import wait_until  # noqa: E402

INSTALLER = os.environ.get("VOLTARO_INSTALLER", "")
ZIP = os.environ.get("VOLTARO_ZIP", "")
WINDOW_TEXTS = os.environ.get("VOLTARO_WINDOW_TEXTS", "")
VERSION_RECORD_CHECK = os.environ.get("VOLTARO_VERSION_RECORD_CHECK", "")
VERSION = os.environ.get("VOLTARO_VERSION", "")
# The Qt the program was built with: Debian 12's 6.4.2 or Debian 13's 6.8.2.
QT_VERSION = os.environ.get("VOLTARO_QT_VERSION", "")
WINE = os.environ.get("WINE") or shutil.which("wine64") or shutil.which("wine")
SHOTS = os.environ.get("VOLTARO_SHOTS", os.path.join(os.path.dirname(INSTALLER), "screenshots"))

SETUP_TITLE = "Installation von Voltaro"
UNINSTALL_TITLE = "Deinstallation von Voltaro"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Voltaro"
# Texts by which the pages are told apart.
WELCOME = "Klicken Sie auf Weiter"
LICENCE = "Voltaro steht unter der MIT-Lizenz"
FINISH = "Voltaro starten"
RUNNING = "Voltaro läuft noch"
CONFIRM = "wird von Ihrem Computer entfernt"
UNINSTALLED = "erfolgreich"
# What the notices must carry: the licences of what is shipped and where its source is.
NOTICES = ("GNU LESSER GENERAL PUBLIC LICENSE", "GNU GENERAL PUBLIC LICENSE", "GCC RUNTIME LIBRARY EXCEPTION",
           "winpthreads", f"Debian-Quellpaket qt6-base {QT_VERSION}+", "Debian-Quellpaket gcc-mingw-w64",
           "Debian-Quellpaket mingw-w64")


class Setup(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for tool in ("xdotool", "import"):
            if not shutil.which(tool):
                raise AssertionError(f"missing {tool}; scripts/test.sh installs it")
        for path, what in ((INSTALLER, "VOLTARO_INSTALLER"), (WINDOW_TEXTS, "VOLTARO_WINDOW_TEXTS")):
            if not os.path.isfile(path):
                raise AssertionError(f"no file at {path!r} ({what})")
        if not QT_VERSION:
            raise AssertionError("VOLTARO_QT_VERSION names no Qt")
        cls.desktop = Session().start_desktop()
        cls.work = tempfile.mkdtemp(prefix="voltaro-setup-")
        # One prefix made once, copied for each case: wineboot takes far longer than a copy.
        cls.template = os.path.join(cls.work, "template")
        env = cls.wine_env(cls.template)
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([WINE, "wineboot", "--init"], env=env, timeout=300, check=True, **quiet)
        # Everything written to disk before the prefix is copied.
        subprocess.run([cls.wineserver(), "--wait"], env=env, timeout=120, check=False, **quiet)
        os.makedirs(SHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def wine_env(cls, prefix):
        # A German Windows, as Voltaro's users have: Windows' own buttons say "Abbrechen".
        return dict(cls.desktop.env, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                    LANG="de_DE.UTF-8")

    @staticmethod
    def wineserver():
        return os.path.join(os.path.dirname(WINE), "wineserver")

    def setUp(self):
        self.prefix = os.path.join(self.work, self.id().rsplit(".", 1)[1])
        shutil.copytree(self.template, self.prefix, symlinks=True)
        self.env = self.wine_env(self.prefix)
        self.addCleanup(shutil.rmtree, self.prefix, True)
        self.addCleanup(lambda: subprocess.run([self.wineserver(), "--kill"], env=self.env, stdout=subprocess.DEVNULL,
                                               check=False))
        self.local = self.unix_path(self.wine_output(["cmd", "/c", "echo", "%LOCALAPPDATA%"]))
        self.roaming = self.unix_path(self.wine_output(["cmd", "/c", "echo", "%APPDATA%"]))
        self.folder = os.path.join(self.local, "Programs", "Voltaro")
        self.programs_before = os.path.isdir(os.path.join(self.local, "Programs"))

    # ---- Wine, windows and keys ----------------------------------------------------------------
    def wine(self, argv, timeout=300):
        """Runs a Windows program to its end: its exit code and its output."""
        # Into a file, not a pipe: a Wine service that the run starts would hold a pipe open after it.
        with tempfile.TemporaryFile() as output:
            result = subprocess.run([WINE, *argv], env=self.env, stdout=output, stderr=subprocess.DEVNULL,
                                    stdin=subprocess.DEVNULL, timeout=timeout)
            output.seek(0)
            return result.returncode, output.read().decode("utf-8", "replace")

    def wine_output(self, argv):
        return self.wine(argv, timeout=120)[1].strip()

    def unix_path(self, windows_path):
        # Through drive_c, not the drive letter's link to it.
        return os.path.realpath(self.wine_output(["winepath", "-u", windows_path]))

    def start(self, argv):
        process = processes().start([WINE, *argv], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is not None or processes().stop(process))
        return process

    def texts(self, title):
        status, shown = self.wine([WINDOW_TEXTS, title], timeout=60)
        return shown if status == 0 else ""

    def page(self, title, needle, what):
        """Waits until a window of the title shows the text, and returns all it shows."""
        last = [""]

        def shown():
            last[0] = self.texts(title)
            return last[0] if needle in last[0] else ""
        try:
            return wait_until(shown, what=f"{what} ({needle!r} in a window {title!r})")
        except AssertionError as error:
            self.shot("failed-" + self.id().rsplit(".", 1)[1])
            raise AssertionError(f"{error}; it shows:\n{last[0]}") from None

    def press(self, title, *keys):
        """Gives the window of the title the focus and presses the keys there."""
        window = wait_until(lambda: run(["xdotool", "search", "--onlyvisible", "--name", f"^{title} ?$"], self.env,
                                        check=False).split(), what=f"the window {title!r}")[-1]
        run(["xdotool", "windowactivate", "--sync", window], self.env, check=False)
        run(["xdotool", "key", "--delay", "80", *keys], self.env, check=False)

    def shot(self, name):
        run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], self.env)

    # ---- What is installed ---------------------------------------------------------------------
    def registry(self, key):
        """The values of a key as {name: (type, data)}, or None when there is no such key."""
        status, shown = self.wine(["reg", "query", key], timeout=120)
        if status != 0:
            return None
        values = {}
        for line in shown.splitlines():
            match = re.match(r"^\s+(\S.*?)\s+(REG_\w+)\s*(.*?)\s*$", line)
            if match:
                values[match.group(1)] = (match.group(2), match.group(3))
        return values

    def shortcuts(self):
        return sorted(glob.glob(os.path.join(self.prefix, "drive_c", "**", "Start Menu", "**", "*.lnk"),
                                recursive=True))

    def uninstall_entries(self):
        """The names of the Apps & features entries under HKCU that are Voltaro's."""
        status, shown = self.wine(["reg", "query", "HKCU\\" + UNINSTALL_KEY.rsplit("\\", 1)[0], "/s"], timeout=120)
        self.assertEqual(status, 0, shown)
        entries, key = [], None
        for line in shown.splitlines():
            if line.startswith("HKEY_"):
                key = line.rsplit("\\", 1)[1]
            elif re.match(r"^\s+DisplayName\s+REG_SZ\s+Voltaro\s*$", line):
                entries.append(key)
        return entries

    def assert_installed(self):
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "voltaro.exe")), self.folder)
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "Uninstall.exe")))
        for name in ("Lizenz.txt", "Drittanbieter-Lizenzen.txt"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, name)), name)
        # Nowhere else: no ProgramData, no Dokumente.
        programs = [path for path in glob.glob(os.path.join(self.prefix, "drive_c", "**", "voltaro.exe"),
                                               recursive=True)
                    if not path.startswith(os.path.join(self.prefix, "drive_c", "users", "Public"))
                    and "Temp" not in path]
        self.assertEqual(programs, [os.path.join(self.folder, "voltaro.exe")])
        # One entry "Voltaro" in the user's own Start menu, no folder, no "Uninstall", that starts this
        # folder's program.
        self.assertEqual(self.shortcuts(), [os.path.join(self.roaming, "Microsoft", "Windows", "Start Menu",
                                                         "Programs", "Voltaro.lnk")])
        windows_folder = self.wine_output(["winepath", "-w", self.folder])
        with open(self.shortcuts()[0], "rb") as shortcut:
            self.assertIn((windows_folder + "\\voltaro.exe").encode("utf-16-le"), shortcut.read())

        self.assertEqual(self.uninstall_entries(), ["Voltaro"])
        entry = self.registry("HKCU\\" + UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no Apps & features entry under HKCU")
        expected = {
            "DisplayName": ("REG_SZ", "Voltaro"),
            "DisplayVersion": ("REG_SZ", VERSION),
            "Publisher": ("REG_SZ", "Voltaro-Entwickler"),
            "DisplayIcon": ("REG_SZ", windows_folder + "\\voltaro.exe,0"),
            "InstallLocation": ("REG_SZ", windows_folder),
            "UninstallString": ("REG_SZ", f'"{windows_folder}\\Uninstall.exe"'),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1"),
        }
        for name, value in expected.items():
            self.assertEqual(entry.get(name), value, name)
        # The size in KiB, as Windows reads it, near what the folder takes.
        kind, size = entry.get("EstimatedSize", ("missing", "0"))
        self.assertEqual(kind, "REG_DWORD")
        taken = sum(os.path.getsize(os.path.join(top, name)) for top, _, names in os.walk(self.folder)
                    for name in names) // 1024
        self.assertLess(abs(int(size, 16) - taken), taken // 20 + 8,
                        f"EstimatedSize {int(size, 16)} KiB, the folder {taken} KiB")
        self.assertIsNone(self.registry("HKLM\\" + UNINSTALL_KEY), "an entry under HKLM")
        self.assert_no_vendor_keys()

    def assert_no_vendor_keys(self):
        for hive in ("HKLM", "HKCU"):
            self.assertIsNone(self.registry(hive + "\\Software\\Voltaro-Entwickler"), hive)

    def assert_uninstalled(self):
        programs = os.path.join(self.local, "Programs")
        # A silent uninstaller's copy works on after the call returns: it removes the install folder, then
        # an empty Programs folder it made, and last its entry. Wait for all three, then check the rest.
        wait_until(lambda: not os.path.exists(self.folder) and os.path.isdir(programs) == self.programs_before
                   and self.registry("HKCU\\" + UNINSTALL_KEY) is None,
                   what=f"the uninstaller to finish (the Programs folder there before: {self.programs_before})")
        self.assertEqual(os.path.isdir(programs), self.programs_before, "the Programs folder is not as it was")
        self.assertEqual(self.shortcuts(), [])
        self.assertIsNone(self.registry("HKCU\\" + UNINSTALL_KEY))
        self.assert_no_vendor_keys()

    def assert_untouched(self, before):
        self.assertEqual(self.snapshot(), before, "files changed")
        self.assertIsNotNone(self.registry("HKCU\\" + UNINSTALL_KEY), "the entry went")

    def snapshot(self):
        return {os.path.relpath(os.path.join(top, name), self.folder): os.stat(os.path.join(top, name)).st_mtime_ns
                for top, _, names in os.walk(self.folder) for name in names}

    def silent_install(self):
        self.assertEqual(self.wine([INSTALLER, "/S"])[0], 0)

    def start_voltaro(self):
        process = self.start([os.path.join(self.folder, "voltaro.exe")])
        wait_until(lambda: self.texts("Voltaro"), what="Voltaro's window")
        return process

    def uninstall_in_place(self):
        """The uninstaller run where it is (_?=), so that its exit code is its own."""
        windows_folder = self.wine_output(["winepath", "-w", self.folder])
        return self.wine([os.path.join(self.folder, "Uninstall.exe"), "/S", f"_?={windows_folder}"])

    # ---- Cases -----------------------------------------------------------------------------------
    def test_pages_driven_by_keys_install_and_uninstall(self):
        self.start([INSTALLER])
        welcome = self.page(SETUP_TITLE, WELCOME, "the welcome page")
        self.shot("setup-1-welcome")
        # The space the files take, written the German way.
        self.assertRegex(welcome, r"Benötigter Speicher: \d+,\d MB")
        self.assertNotRegex(welcome, r"\d\.\d ?[KMG]B")
        self.press(SETUP_TITLE, "Return")

        licence = self.page(SETUP_TITLE, LICENCE, "the licence page")
        self.shot("setup-2-licence")
        self.assertIn("Permission is hereby granted", licence)
        self.assertNotIn("Files: *", licence)
        self.press(SETUP_TITLE, "Return")

        finish = self.page(SETUP_TITLE, FINISH, "the finish page")
        self.shot("setup-3-finish")
        self.assertIn('[x] "Voltaro starten"', finish)
        self.assert_installed()
        # "Fertig stellen" with the box ticked starts the installed program.
        self.press(SETUP_TITLE, "Return")
        wait_until(lambda: self.texts("Voltaro"), what="Voltaro started by the finish page")
        self.shot("setup-4-voltaro-started")
        self.press("Voltaro", "ctrl+q")
        wait_until(lambda: not self.texts("Voltaro"), what="Voltaro to end")

        self.start([os.path.join(self.folder, "Uninstall.exe")])
        self.page(UNINSTALL_TITLE, CONFIRM, "the uninstaller's confirmation page")
        self.shot("uninstall-1-confirm")
        self.press(UNINSTALL_TITLE, "Return")
        self.page(UNINSTALL_TITLE, UNINSTALLED, "the uninstaller's last page")
        self.shot("uninstall-2-done")
        self.press(UNINSTALL_TITLE, "Return")
        wait_until(lambda: not self.texts(UNINSTALL_TITLE), what="the uninstaller to close")
        self.assert_uninstalled()

    def test_silent_install_and_uninstall(self):
        self.silent_install()
        self.assert_installed()
        # The uninstaller copies itself away and returns at once; the copy does the work.
        self.wine([os.path.join(self.folder, "Uninstall.exe"), "/S"])
        self.assert_uninstalled()

    def test_update_without_a_folder_goes_where_voltaro_is(self):
        # Installed into a folder of the user's choice, inside one that the installer makes; then a new
        # version run without /D, as a download is run.
        self.folder = os.path.join(self.prefix, "drive_c", "Werkzeuge", "Voltaro")
        self.assertEqual(self.wine([INSTALLER, "/S", r"/D=C:\Werkzeuge\Voltaro"])[0], 0)
        self.assert_installed()
        self.assertEqual(self.wine([INSTALLER, "/S"])[0], 0)
        # One copy, one entry, one shortcut: all of this folder.
        self.assert_installed()
        self.assertFalse(os.path.exists(os.path.join(self.local, "Programs", "Voltaro")), "a second copy")
        self.wine([os.path.join(self.folder, "Uninstall.exe"), "/S"])
        self.assert_uninstalled()
        self.assertFalse(os.path.exists(os.path.dirname(self.folder)), "the folder the installer made stays")

    def test_silent_install_over_running_program_changes_nothing(self):
        self.silent_install()
        process = self.start_voltaro()
        before = self.snapshot()
        self.assertEqual(self.wine([INSTALLER, "/S"])[0], 2, "a silent installation must stop while Voltaro runs")
        self.assert_untouched(before)
        self.assertIsNone(process.poll(), "a silent installation closed the user's program")

    def test_install_over_running_program_asks_and_closes_it(self):
        self.silent_install()
        process = self.start_voltaro()
        before = self.snapshot()
        self.start([INSTALLER])
        self.page(SETUP_TITLE, WELCOME, "the welcome page")
        self.press(SETUP_TITLE, "Return")
        self.page(SETUP_TITLE, LICENCE, "the licence page")
        self.press(SETUP_TITLE, "Return")
        question = self.page(SETUP_TITLE, RUNNING, "the question to close Voltaro")
        self.shot("setup-running-question")
        self.assertIn("Mit OK wird Voltaro jetzt beendet", question)
        # "Abbrechen" leaves the program and its files as they are, on the licence page.
        self.press(SETUP_TITLE, "Escape")
        wait_until(lambda: RUNNING not in self.texts(SETUP_TITLE), what="the question to close")
        self.assertIsNone(process.poll())
        self.assert_untouched(before)
        # OK closes it the way its close button does, and the installation goes on.
        self.press(SETUP_TITLE, "Return")
        self.page(SETUP_TITLE, RUNNING, "the question again")
        self.press(SETUP_TITLE, "Return")
        self.assertEqual(process.wait(timeout=60), 0, "Voltaro did not end normally")
        self.page(SETUP_TITLE, FINISH, "the finish page")
        self.assertNotEqual(self.snapshot(), before, "nothing was installed")
        self.assert_installed()

    def test_silent_uninstall_with_program_running_removes_nothing(self):
        self.silent_install()
        process = self.start_voltaro()
        before = self.snapshot()
        self.assertEqual(self.uninstall_in_place()[0], 2, "a silent uninstallation must stop while Voltaro runs")
        self.assert_untouched(before)
        self.assertTrue(self.shortcuts())
        self.assertIsNone(process.poll())

    def test_uninstall_with_program_running_asks_and_closes_it(self):
        self.silent_install()
        process = self.start_voltaro()
        before = self.snapshot()
        self.start([os.path.join(self.folder, "Uninstall.exe")])
        question = self.page(UNINSTALL_TITLE, RUNNING, "the question to close Voltaro")
        self.shot("uninstall-running-question")
        self.assertIn("vor der Deinstallation beendet", question)
        self.press(UNINSTALL_TITLE, "Escape")
        wait_until(lambda: not self.texts(UNINSTALL_TITLE), what="the uninstaller to stop")
        self.assertIsNone(process.poll())
        self.assert_untouched(before)

        self.start([os.path.join(self.folder, "Uninstall.exe")])
        self.page(UNINSTALL_TITLE, RUNNING, "the question to close Voltaro")
        self.press(UNINSTALL_TITLE, "Return")
        self.assertEqual(process.wait(timeout=60), 0, "Voltaro did not end normally")
        self.page(UNINSTALL_TITLE, CONFIRM, "the confirmation page")
        self.press(UNINSTALL_TITLE, "Return")
        self.page(UNINSTALL_TITLE, UNINSTALLED, "the uninstaller's last page")
        self.press(UNINSTALL_TITLE, "Return")
        self.assert_uninstalled()

    def test_installer_and_uninstaller_carry_version_records_and_dpi_awareness(self):
        name = os.path.basename(INSTALLER)
        status, shown = self.wine([VERSION_RECORD_CHECK, "--installer", INSTALLER, name])
        self.assertEqual(status, 0, shown)
        self.silent_install()
        # Its own record, which Task Manager names it by.
        status, shown = self.wine([VERSION_RECORD_CHECK, "--uninstaller", os.path.join(self.folder, "Uninstall.exe")])
        self.assertEqual(status, 0, shown)

    def test_zip_carries_the_licences(self):
        with zipfile.ZipFile(ZIP) as archive:
            names = {name.split("/", 1)[1] for name in archive.namelist() if "/" in name}
            self.assertIn("Lizenz.txt", names)
            # The zip unpacks into a folder named as the zip itself.
            folder = os.path.splitext(os.path.basename(ZIP))[0]
            notices = archive.read(f"{folder}/Drittanbieter-Lizenzen.txt").decode("utf-8-sig")
        for text in NOTICES:
            self.assertIn(text, notices)

    def test_installed_notices(self):
        self.silent_install()
        with open(os.path.join(self.folder, "Drittanbieter-Lizenzen.txt"), encoding="utf-8-sig") as notices:
            text = notices.read()
        for needle in NOTICES:
            self.assertIn(needle, text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
