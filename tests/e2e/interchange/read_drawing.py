#!/usr/bin/env python3
"""Reads a DXF drawing with ezdxf, an independent DXF reader, and prints what it
found as one JSON object: the release, what ezdxf's audit reports, the layouts and
blocks, each model-space entity in drawing order with its key values, the extents
the header gives, the entities of each paper-space layout, the arrow block each
dimension style names, the font of each text style, the root dictionary's names and
what each dimension's block draws with. The interchange test compares this listing with what the program holds. Given several
drawings, it prints one listing a line, an object with "error" for one it refused.

Exit codes: 0 read, 2 the drawing could not be read, 3 ezdxf is not installed.
"""

import json
import math
import sys

try:
    import ezdxf
    from ezdxf import bbox
    from ezdxf.lldxf.const import DXFError
    from ezdxf.tools.text import caret_decode
except ImportError:
    print("python3-ezdxf is not installed (tools/deps.sh installs it)", file=sys.stderr)
    sys.exit(3)


def characters(text):
    """The text with its \\U+XXXX escapes and its caret escapes (^J a line feed, "^ "
    a caret) as the characters, as a drawing shows them (ezdxf's plain reading keeps
    them as written)."""
    if ezdxf.has_dxf_unicode(text):
        text = ezdxf.decode_dxf_unicode(text)
    return caret_decode(text) if "^" in text else text


def point(p):
    return [round(float(c), 9) for c in (p[0], p[1], p[2] if len(p) > 2 else 0.0)]


def lwpolyline(e):
    vertices = [
        [round(float(x), 9), round(float(y), 9), round(float(sw), 9), round(float(ew), 9),
         round(float(b), 9)]
        for x, y, sw, ew, b in e.get_points("xyseb")
    ]
    return {"closed": bool(e.closed), "vertices": vertices}


def polyline(e):
    vertices = [
        [*point(v.dxf.location)[:2], round(float(v.dxf.start_width), 9),
         round(float(v.dxf.end_width), 9), round(float(v.dxf.bulge), 9)]
        for v in e.vertices
    ]
    return {"closed": bool(e.is_closed), "vertices": vertices}


def image(e):
    # The sides of the whole picture: one pixel's vectors times the pixel counts.
    width, height = float(e.dxf.image_size[0]), float(e.dxf.image_size[1])
    definition = e.image_def
    return {
        "insert": point(e.dxf.insert),
        "u": point([c * width for c in e.dxf.u_pixel]),
        "v": point([c * height for c in e.dxf.v_pixel]),
        "size": [round(width, 9), round(height, 9)],
        "file": definition.dxf.filename if definition is not None else None,
    }


def wipeout(e):
    # Like an image: its insertion point and the sides of the whole mask.
    width, height = float(e.dxf.image_size[0]), float(e.dxf.image_size[1])
    return {
        "insert": point(e.dxf.insert),
        "u": point([c * width for c in e.dxf.u_pixel]),
        "v": point([c * height for c in e.dxf.v_pixel]),
    }


def multileader(e):
    context = e.context
    return {
        "base_point": point(context.base_point),
        "text_insert": point(context.mtext.insert) if context.mtext is not None else None,
        "leader_vertices": [point(v) for leader in context.leaders for line in leader.lines
                            for v in line.vertices],
        "landing_points": [point(leader.last_leader_point) for leader in context.leaders],
    }


def table(e):
    # ezdxf keeps a table as its tags: its block and insertion point are those of the
    # block reference part.
    try:
        reference = e.xtags.get_subclass("AcDbBlockReference")
    except DXFError:
        return {}
    return {"name": reference.get_first_value(2, ""),
            "insert": point(reference.get_first_value(10, (0.0, 0.0, 0.0)))}


KEYS = {
    "LINE": lambda e: {"start": point(e.dxf.start), "end": point(e.dxf.end)},
    "CIRCLE": lambda e: {"center": point(e.dxf.center), "radius": round(e.dxf.radius, 9)},
    "ARC": lambda e: {
        "center": point(e.dxf.center),
        "radius": round(e.dxf.radius, 9),
        "start_angle": round(math.radians(e.dxf.start_angle), 9),
        "end_angle": round(math.radians(e.dxf.end_angle), 9),
    },
    "LWPOLYLINE": lwpolyline,
    "POLYLINE": polyline,
    "TEXT": lambda e: {
        "insert": point(e.dxf.insert),
        "height": round(e.dxf.height, 9),
        "rotation": round(math.radians(e.dxf.rotation), 9),
        "text": characters(e.dxf.text),
    },
    "MTEXT": lambda e: {"style": e.dxf.get("style", "Standard")},
    "IMAGE": image,
    "WIPEOUT": wipeout,
    "MULTILEADER": multileader,
    "MLINE": lambda e: {"vertices": [point(v) for v in e.get_locations()]},
    "INSERT": lambda e: {"name": e.dxf.name, "insert": point(e.dxf.insert)},
    "ACAD_TABLE": table,
}


def layer_of(e):
    if e.dxf.is_supported("layer"):
        return characters(e.dxf.get("layer", "0"))
    # An entity of a class ezdxf does not know keeps the tags it was read with.
    for subclass in e.xtags.subclasses:
        for tag in subclass:
            if tag.code == 8:
                return tag.value
    return "0"


def entity(e):
    found = {"type": e.dxftype(), "layer": layer_of(e)}
    describe = KEYS.get(e.dxftype())
    if describe is not None:
        found.update(describe(e))
    return found


def dimension_block(doc, e):
    name = e.dxf.get("geometry", "")
    block = doc.blocks.get(name) if name else None
    return {"block": name, "found": block is not None,
            "kinds": sorted({x.dxftype() for x in block}) if block is not None else [],
            "texts": [x.dxf.text for x in block if x.dxftype() == "TEXT"] if block is not None else [],
            "corners": picture_corners(block)}


def picture_corners(block):
    """The lowest and highest corner of what a block's lines, arcs and solids draw (the
    text's box depends on the reader's fonts); empty when it draws none of them."""
    if block is None:
        return []
    box = bbox.extents(x for x in block if x.dxftype() in ("LINE", "ARC", "SOLID"))
    return [point(box.extmin), point(box.extmax)] if box.has_data else []


def read(path):
    """The listing of one drawing, or an object with the error that refused it."""
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:  # whatever refuses the drawing is the finding
        return {"error": f"{type(error).__name__}: {error}"}
    auditor = doc.audit()
    listing = {
        # ezdxf takes R13 and R14 files up to R2000 as it loads; the release read is
        # the file's own.
        "release": doc.loaded_dxfversion or doc.dxfversion,
        "audit_errors": [f"{e.code}: {e.message}" for e in auditor.errors],
        "layouts": sorted(layout.name for layout in doc.layouts),
        "blocks": sorted(block.name for block in doc.blocks
                         if not block.name.lower().startswith(("*model_space", "*paper_space"))),
        "entities": [entity(e) for e in doc.modelspace()],
        "extents": [point(doc.header.get("$EXTMIN", (1e20, 1e20, 1e20))),
                    point(doc.header.get("$EXTMAX", (-1e20, -1e20, -1e20)))],
        # Each paper-space layout with the kinds of its entities, in drawing order.
        "paper": {layout.name: [e.dxftype() for e in layout]
                  for layout in doc.layouts if not layout.is_modelspace},
        # The arrow block each dimension style names by name.
        "dimblk": {style.dxf.name: style.dxf.get("dimblk", "") for style in doc.dimstyles},
        # The font file each text style names, by the style's name.
        "styles": {style.dxf.name: style.dxf.get("font", "") for style in doc.styles},
        # The names the root dictionary lists.
        "root": sorted(doc.rootdict.keys()),
        # Each model-space dimension's block: its name, whether the drawing has it, the
        # kinds of entity it draws with and its texts.
        "dimensions": [dimension_block(doc, e) for e in doc.modelspace().query("DIMENSION")],
    }
    return listing


def main():
    if len(sys.argv) < 2:
        print("usage: read_drawing.py DRAWING.dxf [DRAWING.dxf ...]", file=sys.stderr)
        return 1
    if len(sys.argv) > 2:
        # Many drawings in one run: one listing a line, in the order given.
        for path in sys.argv[1:]:
            print(json.dumps(read(path)))
        return 0
    listing = read(sys.argv[1])
    print(json.dumps(listing))
    return 2 if "error" in listing else 0


if __name__ == "__main__":
    sys.exit(main())
