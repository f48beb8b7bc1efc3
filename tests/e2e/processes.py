"""Every process a test program starts is its own to stop: by PID and process group when a case or the
program ends, whatever happens, and by a guard should the program itself be killed outright."""

import atexit
import ctypes
import os
import signal
import subprocess
import sys
import time

import psutil


class SetUpError(Exception):
    """A tool is missing or a part of the desktop did not start: the cases cannot run at all."""


# Outlives the runner for one purpose: if the runner is killed outright, it stops by PID what
# the runner's own processes started and left behind (the accessibility bus's daemon). A PID
# counts only with the start time it had when it was handed over, as PIDs are used again.
GUARD = """
import signal, sys
import psutil
handed = {}
for line in sys.stdin:
    pid, started = line.split()
    handed[int(pid)] = float(started)
for pid, started in handed.items():
    try:
        process = psutil.Process(pid)
        if process.create_time() == started:
            process.send_signal(signal.SIGKILL)
    except psutil.Error:
        pass
"""


class Processes:
    """Every process the suite starts, stopped by PID (and its process group)."""

    def __init__(self):
        self._running = []
        self._guard = None

    def start(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env, start_new_session=True, preexec_fn=_die_with_parent, **kwargs)
        self._running.append(process)
        return process

    def guard_descendants(self, process):
        """Hands the process's descendants, as they are now, to the guard."""
        if self._guard is None:
            self._guard = subprocess.Popen([sys.executable, "-c", GUARD], stdin=subprocess.PIPE, text=True,
                                           start_new_session=True)
        for descendant in _descendants(process.pid):
            try:
                self._guard.stdin.write(f"{descendant.pid} {descendant.create_time()!r}\n")
            except psutil.Error:
                continue
        self._guard.stdin.flush()

    def stop(self, process, grace=2.0):
        if process not in self._running:
            return
        pids = [process.pid] + [descendant.pid for descendant in _descendants(process.pid)]
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in (pid for pid in pids if _alive(pid)):
                try:
                    # The started process leads a group of its own; descendants that left it go by PID.
                    os.killpg(pid, sig) if pid == process.pid else os.kill(pid, sig)
                except (ProcessLookupError, PermissionError):
                    pass
            deadline = time.monotonic() + grace
            while time.monotonic() < deadline and any(_alive(pid) for pid in pids):
                process.poll()
                time.sleep(0.02)
            if not any(_alive(pid) for pid in pids):
                break
        try:
            process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            pass
        self._running.remove(process)

    def stop_all(self):
        for process in reversed(list(self._running)):
            self.stop(process)
        if self._guard is not None:
            self._guard.stdin.close()  # nothing left for it to do
            self._guard.wait()
            self._guard = None


def _descendants(pid):
    """Children, grandchildren and so on, as they are now; none once the process is gone."""
    try:
        return psutil.Process(pid).children(recursive=True)
    except psutil.Error:
        return []


def _die_with_parent():
    """Even a runner killed outright (SIGKILL, as on a CTest time-out) takes what it started with it."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _alive(pid):
    try:
        return psutil.Process(pid).status() != psutil.STATUS_ZOMBIE
    except psutil.Error:
        return False


def run(argv, env, check=True, timeout=30):
    """Runs a short command to its end and returns what it printed."""
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} failed: {result.stderr.strip()}")
    return result.stdout


# One for the whole test program: the signal handlers and the exit handler that stop its processes are
# the program's own, whichever module started them.
_PROCESSES = Processes()


def processes():
    """The processes this test program started, all of which it stops."""
    return _PROCESSES


def _stop_everything(signum=None, frame=None):
    _PROCESSES.stop_all()
    if signum is not None:
        sys.exit(128 + signum)


atexit.register(_stop_everything)
for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_sig, _stop_everything)
