#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include graph of the program's sources: no layer includes one above it, and no two files
include each other, directly or through others (a file and its header count as one).

    include_layers_test.py <checkout>
"""

import collections
import os
import re
import sys

# Each folder with the folders it may include, lowest first, as the README's layout says. A file
# belongs to the longest folder named here that holds it.
CORE = {"base", "analysis"}
SECTION = {
    "section/geometry": CORE,
    "section/text": CORE | {"section/geometry"},
    "section/elastic": CORE | {"section/geometry"},
    "section/read": CORE | {"section/geometry", "section/text", "section/elastic"},
    "section/check": CORE | {"section/geometry", "section/text", "section/elastic", "section/read"},
    "section/plastic": CORE | {"section/geometry", "section/text", "section/elastic"},
    "section/fem": CORE | {"section/geometry", "section/text", "section/elastic"},
    "section/shapes": CORE | {"section/geometry", "section/text"},
    "section/stress": CORE | {"section/geometry", "section/text", "section/elastic", "section/fem"},
}
SECTION["section/report"] = set().union(*SECTION.values()) | set(SECTION)
SECTION["section"] = set().union(*SECTION.values()) | set(SECTION)
ALL_SECTION = set(SECTION)
LAYERS = {
    "base": set(),
    "analysis": {"base"},
    **SECTION,
    "werte": CORE | ALL_SECTION,
    "classlib": {"base"},
    "drawing": {"base", "analysis", "classlib"},
    "window": CORE | ALL_SECTION | {"classlib", "drawing"},
    "main": CORE | ALL_SECTION | {"classlib", "drawing", "window"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def modules(root):
    """Every source file of the layers, as its module (the path without its ending)."""
    found = {}
    for layer in {name.split("/")[0] for name in LAYERS}:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    found[path] = os.path.splitext(path)[0]
    return found


def layer_of(path):
    """The longest folder of LAYERS that holds `path`."""
    parts = path.split("/")
    for length in range(len(parts) - 1, 0, -1):
        name = "/".join(parts[:length])
        if name in LAYERS:
            return name
    return parts[0]


def main(root):
    files = modules(root)
    graph = collections.defaultdict(set)
    faults = []
    for path, module in sorted(files.items()):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            included = INCLUDE.findall(source.read())
        layer = layer_of(path)
        for target in included:
            if target not in files:
                continue  # a generated file or one of the tests'
            target_layer = layer_of(target)
            if target_layer != layer and target_layer not in LAYERS[layer]:
                faults.append(f"{path} includes {target}: {layer} is below {target_layer}")
            if files[target] != module:
                graph[module].add(files[target])

    # Strongly connected modules (Tarjan), each a loop of includes.
    index, low, stack, on_stack, loops = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for after in sorted(graph[node]):
            if after not in index:
                visit(after)
                low[node] = min(low[node], low[after])
            elif after in on_stack:
                low[node] = min(low[node], index[after])
        if low[node] == index[node]:
            loop = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                loop.append(member)
                if member == node:
                    break
            if len(loop) > 1:
                loops.append(sorted(loop))

    sys.setrecursionlimit(10000)
    for node in sorted(set(graph) | set(files.values())):
        if node not in index:
            visit(node)
    for loop in loops:
        faults.append("these include each other in a loop: " + ", ".join(loop))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
