"""Drives the built Voltaro from outside, as a user does, and reads it as a screen reader does.

One desktop session per test program: Xvfb with a German keymap, openbox, a private D-Bus
session bus and the accessibility bus. Each case starts its own Voltaro. Every process
started here is stopped by its PID when the case or the program ends, whatever happens.
Keys and clicks are real X events (xdotool); texts, names, focus and positions come from
AT-SPI; window titles from _NET_WM_NAME; colours from a screenshot.
"""

import atexit
import ctypes
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = os.environ.get("VOLTARO_PROGRAM", os.path.join(os.path.dirname(__file__), "../../build/src/voltaro"))
HERE = os.path.dirname(os.path.abspath(__file__))

TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "setxkbmap": "x11-xkb-utils",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "import": "imagemagick",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
}

YELLOW = (255, 255, 0)


class SetUpError(Exception):
    pass


class CaseTimeout(Exception):
    pass


# How long a wait may take before it counts as a fault. Generous: on a loaded machine (a build, other test
# programs beside this one) a start or a dialog takes many times as long as on an idle one, and a wait
# ends as soon as its state is there, so the length costs nothing when things go right.
PATIENCE = float(os.environ.get("VOLTARO_E2E_PATIENCE", "30"))


# Qt's double-click interval (400 ms), with a margin.
DOUBLE_CLICK_INTERVAL = 0.5


def wait_until(predicate, timeout=None, interval=0.03, what=None):
    """Polls predicate until it returns a true value, and returns that value."""
    timeout = PATIENCE if timeout is None else timeout
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            if _pyatspi is not None:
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


# ---------------------------------------------------------------- processes


# Outlives the runner for one purpose: if the runner is killed outright, it stops by PID what
# the runner's own processes started and left behind (the accessibility bus's daemon).
GUARD = """
import os, signal, sys
pids = {}
for line in sys.stdin:
    pid, start = line.split()
    pids[int(pid)] = start
for pid, start in pids.items():
    try:
        with open(f"/proc/{pid}/stat") as stat:
            if stat.read().rsplit(")", 1)[1].split()[19] == start:
                os.kill(pid, signal.SIGKILL)
    except (OSError, IndexError):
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
        for pid in self._descendants(process.pid):
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    self._guard.stdin.write(f"{pid} {stat.read().rsplit(')', 1)[1].split()[19]}\n")
            except OSError:
                continue
        self._guard.stdin.flush()

    @staticmethod
    def _descendants(pid):
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except (OSError, IndexError):
                continue
        found, todo = [], [pid]
        while todo:
            for child in children.get(todo.pop(), []):
                found.append(child)
                todo.append(child)
        return found

    def stop(self, process, grace=2.0):
        if process not in self._running:
            return
        pids = [process.pid] + self._descendants(process.pid)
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


def _die_with_parent():
    """Even a runner killed outright (SIGKILL, as on a CTest time-out) takes what it started with it."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


PROCESSES = Processes()


def _stop_everything(signum=None, frame=None):
    PROCESSES.stop_all()
    if signum is not None:
        sys.exit(128 + signum)


atexit.register(_stop_everything)
for _sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(_sig, _stop_everything)


# ---------------------------------------------------------------- the desktop session


class Session:
    """Xvfb, German keymap, openbox, a private session bus and the accessibility bus."""

    def __init__(self, width=1024, height=768):
        self.width, self.height = width, height
        self.env = None

    def start(self):
        missing = [f"{tool} (Debian package {package})" for tool, package in TOOLS.items() if not shutil.which(tool)]
        if importlib.util.find_spec("pyatspi") is None:
            missing.append(f"the AT-SPI module for {sys.executable} (Debian package python3-pyatspi)")
        if missing:
            raise SetUpError("missing: " + ", ".join(missing) + "; scripts/test.sh installs them")
        if not os.access(PROGRAM, os.X_OK):
            raise SetUpError(f"no built program at {PROGRAM} (set VOLTARO_PROGRAM)")
        self.start_desktop()
        self._start_accessibility_bus()
        # The reading side joins the same buses, before it first touches AT-SPI.
        os.environ.update({key: self.env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        return self

    def start_desktop(self):
        """The X server, the session bus, the keymap and the window manager, without accessibility."""
        self.dir = tempfile.mkdtemp(prefix="voltaro-e2e-")
        atexit.register(shutil.rmtree, self.dir, True)
        # Nothing of the desktop the tests were started from: its buses, its input method.
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "AT_SPI", "WAYLAND", "QT_IM_", "GTK_IM_", "XMODIFIERS"))}
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            env[name] = os.path.join(self.dir, name.lower())
            os.makedirs(env[name], mode=0o700)
        env["LANG"] = "C.UTF-8"
        env.pop("LC_ALL", None)
        env["DISPLAY"] = self._start_xvfb(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(env)
        self.env = env
        run(["setxkbmap", "de"], env)
        self._start_openbox()
        return self

    def _start_xvfb(self, env):
        read_end, write_end = os.pipe()
        PROCESSES.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                         "-dpi", "96", "-nolisten", "tcp", "-noreset"], env=env, pass_fds=(write_end,),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit():
            raise SetUpError("Xvfb did not start")
        return ":" + number

    def _start_session_bus(self, env):
        bus = PROCESSES.start(["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise SetUpError("the D-Bus session bus did not start")
        return address

    def _start_openbox(self):
        PROCESSES.start(["openbox", "--sm-disable", "--config-file", os.path.join(HERE, "openbox-rc.xml")],
                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False),
                   what="openbox to manage the screen")

    def _start_accessibility_bus(self):
        launcher = PROCESSES.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        address = wait_until(lambda: _a11y_address(self.env), what="the accessibility bus")
        PROCESSES.guard_descendants(launcher)
        PROCESSES.start(["/usr/libexec/at-spi2-registryd"], env=dict(self.env, AT_SPI_BUS_ADDRESS=address),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "org.a11y.atspi.Registry" in run(
            ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.ListNames"], self.env, check=False), what="the AT-SPI registry")


def _a11y_address(env):
    out = run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
               "org.a11y.Bus.GetAddress"], env, check=False)
    return out.strip() if out.strip().startswith("unix:") else None


def run(argv, env, check=True, timeout=30):
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} failed: {result.stderr.strip()}")
    return result.stdout


SESSION = None


def session():
    global SESSION
    if SESSION is None:
        SESSION = Session(*_screen_size()).start()
    return SESSION


def _screen_size():
    size = os.environ.get("VOLTARO_E2E_SCREEN", "1024x768")
    width, height = size.split("x")
    return int(width), int(height)


_pyatspi = None


def atspi():
    global _pyatspi
    if _pyatspi is None:
        session()
        import pyatspi  # after the session: it joins the buses named in the environment

        _pyatspi = pyatspi
    return _pyatspi


class FocusEvents:
    """Every object that announced it took the focus, in order, as a screen reader hears it."""

    def __init__(self):
        self.history, self.seen, self.listening = [], 0, False

    def reset(self):
        self.history, self.seen = [], 0
        if not self.listening:
            atspi().Registry.registerEventListener(self._heard, "object:state-changed:focused")
            self.listening = True

    def _heard(self, event):
        if event.detail1 == 1 and self.pid_of(event.source) == self.pid:
            self.history.append(event.source)

    @staticmethod
    def pid_of(acc):
        try:
            return acc.get_process_id()
        except Exception:
            return None


FOCUS = FocusEvents()


def pump():
    """Hands the accessibility events that arrived meanwhile to their listeners."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


# ---------------------------------------------------------------- reading the screen


class Screenshot:
    def __init__(self, env):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, capture_output=True,
                              check=True, timeout=20).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def text_rows(self, x, y, width, height):
        """Rows of text in the rectangle, as the eye counts them: runs of pixel rows with ink in them."""
        background = self.main_colour(x, y, width, height)
        rows, inked_before = 0, False
        for row in range(y, y + height):
            inked = any(sum(abs(a - b) for a, b in zip(self.pixel(column, row), background)) > 150
                        for column in range(x, x + width))
            rows += inked and not inked_before
            inked_before = inked
        return rows

    def inked_columns(self, x, y, width, height):
        """Columns of pixels in the rectangle with ink in them: a caret has one or two, a text more."""
        background = self.main_colour(x, y, width, height)
        return sum(any(sum(abs(a - b) for a, b in zip(self.pixel(column, row), background)) > 150
                       for row in range(y, y + height))
                   for column in range(x, x + width))

    def main_colour(self, x, y, width, height):
        """The colour of most pixels in the rectangle: a field's background, not its text."""
        counts = {}
        for row in range(y, y + height):
            for column in range(x, x + width):
                colour = self.pixel(column, row)
                counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get)


def x_windows(env, pid):
    """The program's top-level windows the window manager knows: {window id: title}."""
    out = run(["xprop", "-root", "_NET_CLIENT_LIST"], env, check=False)
    windows = {}
    for wid in re.findall(r"0x[0-9a-f]+", out):
        props = subprocess.run(["xprop", "-id", wid, "_NET_WM_PID", "_NET_WM_NAME"], env=env, capture_output=True,
                               timeout=30).stdout
        owner = re.search(rb"_NET_WM_PID\(CARDINAL\) = (\d+)", props)
        if owner and int(owner.group(1)) == pid:
            title = re.search(rb'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
            windows[wid] = _unescape(title.group(1)) if title else None
    return windows


def _unescape(raw):
    """xprop's quoting undone: octal escapes and quoted characters back to UTF-8 text."""
    raw = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), raw)
    return re.sub(rb"\\(.)", rb"\1", raw).decode("utf-8", "replace")


# ---------------------------------------------------------------- the program


class Voltaro:
    """One running Voltaro with the gestures of a user and the reading of a screen reader."""

    def __init__(self, extra_env=None):
        self.session = session()
        self.at = atspi()
        self._children, self._roles, self._found = {}, {}, {}
        # The time and place of the last click's press.
        self._last_press = None
        FOCUS.reset()
        env = dict(self.platform_env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        self.env = env
        self.log = os.path.join(self.session.dir, "voltaro.log")
        with open(self.log, "w") as log:
            self.process = PROCESSES.start([PROGRAM], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        FOCUS.pid = self.pid
        self.main_wid = wait_until(self._main_window, what="the main window \"Voltaro\"")
        self.root = wait_until(self._application, what="Voltaro on the accessibility bus")
        self.frame = wait_until(lambda: next((w for w in self.children(self.root)
                                              if self.role(w) == self.at.ROLE_FRAME and self.showing(w)), None),
                                what="the main window's frame on the accessibility bus")
        wait_until(lambda: self.focused_name() == "Leistung", what="the focus in the power field at start")
        self.scale = self._scale()

    def platform_env(self):
        """The desktop the program runs on: the session's X server."""
        return dict(self.session.env, QT_QPA_PLATFORM="xcb")

    def _scale(self):
        # Qt reports positions in its own scaled pixels; the screen counts its own.
        native = int(re.search(r"Width: (\d+)", run(["xwininfo", "-id", self.main_wid], self.session.env)).group(1))
        return native / self.frame.queryComponent().getExtents(self.at.DESKTOP_COORDS).width

    def stop(self):
        PROCESSES.stop(self.process)

    def _main_window(self):
        if self.process.poll() is not None:
            with open(self.log) as log:
                raise SetUpError(f"voltaro ended with {self.process.returncode}: {log.read()}")
        for wid, title in x_windows(self.session.env, self.pid).items():
            if title == "Voltaro" and "IsViewable" in run(["xwininfo", "-id", wid], self.session.env, check=False):
                return wid
        return None

    def _application(self):
        desktop = self.at.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid:
                # Names and states change under the reader's feet; read them fresh every time.
                app.set_cache_mask(0)
                return app
        return None

    # ------------------------------------------------------------ the accessible tree

    def children(self, acc):
        # The window's structure is fixed; only the top level (dialogs, menus) comes and goes.
        key = acc.path
        if acc is self.root or key not in self._children:
            found = [child for child in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if child is not None]
            if acc is self.root:
                return found
            self._children[key] = found
        return self._children[key]

    def role(self, acc):
        if acc.path not in self._roles:
            self._roles[acc.path] = acc.get_role()
        return self._roles[acc.path]

    def showing(self, acc):
        return acc.getState().contains(self.at.STATE_SHOWING)

    def walk(self, acc=None, showing_only=True):
        """Depth first, in the order of the tree; hidden parts are left out."""
        stack = [acc or self.root]
        while stack:
            node = stack.pop()
            if showing_only and node is not self.root and not self.showing(node):
                continue
            yield node
            stack.extend(reversed(self.children(node)))

    def windows(self):
        return [w for w in self.children(self.root) if self.showing(w)]

    def labelled_by(self, acc):
        """Texts of the labels that name the object (not the group boxes around it)."""
        names = []
        for relation in acc.getRelationSet():
            if relation.getRelationType() == self.at.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    target = relation.getTarget(i)
                    if self.role(target) == self.at.ROLE_LABEL:
                        names.append(target.name.rstrip(":").strip())
        return names

    def find(self, name, role=None, within=None):
        """The showing object of that name (a field is found by its own name or its label's)."""
        roles = {role} if role is not None else None

        def matches(node, by_label):
            if roles and self.role(node) not in roles:
                return False
            # A label shows the name of the field beside it; the field is what is meant.
            if not roles and self.role(node) == self.at.ROLE_LABEL:
                return False
            if not by_label:
                return node.name == name
            return self.role(node) in self.field_roles and name in self.labelled_by(node)

        for by_label in (False, True):
            found = [node for node in self.walk(within or self.root) if matches(node, by_label)]
            # Where a selector's edit part carries the selector's name, the selector is the field.
            found = [node for node in found if self.role(node) == self.at.ROLE_COMBO_BOX
                     or self.role(node.parent) != self.at.ROLE_COMBO_BOX]
            if len(found) == 1:
                return found[0]
            if len(found) > 1:
                raise AssertionError(f"{len(found)} objects named {name!r}")
        if name == "Zeitraum":  # the period selector has no label; it is the only selector among the results
            boxes = [n for n in self.walk(self.find("Ergebnis")) if self.role(n) == self.at.ROLE_COMBO_BOX]
            if len(boxes) == 1:
                return boxes[0]
        return None

    @property
    def field_roles(self):
        return {self.at.ROLE_COMBO_BOX, self.at.ROLE_TEXT, self.at.ROLE_ENTRY, self.at.ROLE_PASSWORD_TEXT}

    def get(self, name, role=None, timeout=None):
        """Finds the showing object once; the window's objects stay the same for the whole run."""
        known = self._found.get((name, role))
        try:
            if known is not None and self.showing(known):
                return known
        except Exception:
            pass
        found = wait_until(lambda: self.find(name, role), timeout=timeout, what=f"an object named {name!r}")
        self._found[(name, role)] = found
        return found

    def text_part(self, acc):
        """Where a field's text is: the field itself, or a combo box's edit part."""
        if self.role(acc) == self.at.ROLE_COMBO_BOX:
            for child in self.children(acc):
                if self.role(child) in (self.at.ROLE_TEXT, self.at.ROLE_ENTRY):
                    return child
        return acc

    def extents(self, acc):
        """Where the object is on the screen, in the screen's pixels."""
        box = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        scale = getattr(self, "scale", 1)
        return tuple(round(value * scale) for value in (box.x, box.y, box.width, box.height))

    # ------------------------------------------------------------ reading

    def read(self, field):
        """The field's text, as a screen reader reads it."""
        acc = self.text_part(self.get(field) if isinstance(field, str) else field)
        return acc.queryText().getText(0, -1)

    def focused(self):
        """The focused object as the last focus event announced it (a selector, not its edit part)."""
        pump()
        if not FOCUS.history:
            return None
        node = FOCUS.history[-1]
        parent = node.parent
        if parent is not None and self.role(parent) == self.at.ROLE_COMBO_BOX:
            return parent
        return node

    def focus_history(self):
        """Names of the objects that took the focus since the last call."""
        pump()
        names = [self.field_name(node) for node in FOCUS.history[FOCUS.seen:]]
        FOCUS.seen = len(FOCUS.history)
        return names

    def focused_name(self):
        node = self.focused()
        if node is None:
            return None
        return self.field_name(node)

    def field_name(self, node):
        """What the user knows the object as: a field by its label, anything else by its name."""
        if self.role(node) == self.at.ROLE_COMBO_BOX:
            labels = self.labelled_by(node)
            if labels:
                return labels[0]
            if self.find("Zeitraum") == node:
                return "Zeitraum"
        return node.name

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

    def wait_focus(self, name, timeout=None):
        return wait_until(lambda: self.focused_name() == name, timeout=timeout,
                          what=f"the focus in {name!r} (it is in {self.focused_name()!r})")

    def titles(self):
        """Titles (_NET_WM_NAME) of the program's windows other than the main window."""
        return [title for wid, title in x_windows(self.session.env, self.pid).items() if wid != self.main_wid]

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
        run(["xdotool", *args], self.session.env)

    def click(self, target, button=1, where="centre"):
        acc = self.get(target) if isinstance(target, str) else target
        x, y, width, height = self.extents(acc)
        spot = (x + width - 6 if where == "right" else x + width // 2, y + height // 2)
        last = self._last_press
        if last and last[1] != spot:
            # A warped pointer can reach Qt with no motion in between, and Qt then takes two quick presses
            # in different places for a double click (the second field's text comes out selected), which
            # no hand can make: a press elsewhere comes after the double-click interval, as a user's does.
            time.sleep(max(0.0, last[0] + DOUBLE_CLICK_INTERVAL - time.monotonic()))
        self.xdotool("mousemove", *map(str, spot))
        self.xdotool("click", str(button))
        self._last_press = (time.monotonic(), spot)

    def key(self, *keys):
        """Presses keys by their X names, one after the other (xdotool key syntax)."""
        self.xdotool("key", "--delay", "40", *keys)

    def type_text(self, text):
        """Types at the focus, one real key event per character."""
        self.xdotool("type", "--delay", "40", text)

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


# ---------------------------------------------------------------- a Wayland desktop


class Compositor:
    """weston with its X11 back end: a Wayland desktop in a window of the session's X server, so that keys
    and clicks are real X events (xdotool) that weston hands on as Wayland input. Windows, their places and
    their stacking come from weston's scene graph (weston-debug)."""

    SOCKET = "wayland-voltaro"

    def __init__(self, width=1000, height=700):
        self.width, self.height = width, height
        self.env = None

    def start(self):
        missing = [f"{tool} (Debian package weston)" for tool in ("weston", "weston-debug") if not shutil.which(tool)]
        if missing:
            raise SetUpError("missing: " + ", ".join(missing) + "; scripts/test.sh installs them")
        base = session().env
        self.log = os.path.join(session().dir, "weston.log")
        with open(self.log, "w") as log:
            PROCESSES.start(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={self.width}",
                             f"--height={self.height}", f"--socket={self.SOCKET}", "--debug",
                             f"--config={os.path.join(HERE, 'weston.ini')}"],
                            env=base, stdout=log, stderr=subprocess.STDOUT)
        # As in a Wayland session: Qt picks its Wayland platform by itself.
        self.env = dict(base, WAYLAND_DISPLAY=self.SOCKET, XDG_SESSION_TYPE="wayland")
        self.env.pop("QT_QPA_PLATFORM", None)
        # The desktop shell's fade-in is off (weston.ini); where a weston shows it still, its surface lies over
        # the whole screen and takes the clicks until it is gone.
        wait_until(lambda: re.search(r"^Output 0(?![\s\S]*fade surface)", self.scene_graph(), re.MULTILINE),
                   what="weston to show its output")
        wid = wait_until(lambda: re.findall(r'(0x[0-9a-f]+) "Weston Compositor',
                                            run(["xwininfo", "-root", "-tree"], base, check=False)),
                         what="weston's window on the X server")[0]
        geometry = run(["xwininfo", "-id", wid], base)
        self.x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", geometry).group(1))
        self.y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", geometry).group(1))
        # Keys go where the X server's focus is: into weston's window.
        run(["xdotool", "windowactivate", "--sync", wid], base, check=False)
        # weston's X11 back end learns where the pointer is only when it enters its window, and Xvfb starts
        # the pointer in the middle of the screen, which may be inside it already: move it out first.
        run(["xdotool", "mousemove", "--sync", "0", "0"], base, check=False)
        return self

    def scene_graph(self):
        result = subprocess.run(["weston-debug", "scene-graph"], env=self.env, capture_output=True, text=True,
                                timeout=30)
        return result.stdout

    def windows(self, pid):
        """The program's windows, topmost first: [(title, (x1, y1, x2, y2))], the whole surface with Qt's own
        title bar and borders, in screen pixels."""
        found = []
        for view in re.split(r"\n\s*View \d+ ", self.scene_graph())[1:]:
            head = re.match(r"\(role xdg_toplevel, PID (\d+), .*?top-level window '(.*?)'", view)
            place = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", view)
            if not head or not place or int(head.group(1)) != pid:
                continue
            x1, y1, x2, y2 = (int(v) for v in place.groups())
            found.append((head.group(2), (x1 + self.x, y1 + self.y, x2 + self.x, y2 + self.y)))
        return found


COMPOSITOR = None


def compositor():
    global COMPOSITOR
    if COMPOSITOR is None:
        COMPOSITOR = Compositor().start()
    return COMPOSITOR


class WaylandVoltaro(Voltaro):
    """Voltaro as Qt starts it in a Wayland session. AT-SPI gives positions inside each window; weston's
    scene graph tells where the window is."""

    def platform_env(self):
        return dict(compositor().env)

    def _main_window(self):
        if self.process.poll() is not None:
            with open(self.log) as log:
                raise SetUpError(f"voltaro ended with {self.process.returncode}: {log.read()}")
        return next((window for window in compositor().windows(self.pid) if window[0] == "Voltaro"), None)

    def _scale(self):
        return 1

    def windows_on_screen(self):
        return compositor().windows(self.pid)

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


# ---------------------------------------------------------------- cases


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
    except SetUpError as error:
        print(f"end-to-end set-up failed: {error}", file=sys.stderr)
        sys.exit(1)
    # The accessibility bindings warn about their own deprecated calls; that is not ours to mend.
    unittest.main(module="__main__", verbosity=2, warnings="ignore")
