"""Waiting on state with a deadline, never for a fixed time: a wait ends as soon as its state is there."""

import os
import sys
import time

# How long a wait may take before it counts as a fault. Generous: on a loaded machine (a build, other test
# programs beside this one) a start or a dialog takes many times as long as on an idle one, and a wait
# ends as soon as its state is there, so the length costs nothing when things go right.
PATIENCE = float(os.environ.get("VOLTARO_E2E_PATIENCE", "30"))


# A busy machine gives each process only a share of a core, and every step of a case takes longer by about
# as much: deadlines grow with the load, up to this many times their idle length.
MOST_LOADED = 8


class CaseTimeout(Exception):
    """The case's own time limit ran out during a wait: not a failed look, so no wait swallows it."""


def load_factor():
    """How many runnable processes share each core this program may run on (the one-minute load average),
    at least 1: how much longer than on an idle machine a step may take now."""
    return min(MOST_LOADED, max(1.0, os.getloadavg()[0] / len(os.sched_getaffinity(0))))


def scaled(seconds):
    """A deadline of so many seconds on an idle machine, grown with the load."""
    return seconds * load_factor()


# What the wait under way waits for, for the case's time limit to say where it ran out.
waiting_for = None


def wait_until(predicate, timeout=None, interval=0.03, what=None):
    """Polls predicate until it returns a true value, and returns that value. The timeout is what an idle
    machine needs, with a margin; it grows with the load."""
    global waiting_for
    timeout = round(scaled(PATIENCE if timeout is None else timeout), 1)
    deadline = time.monotonic() + timeout
    last_error = None
    waiting_for = what or predicate
    try:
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
    finally:
        waiting_for = None


def pump():
    """Hands the accessibility events that arrived meanwhile to their listeners."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
