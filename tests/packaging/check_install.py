#!/usr/bin/env python3
"""Installs a Voltaro build into a scratch folder the way a package would
(prefix /usr, DESTDIR) and checks what lands there: the program, its menu
entry, its software-centre record, its icons and its copyright file, with the
validators that desktops and software centres themselves rely on, and nothing
that only a Debian package carries. The source's LICENSE must be the licence
that the copyright file names."""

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


# The validator's only notes on the default build, which keeps the example
# id: its top-level domain, reserved for examples, is unknown to it, and the
# program's name in the id is capitalised as desktops show it.
ID_NOTES = {"cid-maybe-not-rdns", "cid-contains-uppercase-letter"}
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"

# How the record names its developer for the AppStream of each release:
# Debian 12's AppStream 0.16 reads only <developer_name>, 1.0 (Debian 13) the
# <developer> element.
DEVELOPER_ELEMENT = {"12": "developer_name", "13": "developer"}


def translations(parent, tag):
    """The texts of the child elements named tag, by language (None: the
    untranslated one)."""
    return {child.get(XML_LANG): " ".join((child.text or "").split()) for child in parent.findall(tag)}


def check_validator(what, path, faults):
    """appstreamcli finds nothing to say beyond the notes on the id."""
    command = ["appstreamcli", what, "--no-net", "--pedantic", path]
    result = subprocess.run(command, capture_output=True, text=True)
    output = (result.stdout + result.stderr).strip()
    print(f"{' '.join(command[:4])}:\n{output}")
    for line in output.splitlines():
        issue = re.match(r"([EWIP]): [^:]+:(?:\d+:)? (\S+)", line.strip())
        if issue and issue.group(2) not in ID_NOTES:
            faults.append(f"appstreamcli {what}: {line}")
    if result.returncode != 0:
        faults.append(f"appstreamcli {what} failed (exit code {result.returncode})")


def check_metainfo(root, metainfo, args, desktop_entry, faults):
    check_validator("validate", metainfo, faults)
    component = ET.parse(metainfo).getroot()
    if component.findtext("id") != args.app_id:
        faults.append(f"metainfo id is {component.findtext('id')!r}, expected {args.app_id!r}")
    launchable = component.findtext("launchable")
    if not os.path.isfile(os.path.join(root, "usr/share/applications", launchable or "-")):
        faults.append(f"metainfo launchable {launchable!r} is no installed .desktop file")

    # The menu entry and the record speak English by default, German as the
    # translation, and say the same in each.
    summaries = translations(component, "summary")
    if None not in summaries or "de" not in summaries:
        faults.append(f"metainfo needs an English and a German summary, has {sorted(summaries, key=str)}")
    if desktop_entry is not None:
        for key, language in (("Comment", None), ("Comment[de]", "de")):
            if desktop_entry.get(key) != summaries.get(language):
                faults.append(f"the menu entry's {key} is {desktop_entry.get(key)!r}, "
                              f"the record's summary {summaries.get(language)!r}")

    releases = component.findall("releases/release")
    if not releases or releases[0].get("version") != args.version:
        faults.append(f"newest metainfo release is {[r.get('version') for r in releases[:1]]}, "
                      f"expected {args.version}")
    else:
        told = translations(releases[0], "description/p")
        if None not in told or "de" not in told:
            faults.append(f"release {args.version} needs a description in English and German, has {sorted(told, key=str)}")

    # The third tab recommends a named station with its banner and link.
    rating = component.find("content_rating[@type='oars-1.1']")
    advertising = rating.findtext("content_attribute[@id='money-advertising']") if rating is not None else None
    if advertising in (None, "none"):
        faults.append(f"the OARS rating does not state the recommended station (money-advertising: {advertising})")
    controls = {control.text for control in component.findall("supports/control")}
    if controls != {"keyboard", "pointing"}:
        faults.append(f"the record supports the controls {sorted(controls)}, expected keyboard and pointing")
    length = component.findtext("requires/display_length")
    if not (length or "").isdigit():
        faults.append(f"the record states no screen size the window needs (display_length {length!r})")

    urls = {url.get("type"): url.text for url in component.findall("url")}
    for kind, expected in (("homepage", args.maker_url), ("bugtracker", args.bugs_url),
                           ("vcs-browser", args.source_url)):
        if urls.get(kind) != expected:
            faults.append(f"the record's {kind} address is {urls.get(kind)!r}, expected {expected!r}")

    screenshots = component.findall("screenshots/screenshot")
    folder = f"{args.maker_url.rstrip('/')}/screenshots/{args.version}/"
    if [shot.get("type") for shot in screenshots].count("default") != 1:
        faults.append(f"the record has {len(screenshots)} screenshots, expected one default among them")
    for shot in screenshots:
        images = [image.text for image in shot.findall("image[@type='source']")]
        if not images or not all(re.fullmatch(re.escape(folder) + r"[\w-]+\.png", image) for image in images):
            faults.append(f"screenshot {images} is no picture in {folder}")
        if set(translations(shot, "caption")) != {None, "de"}:
            faults.append(f"screenshot {images} needs a caption in English and German")

    release = os_release_version()
    element = DEVELOPER_ELEMENT.get(release)
    named = (component.findtext("developer_name") if element == "developer_name"
             else component.findtext("developer/name") if element else None)
    if element is None:
        faults.append(f"no developer element is expected on Debian {release!r}")
    elif named != args.company:
        faults.append(f"the record names the developer {named!r} in <{element}>, expected {args.company!r}")


def os_release_version():
    with open("/etc/os-release", encoding="utf-8") as f:
        fields = dict(line.strip().split("=", 1) for line in f if "=" in line)
    return fields.get("VERSION_ID", "").strip('"')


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
    of the build's copyright line and a license whose text it carries.
    Returns the holder and the licence text, or None."""
    path = os.path.join(root, "usr/share/doc/voltaro/copyright")
    if not os.path.isfile(path):
        faults.append("usr/share/doc/voltaro/copyright is not installed")
        return None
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
        return None
    holder = files[0].get("Copyright", "")
    if not holder or not copyright_line.endswith(holder):
        faults.append(f"copyright: Copyright is {holder!r}, not the holder in {copyright_line!r}")
    license_name = files[0].get("License", "").split("\n")[0]
    texts = [p for p in rest if "Files" not in p and p.get("License", "").split("\n")[0] == license_name]
    if not license_name or not texts or "\n" not in texts[0]["License"]:
        faults.append(f"copyright: no text for the license {license_name!r}")
        return None
    # A lone "." stands for an empty line.
    text = texts[0]["License"].split("\n", 1)[1]
    return holder, re.sub(r"(?m)^\.$", "", text)


def check_licence_file(source, copyright_file, faults):
    """LICENSE at the root of the source: the licence the copyright file
    names, for the holder it names."""
    path = os.path.join(source, "LICENSE")
    if not os.path.isfile(path):
        faults.append(f"{path} is missing")
        return
    with open(path, encoding="utf-8") as f:
        licence = f.read()
    if copyright_file is None:
        return
    holder, text = copyright_file
    if f"\nCopyright (c) {holder}\n" not in licence:
        faults.append(f"LICENSE names no 'Copyright (c) {holder}' as the copyright file does")
    words = licence.split()
    if " ".join(text.split()) not in " ".join(words) or words[:2] != ["MIT", "License"]:
        faults.append("LICENSE is not the MIT (Expat) licence whose text the copyright file gives")


# What every install puts below its prefix beside the icons; what only a
# Debian package carries (its changelog) is not there.
def installed_files(app_id):
    return {"bin/voltaro", f"share/applications/{app_id}.desktop", f"share/metainfo/{app_id}.metainfo.xml",
            "share/doc/voltaro/copyright", "share/man/man1/voltaro.1.gz", "share/man/de/man1/voltaro.1.gz"}


def check_installed_files(prefix, app_id, faults):
    expected = installed_files(app_id)
    found = set()
    for folder, _dirs, files in os.walk(prefix):
        found.update(os.path.relpath(os.path.join(folder, name), prefix) for name in files)
    found = {path for path in found if not path.startswith("share/icons/hicolor/")}
    for path in sorted(found - expected):
        faults.append(f"cmake --install puts {path} into the prefix, which is no part of every install")
    for path in sorted(expected - found):
        faults.append(f"cmake --install does not install {path}")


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
    parser.add_argument("--source", required=True, help="the source folder")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--version", required=True, help="the version a user sees")
    parser.add_argument("--icon-sizes", required=True, help="sizes separated by ';'")
    parser.add_argument("--copyright", required=True, help="the build's copyright line")
    parser.add_argument("--company", required=True, help="the build's company name")
    parser.add_argument("--maker-url", required=True)
    parser.add_argument("--bugs-url", required=True)
    parser.add_argument("--source-url", required=True)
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

        check_installed_files(os.path.join(root, "usr"), args.app_id, faults)
        if os.access(os.path.join(root, "usr/bin/voltaro"), os.X_OK):
            check_run_path(os.path.join(root, "usr/bin/voltaro"), faults)
        check_licence_file(args.source, check_copyright(root, args.copyright, faults), faults)
        desktop = os.path.join(root, "usr/share/applications", f"{args.app_id}.desktop")
        metainfo = os.path.join(root, "usr/share/metainfo", f"{args.app_id}.metainfo.xml")
        entry = None
        if os.path.isfile(desktop):
            entry = check_desktop_file(root, desktop, faults)
        if os.path.isfile(metainfo):
            check_metainfo(root, metainfo, args, entry, faults)
        check_icons(root, entry.get("Icon") if entry else "voltaro",
                    [int(size) for size in args.icon_sizes.split(";")], faults)
        # The installed tree as a software centre sees it: record, menu entry
        # and icons must fit together.
        check_validator("validate-tree", root, faults)

    for fault in faults:
        print(f"fault: {fault}")
    if faults:
        return 1
    print("installed files, menu entry, metainfo, icons, copyright file and LICENSE are valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
