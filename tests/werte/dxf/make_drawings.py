#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the test drawings with ezdxf, a DXF writer independent of dxflib, into a folder;
with --check FILE it reads a drawing written by n-eck-werte back with ezdxf and prints what
it holds, so that the test sees whether another program opens it.

Usage: make_drawings.py FOLDER | make_drawings.py --check FILE
"""
import math
import os
import sys

import ezdxf


def new(version="R2018", units=4):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = units
    return doc, doc.modelspace()


def rectangle_lines(msp, y0, z0, b, h, layer="0"):
    corners = [(y0, z0), (y0 + b, z0), (y0 + b, z0 + h), (y0, z0 + h)]
    for k in range(4):
        msp.add_line(corners[k], corners[(k + 1) % 4], dxfattribs={"layer": layer})


def write(folder):
    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    doc.saveas(os.path.join(folder, "rectangle.dxf"))

    # An L of legs 6 by 1 with a fillet of radius 1 in its inner corner, on layer PROFILE,
    # and a note on layer NOTES.
    doc, msp = new()
    fillet = -math.tan(math.radians(90) / 4)  # clockwise round (2, 2)
    msp.add_lwpolyline(
        [(0, 0, 0), (6, 0, 0), (6, 1, 0), (2, 1, fillet), (1, 2, 0), (1, 6, 0), (0, 6, 0)],
        format="xyb", close=True, dxfattribs={"layer": "PROFILE"})
    msp.add_text("L 6x1, R1", dxfattribs={"layer": "NOTES", "insert": (3, 4)})
    doc.saveas(os.path.join(folder, "fillet_l.dxf"))

    doc, msp = new(units=6)
    msp.add_circle((10, 20), 5)
    doc.saveas(os.path.join(folder, "circle.dxf"))

    # A circle seen from below: its centre (10, 0) in its own coordinates is (-10, 0).
    doc, msp = new()
    msp.add_circle((10, 0), 2, dxfattribs={"extrusion": (0, 0, -1)})
    doc.saveas(os.path.join(folder, "mirrored_circle.dxf"))

    doc, msp = new("R2000")
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    msp.add_circle((25, 30), 10)
    msp.add_circle((70, 30), 15)
    doc.saveas(os.path.join(folder, "plate_two_holes.dxf"))

    # A tube: the corners of both circles lie on one line through the centre.
    doc, msp = new()
    msp.add_circle((0, 0), 20)
    msp.add_circle((0, 0), 15)
    doc.saveas(os.path.join(folder, "tube.dxf"))

    # A box girder of straight edges: 10 by 6 with a 6 by 2 hole, the hole clockwise.
    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 6), (0, 6)], close=True)
    msp.add_lwpolyline([(2, 2), (2, 4), (8, 4), (8, 2)], close=True)
    doc.saveas(os.path.join(folder, "box_hole.dxf"))

    # A D: a 2 by 4 rectangle and a half circle of radius 2 on its right side, clockwise.
    doc, msp = new("R12", units=0)
    msp.add_polyline2d([(0, 4), (2, 4, 0, 0, -1), (2, 0), (0, 0)], format="xyseb", close=True)
    doc.saveas(os.path.join(folder, "r12_polyline.dxf"))

    # A slot: two lines and two half circles of radius 2, out of order, one line reversed.
    doc, msp = new("R2010")
    msp.add_arc((10, 2), 2, -90, 90)
    msp.add_line((0, 4), (10, 4))
    msp.add_arc((0, 2), 2, 90, 270)
    msp.add_line((0, 0), (10, 0))
    doc.saveas(os.path.join(folder, "line_arc_chain.dxf"))

    doc, msp = new()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0), (10, 5))
    msp.add_line((10, 5), (0, 5))
    doc.saveas(os.path.join(folder, "open_chain.dxf"))

    doc, msp = new()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0), (10, 5))
    msp.add_line((10, 5), (0, 5))
    msp.add_line((0, 5), (0, 0.01))
    doc.saveas(os.path.join(folder, "gap.dxf"))

    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True, dxfattribs={"layer": "A"})
    msp.add_lwpolyline([(2, 1), (6, 1), (6, 2), (2, 2)], close=True, dxfattribs={"layer": "B"})
    doc.saveas(os.path.join(folder, "crossing.dxf"))

    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    msp.add_spline([(5, 0), (6, 2), (8, 1)], dxfattribs={"layer": "CURVES"})
    doc.saveas(os.path.join(folder, "spline.dxf"))


def check(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    print("insunits", doc.header.get("$INSUNITS", "none"))
    for entity in doc.modelspace():
        line = [entity.dxftype(), entity.dxf.layer]
        if entity.dxftype() == "LWPOLYLINE":
            line.append("closed" if entity.closed else "open")
            line += ["%r %r %r" % (y, z, b) for y, z, b in entity.get_points("xyb")]
        print(" ".join(line))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        check(sys.argv[2])
    elif len(sys.argv) == 2:
        os.makedirs(sys.argv[1], exist_ok=True)
        write(sys.argv[1])
    else:
        sys.exit(__doc__)
