"""What every end-to-end case has: a time limit of its own and a fresh Voltaro; and the test programs'
common entry point, which starts the desktop before any case runs."""

import json
import os
import signal
import sys
import unittest

from processes import SetUpError
from session import session
from voltaro import Voltaro, check_program
import waits
from waits import CaseTimeout, scaled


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
        self._limit = round(scaled(self.time_limit))
        signal.setitimer(signal.ITIMER_REAL, self._limit)
        try:
            self._app = self.program(self.extra_env)
        except SetUpError as error:
            self.fail(str(error))
        return self._app

    def _time_is_up(self, signum, frame):
        during = f", waiting for {waits.waiting_for}" if waits.waiting_for else ""
        raise CaseTimeout(f"the case took longer than its {self._limit} s{during}")


def record(case, outcome):
    """Appends a case's outcome, one JSON line, to the file VOLTARO_E2E_RESULTS names: what a soak run
    (scripts/soak.sh) counts per case over many rounds."""
    path = os.environ.get("VOLTARO_E2E_RESULTS")
    if path:
        program = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a", encoding="utf-8") as results:
            results.write(json.dumps({"program": program, "case": case, "outcome": outcome}) + "\n")


class RecordedResult(unittest.TextTestResult):
    """Records each case's outcome; a case with a failed subtest counts as failed."""

    def startTest(self, test):
        super().startTest(test)
        self._outcome = "pass"

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._outcome = "fail"

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._outcome = "fail"

    def addError(self, test, err):
        super().addError(test, err)
        self._outcome = "fail"

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self._outcome = "skip"

    def stopTest(self, test):
        super().stopTest(test)
        record(test.id().split(".", 1)[-1], self._outcome)


def main():
    try:
        session()
        check_program()
    except SetUpError as error:
        record("(set-up)", "fail")
        print(f"end-to-end set-up failed: {error}", file=sys.stderr)
        sys.exit(1)
    # The accessibility bindings warn about their own deprecated calls; that is not ours to mend.
    unittest.main(module="__main__", verbosity=2, warnings="ignore",
                  testRunner=unittest.TextTestRunner(resultclass=RecordedResult, verbosity=2))
