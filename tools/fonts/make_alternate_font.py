#!/usr/bin/env python3
"""Writes the program's alternate shape font, VIREOQT/resources/fonts/simplex.shx.

The program draws the text of shape fonts with the desktop's fonts, so the file holds
only the font's description (shape 0) in the compiled shape-font layout. It is there
so that FONTALT's default names a font that is found: a drawing whose shape font is
missing then falls back to it without asking the user.
"""
import os
import struct

HEADER = b"AutoCAD-86 shapes 1.0\r\n\x1a"


def font_file(name: str, above: int, below: int) -> bytes:
    # Shape 0: the font's name, its height above and below the base line, the
    # modes byte (0: horizontal only) and the end of the shape.
    shape0 = name.encode("ascii") + b"\x00" + bytes([above, below, 0, 0])
    shapes = [(0, shape0)]
    out = bytearray(HEADER)
    out += struct.pack("<HHH", shapes[0][0], shapes[-1][0], len(shapes))
    for number, data in shapes:
        out += struct.pack("<HH", number, len(data))
    for _, data in shapes:
        out += data
    out += b"EOF"
    return bytes(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "VIREOQT", "resources", "fonts", "simplex.shx")
    with open(target, "wb") as f:
        f.write(font_file("Simplex alternate font of VIREOQT", 21, 7))
