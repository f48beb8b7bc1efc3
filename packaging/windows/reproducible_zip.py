#!/usr/bin/env python3
"""Writes a zip anew so that the same files always give the same bytes: the entries in the order of their
names, each with the same time (SOURCE_DATE_EPOCH's, as Windows' zip stores it: local time without a
zone, taken as UTC here), no owner, no Unix permissions and no extra fields, compressed at level 9.
CPack's zip takes its order from the folder as the file system lists it and records each file's owner
and three times of its own. Run by CPack after it made the zip:

    reproducible_zip.py --epoch SECONDS ARCHIVE.zip"""

import argparse
import os
import sys
import time
import zipfile

# What a zip made on Windows records for a file and a folder: MS-DOS attributes, "archive" and "directory".
FILE_ATTRIBUTES = 0x20
FOLDER_ATTRIBUTES = 0x10


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--epoch", type=int, required=True, help="the time of every entry, in seconds since 1970")
    parser.add_argument("archive")
    args = parser.parse_args()

    stamp = time.gmtime(max(args.epoch, 315532800))[:6]  # a zip's time starts in 1980
    rewritten = args.archive + ".new"
    with zipfile.ZipFile(args.archive) as source, \
            zipfile.ZipFile(rewritten, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as target:
        for name in sorted(source.namelist()):
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 0
            if name.endswith("/"):
                entry.external_attr = FOLDER_ATTRIBUTES
                entry.compress_type = zipfile.ZIP_STORED
                target.writestr(entry, b"")
            else:
                entry.external_attr = FILE_ATTRIBUTES
                entry.compress_type = zipfile.ZIP_DEFLATED
                target.writestr(entry, source.read(name), compresslevel=9)
    os.replace(rewritten, args.archive)
    return 0


if __name__ == "__main__":
    sys.exit(main())
