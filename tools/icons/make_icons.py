#!/usr/bin/env python3
"""Draws the tool-bar and menu icons of the factory customisation as PNG files.

Each glyph is a short list of strokes and fills in a 32-unit square; it is drawn at
32 pixels into images/icons/<folder>/<name>.png and at 16 pixels into
images/small_icons/<folder>/<name>.png below VIREOQT/resources. Standard library only:
the shapes are sampled four times per pixel in each direction for smooth edges.

    python3 tools/icons/make_icons.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "VIREOQT", "resources"))

INK = (40, 40, 48)
BLUE = (30, 100, 200)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
PAPER = (250, 250, 250)
YELLOW = (230, 180, 40)
GREY = (120, 120, 130)


# Shapes: each answers whether a point (in glyph units) is covered.
def seg(x1, y1, x2, y2, w, color):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        length = dx * dx + dy * dy
        t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length))
        px, py = x1 + t * dx - x, y1 + t * dy - y
        return px * px + py * py <= (w / 2) ** 2
    return inside, color


def polyline(points, w, color):
    parts = [seg(*points[i], *points[i + 1], w, color)[0] for i in range(len(points) - 1)]
    return (lambda x, y: any(p(x, y) for p in parts)), color


def ring(cx, cy, r, w, color, start=0.0, end=360.0):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (start <= a <= end) if start <= end else (a >= start or a <= end)
    return inside, color


def disc(cx, cy, r, color):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), color


def rect(x1, y1, x2, y2, color):
    return (lambda x, y: x1 <= x <= x2 and y1 <= y <= y2), color


def frame(x1, y1, x2, y2, w, color):
    return polyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1)], w, color)


def poly(points, color):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside, color


def arrow_head(x, y, dx, dy, size, color):
    nx, ny = -dy, dx
    return poly([(x + dx * size, y + dy * size), (x + nx * size * 0.7, y + ny * size * 0.7),
                 (x - nx * size * 0.7, y - ny * size * 0.7)], color)


def question(color):
    return [ring(16, 11, 6, 3.4, color, 300, 200), seg(20.5, 15, 16, 19, 3.4, color),
            seg(16, 19, 16, 21.5, 3.4, color), disc(16, 27, 2.2, color)]


def page(fill=PAPER):
    return [poly([(7, 3), (20, 3), (26, 9), (26, 29), (7, 29)], fill),
            polyline([(7, 3), (20, 3), (26, 9), (26, 29), (7, 29), (7, 3)], 1.6, INK),
            polyline([(20, 3), (20, 9), (26, 9)], 1.6, INK)]


def floppy():
    return [rect(5, 5, 27, 27, BLUE), rect(10, 5, 22, 13, PAPER), rect(18, 6.5, 20.5, 11.5, BLUE),
            rect(9, 18, 23, 27, PAPER), frame(5, 5, 27, 27, 1.4, INK)]


GLYPHS = {
    "draw/line": [seg(5, 27, 27, 5, 2.6, INK), disc(5, 27, 3, BLUE), disc(27, 5, 3, BLUE)],
    "draw/circle": [ring(16, 16, 11, 2.6, INK), disc(16, 16, 2.2, BLUE)],
    "draw/arc": [ring(16, 20, 12, 2.6, INK, 0, 180), disc(4, 20, 2.6, BLUE), disc(28, 20, 2.6, BLUE),
                 disc(16, 8, 2.6, BLUE)],
    "draw/pline": [polyline([(4, 26), (11, 8), (20, 22), (28, 6)], 2.6, INK),
                   disc(11, 8, 2.4, BLUE), disc(20, 22, 2.4, BLUE)],
    "draw/text": [seg(6, 6, 26, 6, 4, INK), seg(16, 6, 16, 27, 4, INK), seg(11, 27, 21, 27, 2.4, INK)],
    "modify/erase": [seg(7, 7, 25, 25, 4, RED), seg(25, 7, 7, 25, 4, RED)],
    "modify/move": [seg(16, 5, 16, 27, 2.4, INK), seg(5, 16, 27, 16, 2.4, INK),
                    arrow_head(16, 6, 0, -1, 4.5, INK), arrow_head(16, 26, 0, 1, 4.5, INK),
                    arrow_head(6, 16, -1, 0, 4.5, INK), arrow_head(26, 16, 1, 0, 4.5, INK)],
    "modify/copy": [rect(4, 4, 19, 19, PAPER), frame(4, 4, 19, 19, 2, INK), rect(13, 13, 28, 28, PAPER),
                    frame(13, 13, 28, 28, 2, BLUE)],
    "standard/new": page() + [seg(20, 21, 28, 21, 2.6, GREEN), seg(24, 17, 24, 25, 2.6, GREEN)],
    "standard/open": [poly([(3, 9), (12, 9), (14, 12), (27, 12), (27, 27), (3, 27)], YELLOW),
                      poly([(7, 16), (30, 16), (26, 27), (3, 27)], (245, 205, 90)),
                      polyline([(3, 27), (3, 9), (12, 9), (14, 12), (27, 12), (27, 16)], 1.4, INK),
                      polyline([(3, 27), (7, 16), (30, 16), (26, 27), (3, 27)], 1.4, INK)],
    "standard/save": floppy(),
    "standard/saveas": floppy() + [seg(18, 29, 29, 18, 3, RED), disc(17.5, 29.5, 1.6, INK)],
    "standard/close": page() + [seg(11, 13, 22, 24, 2.6, RED), seg(22, 13, 11, 24, 2.6, RED)],
    "standard/quit": [frame(6, 4, 20, 28, 2, INK), rect(7, 5, 19, 27, (200, 200, 210)),
                      seg(14, 16, 29, 16, 2.6, RED), arrow_head(28, 16, 1, 0, 5, RED)],
    "standard/undo": [ring(18, 18, 8, 3, BLUE, 0, 180), seg(26, 18, 26, 22, 3, BLUE),
                      arrow_head(10, 19, 0, 1, 5, BLUE)],
    "standard/redo": [ring(14, 18, 8, 3, BLUE, 0, 180), seg(6, 18, 6, 22, 3, BLUE),
                      arrow_head(22, 19, 0, 1, 5, BLUE)],
    "view/zoom": [ring(13, 13, 8, 3, INK), disc(13, 13, 6.3, (210, 230, 250)), seg(19, 19, 28, 28, 4.5, INK)],
    "view/pan": [seg(16, 6, 16, 26, 2, GREY), seg(6, 16, 26, 16, 2, GREY),
                 arrow_head(16, 5, 0, -1, 5, BLUE), arrow_head(16, 27, 0, 1, 5, BLUE),
                 arrow_head(5, 16, -1, 0, 5, BLUE), arrow_head(27, 16, 1, 0, 5, BLUE)],
    "tools/options": [ring(16, 16, 8, 5, GREY)] + [
        seg(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 4.5, GREY)
        for a in [i * math.pi / 4 for i in range(8)]],
    "tools/setvar": [rect(4, 7, 28, 25, PAPER), frame(4, 7, 28, 25, 1.6, INK), seg(8, 13, 17, 13, 2, INK),
                     seg(8, 19, 14, 19, 2, INK), seg(20, 13, 24, 13, 2, BLUE), seg(20, 19, 24, 19, 2, BLUE)],
    "help/help": [disc(16, 16, 14, BLUE)] + question(PAPER),
    "command/question": question(BLUE),
}

# Pictures of the print preview, each at one size, by their path below images/.
def magnifier(color=INK):
    return [ring(13, 13, 8, 2.6, color), seg(19, 19, 28, 28, 4, color)]


PREVIEW_GLYPHS = {
    "plot/print": ([rect(6, 4, 26, 12, PAPER), frame(6, 4, 26, 12, 1.4, INK), rect(3, 12, 29, 24, GREY),
                    frame(3, 12, 29, 24, 1.4, INK), rect(8, 20, 24, 29, PAPER), frame(8, 20, 24, 29, 1.4, INK),
                    disc(25, 16, 1.4, GREEN)], 32),
    "plot/realtime": ([poly([(9, 29), (6, 17), (9, 15), (12, 21), (12, 7), (15, 7), (15, 17), (15, 5),
                             (18, 5), (18, 17), (18, 7), (21, 7), (21, 18), (21, 11), (24, 11), (24, 22),
                             (21, 29)], (245, 215, 180)),
                       polyline([(9, 29), (6, 17), (9, 15), (12, 21), (12, 7), (15, 7), (15, 17)], 1.4, INK),
                       polyline([(15, 5), (18, 5), (18, 17)], 1.4, INK),
                       polyline([(18, 7), (21, 7), (21, 18)], 1.4, INK),
                       polyline([(21, 11), (24, 11), (24, 22), (21, 29), (9, 29)], 1.4, INK)], 32),
    "plot/zoom2": (magnifier() + [seg(13, 9, 13, 17, 2.2, BLUE), seg(9, 13, 17, 13, 2.2, BLUE)], 32),
    "plot/ZOOMWIN": ([frame(3, 3, 21, 21, 1.6, BLUE), ring(19, 19, 6, 2.4, INK),
                      seg(23, 23, 29, 29, 3.4, INK)], 32),
    "plot/zoom3": (magnifier() + [seg(9, 13, 17, 13, 2.2, BLUE)], 32),
    "shared/cancel": ([disc(16, 16, 13, RED), seg(10, 10, 22, 22, 3.4, PAPER), seg(22, 10, 10, 22, 3.4, PAPER)], 32),
    "dzoom": ([ring(13, 13, 7, 2, INK), seg(13, 5, 13, 21, 1.4, INK), seg(5, 13, 21, 13, 1.4, INK),
               arrow_head(27, 8, 0, -1, 4, BLUE), arrow_head(27, 24, 0, 1, 4, BLUE), seg(27, 9, 27, 23, 1.6, BLUE)], 32),
    "nopreview": (page() + [seg(10, 12, 23, 25, 2.6, RED), seg(23, 12, 10, 25, 2.6, RED)], 96),
}


def render(shapes, size, factor=4):
    scale = 32.0 / (size * factor)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(factor):
                for sx in range(factor):
                    x = (px * factor + sx + 0.5) * scale
                    y = (py * factor + sy + 0.5) * scale
                    hit = None
                    for inside, color in shapes:
                        if inside(x, y):
                            hit = color
                    if hit:
                        r, g, b, a = r + hit[0], g + hit[1], b + hit[2], a + 1
            n = factor * factor
            if a:
                row += bytes((int(r / a), int(g / a), int(b / a), int(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


def main():
    for name, shapes in sorted(GLYPHS.items()):
        write_png(os.path.join(ROOT, "images", "icons", name + ".png"), render(shapes, 32), 32)
        write_png(os.path.join(ROOT, "images", "small_icons", name + ".png"), render(shapes, 16), 16)
    for name, (shapes, size) in sorted(PREVIEW_GLYPHS.items()):
        write_png(os.path.join(ROOT, "images", name + ".png"), render(shapes, size), size)
    print("wrote %d icons in two sizes and %d preview pictures below %s"
          % (len(GLYPHS), len(PREVIEW_GLYPHS), os.path.join(ROOT, "images")))


if __name__ == "__main__":
    main()
