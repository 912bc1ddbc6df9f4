#!/usr/bin/env python3
"""The template skin dresses what would show as a flat block of colour in the
kit's pictures and leaves alone what must stay: dimming masks, pictures the
game's code sets, positions and sizes. The kit's sliced frames have margins
that fit inside their pictures."""
import copy
import sys
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS / "art"))
sys.path.insert(0, str(TOOLS))

from pictures import SLICES, catalogue  # noqa: E402
from skin import dress  # noqa: E402


def image_node(name, size, color, button=False, **extra):
    components = [dict({"type": "Image", "color": color}, **extra)]
    if button:
        components.append("Button")
    return {"name": name, "position": [10, 20], "size": size, "components": components}


def panel():
    return {"name": "Panel", "size": [1080, 1920], "children": [
        image_node("mask", [1080, 1920], "#000000A0"),
        dict(image_node("bg", [900, 1000], "#FFF3D6FF"), children=[
            image_node("Top", [900, 140], "#F29A38FF"),
            image_node("OkBtn", [400, 130], "#3FA34DFF", button=True),
            image_node("CloseButton", [110, 110], "#D9432FFF", button=True),
            image_node("Icon", [138, 114], "#FFFFFFFF"),
            image_node("Drawn", [100, 100], "#FFFFFFFF", sprite="Img/kit/icon_coin"),
            image_node("Fill", [600, 36], "#FFC83CFF", imageType="Filled"),
            image_node("Hit", [300, 300], "#FFFFFF00"),
            {"name": "Title", "components": [{"type": "Text", "color": "#FFFFFFFF", "outlineColor": "#7A3B00FF"}]},
            dict(image_node("Band", [700, 140], "#F29A38FF"), children=[
                {"name": "Title", "components": [{"type": "Text", "color": "#FFFFFFFF", "outlineColor": "#7A3B00FF"}]}]),
        ])]}


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def look(tree, name):
    return find(tree, name)["components"][0]


class Skin(unittest.TestCase):
    def setUp(self):
        self.tree = dress(panel())

    def test_flat_blocks_take_the_kits_parts(self):
        for name, sprite in (("bg", "Img/kit/frame_panel"), ("Top", "Img/kit/frame_title_orange"),
                             ("OkBtn", "Img/kit/frame_btn_green")):
            c = look(self.tree, name)
            self.assertEqual(c["sprite"], sprite, name)
            self.assertEqual(c["imageType"], "Sliced", name)
            self.assertEqual(c["border"], SLICES[sprite], name)
            self.assertEqual(c["color"], "#FFFFFFFF", name)  # the picture is not tinted
        close = look(self.tree, "CloseButton")
        self.assertEqual((close["sprite"], close.get("imageType")), ("Img/kit/btn_close", None))
        fill = look(self.tree, "Fill")
        self.assertEqual((fill["sprite"], fill["imageType"]), ("Img/kit/fill_gold", "Filled"))

    def test_a_band_title_on_the_pale_face_reads_dark_and_on_its_band_stays_white(self):
        on_face = find(self.tree, "bg")["children"][7]["components"][0]
        on_band = find(self.tree, "Band")["children"][0]["components"][0]
        self.assertEqual(on_face["color"], "#7E3F14FF")
        self.assertEqual(on_band["color"], "#FFFFFFFF")

    def test_masks_code_pictures_and_touch_areas_stay(self):
        original = panel()
        for name in ("mask", "Icon", "Drawn", "Hit"):
            self.assertEqual(look(self.tree, name), look(original, name), name)

    def test_only_looks_change_and_dressing_twice_changes_nothing(self):
        def shape(t):
            return (t["name"], t.get("position"), t.get("size"),
                    [c if isinstance(c, str) else c["type"] for c in t.get("components", [])],
                    [shape(c) for c in t.get("children", [])])
        self.assertEqual(shape(self.tree), shape(panel()))
        self.assertEqual(dress(copy.deepcopy(self.tree)), self.tree)

    def test_every_frame_is_drawn_and_its_margins_fit_inside_it(self):
        sizes = {rel[:-4]: (w, h) for rel, w, h, _ in catalogue()}
        for sprite, (left, right, top, bottom) in SLICES.items():
            self.assertIn(sprite, sizes)
            w, h = sizes[sprite]
            self.assertLess(left + right, w, sprite)
            self.assertLess(top + bottom, h, sprite)


if __name__ == "__main__":
    unittest.main()
