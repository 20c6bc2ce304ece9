#!/usr/bin/python3
"""Writes the drawing-style fixtures of the view tests into this folder.

view_styles.dxf shows line weights, gradient hatches, SHAPE entities and
multi-line text font changes; tqshapes.shx (plain shapes) and tqfont.shx (a
shape font) are the shape files it names, in the "AutoCAD-86 shapes 1.0" form.
Written by hand, pair by pair, so that each group is plain to see. Run by hand
only when the fixtures have to change; the tests read the committed files.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def write_shx(filename, shapes):
    """shapes: (number, name, definition bytes without the closing 0)."""
    header = b"AutoCAD-86 shapes 1.0\r\n\x1a"
    numbers = [n for n, _, _ in shapes]
    table = b""
    bodies = b""
    for number, name, definition in shapes:
        body = name.encode("ascii") + b"\0" + bytes(definition) + b"\0"
        table += struct.pack("<HH", number, len(body))
        bodies += body
    data = header + struct.pack("<HHH", min(numbers), max(numbers), len(shapes)) + table + bodies
    with open(filename, "wb") as out:
        out.write(data)


def write_shape_files():
    # BOX: a 2 x 1 rectangle from the start point; TICK: a bar up, then a
    # clockwise octant arc of radius 1 and a bulge.
    write_shx(path("tqshapes.shx"), [
        (1, "BOX", [0x20, 0x14, 0x28, 0x1C]),
        (2, "TICK", [0x14, 10, 1, 0x92, 12, 2, 0, 127]),
    ])
    # A font 4 units above its baseline whose "A" is only a bar along its top.
    write_shx(path("tqfont.shx"), [
        (0, "tq test font", [4, 0, 2, 0]),
        (65, "", [2, 0x44, 1, 0x30, 2, 0x4C]),
    ])


def square(left, bottom, size):
    return [(left, bottom), (left + size, bottom), (left + size, bottom + size),
            (left, bottom + size)]


def hatch_pairs(corners, gradient):
    pairs = [(0, "HATCH"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbHatch"),
             (10, 0.0), (20, 0.0), (30, 0.0), (210, 0.0), (220, 0.0), (230, 1.0),
             (2, "SOLID"), (70, 1), (71, 0), (91, 1), (92, 3), (72, 0), (73, 1),
             (93, len(corners))]
    for x, y in corners:
        pairs += [(10, x), (20, y)]
    pairs += [(97, 0), (75, 0), (76, 1), (98, 0)]
    return pairs + gradient


def gradient_pairs(name, angle, colours, tint=None):
    pairs = [(450, 1), (451, 0), (460, angle), (461, 0.0), (452, 1 if len(colours) == 1 else 0)]
    if tint is not None:
        pairs.append((462, tint))
    pairs.append((453, len(colours)))
    for index, rgb in enumerate(colours):
        pairs += [(463, float(index)), (63, 5), (421, rgb)]
    return pairs + [(470, name)]


def write_view_styles():
    pairs = [
        (0, "SECTION"), (2, "HEADER"),
        (9, "$ACADVER"), (1, "AC1015"),
        (9, "$LWDISPLAY"), (290, 1),
        (9, "$EXTMIN"), (10, 0.0), (20, 0.0), (30, 0.0),
        (9, "$EXTMAX"), (10, 200.0), (20, 100.0), (30, 0.0),
        (0, "ENDSEC"),
        (0, "SECTION"), (2, "TABLES"),
        (0, "TABLE"), (2, "LAYER"), (70, 1),
        (0, "LAYER"), (100, "AcDbSymbolTableRecord"), (100, "AcDbLayerTableRecord"),
        (2, "HEAVY"), (70, 0), (62, 7), (6, "CONTINUOUS"), (370, 200),
        (0, "ENDTAB"),
        (0, "TABLE"), (2, "STYLE"), (70, 1),
        (0, "STYLE"), (100, "AcDbSymbolTableRecord"), (100, "AcDbTextStyleTableRecord"),
        (2, "TQSHAPES"), (70, 1), (40, 0.0), (41, 1.0), (50, 0.0), (71, 0), (42, 1.0),
        (3, "tqshapes.shx"), (4, ""),
        (0, "ENDTAB"),
        (0, "ENDSEC"),
        (0, "SECTION"), (2, "ENTITIES"),
        # A line in its layer's 2 mm weight, a line in its own 1 mm weight and a
        # line in the default weight.
        (0, "LINE"), (100, "AcDbEntity"), (8, "HEAVY"), (100, "AcDbLine"),
        (10, 10.0), (20, 90.0), (30, 0.0), (11, 60.0), (21, 90.0), (31, 0.0),
        (0, "LINE"), (100, "AcDbEntity"), (8, "0"), (370, 100), (100, "AcDbLine"),
        (10, 10.0), (20, 80.0), (30, 0.0), (11, 60.0), (21, 80.0), (31, 0.0),
        (0, "LINE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbLine"),
        (10, 10.0), (20, 70.0), (30, 0.0), (11, 60.0), (21, 70.0), (31, 0.0),
    ]
    # Red to blue from left to right; a blue sphere that lightens to white.
    pairs += hatch_pairs(square(80.0, 55.0, 30.0),
                         gradient_pairs("LINEAR", 0.0, [0xFF0000, 0x0000FF]))
    pairs += hatch_pairs(square(120.0, 55.0, 30.0),
                         gradient_pairs("SPHERICAL", 0.0, [0x0000FF], tint=1.0))
    pairs += [
        (0, "SHAPE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbShape"),
        (10, 160.0), (20, 60.0), (30, 0.0), (40, 10.0), (2, "BOX"),
        (0, "SHAPE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbShape"),
        (10, 160.0), (20, 85.0), (30, 0.0), (40, 10.0), (2, "NOSUCH"),
        (0, "MTEXT"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbMText"),
        (10, 10.0), (20, 40.0), (30, 0.0), (40, 5.0), (41, 0.0), (71, 1),
        (1, "\\Ftqfont;A"),
        (0, "MTEXT"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbMText"),
        (10, 30.0), (20, 40.0), (30, 0.0), (40, 5.0), (41, 0.0), (71, 1),
        (1, "{\\fDejaVu Serif|b1|i1;Serif}"),
        (0, "ENDSEC"),
        (0, "EOF"),
    ]
    with open(path("view_styles.dxf"), "w", newline="\n") as out:
        for code, value in pairs:
            if isinstance(value, float):
                value = repr(value)
            out.write("%3d\n%s\n" % (code, value))


if __name__ == "__main__":
    write_shape_files()
    write_view_styles()
