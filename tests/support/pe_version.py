#!/usr/bin/env python3
"""Prints a Windows program's version from its version resource: the ProductVersion
string, then the fixed file version as a.b.c.d, on one line.
   pe_version.py EXE"""
import struct
import sys


def string_value(data: bytes, key: str) -> str:
    # A String block: wLength, wValueLength, wType, the key (UTF-16, ended by a zero),
    # padding to 32 bits from the block's start, the value (UTF-16, ended by a zero).
    found = data.find((key + "\0").encode("utf-16-le"))
    if found < 0:
        sys.exit(f"pe_version.py: no {key} in the version resource")
    start = found - 6
    value = start + ((found + 2 * (len(key) + 1) - start + 3) // 4) * 4
    end = value
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[value:end].decode("utf-16-le")


def fixed_version(data: bytes) -> str:
    found = data.find(struct.pack("<I", 0xFEEF04BD))
    if found < 0:
        sys.exit("pe_version.py: no fixed file information in the version resource")
    most, least = struct.unpack_from("<II", data, found + 8)
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def main() -> None:
    if len(sys.argv) != 2:
        print("usage: pe_version.py EXE", file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "rb") as exe:
        data = exe.read()
    print(string_value(data, "ProductVersion"), fixed_version(data))


main()
