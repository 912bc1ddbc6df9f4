#!/usr/bin/env python3
"""Writes the templates of the level start and the win screen into
resources/Prefabs/: the level-start panel, its booster toggle, the two further
start-panel kinds, the booster unlock tip (the panel and the older window),
the win screen of the game scene and the pre-level booster effects.

Run from anywhere:  python3 tools/make_level_start_templates.py
Re-running rewrites the files exactly.
"""
import json

from templatetree import RESOURCES, button, image, node, panel_root, text, window_root, write_json

PREFABS = RESOURCES / "Prefabs"

BROWN = "#5A3214FF"
CREAM = "#F6E7C8FF"


SHADOW = {"type": "Shadow", "effectColor": "#00000060", "effectDistance": [2, -3]}


def bound_text(name, value, size, pos, box, color="#FFFFFFFF", outline=None):
    """A text as the bindings read it: with its shadow and size fitter."""
    return node(name, pos, box, [text(value, size, color, outline=outline), SHADOW, "ContentSizeFitter"])


def play_panel():
    stars = []
    for i, (x, y) in enumerate([(-170, 0), (0, 25), (170, 0)], start=1):
        stars.append(node(f"starbg{i}", (x, y), (130, 130), [image("Img/PlayUI/star_bg")], [
            node(f"star{i}", None, (130, 130), [image("Img/PlayUI/star")], active=False)]))
    top = [
        bound_text("PlayUILevelTitle", "Level", 72, (0, 530), (700, 110), outline="#7A3B00FF"),
        node("CenterImag", (0, 200), (800, 420), [image(color="#EBD3A5FF")]),
        node("StarPanel", (0, 330), (560, 170), [image(color="#00000000")], stars),
        bound_text("LevelRemarkText", "", 40, (0, 150), (740, 90), color=BROWN),
        node("SkillSelect", (0, -210), (600, 200), [image(color="#E3C48FFF")], [
            node("PlaySkillSelectFather", None, (600, 170), [
                {"type": "GridLayoutGroup", "cellSize": [140, 150], "spacing": [14, 0],
                 "childAlignment": "MiddleCenter", "constraint": "FixedRowCount", "constraintCount": 1}])]),
        button("StartBtn", (0, -430), (460, 150), "Img/PlayUI/btn_green", children=[
            bound_text("PlayUIStarBtnText", "Play", 60, (30, 0), (300, 100), outline="#1E5A14FF"),
            node("finger", (150, -50), (120, 120), [
                {"type": "SkeletonAnimation", "skeleton": "Spine/Level/finger", "animation": "finger", "loop": True}]),
        ]),
        button("ostrelAdBtn1", (0, -430), (460, 150), "Img/PlayUI/btn_green", active=False, children=[
            bound_text("PlayUIStarBtnText (1)", "Play", 60, (0, 0), (300, 100), outline="#1E5A14FF")]),
        button("ostrelAdBtn2", (0, -590), (300, 110), "Img/PlayUI/btn_video", active=False),
        button("CloseButton", (390, 560), (110, 110), "Img/PlayUI/btn_close"),
        node("GuideImg", (0, -80), (90, 110), [image("Img/PlayUI/guide_arrow")], active=False),
        node("ChinaLoveImage", (-150, -430), (80, 72), [image("Img/PlayUI/heart")]),
        node("LoveMove", (-150, -430), (80, 72), [image("Img/PlayUI/heart")], [
            node("fx_life", None, (160, 160), active=False, children=[
                node("ui_elf", None, (160, 160), [
                    {"type": "SkeletonAnimation", "skeleton": "Spine/Level/fx_life", "animation": "ui_elf",
                     "loop": False}])])], active=False),
    ]
    return panel_root("PlayPanel", "PlayPanel", [node("Top", (0, 0), (900, 1280), [image(color=CREAM)], top)])


def skill_toggle():
    return {"name": "PlaySkillSelect", "size": [140, 150], "behaviour": "PlaySkillSelect",
            "components": [image("Img/skillicon/play_icon_prop_1", touch=True), "Button"],
            "children": [
                node("SkillNumberBg", (45, -50), (64, 48), [image(color="#D9482BFF")], [
                    node("SkillCountText", None, (64, 48), [text("+", 34)])]),
                node("SkillSelect", (45, -50), (56, 56), [image("Img/PlayUI/tick")], active=False),
                node("UnSkillRemark", (0, -90), (160, 40), [text("", 22, BROWN)], active=False),
                node("bag_icon_timelimit", (-45, 50), (48, 48), [image("Img/skillicon/bag_icon_timelimit")],
                     active=False),
            ]}


def play_kind(name, behaviour, with_enter):
    body = [
        node("BuyBubbleTitleBg", (0, 420), (700, 120), [image(color="#D98C3AFF")], [
            node("AdAwardTitle", None, (660, 100), [text("", 56)])]),
        node("Count", (0, 150), (400, 100), [text("", 60, BROWN)]),
        node("AdAwardRemark", (0, 30), (700, 90), [text("", 38, BROWN)]),
        node("Text", (0, -90), (700, 90), [text("", 34, BROWN)]),
        button("CloseButton", (380, 440), (100, 100), "Img/PlayUI/btn_close"),
    ]
    if with_enter:
        body.append(node("Down", (0, -300), (700, 220), children=[
            node("bg", None, (700, 220), [image(color="#E3C48FFF")]),
            node("Icon", (-220, 0), (140, 140), [image("Img/skillicon/play_icon_prop_3")]),
            button("EnterBtn", (120, 0), (320, 130), "Img/PlayUI/btn_green", children=[
                node("AdAwardUIOK", None, (300, 100), [text("", 48)])]),
        ]))
    return panel_root(name, behaviour, [node("bg", None, (880, 1040), [image(color=CREAM)], body)])


def skill_tip_body():
    """The tip's widgets, the same in the panel and in the older window."""
    return [
        bound_text("SkillTipUITitle", "", 64, (0, 380), (700, 110), outline="#7A3B00FF"),
        node("SkillIcon", (0, 120), (224, 220), [image("Img/skillicon/play_icon_prop_1")]),
        bound_text("SkillTipUIRemark", "", 38, (0, -100), (720, 200), color=BROWN),
        button("OKBtn", (0, -340), (400, 140), "Img/PlayUI/btn_green", children=[
            bound_text("SkillTipUIOKBtn", "OK", 56, (0, 0), (360, 110), outline="#1E5A14FF")]),
    ]


def skill_tip():
    return panel_root("SkillTipPanel", "SkillTipPanel",
                      [node("bg", None, (860, 1000), [image(color=CREAM)], skill_tip_body())])


def skill_tip_window():
    return window_root("SkillTipUI", "SkillTipUI", skill_tip_body(), (860, 1000),
                       about="The older window SkillTipUI: generated by tools/make_level_start_templates.py",
                       panel_color=CREAM)


def win_screen():
    """The game scene's win screen: a world-space part that comes in when the
    last firework has gone up, and a canvas over the board with the panel."""
    stars = [node(f"Start{i}", (x, y), (170, 170), [image("Img/WinUI/star")], active=False)
             for i, (x, y) in enumerate([(-200, 0), (0, 40), (200, 0)], start=1)]
    frames = [node(f"StarFrame{i}", (x, y), (170, 170), [image("Img/WinUI/star_bg")])
              for i, (x, y) in enumerate([(-200, 0), (0, 40), (200, 0)], start=1)]
    fireworks = [node(f"yanhua{i}", (x, 620), (10, 10), [
        {"type": "ParticleEffect", "duration": 2.0, "loop": True, "count": 24, "spread": 300, "dotSize": 14}], active=False)
        for i, x in enumerate([-300, 0, 300], start=1)]
    glows = [node(f"Movebg{i}", (x, 330 + y), (300, 300), [image("Img/WinUI/glow")])
             for i, (x, y) in enumerate([(-200, 0), (0, 40), (200, 0)], start=1)]
    panel = node("Movepanel1", None, (1080, 1920), children=[
        node("WinShade", (0, 0), (1080, 1920), [image(color="#0A102080")]),
        node("WinBody", (0, 150), (900, 1100), [image(color="#F6E7C8FF")]),
        node("WinTitle", (0, 560), (760, 150), [image(color="#E9A23BFF")], [
            node("LevelTexten", (-60, 0), (400, 110), [text("Level", 64, "#FFFFFFFF", outline="#7A3B00FF")]),
            node("LevelNumberen", (170, 0), (200, 110), [text("1", 64, "#FFFFFFFF", outline="#7A3B00FF")])]),
    ] + glows + [
        node("Movepanel2", (0, 330), (700, 260), children=frames + stars),
        node("ScoreBg", (0, 60), (600, 130), [image(color="#EBD3A5FF")], [
            node("scoreTexten", None, (560, 120), [text("0", 72, BROWN)])]),
        node("CoinBg", (0, -110), (420, 110), [image(color="#EBD3A5FF")], [
            node("CoinIcon", (-130, 0), (80, 80), [image("Img/WinUI/coin")]),
            node("addgold", (50, 0), (260, 100), [text("+0", 60, "#D98C00FF")])]),
        button("ButtonNext", (0, -330), (440, 150), "Img/PlayUI/btn_green", active=False, children=[
            node("ButtonNextText", None, (400, 120), [text("Next", 60, "#FFFFFFFF", outline="#1E5A14FF")])]),
    ] + fireworks)
    return {"name": "WinPanmove", "behaviour": "WinPanmove", "children": [
        # The ribbon stands where the shooter is: it shows only once the win sweep
        # has used the last bubble, and slides away with MoveObj.
        node("MoveObj", (0, -4.2), None, children=[
            node("WinRibbon", None, None, [{"type": "SpriteRenderer", "sprite": "Img/WinUI/ribbon",
                                            "size": [6.4, 1.2], "sortingOrder": 40}], active=False)]),
        node("WinCanvas", None, (1080, 1920), [{"type": "Canvas", "sortingOrder": 20}], [panel]),
    ]}


def booster_effects():
    """The icon and the three effects of the pre-level boosters' activation."""
    def effect(name, clip_size):
        return {"name": name, "size": [clip_size, clip_size], "components": [
            {"type": "SkeletonAnimation", "skeleton": f"Spine/Level/{name}", "animation": "idle", "loop": True}]}
    icon = {"name": "SkillImgObj", "size": [112, 110], "components": [image("Img/skillicon/play_icon_prop_1")]}
    return {"SkillImgObj": icon, "fx_prop1_MaxLine": effect("fx_prop1_MaxLine", 200),
            "fx_prop2_Bubble3": effect("fx_prop2_Bubble3", 160), "fx_prop3_addBubble": effect("fx_prop3_addBubble", 160)}


def write(relative, value):
    write_json(PREFABS / relative, value)


def main():
    write("Panels/PlayPanel.json", play_panel())
    write("Panels/PlaySkillSelect.json", skill_toggle())
    write("Panels/Play2Panel.json", play_kind("Play2Panel", "Play2Panel", True))
    write("Panels/Play3Panel.json", play_kind("Play3Panel", "Play3Panel", False))
    write("Panels/SkillTipPanel.json", skill_tip())
    write("UI/SkillTipUI.json", skill_tip_window())
    write("Game/WinPanmove.json", win_screen())
    for name, value in booster_effects().items():
        write(f"Game/{name}.json", value)
    for name in ("fx_prop1_MaxLine", "fx_prop2_Bubble3", "fx_prop3_addBubble"):
        spine = PREFABS.parent / "Spine" / "Level" / f"{name}.json"
        spine.write_text(json.dumps({"clips": {"idle": 1.0, "hit": 0.8}, "skins": ["default"], "size": [1.0, 1.0]})
                         + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
