#!/usr/bin/env python3
"""Writes the effect each bottom bucket puts over the front ready bubble when
its booster is used (resources/Prefabs/Game/MuTong_juneng<index>.json): a
flash of the bucket's light and a burst of sparks, both in the colour of the
bucket's element. The board places a copy one unit in front of the bubble and
takes it away when the burst is over.

  python3 tools/make_bucket_effects.py          # write the templates
  python3 tools/make_bucket_effects.py --check  # fail when a committed one differs

Run from the repository root, or from anywhere: the paths follow this file."""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "resources" / "Prefabs" / "Game"

# bucket index -> (element, colour of its gauge's fill)
BUCKETS = {
    1: ("lightning", "FAD228"),
    2: ("fire", "EB4632"),
    4: ("wood", "46BE50"),
    5: ("ice", "5ABEFA"),
}

# Above the queue's bubbles (drawn at order 0) and the aim line.
SORTING_ORDER = 6
SECONDS = 0.8


def template(index):
    _element, rgb = BUCKETS[index]
    return {
        "name": f"MuTong_juneng{index}",
        "components": [
            {
                "type": "ParticleEffect",
                "duration": SECONDS,
                "loop": False,
                "count": 14,
                "spread": 1.6,
                "dotSize": 0.18,
                "sortingOrder": SORTING_ORDER + 1,
                "color": f"#{rgb}FF",
            }
        ],
        "children": [
            {
                "name": "light",
                "components": [
                    {
                        "type": "SpriteRenderer",
                        "sprite": "Img/Game/mutong_light",
                        "size": [1.1, 1.1],
                        "sortingOrder": SORTING_ORDER,
                        "color": f"#{rgb}A0",
                    }
                ],
            }
        ],
    }


def text(index):
    return json.dumps(template(index), indent=2) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for index in BUCKETS:
        path = OUT / f"MuTong_juneng{index}.json"
        want = text(index)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != want:
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.write_text(want, encoding="utf-8")
    if stale:
        print("make_bucket_effects: not what the generator writes: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
