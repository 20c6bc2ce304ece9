#!/usr/bin/env python3
"""Draws the four double-chevron pictures of the tool matrix (its column chevrons and its
view switch) as small grey PNG files under VIREOQT/resources/images/matrixtoolbar/."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "VIREOQT", "resources", "images", "matrixtoolbar")


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def chevrons(width, height, direction):
    """Two chevrons pointing in direction ("up", "down", "left", "right"), centred."""
    pixels = [0] * (width * height * 4)
    cx, cy = width // 2, height // 2

    def put(x, y):
        if 0 <= x < width and 0 <= y < height:
            i = (y * width + x) * 4
            pixels[i:i + 4] = [70, 70, 70, 220]

    arm = 4
    for offset in (-3, 3):
        for t in range(-arm, arm + 1):
            d = arm - abs(t)
            for thick in (0, 1):
                if direction == "down":
                    put(cx + t, cy + offset + d - arm // 2 + thick)
                elif direction == "up":
                    put(cx + t, cy + offset - d + arm // 2 - thick)
                elif direction == "right":
                    put(cx + offset + d - arm // 2 + thick, cy + t)
                else:
                    put(cx + offset - d + arm // 2 - thick, cy + t)
    return png(width, height, pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, size, direction in (("upArrows", (60, 15), "up"), ("downArrows", (60, 15), "down"),
                                  ("leftArrows", (42, 15), "left"), ("rightArrows", (42, 15), "right")):
        with open(os.path.join(OUT, name + ".png"), "wb") as out:
            out.write(chevrons(size[0], size[1], direction))


if __name__ == "__main__":
    main()
