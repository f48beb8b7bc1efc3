#!/usr/bin/env python3
"""Makes the Debian package of a Voltaro build with CPack and checks what apt
sees of it: it must depend on the packages that hold what the program loads
at run time beyond the libraries it links (the X11 platform plugin, the JPEG
reader for the banner, Qt's German texts, the fonts), recommend the Wayland
platform plugin, name each package once, and it must carry the
copyright file and a program without a run path. lintian, the Debian
developer's own check, must find no error and no warning in it."""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from check_install import check_run_path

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


def owner(path):
    found = glob.glob(path)
    if not found:
        return None
    result = subprocess.run(["dpkg-query", "-S", found[0]], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    # "libqt6gui6:amd64: /usr/lib/..." -> libqt6gui6
    return result.stdout.split(":", 1)[0].split(",")[0].strip()


def package_names(depends):
    return [re.sub(r"[\s(:].*", "", alternative.strip())
            for clause in depends.split(",") for alternative in clause.split("|") if alternative.strip()]


def depended_packages(depends):
    return set(package_names(depends))


def check_lintian(deb, faults):
    # Errors and warnings fail; lintian's infos and pedantic notes are advice.
    result = subprocess.run(["lintian", "--fail-on", "error,warning", "--no-tag-display-limit", deb],
                            capture_output=True, text=True)
    output = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                       if "running with root privileges" not in line)
    if output:
        print(f"lintian:\n{output}")
    for line in output.splitlines():
        if line.startswith(("E: ", "W: ")):
            faults.append(f"lintian: {line}")
    if result.returncode != 0 and not any(fault.startswith("lintian: ") for fault in faults):
        faults.append(f"lintian failed (exit code {result.returncode})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the configured and built folder")
    args = parser.parse_args()

    for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "dpkg-query", "readelf", "file", "lintian"):
        if shutil.which(tool) is None:
            print(f"error: {tool} not found (Debian packages cmake, dpkg-dev, binutils, file, lintian)")
            return 2

    faults = []
    with tempfile.TemporaryDirectory(prefix="voltaro-deb-") as out:
        made = subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config",
                               os.path.join(args.build, "CPackConfig.cmake")], capture_output=True, text=True)
        debs = glob.glob(os.path.join(out, "voltaro_*.deb"))
        if made.returncode != 0 or len(debs) != 1:
            print(made.stdout + made.stderr)
            print("fault: cpack did not make one voltaro_*.deb")
            return 1
        deb = debs[0]
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True, text=True).stdout.strip()
        print(f"Depends: {depends}")
        named = depended_packages(depends)
        twice = sorted({name for name in package_names(depends) if package_names(depends).count(name) > 1})
        if twice:
            faults.append(f"Depends names {', '.join(twice)} more than once")
        if "libqt6widgets6" not in named:
            faults.append("Depends does not name the linked Qt libraries: did dpkg-shlibdeps run?")
        recommends = subprocess.run(["dpkg-deb", "-f", deb, "Recommends"], capture_output=True,
                                    text=True).stdout.strip()
        print(f"Recommends: {recommends}")
        for field, patterns, names in (("Depends", RUN_TIME_FILES, named),
                                       ("Recommends", RECOMMENDED_FILES, depended_packages(recommends))):
            for pattern in patterns:
                package = owner(pattern)
                if package is None:
                    faults.append(f"{pattern} is not installed here, so its package is unknown")
                elif package not in names:
                    faults.append(f"{field} lacks {package}, which holds {pattern}")

        contents = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True).stdout
        if " ./usr/share/doc/voltaro/copyright" not in contents:
            faults.append("the package lacks ./usr/share/doc/voltaro/copyright")
        unpacked = os.path.join(out, "root")
        subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
        check_run_path(os.path.join(unpacked, "usr/bin/voltaro"), faults)
        check_lintian(deb, faults)

    for fault in faults:
        print(f"fault: {fault}")
    if faults:
        return 1
    print("the package depends on what the program loads, once each, carries its copyright file, "
          "and lintian finds nothing to warn about")
    return 0


if __name__ == "__main__":
    sys.exit(main())
