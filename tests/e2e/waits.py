"""Waiting on state with a deadline, never for a fixed time: a wait ends as soon as its state is there."""

import os
import sys
import time

# How long a wait may take before it counts as a fault. Generous: on a loaded machine (a build, other test
# programs beside this one) a start or a dialog takes many times as long as on an idle one, and a wait
# ends as soon as its state is there, so the length costs nothing when things go right.
PATIENCE = float(os.environ.get("VOLTARO_E2E_PATIENCE", "30"))


class CaseTimeout(Exception):
    """The case's own time limit ran out during a wait: not a failed look, so no wait swallows it."""


def wait_until(predicate, timeout=None, interval=0.03, what=None):
    """Polls predicate until it returns a true value, and returns that value."""
    timeout = PATIENCE if timeout is None else timeout
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            # Once AT-SPI is read, its events (focus changes) reach their listeners only while a wait runs.
            if "pyatspi" in sys.modules:
                pump()
            value = predicate()
            if value:
                return value
        except CaseTimeout:
            raise
        except Exception as error:  # the object may be going away while it is read
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise AssertionError(f"timed out after {timeout} s waiting for {what or predicate}{detail}")
        time.sleep(interval)


def pump():
    """Hands the accessibility events that arrived meanwhile to their listeners."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
