"""Stand-ins for the programs Voltaro hands work to, the calculator and the opener of web pages (xdg-open):
first on the program's PATH, each notes every start, with its arguments, in a file of its own."""

import os
import stat
import tempfile

import psutil

from session import session
from waits import wait_until


def recorder(folder, name):
    """A program in folder that notes each start, with its arguments, in a file of the same name."""
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{path}.log"\n')
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path + ".log"


def noted(log):
    try:
        with open(log) as lines:
            return lines.read().splitlines()
    except FileNotFoundError:
        return []


class StandIns:
    """Stand-ins for one program run, in a fresh folder that env() puts first on the PATH."""

    def __init__(self, *names):
        self.folder = tempfile.mkdtemp(prefix="standins-", dir=session().dir)
        self.logs = {name: recorder(self.folder, name) for name in names}

    def env(self):
        # No browser named in the environment: web pages go to xdg-open.
        return {"PATH": self.folder + os.pathsep + os.environ.get("PATH", ""), "DEFAULT_BROWSER": ""}

    def noted(self, name):
        return noted(self.logs[name])

    def wait_noted(self, name, note=""):
        """Waits until the stand-in has noted a start with these arguments and no stand-in runs any more.
        Voltaro goes on only once a program it started runs, so every stand-in it started before has
        noted its start then: a start that comes after another action has shown whether that action
        started anything. The notes of each stand-in stand in the order they got written in."""

        def all_noted():
            return note in self.noted(name) and not self._running()

        wait_until(all_noted, what=f"{name} started with {note!r} and every stand-in done")

    def _running(self):
        def ours(process):
            try:
                return any(part.startswith(self.folder + os.sep) for part in process.cmdline())
            except psutil.Error:
                return False

        return any(ours(process) for process in psutil.process_iter())
