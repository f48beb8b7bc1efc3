#!/usr/bin/env python3
"""Reads a built Windows program as Windows' loader takes it: the flags in its PE header and the resources
in its resource section, which check_rc.py's checks then judge: version record, icon and manifest.
Read here rather than with binutils: windres, reading a program, gives every resource the neutral
language.

Exits 0 when everything matches, 1 with one 'mismatch:' line per fault, and 2 when the check itself
cannot run."""

import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
import check_rc  # noqa: E402

# What Windows expects of a program: addresses laid out at random over the whole 64-bit space, no code run
# from data, and terminal-server aware, which spares a remote desktop session the compatibility layer that
# shadows the Windows folder and the machine's registry for old programs (Voltaro touches neither).
HEADER_FLAGS = {
    0x0020: "HIGH_ENTROPY_VA",
    0x0040: "DYNAMIC_BASE",
    0x0100: "NX_COMPAT",
    0x8000: "TERMINAL_SERVER_AWARE",
}
RESOURCE_DIRECTORY = 2


class Program:
    """The parts of a PE file the checks read: the header's DllCharacteristics and the resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise check_rc.Unreadable("no MZ header")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise check_rc.Unreadable("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        if magic not in (0x10B, 0x20B):
            raise check_rc.Unreadable(f"unknown optional header {magic:#x}")
        (self.dll_characteristics,) = struct.unpack_from("<H", data, optional + 70)
        # The data directories follow the count of them; PE32+ has 16 more bytes of fields before.
        count_at = optional + (108 if magic == 0x20B else 92)
        (count,) = struct.unpack_from("<I", data, count_at)
        self.resource_rva = 0
        if count > RESOURCE_DIRECTORY:
            self.resource_rva, _size = struct.unpack_from("<II", data, count_at + 4 + 8 * RESOURCE_DIRECTORY)
        table = optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw_at in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_at + rva - address
        raise check_rc.Unreadable(f"address {rva:#x} lies in no section")

    def resources(self):
        """Every resource as check_rc.read_res gives those of a .res file: {(type, name, language): bytes}."""
        if not self.resource_rva:
            return {}
        base = self.offset(self.resource_rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<12xHH", self.data, base + directory)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                if key & 0x80000000:
                    (length,) = struct.unpack_from("<H", self.data, base + (key & 0x7FFFFFFF))
                    start = base + (key & 0x7FFFFFFF) + 2
                    key = self.data[start:start + 2 * length].decode("utf-16-le")
                yield key, target

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    found[(kind, name, language)] = self.data[start:start + size]
        return found


def check_header(program, faults):
    flags = program.dll_characteristics
    for bit, name in HEADER_FLAGS.items():
        if not flags & bit:
            faults.append(f"mismatch: DllCharacteristics {flags:#06x} lacks {name} ({bit:#06x})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built .exe")
    parser.add_argument("--icon", required=True, help="the .ico the program should carry")
    parser.add_argument("--version", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--company", required=True)
    parser.add_argument("--copyright", required=True)
    args = parser.parse_args()

    expected = {"version": args.version, "description": args.description,
                "company": args.company, "copyright": args.copyright}
    faults = []
    try:
        with open(args.program, "rb") as f:
            program = Program(f.read())
        check_header(program, faults)
        resources = program.resources()
        check_rc.check_version(resources, expected, faults)
        check_rc.check_icon(resources, args.icon, faults)
        check_rc.check_manifest(resources, faults)
    except (OSError, check_rc.Unreadable, struct.error) as error:
        print(f"error: {args.program}: {error}")
        return 2

    return check_rc.report(faults, f"{args.program}: header flags, version {args.version}, texts, icon and manifest "
                                   "as expected")


if __name__ == "__main__":
    sys.exit(main())
