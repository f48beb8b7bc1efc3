"""What every end-to-end case has: a time limit of its own and a fresh Voltaro; and the test programs'
common entry point, which starts the desktop before any case runs."""

import signal
import sys
import unittest

from processes import SetUpError
from session import session
from voltaro import Voltaro, check_program
from waits import CaseTimeout


class Case(unittest.TestCase):
    """A case with its own time limit; each case, and each row of a table, starts its own Voltaro."""

    # Several starts and dialogs on a loaded machine; each start sets the limit anew.
    time_limit = 240
    extra_env = None
    program = Voltaro

    def setUp(self):
        signal.signal(signal.SIGALRM, self._time_is_up)
        self.addCleanup(signal.setitimer, signal.ITIMER_REAL, 0)
        self._app = None
        self.addCleanup(self._stop)

    def _stop(self):
        if self._app is not None:
            self._app.stop()
            self._app = None

    @property
    def app(self):
        if self._app is None:
            self.start()
        return self._app

    def start(self):
        """A fresh Voltaro (the previous one is stopped) and a fresh time limit."""
        self._stop()
        signal.setitimer(signal.ITIMER_REAL, self.time_limit)
        try:
            self._app = self.program(self.extra_env)
        except SetUpError as error:
            self.fail(str(error))
        return self._app

    def _time_is_up(self, signum, frame):
        raise CaseTimeout(f"the case took longer than its {self.time_limit} s")


def main():
    try:
        session()
        check_program()
    except SetUpError as error:
        print(f"end-to-end set-up failed: {error}", file=sys.stderr)
        sys.exit(1)
    # The accessibility bindings warn about their own deprecated calls; that is not ours to mend.
    unittest.main(module="__main__", verbosity=2, warnings="ignore")
