#!/usr/bin/env python3
"""The Debian package as scripts/deb.sh makes it for a release, in three steps:

  make   makes the package with scripts/deb.sh in a work folder
  check  checks what apt and a Debian developer see of it: its version and
         distribution for the release it was built on, its dependencies (what
         the program loads at run time beyond the libraries it links, each
         package once), its files and English description, a program without
         a run path and with Debian's hardening, and lintian's verdict
  again  makes it once more from a copy of the source in another folder, with
         the build folder placed otherwise, and expects the same bytes

Exits 0 when everything holds, 1 with one 'fault:' line per fault, and 2 when
the check itself cannot run."""

import argparse
import glob
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import time

from check_install import check_run_path

# The version and distribution of each release's build, written out: one
# build per release, sorting so that an upgrade to the next release replaces
# the build of the one before.
#   VERSION_ID of /etc/os-release: (package version, changelog distribution)
RELEASES = {
    "12": ("2.0.2-1~deb12u1", "bookworm"),
    "13": ("2.0.2-1~deb13u1", "trixie"),
}

# Files the program opens at run time, found on this system; the package that
# holds each must be named in Depends, since no library link pulls it in.
RUN_TIME_FILES = [
    "/usr/lib/*/qt6/plugins/platforms/libqxcb.so",
    "/usr/lib/*/qt6/plugins/imageformats/libqjpeg.so",
    "/usr/share/qt6/translations/qtbase_de.qm",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf",
]

# Files the program uses where they are installed: their packages are to be
# named in Recommends. The Wayland platform plugin: without it a Wayland
# session runs the program through XWayland.
RECOMMENDED_FILES = [
    "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so",
]

# What only the package carries, beside what "cmake --install" installs.
DEBIAN_FILES = [
    "./usr/share/doc/voltaro/copyright",
    "./usr/share/doc/voltaro/changelog.Debian.gz",
]

# Words that give a German paragraph away; Debian's descriptions are English.
GERMAN_WORDS = {"und", "ist", "ein", "eine", "der", "die", "das", "oder", "mit", "pro", "ohne", "zwei", "für"}

# What a copy of the source leaves out: build folders, what a release made,
# the repository.
NOT_SOURCE = re.compile(r"build.*|dist|\.git")


def copy_source(source, target):
    """The source tree as it is, edits included, without what NOT_SOURCE names or Python's caches, with
    fresh file times: what a second, reproducible build starts from."""
    shutil.copytree(source, target, copy_function=shutil.copy,
                    ignore=lambda folder, names: [name for name in names
                                                  if folder == source and NOT_SOURCE.fullmatch(name)
                                                  or name == "__pycache__"])


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def os_release():
    fields = {}
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            name, _, value = line.strip().partition("=")
            fields[name] = value.strip('"')
    return fields


def the_deb(folder):
    debs = glob.glob(os.path.join(folder, "voltaro_*.deb"))
    return debs[0] if len(debs) == 1 else None


def make(source, work, epoch, build=None):
    """Runs the source's scripts/deb.sh: the package into work/out, built in
    build (work/build unless given)."""
    env = dict(os.environ, SOURCE_DATE_EPOCH=epoch, VOLTARO_DEB_BUILD=build or os.path.join(work, "build"))
    started = time.monotonic()
    made = run([os.path.join(source, "scripts/deb.sh"), "--no-install", os.path.join(work, "out")], env=env)
    print(f"scripts/deb.sh took {time.monotonic() - started:.0f} s")
    if made.returncode != 0 or the_deb(os.path.join(work, "out")) is None:
        print(made.stdout[-4000:] + made.stderr[-4000:])
        print("fault: scripts/deb.sh made no voltaro_*.deb")
        return 1
    return 0


def command_make(args):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        found = run(["git", "-C", args.source, "log", "-1", "--format=%ct"]) if shutil.which("git") else None
        if found is None or found.returncode != 0:
            print(f"error: {args.source} is no git checkout here; set SOURCE_DATE_EPOCH to its commit's time")
            return 2
        epoch = found.stdout.strip()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # The second build takes the same time stamp.
    with open(os.path.join(args.work, "epoch"), "w", encoding="utf-8") as f:
        f.write(epoch)
    return make(args.source, args.work, epoch)


def package_names(depends):
    return [re.sub(r"[\s(:].*", "", alternative.strip())
            for clause in depends.split(",") for alternative in clause.split("|") if alternative.strip()]


def owner(path):
    found = glob.glob(path)
    if not found:
        return None
    result = run(["dpkg-query", "-S", found[0]])
    if result.returncode != 0:
        return None
    # "libqt6gui6:amd64: /usr/lib/..." -> libqt6gui6
    return result.stdout.split(":", 1)[0].split(",")[0].strip()


def field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


def check_release(deb, unpacked, faults):
    release = os_release()
    expected = RELEASES.get(release.get("VERSION_ID")) if release.get("ID") == "debian" else None
    if expected is None:
        faults.append(f"no package version is expected on {release.get('PRETTY_NAME')}")
        return
    version, distribution = expected
    if field(deb, "Version") != version:
        faults.append(f"Version is {field(deb, 'Version')!r}, expected {version!r}")
    if os.path.basename(deb) != f"voltaro_{version}_amd64.deb":
        faults.append(f"the package is named {os.path.basename(deb)}, expected voltaro_{version}_amd64.deb")
    with gzip.open(os.path.join(unpacked, "usr/share/doc/voltaro/changelog.Debian.gz"), "rt", encoding="utf-8") as f:
        entry = f.readline().strip()
    if entry != f"voltaro ({version}) {distribution}; urgency=medium":
        faults.append(f"the changelog's entry reads {entry!r}, expected version {version} for {distribution}")
    # The builds of earlier releases sort below this one, of later ones above.
    for other, (other_version, _) in RELEASES.items():
        if other != release["VERSION_ID"]:
            relation = "lt" if int(other) < int(release["VERSION_ID"]) else "gt"
            if run(["dpkg", "--compare-versions", other_version, relation, version]).returncode != 0:
                faults.append(f"Debian {other}'s build {other_version} should be {relation} {version}")


def check_dependencies(deb, faults):
    depends = field(deb, "Depends")
    recommends = field(deb, "Recommends")
    print(f"Depends: {depends}\nRecommends: {recommends}")
    names = package_names(depends)
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        faults.append(f"Depends names {', '.join(twice)} more than once")
    if "libqt6widgets6" not in names:
        faults.append("Depends does not name the linked Qt libraries: did dpkg-shlibdeps run?")
    for name, patterns, named in (("Depends", RUN_TIME_FILES, set(names)),
                                  ("Recommends", RECOMMENDED_FILES, set(package_names(recommends)))):
        for pattern in patterns:
            package = owner(pattern)
            if package is None:
                faults.append(f"{pattern} is not installed here, so its package is unknown")
            elif package not in named:
                faults.append(f"{name} lacks {package}, which holds {pattern}")


def check_description(deb, faults):
    description = field(deb, "Description")
    german = sorted(GERMAN_WORDS & set(re.findall(r"\w+", description.lower())))
    if german:
        faults.append(f"the description is not all English: {', '.join(german)} in\n{description}")


def check_hardening(program, build, faults):
    """Debian's hardening in the program: PIE, stack protector, read-only
    relocations bound at start (hardening-check), and the fortified libc
    calls. hardening-check takes a program with no call that fortifying
    could check as not fortified (memcpy and the like into buffers of
    unknown size are all Voltaro has); whether it was built so is read from
    the build's compile commands instead."""
    options = ["--nocfprotection"]
    # Branch protection is arm64's; Debian 13's hardening-check asks for it
    # on amd64 too, Debian 12's knows no such check.
    if "--nobranchprotection" in run(["hardening-check", "--help"]).stdout:
        options.append("--nobranchprotection")
    report = run(["hardening-check", *options, "--verbose", program])
    print(f"hardening-check {' '.join(options)}:\n{report.stdout.strip()}")
    checked = run(["hardening-check", *options, "--nofortify", program])
    if checked.returncode != 0:
        faults.append(f"hardening-check {' '.join(options)} --nofortify fails:\n{checked.stdout.strip()}")
    commands = os.path.join(build, "compile_commands.json")
    with open(commands, encoding="utf-8") as f:
        compiles = json.load(f)
    if not compiles:
        faults.append(f"{commands} lists no compile")
    for entry in compiles:
        flags = entry["command"].split()
        levels = [flag for flag in flags if re.fullmatch(r"-O[0-3sgz]?", flag)]
        fortify = [flag for flag in flags if flag.startswith(("-D_FORTIFY_SOURCE", "-U_FORTIFY_SOURCE"))]
        if not fortify or not re.fullmatch(r"-D_FORTIFY_SOURCE=[23]", fortify[-1]) or levels[-1:] in ([], ["-O0"]):
            faults.append(f"{entry['file']} is compiled without fortification: {' '.join(fortify + levels)}")


def check_lintian(deb, faults):
    """lintian, the Debian developer's own check: no error, no warning, and
    among its hints no missing hardening."""
    result = run(["lintian", "--display-info", "--fail-on", "error,warning", "--tag-display-limit", "0", deb])
    output = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                       if "running with root privileges" not in line)
    if output:
        print(f"lintian:\n{output}")
    for line in output.splitlines():
        if line.startswith(("E: ", "W: ")) or re.match(r"\w: \S+: hardening-", line):
            faults.append(f"lintian: {line}")
    if result.returncode != 0 and not any(fault.startswith("lintian: ") for fault in faults):
        faults.append(f"lintian failed (exit code {result.returncode})")


def command_check(args):
    for tool in ("dpkg-deb", "dpkg-query", "readelf", "lintian", "hardening-check"):
        if shutil.which(tool) is None:
            print(f"error: {tool} not found (Debian packages dpkg-dev, binutils, lintian, devscripts)")
            return 2
    deb = the_deb(os.path.join(args.work, "out"))
    if deb is None:
        print(f"error: no package in {args.work}/out: packaging_deb_make makes it")
        return 2
    print(f"checking {deb}")
    faults = []
    unpacked = os.path.join(args.work, "unpacked")
    shutil.rmtree(unpacked, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
    contents = run(["dpkg-deb", "-c", deb]).stdout
    for path in DEBIAN_FILES:
        if f" {path}\n" not in contents:
            faults.append(f"the package lacks {path}")
    if not faults:
        check_release(deb, unpacked, faults)
    check_dependencies(deb, faults)
    check_description(deb, faults)
    program = os.path.join(unpacked, "usr/bin/voltaro")
    check_run_path(program, faults)
    check_hardening(program, os.path.join(args.work, "build"), faults)
    check_lintian(deb, faults)

    for fault in faults:
        print(f"fault: {fault}")
    if faults:
        return 1
    print("the package is versioned for this release, depends on what the program loads, once each, "
          "carries its Debian files, is hardened, and lintian finds nothing to warn about")
    return 0


def differences(first, second, work):
    """Which files of the two packages differ, and how, as far as the tools
    here can tell."""
    trees = []
    for name, deb in (("first", first), ("second", second)):
        tree = os.path.join(work, f"compare-{name}")
        shutil.rmtree(tree, ignore_errors=True)
        subprocess.run(["dpkg-deb", "-R", deb, tree], check=True)
        trees.append(tree)
    found = run(["diff", "-rq", *trees]).stdout.strip()
    print(f"files that differ:\n{found or '(none: the archives alone differ)'}")
    if shutil.which("diffoscope"):
        print(run(["diffoscope", "--text", "-", first, second]).stdout[-20000:])
    else:
        print("(diffoscope is not installed; it would show the differences inside the files)")


def command_again(args):
    first = the_deb(os.path.join(args.first, "out"))
    if first is None:
        print(f"error: no first package in {args.first}/out: packaging_deb_make makes it")
        return 2
    with open(os.path.join(args.first, "epoch"), encoding="utf-8") as f:
        epoch = f.read().strip()
    shutil.rmtree(args.work, ignore_errors=True)
    # Another folder and fresh file times; the build folder inside the copy,
    # where the first one lay outside its source.
    source = os.path.join(args.work, "elsewhere", "voltaro")
    copy_source(args.source, source)
    status = make(source, args.work, epoch, build=os.path.join(source, "build-deb"))
    if status != 0:
        return status
    second = the_deb(os.path.join(args.work, "out"))
    with open(first, "rb") as a, open(second, "rb") as b:
        if a.read() == b.read():
            print(f"{os.path.basename(first)} came out byte for byte the same from {args.source} and {source}")
            return 0
    differences(first, second, args.work)
    print(f"fault: the package built from {source} differs from the one built from {args.source}")
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    steps = parser.add_subparsers(dest="step", required=True)
    step = steps.add_parser("make")
    step.add_argument("--source", required=True)
    step.add_argument("--work", required=True)
    step = steps.add_parser("check")
    step.add_argument("--work", required=True, help="the folder the make step filled")
    step = steps.add_parser("again")
    step.add_argument("--source", required=True)
    step.add_argument("--first", required=True, help="the folder the make step filled")
    step.add_argument("--work", required=True)
    args = parser.parse_args()
    return {"make": command_make, "check": command_check, "again": command_again}[args.step](args)


if __name__ == "__main__":
    sys.exit(main())
