#!/usr/bin/env python3
"""The Qt that the Windows files carry, read from Qt6Core.dll's own version record: it must be a Qt that still
gets fixes (the long-term release given, or later), and the one the shipped notices name.

Exits 0 when both hold, 1 with one 'mismatch:' line per fault, and 2 when the check itself cannot run."""

import argparse
import re
import struct
import sys

import check_program

VERSION_RESOURCE = 16
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def file_version(dll):
    """The four fields of the library's fixed file version."""
    with open(dll, "rb") as f:
        resources = check_program.Program(f.read()).resources()
    records = [data for (kind, _name, _language), data in resources.items() if kind == VERSION_RESOURCE]
    if not records:
        raise check_program.check_rc.Unreadable("no version record")
    at = records[0].find(FIXED_FILE_INFO)
    if at < 0:
        raise check_program.check_rc.Unreadable("no fixed file version in the version record")
    most, least = struct.unpack_from("<II", records[0], at + 8)
    return most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--dll", required=True, help="the Qt6Core.dll that is shipped")
    parser.add_argument("--notices", required=True, help="the shipped notices of what comes with the program")
    parser.add_argument("--at-least", required=True, help="the oldest Qt that may ship, such as 6.8")
    args = parser.parse_args()
    try:
        version = file_version(args.dll)
        with open(args.notices, encoding="utf-8") as f:
            notices = f.read()
    except (OSError, UnicodeDecodeError, check_program.check_rc.Unreadable, struct.error) as error:
        print(f"error: {error}")
        return 2

    carried = ".".join(map(str, version[:3]))
    faults = []
    least = tuple(int(field) for field in args.at_least.split("."))
    if version[:len(least)] < least:
        faults.append(f"mismatch: the Windows files carry Qt {carried}, older than {args.at_least}")
    named = re.findall(r"^1\. Qt (\S+)", notices, re.MULTILINE)
    if named != [carried]:
        faults.append(f"mismatch: the notices name Qt {named or 'nowhere'}, the files carry Qt {carried}")
    return check_program.check_rc.report(faults, f"{args.dll}: Qt {carried}, named in the notices, at least "
                                                 f"{args.at_least}")


if __name__ == "__main__":
    sys.exit(main())
