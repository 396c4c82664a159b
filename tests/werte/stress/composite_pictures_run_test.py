#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""n-eck-werte draws the stresses of a section of several materials: run on a bimetal strip
with --stress-svg all, it writes three pictures that an XML parser of its own reads, whose
colour bars end at the extremes the report gives, each with the boundary where the materials
meet and their names; with --mesh off it writes none and says why. Two materials of one E draw
σx's bar and bands as the same rectangle of one material does, to the last digit.

    composite_pictures_run_test.py N-ECK-WERTE"""

import csv
import io
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"

# Steel below z = 1, aluminium above, glued along the edge they share.
BIMETAL = """# material steel E=210000 nu=0.3 fy=235
0 0
10 0
10 1
0 1

# material alu E=70000 nu=0.33 fy=160
0 1
10 1
10 2
0 2
"""
FORCES = "My=1000,Vz=50"
# The strip again, both halves of one E, and the rectangle they make without materials.
SAME_E = """# material a E=500 nu=0.3
0 0
10 0
10 1
0 1

# material b E=500 nu=0.3
0 1
10 1
10 2
0 2
"""
PLAIN = "0 0\n10 0\n10 2\n0 2\n"


def fail(message):
    sys.exit(message)


def run(werte, arguments):
    return subprocess.run([werte] + arguments, capture_output=True, text=True, timeout=120)


def of_class(root, name):
    return [e for e in root.iter() if e.get("class") == name]


def one_text(root, name, picture):
    found = of_class(root, name)
    if len(found) != 1:
        fail("%s: %d elements of class %s" % (picture, len(found), name))
    return found[0].text


def main():
    werte = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        section = os.path.join(folder, "bimetal.txt")
        with open(section, "w", encoding="utf-8") as out:
            out.write(BIMETAL)
        stem = os.path.join(folder, "bimetal.svg")
        done = run(werte, ["--format", "csv", "--forces", FORCES, "--stress-svg", "all", stem,
                           section])
        if done.returncode != 0:
            fail("n-eck-werte failed: %s" % done.stderr)
        report = {row[0]: row[1] for row in csv.reader(io.StringIO(done.stdout)) if row}
        names = [report["material_%d_name" % k] for k in (1, 2)]
        if names != ["steel", "alu"]:
            fail("materials reported: %s" % names)

        def extreme(key, pick):
            return pick(float(report["material_%d_%s" % (k, key)]) for k in (1, 2))

        # Each picture with the extremes its colour bar must end at, to the last digit.
        pictures = {
            "sigma": (extreme("sigma_min", min), extreme("sigma_max", max)),
            "tau": (None, extreme("tau_max", max)),
            "mises": (None, extreme("mises_max", max)),
        }
        written = sorted(os.listdir(folder))
        wanted = sorted(["bimetal.txt"] + ["bimetal-%s.svg" % kind for kind in pictures])
        if written != wanted:
            fail("files written: %s" % written)
        for kind, (low, high) in pictures.items():
            picture = "bimetal-%s.svg" % kind
            root = ET.parse(os.path.join(folder, picture)).getroot()
            if root.tag != SVG + "svg":
                fail("%s: the root is %s" % (picture, root.tag))
            if float(one_text(root, "bar-high", picture)) != high:
                fail("%s: the bar ends at %s, not %r" % (
                    picture, one_text(root, "bar-high", picture), high))
            if low is not None and float(one_text(root, "bar-low", picture)) != low:
                fail("%s: the bar starts at %s, not %r" % (
                    picture, one_text(root, "bar-low", picture), low))
            boundary = of_class(root, "material-boundary")
            if len(boundary) != 1 or not boundary[0].get("d"):
                fail("%s: material boundaries %s" % (picture, boundary))
            shown = [e.text for e in of_class(root, "material-name")]
            if shown != names:
                fail("%s: names %s" % (picture, shown))
            labels = [e.text for e in of_class(root, "marker-label")]
            for name in names:
                if not any(name + ": " in label for label in labels):
                    fail("%s: no marker of %s among %s" % (picture, name, labels))

        for kind in pictures:
            os.remove(os.path.join(folder, "bimetal-%s.svg" % kind))
        refused = run(werte, ["--mesh", "off", "--forces", "My=1000", "--stress-svg", "all",
                              stem, section])
        if refused.returncode != 1:
            fail("--mesh off: status %d" % refused.returncode)
        if "the stress pictures need the finite elements' mesh; leave out --mesh off" \
                not in refused.stderr:
            fail("--mesh off: %s" % refused.stderr)
        if sorted(os.listdir(folder)) != ["bimetal.txt"]:
            fail("--mesh off wrote %s" % sorted(os.listdir(folder)))

        def sigma_scale(text, name):
            path = os.path.join(folder, name + ".txt")
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
            picture = os.path.join(folder, name + ".svg")
            done = run(werte, ["--forces", "N=30,My=1000,Mz=-77", "--stress-svg", "sigma",
                               picture, path])
            if done.returncode != 0:
                fail("%s: n-eck-werte failed: %s" % (name, done.stderr))
            root = ET.parse(picture).getroot()
            bands = [(e.get("data-low"), e.get("data-high")) for e in of_class(root, "band")]
            return (one_text(root, "bar-low", name), one_text(root, "bar-high", name), bands)

        same, plain = sigma_scale(SAME_E, "same-E"), sigma_scale(PLAIN, "plain")
        if same != plain:
            fail("one E: the bar and bands %s, of one material %s" % (same, plain))
    print("3 pictures of two materials read")


main()
