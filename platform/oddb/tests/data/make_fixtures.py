#!/usr/bin/python3
"""Writes the DXF fixtures of the oddb tests into this folder.

The fixtures come from an independent DXF library (Debian's python3-ezdxf), so
the reader is tested on files it did not write itself. Run by hand only when the
fixtures have to change; the tests read the committed files, never this script.
"""
import os
import re

import ezdxf

# Fixed dates and GUIDs, so that running the script again changes nothing.
ezdxf.options.write_fixed_meta_data_for_testing = True

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def add_common_entities(msp, doc):
    doc.layers.add("Walls", color=3)
    msp.add_line((0, 0, 0), (10.5, 2.25, 0), dxfattribs={"layer": "Walls"})
    msp.add_circle((5, 5), 2.5, dxfattribs={"color": 1})
    msp.add_arc((1, 1), 3, 10, 170)
    msp.add_text("Hello DXF", dxfattribs={"height": 0.25, "insert": (1, 2)})
    msp.add_point((3, 4, 5))
    blk = doc.blocks.new("TAG")
    blk.add_circle((0, 0), 1)
    blk.add_attdef("NAME", (0, -1.5), dxfattribs={"height": 0.2})
    ref = msp.add_blockref("TAG", (20, 20))
    ref.add_attrib("NAME", "Pump 1", (20, 18.5))


def write_r12():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    add_common_entities(msp, doc)
    msp.add_polyline2d([(0, 0), (4, 0), (4, 3)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
    doc.saveas(path("r12_handles.dxf"))


def write_r12_without_handles():
    # The oldest files carry no handles at all: written by hand, as early
    # programs did, with an ENTITIES section only.
    pairs = [
        (0, "SECTION"), (2, "HEADER"),
        (9, "$ACADVER"), (1, "AC1009"),
        (9, "$INSBASE"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
        (0, "ENDSEC"),
        (0, "SECTION"), (2, "ENTITIES"),
        (0, "LINE"), (8, "0"), (10, "0.0"), (20, "0.0"), (30, "0.0"),
        (11, "5.0"), (21, "5.0"), (31, "0.0"),
        (0, "CIRCLE"), (8, "NOTES"), (62, "2"), (10, "1.0"), (20, "1.0"), (30, "0.0"),
        (40, "0.75"),
        (0, "TEXT"), (8, "NOTES"), (10, "2.0"), (20, "3.0"), (30, "0.0"), (40, "0.2"),
        (1, "no handles here"),
        (0, "ENDSEC"),
        (0, "EOF"),
    ]
    write_pairs(path("r12_nohandles.dxf"), pairs, crlf=True)


def write_pairs(filename, pairs, crlf=False, encoding="ascii"):
    eol = "\r\n" if crlf else "\n"
    text = "".join("%3d%s%s%s" % (code, eol, value, eol) for code, value in pairs)
    with open(filename, "w", encoding=encoding, newline="") as f:
        f.write(text)


def write_r2000_xdata():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    add_common_entities(msp, doc)
    doc.appids.new("TQ_APP")
    line = msp.add_line((0, 0), (1, 1))
    line.set_xdata("TQ_APP", [
        (1000, "tag text"), (1002, "{"), (1070, 42), (1071, 123456),
        (1040, 2.5), (1010, (1, 2, 3)), (1005, line.dxf.handle), (1002, "}"),
    ])
    pl = msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, 0), (5, 5, 0, 0, -1)], format="xyseb")
    pl.closed = True
    xdict = pl.new_extension_dict()
    xrec = xdict.add_xrecord("TQ_DATA")
    xrec.reset([(1, "kept"), (40, 3.25), (90, 7), (10, (1, 2, 3))])
    doc.saveas(path("r2000_xdata.dxf"))


def write_r2004_codepage():
    # Before AC1021 text is 8-bit in $DWGCODEPAGE; characters outside the code
    # page are written as \U+XXXX escapes.
    doc = ezdxf.new("R2004")
    doc.encoding = "cp1251"
    msp = doc.modelspace()
    doc.layers.add("Стены", color=5)
    msp.add_text("Привет, мир", dxfattribs={"layer": "Стены", "height": 1})
    msp.add_text("中文 ok", dxfattribs={"height": 1, "insert": (0, 2)})
    msp.add_mtext("Строка\\Pвторая", dxfattribs={"char_height": 0.5})
    doc.saveas(path("r2004_cp1251.dxf"))


def write_r2007_utf8():
    doc = ezdxf.new("R2007")
    msp = doc.modelspace()
    doc.layers.add("Größe_ß", color=2)
    msp.add_text("Ünïcödé – 中文 – ελληνικά", dxfattribs={"layer": "Größe_ß", "height": 1})
    msp.add_mtext("Zeile 1\\PZeile 2 €")
    doc.saveas(path("r2007_utf8.dxf"))


def write_r2010_custom():
    # Objects of classes nobody here knows: a custom object in OBJECTS, a custom
    # entity in ENTITIES, their CLASSES entries and a section of a foreign program.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_line((0, 0), (2, 2))
    text = _to_text(doc)
    seed = int(re.search(r"\n\$HANDSEED\r?\n *5\r?\n([0-9A-Fa-f]+)", text).group(1), 16)
    obj_handle = "%X" % seed
    ent_handle = "%X" % (seed + 1)
    msp_handle = doc.modelspace().block_record.dxf.handle
    nod_handle = doc.rootdict.dxf.handle
    classes = _pairs_text([
        (0, "CLASS"), (1, "TQ_CUSTOMOBJ"), (2, "TqCustomObject"), (3, "TqTestApp"),
        (90, "1153"), (91, "1"), (280, "0"), (281, "0"),
        (0, "CLASS"), (1, "TQ_CUSTOMENT"), (2, "TqCustomEntity"), (3, "TqTestApp"),
        (90, "1153"), (91, "1"), (280, "0"), (281, "1"),
    ])
    obj = _pairs_text([
        (0, "TQ_CUSTOMOBJ"), (5, obj_handle), (102, "{ACAD_REACTORS"), (330, nod_handle),
        (102, "}"), (330, nod_handle), (100, "TqCustomObject"), (1, "opaque"),
        (70, "3"), (40, "1.25"), (10, "1.0"), (20, "2.0"), (30, "3.0"), (340, ent_handle),
        (310, "00FF10AB"), (1071, "77"),
    ])
    ent = _pairs_text([
        (0, "TQ_CUSTOMENT"), (5, ent_handle), (330, msp_handle), (100, "AcDbEntity"),
        (8, "0"), (100, "TqCustomEntity"), (10, "4.0"), (20, "5.0"), (30, "0.0"),
        (90, "12"), (1, "custom"),
    ])
    extra = _pairs_text([
        (0, "SECTION"), (2, "TQ_FOREIGN"), (999, "kept as it is"), (1, "payload"),
        (70, "9"), (0, "ENDSEC"),
    ])
    text = _insert_before_endsec(text, "CLASSES", classes)
    text = _insert_before_endsec(text, "ENTITIES", ent)
    text = _insert_before_endsec(text, "OBJECTS", obj)
    # The named-objects dictionary lists the custom object.
    text = _add_to_root_dict(text, nod_handle, "TQ_CUSTOM", obj_handle)
    text = text.replace("\n  0\nEOF\n", "\n" + extra + "  0\nEOF\n")
    text = re.sub(r"(\n\$HANDSEED\r?\n *5\r?\n)[0-9A-Fa-f]+", r"\g<1>%X" % (seed + 2), text)
    with open(path("r2010_custom.dxf"), "w", encoding="utf-8", newline="") as f:
        f.write(text)


def _to_text(doc):
    import io
    stream = io.StringIO()
    doc.write(stream)
    return stream.getvalue()


def _pairs_text(pairs):
    return "".join("%3d\n%s\n" % (code, value) for code, value in pairs)


def _insert_before_endsec(text, section, payload):
    start = text.index("\n  2\n%s\n" % section)
    end = text.index("\n  0\nENDSEC\n", start)
    return text[: end + 1] + payload + text[end + 1:]


def _add_to_root_dict(text, nod_handle, name, handle):
    head = "\n  0\nDICTIONARY\n  5\n%s\n" % nod_handle
    start = text.index(head)
    end = text.index("\n  0\n", start + len(head))
    return text[: end + 1] + "  3\n%s\n350\n%s\n" % (name, handle) + text[end + 1:]


def write_r2013_r2018():
    for version, name in (("R2013", "r2013_mixed.dxf"), ("R2018", "r2018_mixed.dxf")):
        doc = ezdxf.new(version)
        msp = doc.modelspace()
        add_common_entities(msp, doc)
        msp.add_ellipse((0, 0), major_axis=(4, 1), ratio=0.5, start_param=0.1, end_param=3.0)
        msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
        hatch = msp.add_hatch(color=4)
        hatch.paths.add_polyline_path([(0, 0), (3, 0), (3, 3)], is_closed=True)
        msp.add_mtext("Mixed \\U+00B0 escape", dxfattribs={"char_height": 0.3})
        dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(5, 0))
        dim.render()
        msp.add_xline((0, 0), (1, 1))
        msp.add_ray((0, 0), (0, 1))
        doc.layouts.new("Sheet 2")
        doc.saveas(path(name))


def write_damaged():
    # A file cut short in the middle of an entity, and one whose group code line
    # is not a number (line 19: "1O" with the letter O).
    with open(path("r2000_xdata.dxf"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    cut = [i for i, l in enumerate(lines) if l == "CIRCLE"][0] + 5
    with open(path("damaged_truncated.dxf"), "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines[:cut]) + "\n")
    pairs = [
        (0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1015"), (0, "ENDSEC"),
        (0, "SECTION"), (2, "ENTITIES"),
    ]
    text = _pairs_text(pairs) + "  0\nLINE\n  5\n2A\n 1O\n0.0\n 20\n0.0\n  0\nENDSEC\n  0\nEOF\n"
    with open(path("damaged_badcode.dxf"), "w", encoding="ascii", newline="") as f:
        f.write(text)


def write_charmap_1251():
    # Character-map block with the table of code page 1251 only (table 26; the
    # others hold ASCII), laid out as the character-map module carries it.
    import struct
    tables = []
    for index in range(38):
        table = b"".join(struct.pack("<H", i) for i in range(128))
        pairs = []
        if index == 26:
            for byte in range(0x80, 0x100):
                try:
                    pairs.append((byte, ord(bytes([byte]).decode("cp1251"))))
                except UnicodeDecodeError:
                    pass
        table += struct.pack("<H", len(pairs))
        table += b"".join(struct.pack("<H", code) for code, _ in pairs)
        table += b"".join(struct.pack("<H", uni) for _, uni in pairs)
        tables.append(table)
    block = b"CHARMAP_BEGIN"
    offset = 38 * 4
    for table in tables:
        block += struct.pack("<HH", offset & 0xFFFF, offset >> 16)
        offset += len(table)
    block += b"".join(tables)
    with open(path("charmap_1251.bin"), "wb") as f:
        f.write(block)


def write_complex_parts():
    """Each kind of entity that owns parts: polylines, meshes, a reference with attributes."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"elevation": (0, 0, 2)})
    msp.add_polyline3d([(20, 0, 0), (30, 0, 5), (30, 10, 0)])
    face = msp.add_polyface()
    face.append_face([(40, 0, 0), (50, 0, 0), (50, 10, 0)])
    mesh = msp.add_polymesh(size=(2, 2))
    for i in range(2):
        for j in range(2):
            mesh.set_mesh_vertex((i, j), (60 + 10 * i, 10 * j, i * j))
    blk = doc.blocks.new("B")
    blk.add_line((0, 0), (1, 1))
    blk.add_attdef("TAG", (0, 0), dxfattribs={"height": 1})
    blk.add_attdef("TWO", (0, -2), dxfattribs={"height": 1})
    msp.add_blockref("B", (80, 0)).add_auto_attribs({"TAG": "one", "TWO": "two"})
    doc.saveas(path("complex_parts.dxf"))


if __name__ == "__main__":
    write_r12()
    write_r12_without_handles()
    write_r2000_xdata()
    write_r2004_codepage()
    write_r2007_utf8()
    write_r2010_custom()
    write_r2013_r2018()
    write_damaged()
    write_charmap_1251()
    write_complex_parts()
