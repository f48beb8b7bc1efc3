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


DEP5_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def check_copyright(root, copyright_line, faults):
    """The Debian copyright file: machine-readable (DEP-5), naming the holder
    of the build's copyright line and a license whose text it carries."""
    path = os.path.join(root, "usr/share/doc/voltaro/copyright")
    if not os.path.isfile(path):
        faults.append("usr/share/doc/voltaro/copyright is not installed")
        return
    with open(path, encoding="utf-8") as f:
        paragraphs = [p for p in re.split(r"\n\s*\n", f.read()) if p.strip()]

    def fields(paragraph):
        result, name = {}, None
        for line in paragraph.splitlines():
            if line.startswith((" ", "\t")) and name:
                result[name] += "\n" + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                result[name] = value.strip()
            else:
                faults.append(f"copyright: line is neither a field nor a continuation: {line!r}")
        return result

    header, *rest = [fields(p) for p in paragraphs]
    if header.get("Format") != DEP5_FORMAT:
        faults.append(f"copyright: Format is {header.get('Format')!r}, expected {DEP5_FORMAT}")
    files = [p for p in rest if "Files" in p]
    if not files or files[0].get("Files") != "*":
        faults.append("copyright: no 'Files: *' paragraph")
        return
    holder = files[0].get("Copyright", "")
    if not holder or not copyright_line.endswith(holder):
        faults.append(f"copyright: Copyright is {holder!r}, not the holder in {copyright_line!r}")
    license_name = files[0].get("License", "").split("\n")[0]
    texts = [p for p in rest if "Files" not in p and p.get("License", "").split("\n")[0] == license_name]
    if not license_name or not texts or "\n" not in texts[0]["License"]:
        faults.append(f"copyright: no text for the license {license_name!r}")


def check_run_path(program, faults):
    """An installed program finds its libraries where the system keeps them:
    a run path of $ORIGIN would load whatever lies beside it first."""
    output = subprocess.run(["readelf", "-d", program], capture_output=True, text=True).stdout
    for line in output.splitlines():
        if "(RPATH)" in line or "(RUNPATH)" in line:
            faults.append(f"{program} has a run path: {line.split(':', 1)[-1].strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the build folder to install from")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--icon-sizes", required=True, help="sizes separated by ';'")
    parser.add_argument("--copyright", required=True, help="the build's copyright line")
    args = parser.parse_args()

    for tool, package in (("desktop-file-validate", "desktop-file-utils"),
                          ("appstreamcli", "appstream"), ("readelf", "binutils")):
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
        else:
            check_run_path(os.path.join(root, "usr/bin/voltaro"), faults)
        check_copyright(root, args.copyright, faults)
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
    print("installed program, menu entry, metainfo, icons and copyright file are valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
