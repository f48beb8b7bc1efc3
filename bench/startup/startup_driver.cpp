// Start-up of a window program on an X display: the time from starting it
// until its main window is mapped and painted, and its peak resident memory.
//
//   startup_driver [--runs N] NAME=PROGRAM [NAME=PROGRAM ...]
//
// Programs are started in turn (A B A B ...), N times each after one untimed
// warm-up round, and the medians are printed, with each one's ratio to the
// last program named (the floor to compare against).
//
// How "mapped and painted" is seen without touching the program: the driver
// watches the root window for new top-level windows, puts a DAMAGE monitor on
// each as it is created (before it can be drawn on), and takes the time when
// the damaged area of the program's mapped window (_NET_WM_PID) covers the
// whole window. Qt windows have no server-drawn background, so only the
// program's own painting damages them. After the timing the window's pixels
// are read back to make sure it really shows more than one colour. The window
// is then closed with WM_DELETE_WINDOW, as a window manager would, and the
// peak RSS comes from wait4() once the program has ended.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
    std::vector<long> peakKb;
};

struct Watched {
    Damage damage = 0;
    Region painted = nullptr;
    int width = 0;
    int height = 0;
    bool mapped = false;
    bool ours = false;
};

int IgnoreXErrors(Display*, XErrorEvent*)
{
    // A window can be gone before its monitor or property is asked for.
    return 0;
}

std::optional<long> WindowPid(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return std::nullopt;
    std::optional<long> pid;
    if (type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
}

// Whether the window shows more than one colour.
bool ShowsSomething(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 2)
        for (int x = 0; x < width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

// STARTUP_DRIVER_VERBOSE=1 prints each map and damage as it arrives.
const bool verbose = std::getenv("STARTUP_DRIVER_VERBOSE") != nullptr;

double SinceStart(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

struct Outcome {
    double milliseconds = 0;
    long peakKb = 0;
    bool cleanExit = false;
};

std::optional<Outcome> RunOnce(Display* display, int damageEvent, const Program& program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    std::map<Window, Watched> windows;
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};
    pid_t pid = 0;
    const auto started = Clock::now();
    if (posix_spawn(&pid, program.path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.path.c_str(), std::strerror(errno));
        return std::nullopt;
    }

    std::optional<double> paintedAfter;
    Window shown = None;
    const auto deadline = started + std::chrono::seconds(20);
    while (!paintedAfter && Clock::now() < deadline) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root
            && !event.xcreatewindow.override_redirect) {
            Watched& watched = windows[event.xcreatewindow.window];
            watched.damage = XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            watched.painted = XCreateRegion();
            watched.width = event.xcreatewindow.width;
            watched.height = event.xcreatewindow.height;
            XFlush(display);
        } else if (event.type == ConfigureNotify && windows.count(event.xconfigure.window)) {
            windows[event.xconfigure.window].width = event.xconfigure.width;
            windows[event.xconfigure.window].height = event.xconfigure.height;
        } else if (event.type == MapNotify && windows.count(event.xmap.window)) {
            Watched& watched = windows[event.xmap.window];
            watched.mapped = true;
            watched.ours = WindowPid(display, event.xmap.window) == pid;
            if (verbose)
                std::fprintf(stderr, "  %7.1f ms: window 0x%lx mapped%s\n", SinceStart(started), event.xmap.window,
                             watched.ours ? "" : " (not the program's)");
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = windows.find(damage.drawable);
            if (found == windows.end())
                continue;
            Watched& watched = found->second;
            XRectangle area{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
            if (verbose)
                std::fprintf(stderr, "  %7.1f ms: window 0x%lx damaged at %d,%d %dx%d\n", SinceStart(started),
                             damage.drawable, area.x, area.y, area.width, area.height);
            XUnionRectWithRegion(&area, watched.painted, watched.painted);
            if (watched.mapped && watched.ours
                && XRectInRegion(watched.painted, 0, 0, static_cast<unsigned>(watched.width),
                                 static_cast<unsigned>(watched.height))
                    == RectangleIn) {
                paintedAfter = SinceStart(started);
                shown = damage.drawable;
            }
        }
    }

    bool sound = paintedAfter.has_value();
    if (!paintedAfter)
        std::fprintf(stderr, "%s: no painted window within 20 s\n", program.name.c_str());
    else if (!ShowsSomething(display, shown, windows[shown].width, windows[shown].height)) {
        std::fprintf(stderr, "%s: the window counted as painted shows a single colour\n", program.name.c_str());
        sound = false;
    }

    if (shown != None) {
        static const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        static const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = shown;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, shown, False, NoEventMask, &close);
        XFlush(display);
    }
    for (auto& [window, watched] : windows)
        XDestroyRegion(watched.painted);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);

    // Closed programs end by themselves; one that does not is stopped.
    Outcome outcome;
    int status = 0;
    rusage usage{};
    const auto closeDeadline = Clock::now() + std::chrono::seconds(10);
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < closeDeadline)
        poll(nullptr, 0, 5);
    if (ended == 0) {
        std::fprintf(stderr, "%s did not end after its window was closed; stopping it\n", program.name.c_str());
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    } else {
        outcome.cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    outcome.peakKb = usage.ru_maxrss;
    if (!sound)
        return std::nullopt;
    outcome.milliseconds = *paintedAfter;
    return outcome;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 10;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (const auto equals = argument.find('='); equals != std::string::npos) {
            programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
            return 2;
        }
    }
    if (programs.empty() || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }

    // Round 0 warms the file and font caches and is not counted.
    for (int round = 0; round <= runs; ++round) {
        for (Program& program : programs) {
            const std::optional<Outcome> outcome = RunOnce(display, damageEvent, program);
            if (!outcome)
                return 1;
            std::printf("%-8s round %2d: %8.1f ms to a painted window, peak RSS %7ld kB%s%s\n", program.name.c_str(),
                        round, outcome->milliseconds, outcome->peakKb, round == 0 ? " (warm-up)" : "",
                        outcome->cleanExit ? "" : ", did not exit cleanly");
            if (round > 0) {
                program.milliseconds.push_back(outcome->milliseconds);
                program.peakKb.push_back(outcome->peakKb);
            }
        }
    }

    const Program& floor = programs.back();
    const double floorMs = Median(floor.milliseconds);
    const double floorKb = static_cast<double>(Median(floor.peakKb));
    std::printf("\n%-8s %12s %8s %14s %8s\n", "program", "start (ms)", "ratio", "peak RSS (kB)", "ratio");
    for (const Program& program : programs) {
        const double ms = Median(program.milliseconds);
        const long kb = Median(program.peakKb);
        std::printf("%-8s %12.1f %8.2f %14ld %8.2f\n", program.name.c_str(), ms, ms / floorMs, kb,
                    static_cast<double>(kb) / floorKb);
    }
    XCloseDisplay(display);
    return 0;
}
