#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Feeds n-eck-werte the test drawings with bytes changed, lines dropped, doubled or cut
short, from a fixed seed: every run must end with a result (status 0) or a reason
(status 1) within a few seconds, never with a crash, a hang or a wrong command line.

Usage: mutated_drawings_test.py N_ECK_WERTE DRAWINGS_FOLDER [RUNS]
"""
import os
import random
import subprocess
import sys
import tempfile


def mutated(lines, rng):
    lines = list(lines)
    for _ in range(rng.randint(1, 4)):
        k = rng.randrange(len(lines))
        choice = rng.randrange(6)
        if choice == 0:
            del lines[k]
        elif choice == 1:
            lines.insert(k, lines[k])
        elif choice == 2:
            lines[k] = lines[k][: rng.randrange(len(lines[k]) + 1)]
        elif choice == 3:
            lines[k] = rng.choice(["-1e308", "1e309", "nan", "0", "-0", "99999999", "", "x" * 3000])
        elif choice == 4 and lines[k]:
            i = rng.randrange(len(lines[k]))
            lines[k] = lines[k][:i] + chr(rng.randrange(32, 127)) + lines[k][i + 1:]
        else:
            lines = lines[:k]
    return lines


def main():
    werte, folder = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(16)
    drawings = sorted(f for f in os.listdir(folder) if f.endswith(".dxf"))
    originals = {}
    for name in drawings:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            originals[name] = f.read().split("\n")
    failures = 0
    with tempfile.TemporaryDirectory() as out:
        path = os.path.join(out, "mutated.dxf")
        for run in range(runs):
            name = rng.choice(drawings)
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(mutated(originals[name], rng)))
            try:
                # Without the finite elements: the reading is under test, and a changed
                # number can make a section that takes a fine mesh.
                done = subprocess.run([werte, "--format", "json", "--mesh", "off", path],
                                      capture_output=True, timeout=20)
            except subprocess.TimeoutExpired:
                print("run %d (%s): no end within 20 s" % (run, name))
                failures += 1
                continue
            if done.returncode not in (0, 1):
                print("run %d (%s): status %d\n%s" % (run, name, done.returncode,
                                                      done.stderr.decode(errors="replace")))
                failures += 1
            elif done.returncode == 1 and not done.stderr.startswith(b"n-eck-werte: "):
                print("run %d (%s): status 1 without a reason" % (run, name))
                failures += 1
    print("%d runs, %d failures" % (runs, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
