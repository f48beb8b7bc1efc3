#!/usr/bin/env python3
"""Compiles Voltaro's Windows resource script with a cross windres and reads
the compiled resources back, so that a wrong version, text, encoding, icon or
manifest shows up on Linux without a Windows machine.

Exits 0 when everything matches, 1 with one 'mismatch:' line per fault, and 2
when the check itself cannot run."""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
# Windows reads each DPI setting only in the namespace of the version that
# brought it.
DPI_SETTINGS = (("{http://schemas.microsoft.com/SMI/2016/WindowsSettings}", "dpiAwareness", "PerMonitorV2"),
                ("{http://schemas.microsoft.com/SMI/2005/WindowsSettings}", "dpiAware", "true/pm"))
LANG_NEUTRAL = 0x0000
LANG_GERMAN_GERMANY = 0x0407
CODE_PAGE_1252 = 1252
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


class Unreadable(Exception):
    pass


def align4(offset):
    return (offset + 3) & ~3


def read_id(data, offset):
    """A resource type or name: 0xFFFF and a number, or a NUL-ended UTF-16 name."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        (number,) = struct.unpack_from("<H", data, offset + 2)
        return number, offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_res(data):
    """Every resource of a .res file as {(type, name, language): bytes}."""
    resources = {}
    offset = 0
    while offset < len(data):
        if offset + 8 > len(data):
            raise Unreadable(f"truncated resource header at byte {offset}")
        size, header_size = struct.unpack_from("<II", data, offset)
        type_id, pos = read_id(data, offset + 8)
        name_id, pos = read_id(data, pos)
        pos = align4(pos)
        _data_version, _flags, language = struct.unpack_from("<IHH", data, pos)
        body_start = offset + header_size
        if body_start + size > len(data):
            raise Unreadable(f"resource {type_id}/{name_id} runs past the end of the file")
        # The first entry of every .res is an empty marker of type 0.
        if not (type_id == 0 and name_id == 0 and size == 0):
            resources[(type_id, name_id, language)] = data[body_start:body_start + size]
        offset = align4(body_start + size)
    return resources


def read_version_node(data, offset):
    """One node of the VS_VERSIONINFO tree: (key, value bytes, value type, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    if length < 6 or end > len(data):
        raise Unreadable(f"version node at byte {offset} has a bad length {length}")
    key_end = offset + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    pos = align4(key_end + 2)
    # Text values count UTF-16 characters, binary ones bytes.
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[pos:min(pos + value_bytes, end)]
    pos = align4(pos + value_bytes)
    children = []
    while pos < end:
        child = read_version_node(data, pos)
        children.append(child)
        pos = align4(pos + struct.unpack_from("<H", data, pos)[0])
    return key, value, value_type, children


def text_value(value):
    text = value.decode("utf-16-le", errors="replace")
    return text.split("\0", 1)[0]


def version_words(version):
    parts = [int(part) for part in version.split(".")]
    if len(parts) != 4:
        raise Unreadable(f"expected a version of four numbers, got '{version}'")
    return (parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])


def check_version(resources, expected, faults):
    found = [key for key in resources if key[0] == RT_VERSION]
    if (RT_VERSION, 1, LANG_GERMAN_GERMANY) not in resources:
        faults.append(f"mismatch: version record should be number 1 in language 0x0407, found {found}")
        if not found:
            return
    data = resources.get((RT_VERSION, 1, LANG_GERMAN_GERMANY)) or resources[found[0]]
    key, fixed, _, children = read_version_node(data, 0)
    if key != "VS_VERSION_INFO":
        faults.append(f"version record: root key is '{key}'")
    if len(fixed) != 52:
        faults.append(f"version record: fixed part has {len(fixed)} bytes, not 52")
        return
    fields = struct.unpack("<13I", fixed)
    if fields[0] != FIXED_FILE_INFO_SIGNATURE:
        faults.append(f"version record: signature {fields[0]:#x}")
    words = version_words(expected["version"])
    for name, got in (("FILEVERSION", fields[2:4]), ("PRODUCTVERSION", fields[4:6])):
        if tuple(got) != words:
            shown = f"{got[0] >> 16},{got[0] & 0xFFFF},{got[1] >> 16},{got[1] & 0xFFFF}"
            faults.append(f"mismatch: {name} is {shown}, expected {expected['version'].replace('.', ',')}")
    if fields[9] != 1:
        faults.append(f"mismatch: FILETYPE is {fields[9]:#x}, expected 0x1 (a program)")

    blocks = {child[0]: child for child in children}
    tables = {table[0]: table for table in blocks.get("StringFileInfo", ("", b"", 0, []))[3]}
    if list(tables) != ["040704E4"]:
        faults.append(f"mismatch: string tables are {list(tables)}, expected ['040704E4']")
    if "040704E4" in tables:
        strings = {node[0]: text_value(node[1]) for node in tables["040704E4"][3]}
        wanted = {
            "Comments": "",
            "CompanyName": expected["company"],
            "FileDescription": expected["description"],
            "FileVersion": expected["version"],
            "InternalName": "",
            "LegalCopyright": expected["copyright"],
            "LegalTrademarks": "",
            "OriginalFilename": "Voltaro",
            "ProductName": "",
            "ProductVersion": expected["version"],
        }
        for name, value in wanted.items():
            if name not in strings:
                faults.append(f"mismatch: {name} is missing")
            elif strings[name] != value:
                faults.append(f"mismatch: {name} is {strings[name]!r}, expected {value!r}")
        for name in sorted(set(strings) - set(wanted)):
            faults.append(f"mismatch: unexpected string {name} = {strings[name]!r}")

    translations = {node[0]: node[1] for node in blocks.get("VarFileInfo", ("", b"", 0, []))[3]}
    translation = translations.get("Translation", b"")
    pairs = [struct.unpack_from("<HH", translation, i) for i in range(0, len(translation) - 3, 4)]
    if pairs != [(LANG_GERMAN_GERMANY, CODE_PAGE_1252)]:
        shown = ", ".join(f"{lang:#06x}/{cp}" for lang, cp in pairs) or "none"
        faults.append(f"mismatch: Translation is {shown}, expected 0x0407/1252")


def check_icon(resources, icon_file, faults):
    groups = [key for key in resources if key[0] == RT_GROUP_ICON]
    if [key[1] for key in groups] != [1]:
        faults.append(f"mismatch: icon groups are {[key[1] for key in groups]}, expected only number 1")
        return
    group = resources[groups[0]]
    _reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    icons = {key[1]: data for key, data in resources.items() if key[0] == RT_ICON}
    with open(icon_file, "rb") as f:
        ico = f.read()
    _reserved, ico_kind, ico_count = struct.unpack_from("<HHH", ico, 0)
    if ico_kind != 1:
        faults.append(f"{icon_file} is no icon file")
        return
    if kind != 1 or count == 0 or count != ico_count:
        faults.append(f"mismatch: icon group holds {count} pictures, {icon_file} {ico_count}")
    for i in range(count):
        # GRPICONDIRENTRY: 12 bytes of ICONDIRENTRY fields, then a 16-bit id.
        width, height, _colours, _r, _planes, _bits, size, number = struct.unpack_from(
            "<BBBBHHIH", group, 6 + 14 * i)
        # ICONDIRENTRY in the .ico: same fields, then the offset of the picture.
        ico_size, ico_offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        picture = icons.get(number)
        if picture is None:
            faults.append(f"mismatch: icon picture {number} is missing")
        elif picture != ico[ico_offset:ico_offset + ico_size] or len(picture) != size:
            faults.append(f"mismatch: icon picture {number} ({width or 256}x{height or 256}) "
                          f"differs from the one in {icon_file}")


def check_manifest(resources, faults):
    if (RT_MANIFEST, 1, LANG_NEUTRAL) not in resources:
        found = [key for key in resources if key[0] == RT_MANIFEST]
        faults.append(f"mismatch: manifest should be number 1 in the neutral language, found {found}")
        return
    try:
        root = ET.fromstring(resources[(RT_MANIFEST, 1, LANG_NEUTRAL)])
    except ET.ParseError as error:
        faults.append(f"mismatch: manifest is no XML: {error}")
        return
    dependencies = [(node.get("name"), node.get("version"))
                    for node in root.iter(f"{ASM_V1}assemblyIdentity")
                    if node.get("name", "").startswith("Microsoft.Windows.")]
    if ("Microsoft.Windows.Common-Controls", "6.0.0.0") not in dependencies:
        faults.append(f"mismatch: manifest depends on {dependencies}, "
                      "expected Microsoft.Windows.Common-Controls 6.0.0.0")
    # Per-monitor v2 from Windows 10 on; Windows before it reads only
    # dpiAware, where "true/pm" is per monitor.
    for namespace, name, expected in DPI_SETTINGS:
        values = [(node.text or "").strip()
                  for node in root.findall(f"{ASM_V3}application/{ASM_V3}windowsSettings/{namespace}{name}")]
        if not values:
            faults.append(f"mismatch: manifest has no {name} in {namespace} application settings")
        elif values != [expected]:
            faults.append(f"mismatch: {name} is {values}, expected ['{expected}']")


def with_changed_manifest(script, replacements, work):
    """The script with the manifest it names swapped for a changed copy in work."""
    named = re.search(r'^1 24 "((?:[^"]|"")*)"', script, re.MULTILINE)
    if not named:
        raise Unreadable('the .rc names no manifest (1 24 "...")')
    path = named.group(1).replace('""', '"').replace("\\\\", "\\")
    with open(path, encoding="utf-8") as f:
        manifest = f.read()
    for old, new in replacements:
        if old not in manifest:
            raise Unreadable(f"'{old}' is not in {path}")
        manifest = manifest.replace(old, new)
    copy = os.path.join(work, "changed.manifest")
    with open(copy, "w", encoding="utf-8") as f:
        f.write(manifest)
    return script[:named.start(1)] + copy.replace("\\", "\\\\").replace('"', '""') + script[named.end(1):]


def compile_rc(windres, preprocessor, rc_file, work):
    res_file = os.path.join(work, "voltaro.res")
    command = [windres, f"--preprocessor={preprocessor}", "-i", rc_file, "-O", "res", "-o", res_file]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise Unreadable(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    with open(res_file, "rb") as f:
        return f.read()


def report(faults, passed):
    """Prints the faults, one a line, or what passed when there are none; the exit status for them."""
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(passed)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--rc", required=True, help="the configured voltaro.rc")
    parser.add_argument("--icon", required=True, help="the .ico the program should carry")
    parser.add_argument("--version", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--company", required=True)
    parser.add_argument("--copyright", required=True)
    parser.add_argument("--windres", default="i686-w64-mingw32-windres")
    parser.add_argument("--preprocessor", default="cpp")
    parser.add_argument("--replace", nargs=2, action="append", default=[], metavar=("OLD", "NEW"),
                        help="change the .rc before compiling it, to see that a fault is caught")
    parser.add_argument("--replace-in-manifest", nargs=2, action="append", default=[], metavar=("OLD", "NEW"),
                        help="change the manifest the .rc names, likewise")
    args = parser.parse_args()

    for tool, package in ((args.windres, "binutils-mingw-w64-i686"), (args.preprocessor, "cpp")):
        if shutil.which(tool) is None:
            print(f"error: {tool} not found (Debian package {package})")
            return 2

    with open(args.rc, encoding="utf-8") as f:
        script = f.read()
    for old, new in args.replace:
        if old not in script:
            print(f"error: '{old}' is not in {args.rc}")
            return 2
        script = script.replace(old, new)

    expected = {"version": args.version, "description": args.description,
                "company": args.company, "copyright": args.copyright}
    faults = []
    with tempfile.TemporaryDirectory() as work:
        try:
            if args.replace_in_manifest:
                script = with_changed_manifest(script, args.replace_in_manifest, work)
            rc_copy = os.path.join(work, "voltaro.rc")
            with open(rc_copy, "w", encoding="utf-8") as f:
                f.write(script)
            resources = read_res(compile_rc(args.windres, args.preprocessor, rc_copy, work))
            check_version(resources, expected, faults)
            check_icon(resources, args.icon, faults)
            check_manifest(resources, faults)
        except (Unreadable, struct.error) as error:
            print(f"error: {error}")
            return 2

    return report(faults, f"{args.rc}: version {args.version}, texts, icon and manifest as expected")


if __name__ == "__main__":
    sys.exit(main())
