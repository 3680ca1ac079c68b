#!/usr/bin/python3
"""Names the window's font subset as a font of its own.

Under the original family name, the subset and an installed WenQuanYi Micro
Hei would be one family to Qt, which might then load the 5 MB system file
after all. The new name also marks the file as changed from the original, as
its Apache-2.0 licence asks; the copyright and licence records stay.

    name_subset.py SUBSET.ttf FAMILY
"""

import sys

from fontTools.ttLib import TTFont

WINDOWS, UNICODE_BMP, ENGLISH_US = 3, 1, 0x409


def main(path, family):
    font = TTFont(path)
    names = font["name"]
    original = names.getDebugName(1)
    version = names.getDebugName(5)
    postscript = family.replace(" ", "")
    for name_id, text in (
        (1, family),
        (3, f"{postscript}-Regular {version}"),
        (4, family),
        (6, postscript),
        (10, f"The glyphs of the Tovalin window's texts, cut from {original} "
             f"{version}: renamed and without hinting instructions."),
    ):
        names.removeNames(nameID=name_id)
        names.setName(text, name_id, WINDOWS, UNICODE_BMP, ENGLISH_US)
    # Typographic family names would bring the original name back.
    for name_id in (16, 17, 18):
        names.removeNames(nameID=name_id)
    font.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
