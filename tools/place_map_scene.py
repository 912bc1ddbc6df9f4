#!/usr/bin/env python3
"""Places the map scene's own fixed buttons (the corner icons, the page arrows,
the quick start, the bag, the star chest and the booster target) by the shared
map layout (tools/map_layout.py). The rest of resources/Prefabs/Map/MapScene.json
is written by hand; this rewrites only those nodes' positions and sizes, and
adds the bag button when it is missing.

Run from anywhere: python3 tools/place_map_scene.py
"""
import json
from pathlib import Path

import map_layout as L
from templatetree import dressed  # noqa: E402

SCENE = Path(__file__).resolve().parent.parent / "resources" / "Prefabs" / "Map" / "MapScene.json"
FONT = "Rounded_Bold_SDF"


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def place(node, pos, size):
    node["position"] = list(pos)
    node["size"] = list(size)
    # A label fills its button.
    for child in node.get("children", []):
        if child.get("name") in ("Label", "Btn"):
            child["size"] = [size[0] - 10, size[1] - 10]


def bag_button():
    return {
        "name": "BeibaoBtn",
        "about": "The booster bag, in the bottom row beside the quick start.",
        "behaviour": "BeibaoBtn",
        "components": [{"type": "Image", "color": "#2F6FB5FF", "raycastTarget": True}, "Button"],
        "children": [
            {"name": "ImgDown", "position": [0, 8], "size": [60, 60],
             "components": [{"type": "Image", "color": "#FFFFFF40", "raycastTarget": False}]},
            {"name": "Label", "position": [0, -30], "size": [84, 28],
             "components": [{"type": "Text", "text": "", "fontSize": 20, "alignment": "MiddleCenter",
                             "color": "#FFFFFFFF", "raycastTarget": False, "font": FONT},
                            {"type": "LanguageText", "key": "IconName4"}]},
        ],
    }


def main():
    scene = json.loads(SCENE.read_text(encoding="utf-8"))
    map_ui = find(scene, "MapUI")
    x, y, side = L.CORNER_ICON
    place(find(map_ui, "LeftIcon"), (-x, y), (side, side))
    place(find(map_ui, "RightIcon"), (x, y), (side, side))
    x, y, side = L.BOOSTER_TARGET
    place(find(map_ui, "DownLeftOther"), (x, y), (side, side))
    x, y, side = L.CHEST
    place(find(map_ui, "MapRewardBtn"), (x, y), (side, side))
    for name in ("DownLeftBtn", "DownRightBtn"):
        x, width = L.ROW[name]
        place(find(map_ui, name), (x, L.ROW_Y), (width, width))
    x, width = L.ROW["FastStartBtn"]
    place(find(map_ui, "FastStartBtn"), (x, L.ROW_Y), (width, L.ROW_HEIGHT))
    bag = find(map_ui, "BeibaoBtn")
    if bag is None:
        bag = bag_button()
        children = map_ui["children"]
        children.insert(children.index(find(map_ui, "FastStartBtn")) + 1, bag)
    x, width = L.ROW["BeibaoBtn"]
    bag["position"] = [x, L.ROW_Y]
    bag["size"] = [width, width]
    SCENE.write_text(json.dumps(dressed(scene), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
