#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the drawings that the window's Öffnen is tried with, with ezdxf, a DXF writer
independent of the reader, into a folder.

Usage: make_window_drawings.py FOLDER
"""
import math
import os
import sys

import ezdxf


def new(version="R2018"):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = 4
    return doc, doc.modelspace()


def write(folder):
    # One outline of corners that no integer holds.
    doc, msp = new()
    msp.add_lwpolyline([(0.1, -0.25), (120.5, -0.25), (120.5, 80.75), (0.1, 80.75)], close=True)
    doc.saveas(os.path.join(folder, "profil.dxf"))

    # The same outline under a name that does not say it is a drawing.
    doc.saveas(os.path.join(folder, "profil-zeichnung.txt"))

    # An L of legs 6 by 1 with a fillet of radius 1 round (2, 2) in its inner corner.
    doc, msp = new()
    fillet = -math.tan(math.radians(90) / 4)
    msp.add_lwpolyline(
        [(0, 0, 0), (6, 0, 0), (6, 1, 0), (2, 1, fillet), (1, 2, 0), (1, 6, 0), (0, 6, 0)],
        format="xyb", close=True)
    doc.saveas(os.path.join(folder, "winkel.dxf"))

    # Two outlines side by side.
    doc, msp = new()
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3), (0, 3)], close=True)
    msp.add_lwpolyline([(10, 0), (14, 0), (14, 3), (10, 3)], close=True)
    doc.saveas(os.path.join(folder, "zwei.dxf"))

    # A plate with a round hole.
    doc, msp = new("R2000")
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True)
    msp.add_circle((50, 30), 10)
    doc.saveas(os.path.join(folder, "lochblech.dxf"))

    # Three lines that do not close.
    doc, msp = new()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((10, 0), (10, 5))
    msp.add_line((10, 5), (0, 5))
    doc.saveas(os.path.join(folder, "offen.dxf"))

    # One corner more than a list holds beside its entry line.
    doc, msp = new()
    n = 65537
    msp.add_lwpolyline([(100 * math.cos(2 * math.pi * k / n), 100 * math.sin(2 * math.pi * k / n))
                        for k in range(n)], close=True)
    doc.saveas(os.path.join(folder, "vieleck.dxf"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    write(sys.argv[1])
