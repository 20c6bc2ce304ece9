#!/usr/bin/python3
"""Writes the drawings of the interchange test that come from other programs' habits:
coordinates in an old order, empty handles, paper-space layouts whose records
disagree or are lost, a block-record table without its head, text with \\U+XXXX
escapes, and a drawing of every entity kind without its release. Run by hand only
when they have to change; the test reads the committed files. The layout drawing
comes from an independent DXF library (python3-ezdxf); the damage is done on its
group pairs.
"""
import os
import struct
import zlib

import ezdxf
import ezdxf.math
import ezdxf.render.mleader

ezdxf.options.write_fixed_meta_data_for_testing = True

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

# A drawing of the 2000 release with a line in model space given as 10, 11, 20, 21,
# 30, 31, and a circle and a line whose handle groups are empty.
OLD_ORDER = [
    ("0", "SECTION"), ("2", "HEADER"),
    ("9", "$ACADVER"), ("1", "AC1015"),
    ("9", "$EXTMIN"), ("10", "1e+20"), ("20", "1e+20"), ("30", "1e+20"),
    ("9", "$EXTMAX"), ("10", "-1e+20"), ("20", "-1e+20"), ("30", "-1e+20"),
    ("0", "ENDSEC"),
    ("0", "SECTION"), ("2", "ENTITIES"),
    ("0", "LINE"), ("5", "2A"), ("100", "AcDbEntity"), ("8", "0"), ("100", "AcDbLine"),
    ("10", "1.0"), ("11", "4.0"), ("20", "2.0"), ("21", "6.0"), ("30", "0.0"), ("31", "0.0"),
    ("0", "CIRCLE"), ("5", ""), ("100", "AcDbEntity"), ("8", "0"), ("100", "AcDbCircle"),
    ("10", "-3.0"), ("20", "-1.0"), ("30", "0.0"), ("40", "2.0"),
    ("0", "LINE"), ("5", ""), ("100", "AcDbEntity"), ("8", "Walls"), ("100", "AcDbLine"),
    ("10", "20.0"), ("20", "0.0"), ("30", "0.0"), ("11", "30.0"), ("21", "8.0"), ("31", "0.0"),
    ("0", "ENDSEC"),
    ("0", "EOF"),
]


def pairs(text):
    lines = text.splitlines()
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def join(tags):
    return "".join(f"{code}\n{value}\n" for code, value in tags)


def records(tags):
    """The records, each from one 0 group up to the next."""
    found = []
    i = 0
    while i < len(tags):
        j = i + 1
        while j < len(tags) and tags[j][0].strip() != "0":
            j += 1
        found.append(tags[i:j])
        i = j
    return found


def write_layouts():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (100, 50))
    first = doc.layouts.get("Layout1")
    first.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(50, 25),
                       view_height=60)
    first.add_text("Sheet one", dxfattribs={"insert": (10, 10), "height": 5})
    second = doc.layouts.new("Sheet2")
    second.add_viewport(center=(120, 90), size=(180, 120), view_center_point=(0, 0),
                        view_height=100)
    second.add_line((0, 0), (200, 0))
    second_block = second.block_record_handle
    layout_handle = second.dxf_layout.dxf.handle
    path = os.path.join(HERE, "layouts.dxf")
    doc.saveas(path)
    with open(path) as file:
        tags = pairs(file.read())

    # The block record of the second sheet is missing from its table.
    no_record = []
    for record in records(tags):
        is_record = record[0][1] == "BLOCK_RECORD" and any(
            c.strip() == "5" and v == second_block for c, v in record)
        if not is_record:
            no_record.extend(record)
    with open(os.path.join(HERE, "layout_record_missing.dxf"), "w") as file:
        file.write(join(no_record))

    # The layout dictionary has no entry for the second sheet.
    no_entry = []
    k = 0
    while k < len(tags):
        code, value = tags[k]
        if (code.strip() == "3" and value == "Sheet2" and k + 1 < len(tags)
                and tags[k + 1][0].strip() == "350" and tags[k + 1][1] == layout_handle):
            k += 2
            continue
        no_entry.append(tags[k])
        k += 1
    with open(os.path.join(HERE, "layout_entry_missing.dxf"), "w") as file:
        file.write(join(no_entry))

    # The layout names a block record handle nobody has; then also the block record
    # names a layout handle nobody has.
    def relinked(record_type, handle, subclass, code, target):
        """The record's group of that code in that subclass section names target."""
        out = []
        for record in records(tags):
            mine = record[0][1] == record_type and any(
                c.strip() == "5" and v == handle for c, v in record)
            section = None
            for c, v in record:
                if c.strip() == "100":
                    section = v
                if mine and section == subclass and c.strip() == code:
                    v = target
                out.append((c, v))
        return out

    block_lost = relinked("LAYOUT", layout_handle, "AcDbLayout", "330", "FFFF")
    with open(os.path.join(HERE, "layout_block_lost.dxf"), "w") as file:
        file.write(join(block_lost))
    tags = block_lost
    links_lost = relinked("BLOCK_RECORD", second_block, "AcDbBlockTableRecord", "340", "FFFE")
    with open(os.path.join(HERE, "layout_links_lost.dxf"), "w") as file:
        file.write(join(links_lost))


def write_layout_names():
    """Sheets with names of their own whose records need recovery: the layout
    dictionary lists neither and the block records name no layout; and a second paper
    space whose layout record is missing altogether."""
    doc = ezdxf.new("R2000")
    doc.layouts.rename("Layout1", "ISO A4 Size")
    doc.layouts.get("ISO A4 Size").add_text("A4", dxfattribs={"insert": (10, 10)})
    second = doc.layouts.new("Letter Size")
    second.add_line((0, 0), (200, 0))
    layout_handles = {doc.layouts.get(name).dxf_layout.dxf.handle
                      for name in ("ISO A4 Size", "Letter Size")}
    second_layout = second.dxf_layout.dxf.handle
    path = os.path.join(HERE, "layout_names_lost.dxf")
    doc.saveas(path)
    with open(path) as file:
        tags = pairs(file.read())

    def damaged(drop_entries, drop_layouts, lost_links):
        out = []
        for record in records(tags):
            if record[0][1] == "LAYOUT" and any(
                    c.strip() == "5" and v in drop_layouts for c, v in record):
                continue
            k = 0
            while k < len(record):
                code, value = record[k]
                if (code.strip() == "350" and value in drop_entries and k > 0
                        and record[k - 1][0].strip() == "3"):
                    out.pop()
                    k += 1
                    continue
                if (record[0][1] == "BLOCK_RECORD" and code.strip() == "340"
                        and value in lost_links):
                    value = "FFFE"
                out.append((code, value))
                k += 1
        return out

    with open(path, "w") as file:
        file.write(join(damaged(layout_handles, set(), layout_handles)))
    with open(os.path.join(HERE, "paper_space_without_layout.dxf"), "w") as file:
        file.write(join(damaged({second_layout}, {second_layout}, {second_layout})))


def write_block_records_lost():
    """Two sheets with names of their own in a drawing whose block-record table lost
    its head: its records stand where a table is expected, and every block names a
    record the drawing no longer has."""
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (100, 50))
    doc.layouts.rename("Layout1", "ISO A4 Size")
    doc.layouts.get("ISO A4 Size").add_text("A4", dxfattribs={"insert": (10, 10)})
    doc.layouts.new("Letter Size").add_line((0, 0), (200, 0))
    path = os.path.join(HERE, "block_records_lost.dxf")
    doc.saveas(path)
    with open(path) as file:
        tags = pairs(file.read())
    out = []
    for record in records(tags):
        if record[0][1] == "TABLE" and any(
                c.strip() == "2" and v == "BLOCK_RECORD" for c, v in record):
            continue
        out.extend(record)
    with open(path, "w") as file:
        file.write(join(out))


def write_unicode_escapes():
    """A drawing of the 2000 release in code page 1252 holding characters outside it,
    which ezdxf writes as \\U+XXXX: in a text, a multi-line text, an attribute and a
    layer name."""
    doc = ezdxf.new("R2000")
    doc.layers.add("Ebene \u2713")
    msp = doc.modelspace()
    msp.add_text("Gr\u00fc\u00dfe \u2713", dxfattribs={"layer": "Ebene \u2713", "height": 2})
    msp.add_mtext("Ma\u00df \u2713", dxfattribs={"insert": (0, 10), "char_height": 2})
    block = doc.blocks.new("Mark")
    block.add_attdef("TAG", (0, 0), dxfattribs={"height": 1})
    msp.add_blockref("Mark", (20, 0)).add_attrib("TAG", "\u2713 ok", (20, 0))
    doc.saveas(os.path.join(HERE, "unicode_escapes.dxf"))


def write_every_kind():
    """A drawing of the 2018 release with an entity of every kind, with its release
    taken out: such a drawing is read as one of R12 and saved as R12."""
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Lines", "color": 2})
    msp.add_point((1, 1))
    msp.add_circle((5, 5), 2)
    msp.add_arc((5, 5), 3, 0, 90)
    msp.add_text("Text", dxfattribs={"insert": (0, 20), "height": 2})
    msp.add_mtext("First line\\PSecond line", dxfattribs={"insert": (0, 30), "char_height": 2})
    msp.add_solid([(0, 40), (2, 40), (0, 42), (2, 42)])
    msp.add_trace([(3, 40), (5, 40), (3, 42), (5, 42)])
    msp.add_3dface([(6, 40, 0), (8, 40, 0), (8, 42, 1), (6, 42, 1)])
    msp.add_lwpolyline([(0, 50), (10, 50, 0, 0, 0.5), (10, 55)], format="xyseb")
    msp.add_polyline2d([(0, 60), (10, 60), (10, 65)])
    msp.add_polyline3d([(0, 70, 0), (10, 70, 1), (10, 75, 2)])
    face = msp.add_polyface()
    face.append_face([(0, 80, 0), (1, 80, 0), (1, 81, 0)])
    msp.add_polymesh((2, 2)).set_mesh_vertex((1, 1), (1, 1, 1))
    msp.add_spline([(0, 90), (5, 95), (10, 90), (15, 95)])
    msp.add_ellipse((20, 90), major_axis=(5, 0), ratio=0.5)
    msp.add_ellipse((35, 90), major_axis=(5, 0), ratio=0.5, start_param=0, end_param=3)
    hatch = msp.add_hatch(color=3)
    hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)
    msp.add_leader([(40, 0), (45, 5), (50, 5)])
    builder = msp.add_multileader_mtext("Standard")
    builder.set_content("Callout", char_height=1.5)
    builder.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [(55, 0)])
    builder.build(insert=ezdxf.math.Vec2(60, 5))
    msp.add_mline([(0, 100), (10, 100), (10, 110)])
    image_def = doc.add_image_def("site.png", size_in_pixel=(64, 32))
    msp.add_image(image_def, insert=(40, 40), size_in_units=(8, 4))
    msp.add_xline((0, 0), (1, 1))
    msp.add_ray((0, 0), (1, -1))
    block = doc.blocks.new("Tag")
    block.add_circle((0, 0), 1)
    block.add_attdef("NUMBER", (0, -2), dxfattribs={"height": 0.5})
    msp.add_blockref("Tag", (70, 0)).add_auto_attribs({"NUMBER": "7"})
    msp.add_linear_dim(base=(0, -10), p1=(0, -5), p2=(10, -5)).render()
    msp.add_wipeout([(80, 0), (85, 0), (85, 5)])
    msp.add_mesh().vertices = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
    msp.add_3dsolid()
    dgn = doc.add_underlay_def("plan.dgn", fmt="dgn", name="1")
    msp.add_underlay(dgn, insert=(90, 0))
    layout = doc.layouts.get("Layout1")
    layout.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(50, 25),
                        view_height=60)
    path = os.path.join(HERE, "every_kind_unversioned.dxf")
    doc.saveas(path)
    with open(path) as file:
        tags = pairs(file.read())
    # The release goes. A table and a proxy entity, which ezdxf does not make, go at
    # the end of the entities: the table drawn by the block "Tag".
    unversioned = []
    k = 0
    in_entities = False
    while k < len(tags):
        code, value = tags[k][0].strip(), tags[k][1]
        if code == "9" and value == "$ACADVER":
            k += 2
            continue
        if code == "2" and value == "ENTITIES":
            in_entities = True
        if in_entities and code == "0" and value == "ENDSEC":
            unversioned += [
                ("0", "ACAD_TABLE"), ("100", "AcDbEntity"), ("8", "0"),
                ("100", "AcDbBlockReference"), ("2", "Tag"),
                ("10", "100.0"), ("20", "-20.0"), ("30", "0.0"),
                ("100", "AcDbTable"), ("280", "0"), ("90", "1"), ("91", "1"), ("92", "1"),
                ("0", "ACAD_PROXY_ENTITY"), ("100", "AcDbEntity"), ("8", "0"),
                ("100", "AcDbProxyEntity"), ("90", "498"), ("91", "500"), ("95", "0"),
                ("92", "0"), ("93", "0"),
            ]
            in_entities = False
        unversioned.append(tags[k])
        k += 1
    with open(path, "w") as file:
        file.write(join(unversioned))


def write_kept_kinds():
    """A drawing of the 2018 release with the kinds the CAD library keeps as read or
    moves through their items: a multiline, a wipeout and a multileader, and a solid,
    whose modeller data cannot be moved."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_mline([(0, 0), (10, 0), (10, 10)])
    msp.add_wipeout([(20, 0), (30, 0), (30, 10), (20, 10)])
    builder = msp.add_multileader_mtext("Standard")
    builder.set_content("Note", char_height=1.5)
    builder.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [(40, 0)])
    builder.build(insert=ezdxf.math.Vec2(50, 10))
    msp.add_3dsolid()
    doc.saveas(os.path.join(HERE, "kept_kinds.dxf"))


def write_outside_references():
    """A drawing of the 2018 release that refers to files beside it and elsewhere:
    external references to a drawing by a relative path, to a missing one by an
    absolute path and to itself, and images by a relative path, a Windows relative
    path, a missing file, a file that is no picture and a picture too large to hold;
    the test puts the files it needs beside it. Also that large picture (a PNG of
    10,000 x 10,000 pixels without its pixels)."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for name, path in (("Beside", "beside.dxf"), ("Missing", "/nowhere/missing.dxf"),
                       ("Itself", "outside_references.dxf")):
        doc.add_xref_def(path, name)
        msp.add_blockref(name, (0, 0))
    for index, (name, path) in enumerate((("Site", "site.png"), ("Plan", "pics\\plan.png"),
                                          ("Gone", "gone.png"), ("Text", "notes.png"),
                                          ("Huge", "huge.png"))):
        image_def = doc.add_image_def(filename=path, size_in_pixel=(4, 4), name=name)
        msp.add_image(image_def, insert=(10 * index, 20), size_in_units=(4, 4))
    doc.saveas(os.path.join(HERE, "outside_references.dxf"))

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body +
                struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", 10000, 10000, 8, 6, 0, 0, 0)
    with open(os.path.join(HERE, "huge.png"), "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                   chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b""))


def main():
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, "old_point_order.dxf"), "w") as file:
        file.write(join(OLD_ORDER))
    write_layouts()
    write_layout_names()
    write_block_records_lost()
    write_unicode_escapes()
    write_every_kind()
    write_kept_kinds()
    write_outside_references()


if __name__ == "__main__":
    main()
