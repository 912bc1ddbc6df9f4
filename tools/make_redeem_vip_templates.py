#!/usr/bin/env python3
"""Writes the templates of the redeem-code windows and the VIP pass window:
Prefabs/Panels/cdkeyUIPanel, Prefabs/UI/cdkeyUI, Prefabs/UI/cdKeyRewardUI and
Prefabs/UI/Vip7UI. Run from the repository root."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from templatetree import write_json  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
FONT = "Rounded_Bold_SDF"


def text(name, pos, size, font_size, color="#5A3214FF", **extra):
    comp = {"type": "Text", "text": "", "fontSize": font_size, "alignment": "MiddleCenter", "color": color,
            "raycastTarget": False, "font": FONT, "wrap": True}
    comp.update(extra)
    return {"name": name, "position": pos, "size": size, "components": [comp]}


def box(name, pos, size, color, children=None, button=False, raycast=True):
    image = {"type": "Image", "color": color}
    if not raycast:
        image["raycastTarget"] = False
    node = {"name": name, "position": pos, "size": size, "components": [image] + (["Button"] if button else [])}
    if children:
        node["children"] = children
    return node


def button(name, pos, size, color, label_name, label_size=50):
    return box(name, pos, size, color, [text(label_name, [0, 0], [size[0] - 30, size[1] - 20], label_size,
                                             "#FFFFFFFF")], button=True)


def close_button(name, pos):
    return {"template": "Prefabs/UI/Common/CloseButton", "name": name, "position": pos}


def reward_cells(count=4):
    # Cell 1 stands at the group's origin, so a group moved to x = 0 centres it.
    cells = []
    for i in range(count):
        x = i * 200
        cells.append({"name": "Cell%d" % (i + 1), "position": [x, 0], "size": [180, 220], "children": [
            box("IconBg", [0, 30], [170, 150], "#FFFFFF80", [
                {"name": "Icon", "size": [138, 114], "components": [{"type": "Image", "raycastTarget": False}]}],
                raycast=False),
            box("NumberBg", [0, -80], [170, 60], "#00000000", [text("Number", [0, 0], [170, 60], 40)],
                raycast=False),
        ]})
    return cells


def window(name, behaviour, panel_size, children):
    return {"about": "The window %s; written by tools/make_redeem_vip_templates.py" % name, "name": name,
            "size": [1080, 1920], "components": [{"type": "Canvas", "sortingOrder": 20}], "behaviour": behaviour,
            "children": [box("mask", [0, 0], [1080, 1920], "#000000A0"),
                         {"name": "Panel", "size": panel_size,
                          "components": [{"type": "Animator", "controller": "Animator/UI/WindowPanel"}],
                          "children": children}]}


def entry_rows(top):
    return [
        box("InputField (1)", [0, top], [700, 120], "#FFFFFFFF", [
            text("Placeholder", [0, 0], [660, 100], 40, "#A08C78FF"),
            text("Text", [0, 0], [660, 100], 40),
        ]),
        text("err", [0, top - 100], [700, 70], 36, "#D2321EFF"),
    ]


def panel():
    return {"about": "The redeem-code panel; written by tools/make_redeem_vip_templates.py", "name": "cdkeyUIPanel",
            "size": [1080, 1920], "components": ["CanvasGroup"], "behaviour": "cdkeyUIPanel",
            "children": [box("bg", [0, 0], [860, 820], "#FFF3D6FF", [
                box("TitleBg", [0, 330], [860, 150], "#F29A38FF", [
                    text("cdkeyUITitle", [0, 0], [700, 120], 60, "#FFFFFFFF")], raycast=False),
                close_button("CloseButton", [380, 350]),
                text("cdkeyUIRemarkText", [0, 170], [740, 120], 40),
                {"name": "bg1", "position": [0, -60], "size": [800, 420], "children":
                    entry_rows(90) + [button("Button", [0, -130], [400, 140], "#3FA34DFF", "btnText")]},
            ])]}


def older_entry():
    return window("cdkeyUI", "cdkeyUI", [860, 820], [
        box("bg", [0, 0], [860, 820], "#FFF3D6FF", raycast=True),
        box("Top", [0, 330], [860, 150], "#F29A38FF", raycast=False),
        text("cdkeyUITtitle", [0, 330], [700, 120], 60, "#FFFFFFFF"),
        close_button("CloseBtn", [380, 350]),
        text("cdkeyUIRemarkText", [0, 170], [740, 120], 40),
    ] + entry_rows(30) + [button("cdkeyUIButton", [0, -230], [400, 140], "#3FA34DFF", "cdkeyUIButtonText")])


def reward():
    return window("cdKeyRewardUI", "cdKeyRewardUI", [900, 760], [
        box("bg", [0, 0], [900, 760], "#FFF3D6FF"),
        box("Top", [0, 300], [900, 150], "#F29A38FF", raycast=False),
        text("Title", [0, 300], [700, 120], 60, "#FFFFFFFF"),
        close_button("CloseBtn", [400, 320]),
        {"name": "showiconobj", "position": [-300, 40], "size": [800, 240], "children": reward_cells()},
        button("OkBtn", [0, -250], [400, 140], "#3FA34DFF", "OkBtnText"),
    ])


def vip():
    return window("Vip7UI", "Vip7UI", [880, 900], [
        box("bg", [0, 0], [880, 900], "#FFF3D6FF"),
        box("Top", [0, 370], [880, 150], "#B05CE0FF", raycast=False),
        text("Vip7UITitle", [0, 370], [700, 120], 60, "#FFFFFFFF"),
        close_button("CloseBtn", [390, 390]),
        {"name": "Rewards", "position": [-200, 120], "size": [600, 240], "children": reward_cells(3)},
        text("Vip7UIRemark", [0, -85], [760, 170], 36),
        text("Price", [0, -220], [500, 60], 40),
        button("BuyBtn", [0, -335], [420, 130], "#3FA34DFF", "BuyBtnText"),
    ])


def write(rel, data):
    # The shared writer dresses the flat blocks in the art kit.
    write_json(ROOT / rel, data)


if __name__ == "__main__":
    write("Prefabs/Panels/cdkeyUIPanel.json", panel())
    write("Prefabs/UI/cdkeyUI.json", older_entry())
    write("Prefabs/UI/cdKeyRewardUI.json", reward())
    write("Prefabs/UI/Vip7UI.json", vip())
