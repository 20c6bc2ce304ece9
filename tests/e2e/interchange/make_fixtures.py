#!/usr/bin/python3
"""Writes the drawings of the interchange test that come from other programs' habits:
coordinates in an old order, empty handles, and paper-space layouts whose records
disagree. Run by hand only when they have to change; the test reads the committed
files. The layout drawing comes from an independent DXF library (python3-ezdxf);
the damage is done on its group pairs.
"""
import os

import ezdxf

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


def main():
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, "old_point_order.dxf"), "w") as file:
        file.write(join(OLD_ORDER))
    write_layouts()


if __name__ == "__main__":
    main()
