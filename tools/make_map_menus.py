#!/usr/bin/env python3
"""Writes the map's side column, feature entries and corner menus: their
placeholder art into resources/Img/mapside/ and their templates into
resources/Prefabs/Map/ (SideColumn, FeatureEntries, Leftdown, rightdown), plus
the level's advert-for-five-bubbles entry (Prefabs/Game/BuyBubble10Ad). The
map scene nests each group with one child line; the layout is in the map
canvas's pixels (1080 x 1920, origin at the centre). Plain PNG writing, no
image library.

Run from anywhere: python3 tools/make_map_menus.py
"""
import json
import math
from pathlib import Path

from pngfile import png
import map_layout as L

ROOT = Path(__file__).resolve().parent.parent / "resources"
IMG = ROOT / "Img" / "mapside"
PREFABS = ROOT / "Prefabs"
FONT = "Rounded_Bold_SDF"


def rounded(size, face, rim, radius=0.22):
    w, h = size

    def at(x, y):
        r = min(w, h) * radius
        dx = max(r - x - 0.5, 0, x + 0.5 - (w - r))
        dy = max(r - y - 0.5, 0, y + 0.5 - (h - r))
        d = math.hypot(dx, dy)
        if d > r:
            return (0, 0, 0, 0)
        return (*rim, 255) if d > r - 5 or x < 4 or y < 4 or x > w - 5 or y > h - 5 else (*face, 255)
    return at


def disc(size, face, rim):
    def at(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        if d > size / 2:
            return (0, 0, 0, 0)
        return (*rim, 255) if d > size / 2 - 4 else (*face, 255)
    return at


def strip(index):
    """A label picture: a ribbon with `index + 1` pips, so each can be told apart."""
    w, h = 120, 40
    hue = [(235, 70, 70), (240, 150, 40), (60, 170, 90), (60, 120, 220), (170, 80, 200), (220, 60, 150)]
    face = hue[index % len(hue)]

    def at(x, y):
        if y < 3 or y > h - 4:
            return (255, 255, 255, 255)
        n = index + 1
        gap = w / (n + 1)
        for k in range(n):
            if math.hypot(x - gap * (k + 1), y - h / 2) < min(6, gap / 2.5):
                return (255, 255, 255, 255)
        return (*face, 255)
    return at


def arrow(size):
    def at(x, y):
        # An arrow pointing up: it turns half round when the menu opens.
        cx = size / 2
        if y > size * 0.2 and y < size * 0.62 and abs(x + 0.5 - cx) < (y - size * 0.2) * 1.1:
            return (255, 255, 255, 255)
        if size * 0.6 <= y < size * 0.85 and abs(x + 0.5 - cx) < size * 0.12:
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return at


def draw_art():
    for i, (face, rim) in enumerate([((250, 190, 60), (170, 110, 20)), ((240, 110, 140), (160, 50, 80)),
                                     ((110, 200, 240), (40, 110, 170))]):
        png(IMG / f"lb_bg_{i}.png", 110, 110, rounded((110, 110), face, rim))
    for i in range(12):
        png(IMG / f"lb_text_{i}.png", 120, 40, strip(i))
    png(IMG / "side_btn.png", 110, 110, rounded((110, 110), (70, 110, 200), (30, 50, 120)))
    png(IMG / "entry_btn.png", 110, 110, rounded((110, 110), (80, 170, 110), (30, 100, 60)))
    png(IMG / "red_dot.png", 32, 32, disc(32, (230, 40, 40), (255, 255, 255)))
    png(IMG / "icon_sign7.png", 70, 70, disc(70, (250, 210, 80), (200, 120, 20)))
    png(IMG / "icon_cdkey.png", 70, 70, rounded((70, 70), (200, 200, 210), (110, 110, 130)))
    png(IMG / "corner_btn.png", 120, 120, disc(120, (60, 80, 150), (230, 230, 255)))
    png(IMG / "menu_entry.png", 100, 100, disc(100, (250, 170, 60), (255, 255, 255)))
    png(IMG / "arrow.png", 80, 80, arrow(80))


def sprite(name):
    return f"Img/mapside/{name}"


def column_label(text_key=None):
    # Inside the button's lower edge, as wide as the button: the text shrinks to fit.
    return label(text_key, size=(L.SLOT - 6, 32), pos=(0, -30), font_size=20)


def label(text_key=None, size=(140, 40), pos=(0, -38), font_size=22, name="Text"):
    comp = {"type": "Text", "text": "", "fontSize": font_size, "alignment": "MiddleCenter",
            "color": "#FFFFFFFF", "raycastTarget": False, "font": FONT}
    node = {"name": name, "position": list(pos), "size": list(size), "components": [comp]}
    if text_key:
        node["components"].append({"type": "LanguageText", "key": text_key})
    return node


# ---------------------------------------------------------------- side column

# (kind, label key for kinds that have none of their own)
SIDE = [
    ("haohualibao", "MapSideGift"),
    ("Time24libao", "MapSide24h"),
    ("qiandao", "MapSideSign7"),
    ("zhuanpan", "MapSideWheel"),
    ("paihangbang", None),
    ("shipingjiangli", None),
    ("cdkey", None),
    ("beibao", None),
    ("shangdian", None),
]


def side_button(kind, key, y):
    gift = kind in ("haohualibao", "Time24libao")
    behaviour = {"type": "ClickBtnFun", "EnumUITypeType": kind}
    if gift:
        behaviour["ChangeSp"] = [sprite(f"lb_bg_{i}") for i in range(3)]
        behaviour["ChangeText"] = [sprite(f"lb_text_{i}") for i in range(12)]
    if kind == "haohualibao":
        # The pack's label picture, over the lower edge of the button.
        dot = {"name": "BtnImg", "position": [0, -8], "size": [L.SLOT, 32],
               "components": [{"type": "Image", "sprite": sprite("lb_text_0"), "raycastTarget": False}]}
    else:
        dot = {"name": "BtnImg", "position": [36, 36], "size": [28, 28],
               "components": [{"type": "Image", "sprite": sprite("red_dot"), "raycastTarget": False}]}
    button = {
        "name": "Btn",
        "size": [L.SLOT, L.SLOT],
        "components": [{"type": "Image", "sprite": sprite("side_btn"), "raycastTarget": True}, "Button", behaviour],
        "children": [column_label(key), dot],
    }
    return {"name": f"Slot_{kind}", "position": [L.COLUMN_X, y], "size": [L.SLOT, L.SLOT], "children": [button]}


def side_column():
    return {
        "name": "SideColumn",
        "about": "The map's side buttons, one slot each; a button whose feature is used up removes its slot.",
        "scale": [0.01, 0.01, 1],
        "size": [1080, 1920],
        "children": [side_button(kind, key, L.slot_y(L.FEATURE_SLOTS + i)) for i, (kind, key) in enumerate(SIDE)],
    }


# ---------------------------------------------------------------- feature entries

ENTRIES = [
    ("Haohua", "MapEntryLuxury", "BuyHaohuaLIbao", {"isHaohua": 1}),
    ("Sign7", "MapSideSign7", "ClickSign7", {"SevLogin1": 1, "LIcon": [sprite("icon_sign7")]}),
    ("Sign31", "IconName5", "ClickSign31", {}),
    ("Beibao", "IconName4", "ClickBeibaoBackPack", {}),
    ("Shouchong", "MapEntryFirstPay", "ClickShouchonglibao", {}),
    ("Zhuanpan", "MapSideWheel", "ClickZhuanpan", {"zhuanpan": 1}),
    ("Cdkey", "IconName6", "Clickkey", {"cdkey": 1, "LIcon": [sprite("icon_cdkey")]}),
    # The shop entry also folds the windmill menu after every tap.
    ("Shop", "IconName3", "ClickShopUI", {"bother": True}),
    # Last, so that the gap it leaves when it removes itself is at the bottom.
    ("Renwu", "MapEntryTask", "ClickXinshourenwu", {"isrenwu": 1}),
]


def entry(name, key, handler, roles, y):
    behaviour = {"type": "OpenScript", "onClick": handler, **roles}
    return {
        "name": f"Entry{name}",
        "position": [-L.COLUMN_X, y],
        "size": [L.SLOT, L.SLOT],
        "components": [{"type": "Image", "sprite": sprite("entry_btn"), "raycastTarget": True}, "Button", behaviour],
        "children": [
            {"name": "Image", "position": [0, 10], "size": [60, 60],
             "components": [{"type": "Image", "color": "#FFFFFF40", "raycastTarget": False}]},
            column_label(key),
        ],
    }


def feature_entries():
    return {
        "name": "FeatureEntries",
        "about": "The map's feature entry buttons; each names its press handler and its role flags.",
        "scale": [0.01, 0.01, 1],
        "size": [1080, 1920],
        "children": [entry(*e, L.slot_y(L.FEATURE_SLOTS + i)) for i, e in enumerate(ENTRIES)],
    }


# ---------------------------------------------------------------- corner menus

def round_button(name, pos, key, size=100, sprite_name="menu_entry", scale=None):
    node = {"name": name, "position": list(pos), "size": [size, size],
            "components": [{"type": "Image", "sprite": sprite(sprite_name), "raycastTarget": True}, "Button"],
            "children": [label(key, size=(size - 6, 34), pos=(0, 0), font_size=20)]}
    if scale is not None:
        node["scale"] = [scale, scale, 1]
    return node


def row_x(name):
    return L.ROW[name][0]


def corner_button(name, arrow_child=False):
    # The corner's hit area for the tap-outside test carries the menu's name.
    node = {"name": name, "size": [L.CORNER, L.CORNER],
            "components": [{"type": "Image", "sprite": sprite("corner_btn"), "raycastTarget": True}, "Button",
                           {"type": "BoxCollider", "size": [L.CORNER, L.CORNER], "isTrigger": True}]}
    if arrow_child:
        node["children"] = [{"name": "btnImg", "size": [64, 64],
                             "components": [{"type": "Image", "sprite": sprite("arrow"), "raycastTarget": False}]}]
    else:
        node["children"] = [{"name": "Label", "size": [L.CORNER, L.CORNER],
                             "components": [{"type": "Text", "text": "\u2261", "fontSize": 56,
                                             "alignment": "MiddleCenter", "color": "#FFFFFFFF",
                                             "raycastTarget": False, "font": FONT}]}]
    return node


def leftdown():
    return {
        "name": "LeftdownMenu",
        "about": "The lower-left fly-out menu (bag, settings, exit) and the chapter-list, leaderboard and monthly-pass buttons.",
        "scale": [0.01, 0.01, 1],
        "position": [0, 0, -2],
        "size": [1080, 1920],
        "behaviour": "Leftdown",
        "children": [
            {"name": "Corner", "position": [row_x("leftdown"), L.ROW_Y], "size": [L.CORNER, L.CORNER], "children": [
                round_button("bag", (0, 0), "IconName4", size=L.FAN_ENTRY, scale=0),
                round_button("set", (0, 0), "MapMenuSet", size=L.FAN_ENTRY, scale=0),
                round_button("exit", (0, 0), "MapMenuExit", size=L.FAN_ENTRY, scale=0),
                corner_button("leftdown"),
            ]},
            *[round_button(name, (row_x(name), L.ROW_Y), key, size=L.ROW[name][1], sprite_name="entry_btn")
              for name, key in (("MapListBtn", "MapMenuMap"), ("GoogleBtn", "IconName2"),
                                ("MonthDingYueBtn", "MapMenuPass"))],
        ],
    }


def rightdown_menu():
    return {
        "name": "rightdownMenu",
        "about": "The lower-right fly-out menu: one entry that slides up, and the corner's arrow that turns.",
        "scale": [0.01, 0.01, 1],
        "position": [0, 0, -2],
        "size": [1080, 1920],
        "behaviour": "rightdown",
        "children": [
            {"name": "Corner", "position": [row_x("rightdown"), L.ROW_Y], "size": [L.CORNER, L.CORNER], "children": [
                round_button("googleRight", (0, 0), "IconName2", scale=0),
                corner_button("rightdown", arrow_child=True),
            ]},
        ],
    }


def advert_entry():
    return {
        "name": "BuyBubble10Ad",
        "about": "The rewarded advert for five more bubbles behind the level's buy-shots button.",
        "behaviour": "OpenScript",
    }


def write(path, tree):
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    draw_art()
    write(PREFABS / "Map" / "SideColumn.json", side_column())
    write(PREFABS / "Map" / "FeatureEntries.json", feature_entries())
    write(PREFABS / "Map" / "Leftdown.json", leftdown())
    write(PREFABS / "Map" / "rightdown.json", rightdown_menu())
    write(PREFABS / "Game" / "BuyBubble10Ad.json", advert_entry())


if __name__ == "__main__":
    main()
