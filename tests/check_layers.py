#!/usr/bin/env python3
"""Fails when a source includes a header of a layer above its own.

Reads the layer table cmake/layers.txt (the same one the build reads) and
checks every quoted include of every file the table places. The build already
refuses most wrong-way includes; this also catches a header that nothing of
its own layer includes, and names each fault with its line.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_table(path):
    layers, deps, entries, allowances = [], {}, {}, set()
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = line.split()
            if not fields or not line[0].islower():
                continue
            name, may, sources = fields[0], fields[1], fields[2:]
            if name == "allow":
                allowances.add((may, sources[0]))
                continue
            layers.append(name)
            deps[name] = [] if may == "-" else may.split(",")
            entries[name] = sources
    return layers, deps, entries, allowances


def reachable(deps, layer):
    seen, todo = set(), [layer]
    while todo:
        current = todo.pop()
        if current not in seen:
            seen.add(current)
            todo.extend(deps[current])
    return seen


def layer_of(path, layers, entries):
    stem = re.sub(r"\.(h|cpp)$", "", path)
    best, best_length = None, 0
    for layer in layers:
        for entry in entries[layer]:
            if entry == stem:
                return layer
            if entry.endswith("/") and path.startswith(entry) and len(entry) > best_length:
                best, best_length = layer, len(entry)
    return best


def main(root):
    layers, deps, entries, allowances = read_table(os.path.join(root, "cmake", "layers.txt"))
    folders = sorted({entry.split("/")[0] for layer in layers for entry in entries[layer]})
    faults = []
    for folder in folders:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                own = layer_of(path, layers, entries)
                if own is None:
                    continue
                allowed = reachable(deps, own)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = layer_of(match.group(1), layers, entries)
                        if target is None or target in allowed:
                            continue
                        if any(file == path and target in reachable(deps, upper) for file, upper in allowances):
                            continue
                        faults.append(f"{path}:{number}: {own} includes {match.group(1)} of {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes point up the layers of cmake/layers.txt")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
