#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The stress pictures are well-formed SVG to an XML parser that is not the program's own:
stress_svg_xml_test.py SAMPLE_WRITER FOLDER writes the samples into FOLDER and reads them."""

import os
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def main():
    writer, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    subprocess.run([writer, folder], check=True, timeout=60)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".svg"))
    if names != ["composite.svg", "constant.svg", "sigma.svg", "tau.svg"]:
        sys.exit("samples written: %s" % names)
    for name in names:
        root = ET.parse(os.path.join(folder, name)).getroot()
        if root.tag != SVG + "svg":
            sys.exit("%s: the root is %s" % (name, root.tag))
        classes = {}
        for element in root.iter():
            classes.setdefault(element.get("class"), []).append(element)
        for wanted in ("band", "section", "bar-band", "bar-low", "bar-high", "bar-unit"):
            if wanted not in classes:
                sys.exit("%s: no element of class %s" % (name, wanted))
        for band in classes["band"]:
            float(band.get("data-low"))
            float(band.get("data-high"))
    sigma = ET.parse(os.path.join(folder, "sigma.svg")).getroot()
    labels = [e.text for e in sigma.iter() if e.get("class") == "marker-label"]
    if labels != ["min \u22124,3 <corner 4>", "max 41 & \"corner 2\""]:
        sys.exit("sigma.svg: marker labels %s" % labels)
    unit = [e.text for e in sigma.iter() if e.get("class") == "bar-unit"]
    if unit != ["\u03c3x [kN/cm\u00b2]"]:
        sys.exit("sigma.svg: unit %s" % unit)
    composite = ET.parse(os.path.join(folder, "composite.svg")).getroot()
    boundaries = [e for e in composite.iter() if e.get("class") == "material-boundary"]
    if len(boundaries) != 1 or not boundaries[0].get("d"):
        sys.exit("composite.svg: material boundaries %s" % boundaries)
    labels = [e.text for e in composite.iter() if e.get("class") == "marker-label"]
    if not any(label.startswith("S235 & <co>: ") for label in labels):
        sys.exit("composite.svg: marker labels %s" % labels)
    print("%d pictures read" % len(names))


main()
