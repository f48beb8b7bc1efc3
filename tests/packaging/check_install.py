#!/usr/bin/env python3
"""Installs a Voltaro build into a scratch folder the way a package would
(prefix /usr, DESTDIR) and checks what lands there: the program, its menu
entry, its software-centre record and its icons, with the validators that
desktops and software centres themselves rely on."""

import argparse
import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def run(command, faults, what, env=None):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    output = (result.stdout + result.stderr).strip()
    if output:
        print(f"{what}:\n{output}")
    if result.returncode != 0:
        faults.append(f"{what} failed (exit code {result.returncode})")
    return output


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_desktop_file(root, desktop, faults):
    output = run(["desktop-file-validate", desktop], faults, "desktop-file-validate")
    # It exits 0 on warnings; a warning here is a fault all the same.
    for line in output.splitlines():
        if ": warning:" in line or ": error:" in line:
            faults.append(f"desktop-file-validate: {line}")
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    section = entry["Desktop Entry"]
    program = section.get("Exec", "").split()[0] if section.get("Exec") else ""
    if not os.access(os.path.join(root, "usr/bin", program), os.X_OK):
        faults.append(f"Exec={section.get('Exec')} names no program installed in /usr/bin")
    return section


# Top-level domains reserved for examples and tests; the validator does not
# know them and says so, which is no fault in a build that keeps the defaults.
RESERVED_TLDS = {"example", "test", "invalid", "localhost"}


def validator_options(app_id):
    if app_id.split(".")[0] in RESERVED_TLDS:
        return ["--override=cid-maybe-not-rdns=pedantic"]
    return []


def check_metainfo(root, metainfo, app_id, version, faults):
    run(["appstreamcli", "validate", "--no-net", "--strict", "--pedantic", *validator_options(app_id), metainfo],
        faults, "appstreamcli validate")
    component = ET.parse(metainfo).getroot()
    if component.findtext("id") != app_id:
        faults.append(f"metainfo id is {component.findtext('id')!r}, expected {app_id!r}")
    launchable = component.findtext("launchable")
    if not os.path.isfile(os.path.join(root, "usr/share/applications", launchable or "-")):
        faults.append(f"metainfo launchable {launchable!r} is no installed .desktop file")
    releases = [release.get("version") for release in component.iter("release")]
    short_version = ".".join(version.split(".")[:3])
    if not releases or releases[0] != short_version:
        faults.append(f"newest metainfo release is {releases[:1]}, expected {short_version}")
    summaries = {summary.get("{http://www.w3.org/XML/1998/namespace}lang"): summary.text
                 for summary in component.findall("summary")}
    if None not in summaries or "de" not in summaries:
        faults.append(f"metainfo needs an English and a German summary, has {sorted(summaries, key=str)}")


def check_icons(root, icon_name, sizes, faults):
    hicolor = os.path.join(root, "usr/share/icons/hicolor")
    for size in sizes:
        if not os.path.isfile(os.path.join(hicolor, f"{size}x{size}/apps/{icon_name}.png")):
            faults.append(f"icon missing: {hicolor}/{size}x{size}/apps/{icon_name}.png")
    # Each installed picture must have the size its folder promises: N pixels
    # in NxN, 2N in NxN@2.
    for folder, _dirs, files in os.walk(hicolor):
        for name in files:
            path = os.path.join(folder, name)
            match = re.fullmatch(r"(\d+)x(\d+)(?:@(\d+))?/apps/[^/]+\.png", os.path.relpath(path, hicolor))
            if not match or match.group(1) != match.group(2):
                faults.append(f"{path} is not in an NxN/apps or NxN@S/apps folder")
                continue
            expected = int(match.group(1)) * int(match.group(3) or 1)
            actual = png_size(path)
            if actual != (expected, expected):
                faults.append(f"{path} is {actual[0]}x{actual[1]}, expected {expected}x{expected}"
                              if actual else f"{path} is no PNG")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build folder to install from")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--icon-sizes", required=True, help="sizes separated by ';'")
    args = parser.parse_args()

    for tool, package in (("desktop-file-validate", "desktop-file-utils"),
                          ("appstreamcli", "appstream")):
        if shutil.which(tool) is None:
            print(f"error: {tool} not found (Debian package {package})")
            return 2

    faults = []
    with tempfile.TemporaryDirectory(prefix="voltaro-install-") as root:
        env = dict(os.environ, DESTDIR=root)
        run(["cmake", "--install", args.build, "--prefix", "/usr"], faults, "cmake --install", env)
        if faults:
            print("\n".join(faults))
            return 1

        if not os.access(os.path.join(root, "usr/bin/voltaro"), os.X_OK):
            faults.append("usr/bin/voltaro is not installed")
        desktop = os.path.join(root, "usr/share/applications", f"{args.app_id}.desktop")
        metainfo = os.path.join(root, "usr/share/metainfo", f"{args.app_id}.metainfo.xml")
        icon_name = None
        if os.path.isfile(desktop):
            icon_name = check_desktop_file(root, desktop, faults).get("Icon")
        else:
            faults.append(f"{desktop} is not installed")
        if os.path.isfile(metainfo):
            check_metainfo(root, metainfo, args.app_id, args.version, faults)
        else:
            faults.append(f"{metainfo} is not installed")
        check_icons(root, icon_name or "voltaro", [int(size) for size in args.icon_sizes.split(";")], faults)
        # The installed tree as a software centre sees it: record, menu entry
        # and icons must fit together.
        run(["appstreamcli", "validate-tree", "--no-net", "--strict", *validator_options(args.app_id), root], faults, "appstreamcli validate-tree")

    for fault in faults:
        print(f"fault: {fault}")
    if faults:
        return 1
    print("installed program, menu entry, metainfo and icons are valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
