#!/usr/bin/env python3
"""Makes a zip of a folder's files that is the same byte for byte wherever and whenever
it is made: entries sorted by name, every entry dated SOURCE_DATE_EPOCH (rounded down to
the zip's two seconds, read as UTC), no extra fields (no owner, no access time), the
files' permissions only (0644, or 0755 for an executable), deflated at level 9.
   zip_folder.py FOLDER ZIP SOURCE_DATE_EPOCH"""
import os
import sys
import time
import zipfile


def main() -> None:
    if len(sys.argv) != 4:
        print("zip_folder.py: usage: zip_folder.py FOLDER ZIP SOURCE_DATE_EPOCH", file=sys.stderr)
        sys.exit(2)
    folder, out, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # The zip format's dates begin in 1980.
    date = time.gmtime(max(epoch, 315532800))[:6]
    names = []
    for root, _, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(root, f), folder) for f in files]
    with zipfile.ZipFile(out, "w") as archive:
        for name in sorted(n.replace(os.sep, "/") for n in names):
            path = os.path.join(folder, name)
            entry = zipfile.ZipInfo(name, date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as data:
                archive.writestr(entry, data.read(), compresslevel=9)


main()
