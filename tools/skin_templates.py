#!/usr/bin/env python3
"""Dresses every template under resources/Prefabs in the art kit (see
tools/art/skin.py): an image that would show as a flat block of colour takes
the kit's picture for its part. The template generators dress what they write
through templatetree.write_json; this command dresses the rest and, with
--check, fails when a committed template still wears a flat block the kit
has a picture for (a template edited by hand, or a generator that bypasses
the writer).

  python3 tools/skin_templates.py [--check]
"""
import argparse
import copy
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "art"))
sys.path.insert(0, str(HERE))

from skin import dress  # noqa: E402
from templatetree import RESOURCES  # noqa: E402

# The engine's own test fixtures keep their plain colours: tests read them.
SKIPPED = ("Prefabs/Test/",)


def templates():
    for path in sorted((RESOURCES / "Prefabs").rglob("*.json")):
        rel = path.relative_to(RESOURCES).as_posix()
        if not rel.startswith(SKIPPED):
            yield rel, path


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="change nothing; fail on an undressed template")
    args = ap.parse_args()
    undressed = []
    for rel, path in templates():
        try:
            tree = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError) as e:
            print(f"skin_templates: {rel}: {e}", file=sys.stderr)
            undressed.append(rel)
            continue
        dressed = dress(copy.deepcopy(tree))
        if dressed == tree:
            continue
        undressed.append(rel)
        if not args.check:
            # Each generator's own indent, so that a dressed file differs from it only in looks.
            second = path.read_text(encoding="utf-8").splitlines()[1:2]
            indent = len(second[0]) - len(second[0].lstrip(" ")) if second else 2
            path.write_text(json.dumps(dressed, indent=indent or 2, ensure_ascii=False) + "\n", encoding="utf-8")
    if args.check:
        for rel in undressed:
            print(f"skin_templates: {rel} shows flat colour where the kit has a picture", file=sys.stderr)
        return 1 if undressed else 0
    print(f"skin_templates: dressed {len(undressed)} templates")
    return 0


if __name__ == "__main__":
    sys.exit(main())
