#!/usr/bin/env python3
"""Checks the picture an NSIS installer (or the uninstaller it wrote) shows
beside its welcome and finish pages:

    nsis_picture.py EXE PICTURE [STOCK_DIR]

PICTURE must be a 164 x 314 BMP that Windows shows as it is (24 bits, not
compressed) and must be packed in EXE byte for byte; none of NSIS's stock
wizard pictures in STOCK_DIR may be. NSIS packs its files into one LZMA
stream after its "NullsoftInst" header, so the stream is unpacked first.
"""
import glob
import lzma
import os
import struct
import sys


def packed_data(exe):
    # The first header: flags, 0xDEADBEEF, "NullsoftInst", the header's and
    # the whole data's lengths; the solid LZMA stream follows it, starting
    # with its 5 bytes of properties and without the length a .lzma file has.
    at = exe.find(struct.pack("<I", 0xDEADBEEF) + b"NullsoftInst")
    if at < 0:
        raise SystemExit("not an NSIS installer")
    stream = exe[at + 24:]
    unpacker = lzma.LZMADecompressor(lzma.FORMAT_ALONE)
    try:
        return unpacker.decompress(stream[:5] + b"\xff" * 8 + stream[5:])
    except lzma.LZMAError as error:
        raise SystemExit(f"its data is not one LZMA stream ({error}): was SetCompressor changed?")


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    exe_path, picture_path = sys.argv[1:3]
    stock_dir = sys.argv[3] if len(sys.argv) == 4 else "/usr/share/nsis/Contrib/Graphics/Wizard"
    with open(exe_path, "rb") as f:
        data = packed_data(f.read())
    with open(picture_path, "rb") as f:
        picture = f.read()

    failures = []
    if picture[:2] != b"BM":
        failures.append(f"{picture_path} is not a BMP")
    else:
        width, height, planes, bits, compression = struct.unpack_from("<iiHHI", picture, 18)
        if (width, abs(height), bits, compression) != (164, 314, 24, 0):
            failures.append(f"the picture is {width} x {height}, {bits} bits, compression "
                            f"{compression}, not 164 x 314, 24 bits, none")
    if data.find(picture) < 0:
        failures.append(f"{os.path.basename(exe_path)} does not carry {picture_path}")
    stock = sorted(glob.glob(os.path.join(stock_dir, "*.bmp")))
    if not stock:
        failures.append(f"no stock pictures in {stock_dir} to compare with")
    for path in stock:
        with open(path, "rb") as f:
            if data.find(f.read()) >= 0:
                failures.append(f"{os.path.basename(exe_path)} carries NSIS's {path}")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"{os.path.basename(exe_path)} shows {os.path.basename(picture_path)}")


if __name__ == "__main__":
    main()
