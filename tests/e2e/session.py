"""The desktop a test program runs its cases on: Xvfb with a German keymap, openbox, a private D-Bus
session bus and the accessibility bus; on demand, weston as a Wayland desktop inside it. One per test
program, started by the first case that needs it, as starting it takes seconds."""

import atexit
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile

from processes import SetUpError, processes, run
from waits import wait_until

HERE = os.path.dirname(os.path.abspath(__file__))

TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "setxkbmap": "x11-xkb-utils",
    "xdotool": "xdotool",
    "xclip": "xclip",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "xmessage": "x11-utils",
    "import": "imagemagick",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/libexec/at-spi2-registryd": "at-spi2-core",
}


class Session:
    """Xvfb, German keymap, openbox (with the settings file given, else the end-to-end tests' own), a
    private session bus and the accessibility bus."""

    def __init__(self, width=1024, height=768, panel=None,
                 window_manager_config=os.path.join(HERE, "openbox-rc.xml")):
        self.width, self.height = width, height
        # A panel along one edge of the screen, as ("top" or "bottom", its height): the work area leaves it out.
        self.panel = panel
        self.window_manager_config = window_manager_config
        self.env = None
        self._compositor = None

    def start(self):
        missing = [f"{tool} (Debian package {package})" for tool, package in TOOLS.items() if not shutil.which(tool)]
        if importlib.util.find_spec("pyatspi") is None:
            missing.append(f"the AT-SPI module for {sys.executable} (Debian package python3-pyatspi)")
        if missing:
            raise SetUpError("missing: " + ", ".join(missing) + "; scripts/test.sh installs them")
        self.start_desktop()
        self._start_accessibility_bus()
        # The reading side joins the same buses, before it first touches AT-SPI.
        os.environ.update({key: self.env[key] for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        return self

    def start_desktop(self):
        """The X server, the session bus, the keymap and the window manager, without accessibility."""
        self.dir = tempfile.mkdtemp(prefix="voltaro-e2e-")
        atexit.register(_leave, self.dir)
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
        if self.panel:
            self._start_panel(*self.panel)
        return self

    def _start_xvfb(self, env):
        read_end, write_end = os.pipe()
        processes().start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                           "-dpi", "96", "-nolisten", "tcp", "-noreset"], env=env, pass_fds=(write_end,),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit():
            raise SetUpError("Xvfb did not start")
        return ":" + number

    def _start_session_bus(self, env):
        bus = processes().start(["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address=1"],
                                env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise SetUpError("the D-Bus session bus did not start")
        return address

    def _start_openbox(self):
        processes().start(["openbox", "--sm-disable", "--config-file", self.window_manager_config],
                          env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False),
                   what="openbox to manage the screen")

    def _start_panel(self, edge, height):
        """A window along the edge that reserves its strip of the screen, as a desktop's panel does
        (_NET_WM_STRUT): the window manager leaves it out of the work area."""
        top = 0 if edge == "top" else self.height - height
        processes().start(["xmessage", "-name", "voltaro-e2e-panel", "-geometry", f"{self.width}x{height}+0+{top}",
                           "-buttons", "", " "], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = wait_until(lambda: re.findall(r'(0x[0-9a-f]+) "voltaro-e2e-panel"',
                                            run(["xwininfo", "-root", "-tree"], self.env, check=False)),
                         what="the panel's window")[0]
        strut = f"0,0,{height},0" if edge == "top" else f"0,0,0,{height}"
        run(["xprop", "-id", wid, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", strut], self.env)
        wait_until(lambda: self.work_area() != (0, 0, self.width, self.height), what="the panel to be left out")

    def work_area(self):
        """The part of the screen that windows are given: (x, y, width, height), as the window manager tells."""
        out = run(["xprop", "-root", "_NET_WORKAREA"], self.env, check=False)
        values = re.findall(r"\d+", out.split("=", 1)[-1]) if "=" in out else []
        return tuple(int(v) for v in values[:4]) if len(values) >= 4 else (0, 0, self.width, self.height)

    def frame(self, wid):
        """Where the window is with the frame the window manager put around it: (x, y, width, height)."""
        info = run(["xwininfo", "-id", wid], self.env)
        x, y, width, height = (int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                               for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = re.findall(r"\d+", run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], self.env).split("=", 1)[-1])
        left, right, top, bottom = (int(v) for v in extents[:4]) if len(extents) >= 4 else (0, 0, 0, 0)
        return x - left, y - top, width + left + right, height + top + bottom

    def _start_accessibility_bus(self):
        launcher = processes().start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        address = wait_until(lambda: _a11y_address(self.env), what="the accessibility bus")
        processes().guard_descendants(launcher)
        processes().start(["/usr/libexec/at-spi2-registryd"], env=dict(self.env, AT_SPI_BUS_ADDRESS=address),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "org.a11y.atspi.Registry" in run(
            ["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.ListNames"], self.env, check=False), what="the AT-SPI registry")

    def windows(self, pid):
        """The program's top-level windows the window manager knows: {window id: title}."""
        out = run(["xprop", "-root", "_NET_CLIENT_LIST"], self.env, check=False)
        windows = {}
        for wid in re.findall(r"0x[0-9a-f]+", out):
            props = subprocess.run(["xprop", "-id", wid, "_NET_WM_PID", "_NET_WM_NAME"], env=self.env,
                                   capture_output=True, timeout=30).stdout
            owner = re.search(rb"_NET_WM_PID\(CARDINAL\) = (\d+)", props)
            if owner and int(owner.group(1)) == pid:
                title = re.search(rb'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
                windows[wid] = _unescape(title.group(1)) if title else None
        return windows

    def compositor(self):
        """The Wayland desktop in this session, started on first use: only the Wayland cases need it."""
        if self._compositor is None:
            self._compositor = Compositor(self).start()
        return self._compositor


def _leave(folder):
    """The session's folder goes when the program ends; into the folder VOLTARO_E2E_KEEP names, if set, so
    that its logs (Orca's debug log, weston's) can be read after a failure."""
    keep = os.environ.get("VOLTARO_E2E_KEEP")
    if keep:
        # Files and folders only: the sockets of its buses cannot be copied.
        def sockets(where, names):
            return [name for name in names if not os.path.isfile(os.path.join(where, name))
                    and not os.path.isdir(os.path.join(where, name))]
        shutil.copytree(folder, os.path.join(keep, os.path.basename(folder)), ignore=sockets, symlinks=True)
    shutil.rmtree(folder, True)


def _a11y_address(env):
    out = run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
               "org.a11y.Bus.GetAddress"], env, check=False)
    return out.strip() if out.strip().startswith("unix:") else None


def _unescape(raw):
    """xprop's quoting undone: octal escapes and quoted characters back to UTF-8 text."""
    raw = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), raw)
    return re.sub(rb"\\(.)", rb"\1", raw).decode("utf-8", "replace")


class Compositor:
    """weston with its X11 back end: a Wayland desktop in a window of the session's X server, so that keys
    and clicks are real X events (xdotool) that weston hands on as Wayland input. Windows, their places and
    their stacking come from weston's scene graph (weston-debug)."""

    SOCKET = "wayland-voltaro"

    def __init__(self, session, width=1000, height=700):
        self.session = session
        self.width, self.height = width, height
        self.env = None

    def start(self):
        missing = [f"{tool} (Debian package weston)" for tool in ("weston", "weston-debug") if not shutil.which(tool)]
        if missing:
            raise SetUpError("missing: " + ", ".join(missing) + "; scripts/test.sh installs them")
        base = self.session.env
        self.log = os.path.join(self.session.dir, "weston.log")
        with open(self.log, "w") as log:
            processes().start(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={self.width}",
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


# One desktop for the whole test program: starting it takes seconds, and once started, this program's
# own environment names its buses (the AT-SPI bindings find them there).
_SESSION = None


def session():
    """The test program's desktop, started on first use at the size VOLTARO_E2E_SCREEN gives, with the
    panel VOLTARO_E2E_PANEL gives ("top:66": 66 pixels along the top edge), if any."""
    global _SESSION
    if _SESSION is None:
        _SESSION = Session(*_screen_size(), panel=_panel()).start()
    return _SESSION


def _screen_size():
    size = os.environ.get("VOLTARO_E2E_SCREEN", "1024x768")
    width, height = size.split("x")
    return int(width), int(height)


def _panel():
    panel = os.environ.get("VOLTARO_E2E_PANEL")
    if not panel:
        return None
    edge, height = panel.split(":")
    if edge not in ("top", "bottom"):
        raise SetUpError(f"VOLTARO_E2E_PANEL={panel}: the panel's edge is top or bottom")
    return edge, int(height)
