#!/usr/bin/env python3
"""Gives the uninstaller that makensis has just written a version record of its own. NSIS writes the
installer's record into the uninstaller too, so Windows (Task Manager, the file's properties) would call
Uninstall.exe "Installation von Voltaro". Run by the installer script's !uninstfinalize, before the
uninstaller is signed and packed into the installer:

    uninstaller_record.py --description TEXT --original-name NAME UNINSTALLER.exe

The record is rewritten in place with the two texts changed; it must not grow beyond the room it has.
The uninstaller checks itself with a CRC32 over everything from byte 512 to its stored CRC, which is
computed anew. Exits 1 with a message when the file is not laid out as expected."""

import argparse
import struct
import sys
import zlib

RT_VERSION = 16
RESOURCE_DIRECTORY = 2
# Where NSIS's first header starts: "\xEF\xBE\xAD\xDE" then "NullsoftInst", on a 512-byte boundary.
NSIS_SIGNATURE = b"\xef\xbe\xad\xdeNullsoftInst"


class Unexpected(Exception):
    pass


def sections(data):
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0":
        raise Unexpected("no PE file")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", data, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, _ = struct.unpack_from("<II", data, directories + 8 * RESOURCE_DIRECTORY)
    table = optional + optional_size
    return resource_rva, [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(count)]


def file_offset(section_table, rva):
    for virtual_size, address, raw_size, raw_at in section_table:
        if address <= rva < address + max(virtual_size, raw_size):
            return raw_at + rva - address
    raise Unexpected(f"address {rva:#x} lies in no section")


def version_entry(data):
    """The file offset of the version record's IMAGE_RESOURCE_DATA_ENTRY: the first language of the first
    name of type 16."""
    resource_rva, section_table = sections(data)
    if not resource_rva:
        raise Unexpected("no resources")
    base = file_offset(section_table, resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", data, base + directory)
        return [struct.unpack_from("<II", data, base + directory + 16 + 8 * i) for i in range(named + numbered)]

    for kind, names in entries(0):
        if kind == RT_VERSION:
            _, languages = entries(names & 0x7FFFFFFF)[0]
            _, leaf = entries(languages & 0x7FFFFFFF)[0]
            return base + leaf, section_table
    raise Unexpected("no version record")


def align(offset):
    return (offset + 3) & ~3


class Node:
    """One block of a VS_VERSIONINFO: a key, a value (text or bytes) and the blocks inside it."""

    def __init__(self, data, at):
        length, value_length, self.kind = struct.unpack_from("<HHH", data, at)
        end = at + length
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        self.key = data[at + 6:key_end].decode("utf-16-le")
        value_at = align(key_end + 2)
        # A text's length counts UTF-16 units, a binary value's bytes.
        value_size = value_length * 2 if self.kind == 1 else value_length
        self.value = data[value_at:value_at + value_size]
        self.terminated = self.kind == 1 and self.value.endswith(b"\0\0")
        self.children = []
        child = align(value_at + value_size)
        while child < end:
            node = Node(data, child)
            self.children.append(node)
            child = align(child + node.length)
        self.length = length

    def text(self):
        return self.value.decode("utf-16-le").rstrip("\0")

    def set_text(self, text):
        self.value = (text + ("\0" if self.terminated else "")).encode("utf-16-le")

    def find(self, *path):
        node = self
        for key in path:
            node = next((child for child in node.children if child.key == key), None)
            if node is None:
                raise Unexpected(f"no {'/'.join(path)} in the version record")
        return node

    def write(self):
        block = bytearray(struct.pack("<HHH", 0, 0, self.kind))
        block += (self.key + "\0").encode("utf-16-le")
        block += b"\0" * (align(len(block)) - len(block))
        block += self.value
        for child in self.children:
            block += b"\0" * (align(len(block)) - len(block))
            block += child.write()
        value_length = len(self.value) // 2 if self.kind == 1 else len(self.value)
        struct.pack_into("<HH", block, 0, len(block), value_length)
        return bytes(block)


def nsis_crc_span(data):
    """Where the CRC32 that the uninstaller checks itself with starts, where it is stored, and its value."""
    for header in range(512, len(data) - 28, 512):
        if data[header + 4:header + 20] == NSIS_SIGNATURE:
            (following,) = struct.unpack_from("<I", data, header + 24)
            stored_at = header + following - 4
            (stored,) = struct.unpack_from("<I", data, stored_at)
            return stored_at, stored
    raise Unexpected("no NSIS header")


def rewrite(data, description, original_name):
    stored_at, stored = nsis_crc_span(data)
    if zlib.crc32(data[512:stored_at]) != stored:
        raise Unexpected("the stored CRC does not match the file; it is not the uninstaller makensis wrote")
    entry, section_table = version_entry(data)
    rva, size = struct.unpack_from("<II", data, entry)
    at = file_offset(section_table, rva)
    record = Node(data, at)
    if record.key != "VS_VERSION_INFO":
        raise Unexpected(f"the version record starts with {record.key!r}")
    strings = record.find("StringFileInfo")
    if len(strings.children) != 1:
        raise Unexpected("not exactly one table of texts")
    table = strings.children[0]
    table.find("FileDescription").set_text(description)
    table.find("OriginalFilename").set_text(original_name)
    written = record.write()
    if len(written) > size:
        raise Unexpected(f"the new record takes {len(written)} bytes, the old one {size}")
    rewritten = Node(written, 0).find("StringFileInfo", table.key)
    if (rewritten.find("FileDescription").text(), rewritten.find("OriginalFilename").text()) != (
            description, original_name):
        raise Unexpected("the new record does not read back")
    out = bytearray(data)
    out[at:at + size] = written + b"\0" * (size - len(written))
    struct.pack_into("<I", out, entry + 4, len(written))
    struct.pack_into("<I", out, stored_at, zlib.crc32(out[512:stored_at]))
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--description", required=True, help="FileDescription, e.g. 'Deinstallation von Voltaro'")
    parser.add_argument("--original-name", required=True, help="OriginalFilename, e.g. Uninstall.exe")
    parser.add_argument("uninstaller")
    args = parser.parse_args()
    with open(args.uninstaller, "rb") as f:
        data = f.read()
    try:
        data = rewrite(data, args.description, args.original_name)
    except (Unexpected, struct.error) as error:
        print(f"uninstaller_record.py: {args.uninstaller}: {error}", file=sys.stderr)
        return 1
    with open(args.uninstaller, "wb") as f:
        f.write(data)
    print(f"uninstaller_record.py: {args.description!r}, {args.original_name!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
