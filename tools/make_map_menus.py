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
from pathlib import Path

import map_layout as L
from templatetree import dressed  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent / "resources"
IMG = ROOT / "Img" / "mapside"
PREFABS = ROOT / "Prefabs"
FONT = "Rounded_Bold_SDF"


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
    path.write_text(json.dumps(dressed(tree), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    write(PREFABS / "Map" / "SideColumn.json", side_column())
    write(PREFABS / "Map" / "FeatureEntries.json", feature_entries())
    write(PREFABS / "Map" / "Leftdown.json", leftdown())
    write(PREFABS / "Map" / "rightdown.json", rightdown_menu())
    write(PREFABS / "Game" / "BuyBubble10Ad.json", advert_entry())


if __name__ == "__main__":
    main()
