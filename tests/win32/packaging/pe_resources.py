#!/usr/bin/env python3
"""Checks what Explorer shows for a Windows executable: its icon and,
optionally, its version record.

    pe_resources.py EXE ICO [VERSION KEY=VALUE...]

The icon counts as present when every image of ICO is stored in EXE byte
for byte (resource compilers and NSIS copy them unchanged). With VERSION,
the fixed file and product versions must both be VERSION, and each KEY of
the string table must hold VALUE.
"""
import struct
import sys


def icon_images(ico):
    reserved, kind, count = struct.unpack_from("<3H", ico)
    if reserved != 0 or kind != 1 or count == 0:
        raise SystemExit("not an icon file")
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        yield ico[offset:offset + size]


def fixed_versions(exe):
    # VS_FIXEDFILEINFO: the signature, the struct version, then the file
    # and product versions as two pairs of 32-bit words (major<<16|minor).
    at = exe.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        raise SystemExit("no version record")
    words = struct.unpack_from("<6I", exe, at)
    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    return dotted(words[2], words[3]), dotted(words[4], words[5])


def string_value(exe, key):
    # A String entry is its key, NUL-terminated UTF-16, padding to a 32-bit
    # boundary, then the value, NUL-terminated.
    needle = (key + "\0").encode("utf-16-le")
    at = exe.find(needle)
    if at < 0:
        return None
    at += len(needle)
    while exe[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while exe[end:end + 2] != b"\0\0":
        end += 2
    return exe[at:end].decode("utf-16-le")


def main(argv):
    exe = open(argv[1], "rb").read()
    ico = open(argv[2], "rb").read()
    failures = []
    images = list(icon_images(ico))
    missing = sum(1 for image in images if image not in exe)
    if missing:
        failures.append(f"{missing} of the {len(images)} icon images are not in it")
    if len(argv) > 3:
        version = argv[3]
        file_version, product_version = fixed_versions(exe)
        if (file_version, product_version) != (version, version):
            failures.append(f"file/product version {file_version}/{product_version}, not {version}")
        for pair in argv[4:]:
            key, expected = pair.split("=", 1)
            actual = string_value(exe, key)
            if actual != expected:
                failures.append(f"{key} is {actual!r}, not {expected!r}")
    for failure in failures:
        print(f"{argv[1]}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
