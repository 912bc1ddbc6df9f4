"""The pieces the template generators build their node trees from: nodes,
widgets and the roots of panels and older windows, in the JSON form the
engine's template loader reads, and the writer that stores a tree as the
generators always have (two-space indent, UTF-8, a closing newline).

    from templatetree import node, image, text, button, write_json
"""
import json
import sys
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "resources"
sys.path.insert(0, str(Path(__file__).resolve().parent / "art"))
FONT = "Rounded_Bold_SDF"


def node(name, pos=None, size=None, components=None, children=None, active=True, **extra):
    n = {"name": name}
    if pos is not None:
        n["position"] = list(pos)
    if size is not None:
        n["size"] = list(size)
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    n.update(extra)
    return n


def image(sprite=None, color=None, touch=False):
    """An image; it takes no touches unless `touch` is set."""
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not touch:
        c["raycastTarget"] = False
    return c


def text(value="", size=48, color="#FFFFFFFF", align="MiddleCenter", outline=None):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "font": FONT}
    if outline:
        c["outlineWidth"] = 0.2
        c["outlineColor"] = outline
    return c


def button(name, pos, size, sprite=None, color=None, children=None, active=True):
    return node(name, pos, size, [image(sprite, color, touch=True), "Button"], children, active)


def panel_root(name, behaviour, children, about=None):
    root = {"about": about} if about else {}
    root.update({"name": name, "size": [1080, 1920], "components": ["CanvasGroup"], "behaviour": behaviour,
                 "children": children})
    return root


def window_root(name, behaviour, panel_children, panel_size=(900, 1000), about=None, panel_color="#FFF3D6FF"):
    """An older window: its canvas, the dimming mask that takes the touches
    around it, and the "Panel" body that the window framework animates."""
    root = {"about": about} if about else {}
    root.update({"name": name, "size": [1080, 1920], "components": [{"type": "Canvas", "sortingOrder": 20}],
                 "behaviour": behaviour, "children": [
                     node("mask", None, (1080, 1920), [image(color="#000000A0", touch=True)]),
                     node("Panel", None, panel_size,
                          [image(color=panel_color), {"type": "Animator", "controller": "Animator/UI/WindowPanel"}],
                          panel_children)]})
    return root


def dressed(tree):
    """The tree dressed in the art kit: flat colour blocks take the kit's
    frames, buttons and icons (tools/art/skin.py). Every template writer
    passes its tree through here."""
    from skin import dress
    return dress(tree)


def write_json(path, value):
    path = Path(path)
    if "Prefabs" in path.parts:
        value = dressed(value)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
