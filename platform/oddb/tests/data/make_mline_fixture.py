#!/usr/bin/python3
"""Writes mline_styles.dxf, the multiline fixture of the drawing tests, with ezdxf.

Style WALL: three elements (offset 1 in colour 1 and line type DASHED, offset 0 by
layer, offset -1 in colour 3), fill in colour 4, a line cap at the start, a round
cap at the end and the miters shown. One open multiline of three vertices at
scale 2, zero justification; one closed square of STANDARD at scale 1, top
justification. Run by hand only when the fixture has to change; the tests read
the committed file.
"""
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    doc = ezdxf.new("R2000", setup=["linetypes"])
    style = doc.mline_styles.new("WALL")
    style.elements.append(1.0, 1, "DASHED")
    style.elements.append(0.0, 256, "BYLAYER")
    style.elements.append(-1.0, 3, "BYLAYER")
    style.dxf.fill_color = 4
    style.dxf.flags = style.FILL | style.MITER | style.START_SQUARE | style.END_ROUND
    msp = doc.modelspace()
    msp.add_mline([(0, 0), (10, 0), (10, 10)],
                  dxfattribs={"style_name": "WALL", "scale_factor": 2.0, "justification": 1})
    msp.add_mline([(20, 0), (30, 0), (30, 10), (20, 10)], close=True,
                  dxfattribs={"style_name": "Standard", "scale_factor": 1.0, "justification": 0})
    doc.saveas(os.path.join(HERE, "mline_styles.dxf"))


if __name__ == "__main__":
    main()
