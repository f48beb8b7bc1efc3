#!/usr/bin/python3
"""Builds the Windows program a second time from a copy of the same sources in another folder, later, and packs
both builds unsigned: the zip and the installer must be the same bytes. The first build is the one the tests
run in; the second builds the program alone. The copy has no git history, so it gets the first build's
commit time as SOURCE_DATE_EPOCH, as a build from a release's source archive would.

When they differ, it names the shipped files that differ and shows the difference with diffoscope where it
is installed.

    check_reproducible.py   (settings from the environment, set by tests/windows/CMakeLists.txt)"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
import check_deb  # noqa: E402

SOURCE = os.environ.get("VOLTARO_SOURCE_DIR", "")
BUILD = os.environ.get("VOLTARO_BUILD_DIR", "")
CMAKE = os.environ.get("VOLTARO_CMAKE", "cmake")
CPACK = os.environ.get("VOLTARO_CPACK", "cpack")
EPOCH = os.environ.get("VOLTARO_SOURCE_DATE_EPOCH", "")
# What the first build was configured with beyond its cache's own settings, "|"-separated.
CONFIGURE = [arg for arg in os.environ.get("VOLTARO_CONFIGURE", "").split("|") if arg]


def say(text):
    print(text, flush=True)


def run(command, **kwargs):
    result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result.stdout


def settings():
    """The first build's own settings (VOLTARO_*), which shape what is built."""
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
        return [f"-D{match.group(1)}={match.group(2)}" for match in
                (re.match(r"^(VOLTARO_[A-Z_]+):(?:STRING|BOOL)=(.*)$", line.rstrip("\n")) for line in cache)
                if match]


def pack(build, out, env):
    run([CPACK, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out], env=env)
    return {name: os.path.join(out, name) for name in os.listdir(out) if name.endswith((".zip", ".exe"))}


def staged(out):
    """Every file each generator packed, by generator and path."""
    files = {}
    top = os.path.join(out, "_CPack_Packages")
    for folder, _, names in os.walk(top):
        for name in names:
            path = os.path.join(folder, name)
            parts = os.path.relpath(path, top).split(os.sep)
            if len(parts) >= 4 and parts[1] in ("NSIS", "ZIP"):
                files[(parts[1], "/".join(parts[3:]))] = path
    return files


def same(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def explain(name, first, second, first_out, second_out):
    say(f"differs: {name}")
    if name.endswith(".zip"):
        with zipfile.ZipFile(first) as a, zipfile.ZipFile(second) as b:
            if a.namelist() != b.namelist():
                say(f"  entries: {a.namelist()}\n       vs: {b.namelist()}")
            for entry in set(a.namelist()) & set(b.namelist()):
                if a.getinfo(entry).date_time != b.getinfo(entry).date_time or a.read(entry) != b.read(entry):
                    say(f"  entry {entry}")
    a, b = staged(first_out), staged(second_out)
    for key in sorted(set(a) & set(b)):
        if not same(a[key], b[key]):
            say(f"  staged file {key[0]}: {key[1]}")
    if shutil.which("diffoscope"):
        shown = subprocess.run(["diffoscope", "--max-report-size", "20000", first, second], capture_output=True,
                               text=True, stdin=subprocess.DEVNULL)
        say(shown.stdout[-20000:])


def main():
    if not re.fullmatch(r"[0-9]+", EPOCH):
        sys.exit("the first build has no commit time (SOURCE_DATE_EPOCH): configure it in a git work tree")
    for path, what in ((SOURCE, "VOLTARO_SOURCE_DIR"), (BUILD, "VOLTARO_BUILD_DIR")):
        if not os.path.isdir(path):
            sys.exit(f"no folder {path!r} ({what})")
    # Unsigned, as the comparison wants them.
    env = {name: value for name, value in os.environ.items() if not name.startswith("VOLTARO_SIGN_")}
    work = tempfile.mkdtemp(prefix="voltaro-reproducible-")
    try:
        started = time.monotonic()
        source = os.path.join(work, "elsewhere", "voltaro")
        check_deb.copy_source(SOURCE, source)
        build = os.path.join(source, "build")
        configure = [arg.replace(SOURCE, source) for arg in CONFIGURE]
        run([CMAKE, "-S", source, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=OFF", *configure, *settings()],
            env=dict(env, SOURCE_DATE_EPOCH=EPOCH))
        run([CMAKE, "--build", build], env=env)
        built = time.monotonic()
        say(f"second build: {built - started:.0f} s")
        first = pack(BUILD, os.path.join(work, "first"), env)
        second = pack(build, os.path.join(work, "second"), env)
        say(f"packing both: {time.monotonic() - built:.0f} s")
        if sorted(first) != sorted(second) or len(first) != 2:
            sys.exit(f"the builds made different packages: {sorted(first)} and {sorted(second)}")
        differing = [name for name in sorted(first) if not same(first[name], second[name])]
        for name in differing:
            explain(name, first[name], second[name], os.path.join(work, "first"), os.path.join(work, "second"))
        if differing:
            return 1
        say(f"the same bytes: {', '.join(sorted(first))}")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
