"""Every picture the game loads, drawn from the art kit: its resource path,
its pixel size (the templates and the layout rely on these sizes) and how it
is drawn. `catalogue()` lists them in a fixed order.
"""
import colorsys
import math
import sys
from pathlib import Path

from kit import (BOOSTER_ICONS, BUBBLE, BUCKET_ICONS, BUCKET_TONES, GOLD, GOLD_DARK, INK, PAPER, TONES,
                 WHITE, WOOD, WOOD_DARK, Svg, badge, ball, button, circle, close_button, darker, ellipse, embed, f,
                 hex_bubble, icon, level_button, lighter, mix, panel, path, path_dot, poly, progress_bar, rect,
                 round_button, star_points, title_band)

PICTURES = []


def picture(rel, w, h):
    def register(draw):
        PICTURES.append((rel, w, h, draw))
        return draw

    return register


def add(rel, w, h, draw):
    PICTURES.append((rel, w, h, draw))


def catalogue():
    return list(PICTURES)


# ------------------------------------------------------------------ shared pictures
def icon_only(name, pad=0.04, colour=None):
    def draw(s):
        size = min(s.width, s.height) * (1 - 2 * pad)
        icon(s, name, (s.width - size) / 2, (s.height - size) / 2, size, colour)

    return draw


def icon_on_ball(name, tone, scale=0.62):
    def draw(s):
        r = min(s.width, s.height) / 2 * 0.92
        round_button(s, s.width / 2, s.height / 2 - r * 0.04, r, tone)
        size = r * 2 * scale
        icon(s, name, (s.width - size) / 2, (s.height - size) / 2 - r * 0.06, size)

    return draw


def flat_button(tone, state="normal", name=None):
    def draw(s):
        button(s, 2, 2, s.width - 4, s.height - 4, tone, state)
        if name:
            size = (s.height - 4) * 0.62
            icon(s, name, s.width * 0.12, (s.height - size) / 2 - s.height * 0.03, size)

    return draw


def star_socket(colour):
    def draw(s):
        size = min(s.width, s.height) * 0.94
        icon(s, "star_empty", (s.width - size) / 2, (s.height - size) / 2, size, colour)

    return draw


def glow(colour="#FFF4B0"):
    def draw(s):
        g = s.radial([(0, colour + "F0"), (0.45, colour + "80"), (1, colour + "00")])
        rect(s, 0, 0, s.width, s.height, 0, g)

    return draw


# ------------------------------------------------------------------ the board
for n in range(1, 6):
    def pointer(s, n=n):
        c = BUBBLE[n]
        circle(s, 13, 13, 11, s.radial([(0, lighter(c, 0.6)), (0.6, c), (1, darker(c, 0.3))], 0.4, 0.35, 0.6), WHITE, 2.5)
    add(f"Img/pointer/pointer{n}.png", 26, 26, pointer)


@picture("Img/pointer/pointer0.png", 18, 17)
def pointer0(s):
    circle(s, 9, 8.5, 7, s.radial([(0, WHITE), (1, "#D8E4F4")]), INK, 1.5)


@picture("Img/Game/aim_tip.png", 64, 64)
def aim_tip(s):
    circle(s, 32, 32, 28, "#FFFFFF30", WHITE, 4)
    for a in range(0, 360, 45):
        x, y = 32 + 28 * math.cos(math.radians(a)), 32 + 28 * math.sin(math.radians(a))
        circle(s, x, y, 2.5, GOLD)


@picture("Img/Game/fx_mofa_elf_select.png", 64, 64)
def elf_select(s):
    circle(s, 32, 32, 29, "none", "#FFF07A", 5)
    circle(s, 32, 32, 24, "none", "#D8A8FF", 2)
    for a in range(0, 360, 90):
        x, y = 32 + 29 * math.cos(math.radians(a + 45)), 32 + 29 * math.sin(math.radians(a + 45))
        path(s, poly(star_points(x, y, 6, 0.4)), WHITE, GOLD_DARK, 1)


@picture("Img/Game/fly_deadline.png", 256, 8)
def fly_deadline(s):
    rect(s, 0, 2, 256, 4, 2, "#FF6A5A66")
    for x in range(0, 256, 16):
        rect(s, x + 2, 2.5, 10, 3, 1.5, "#FFE0D8")


# Kept light enough that the dimming of sword and elf shots shows.
CHAPTER_SKIES = [("#2A3C7A", "#8AA8EE"), ("#1E5A72", "#7ED0E0"), ("#55307A", "#C69AE8"), ("#7A4A24", "#F0B87A"),
                 ("#1E5A3A", "#86D8A0"), ("#7A2452", "#F090B8"), ("#3A4A6A", "#A8B8D8")]


def game_background(top, bottom, seed):
    def draw(s):
        rect(s, 0, 0, s.width, s.height, 0, s.linear([(0, bottom), (1, top)]))
        for k in range(14):
            x = (k * 53 + seed * 31) % s.width
            y = (k * 97 + seed * 17) % s.height
            r = 6 + (k * 7 + seed) % 14
            circle(s, x, y, r, "#FFFFFF14", "#FFFFFF30", 1.2)
        for k in range(3):
            ellipse(s, (k * 70 + seed * 23) % s.width, s.height * (0.85 + 0.05 * k), 60, 18, "#FFFFFF10")

    return draw


add("Img/Game/game_bg.png", 180, 320, game_background(*CHAPTER_SKIES[0], 0))
for n in range(1, 7):
    add(f"Img/Game/game_bg_{n}.png", 180, 320, game_background(*CHAPTER_SKIES[n], n))


# The board's overlays and figures, drawn by their skeletons at the skeleton's size.
add("Spine/Board/fx_cloud.png", 128, 128, icon_only("cloud", 0.0))
add("Spine/Board/fx_lian.png", 128, 128, icon_only("chain", 0.02))
add("Spine/Board/fx_suo.png", 128, 128, icon_only("lock", 0.06))
add("Spine/Board/SubMen.png", 128, 128, icon_only("door", 0.02))
add("Spine/Board/fx_zhizhu.png", 128, 128, icon_only("spider", 0.02))
add("Spine/Board/fx_jingxian.png", 128, 128, icon_only("mirror", 0.04))
add("Spine/Board/fx_jingxiang_remove.png", 128, 128, glow("#BFEAFF"))
add("Spine/Board/fx_dost.png", 96, 96, icon_only("dot", 0.0))
add("Spine/Board/fx_dost_fly.png", 96, 96, icon_only("dot", 0.1))
add("Spine/Board/fx_tianchong.png", 128, 128, icon_only("bucket_tool", 0.06))
add("Img/Game/tianchong_fly.png", 96, 96, icon_only("bucket_tool", 0.06))


@picture("Spine/Board/fx_ganran.png", 128, 128)
def infection(s):
    # Spider silk over a bubble: a web of threads with a pale veil.
    circle(s, 64, 64, 58, "#FFFFFF30")
    for k in range(8):
        a = math.radians(k * 45)
        path(s, f"M64,64 L{f(64 + 60 * math.cos(a))},{f(64 + 60 * math.sin(a))}", "none", "#F4F4FA", 3)
    for r in (20, 36, 52):
        pts = [(64 + r * math.cos(math.radians(k * 45)), 64 + r * math.sin(math.radians(k * 45))) for k in range(8)]
        path(s, poly(pts), "none", "#F4F4FA", 2.5)


add("Spine/Board/fx_ganran_dye.png", 128, 128, glow("#FF9AE0"))
add("Spine/Board/DownBubble_energy_glow.png", 128, 128, glow("#D8A8FF"))
add("Spine/Elves/energy.png", 96, 96, glow("#FFF07A"))


@picture("Spine/Elves/gezhao.png", 128, 128)
def shield(s):
    circle(s, 64, 64, 58, s.radial([(0, "#BFEAFF00"), (0.8, "#BFEAFF40"), (1, "#BFEAFFB0")]), "#8FD3FF", 3)
    ellipse(s, 44, 36, 16, 8, "#FFFFFF88")


def elf_picture(colour, transparent_face=True):
    def draw(s):
        # The face stays clear so that the bubble's own colour shows through it.
        w = s.width / 100
        g = f'<g transform="scale({f(w)})">'
        inner = Svg(100, 100)
        inner._ids = s._ids
        for sx in (-1, 1):
            ellipse(inner, 50 + sx * 33, 46, 18, 12, "#FFFFFFD8", INK, 3)
            ellipse(inner, 50 + sx * 31, 58, 11, 7, "#FFFFFFB0", INK, 2)
            path(inner, f"M{50 + sx * 10},26 Q{50 + sx * 16},10 {50 + sx * 24},10", "none", INK, 4)
            circle(inner, 50 + sx * 24, 10, 5, GOLD, INK, 2)
        circle(inner, 50, 56, 28, colour if not transparent_face else "#FFFFFF26", INK, 4)
        path(inner, "M26,44 C30,22 70,22 74,44 C64,36 36,36 26,44 Z", "#FFE27A", INK, 3)  # a cap of hair
        for sx in (-1, 1):
            ellipse(inner, 50 + sx * 11, 54, 6, 8, INK)
            circle(inner, 50 + sx * 11 - 2, 51, 2.5, WHITE)
            ellipse(inner, 50 + sx * 20, 65, 5, 3.5, "#FF8FB0AA")
        path(inner, "M41,68 Q50,77 59,68", "none", INK, 4)
        s._ids = inner._ids
        s.defs.extend(inner.defs)
        s.add(g + "".join(inner.body) + "</g>")

    return draw


add("Spine/Elves/elfin.png", 96, 96, elf_picture(None))
add("Spine/Elves/bigElf.png", 192, 192, elf_picture(None))
add("Spine/Elves/elfin_diaoluo.png", 96, 96, elf_picture("#47C24D", False))
add("Spine/Elves/flyobj.png", 64, 64, icon_only("fly", 0.0))
add("Img/Game/fx_flyobj_2.png", 96, 96, icon_only("fly", 0.02))
add("Spine/Boss/BossHuangChong.png", 256, 256, icon_only("boss", 0.02))


@picture("Img/gameui/game_icon_elf_1.png", 54, 58)
def goal_elf_small(s):
    elf_picture("#47C24D", False)(s)


@picture("Img/gameui/game_icon_elf_2.png", 54, 58)
def goal_elf_big(s):
    elf_picture("#A352E0", False)(s)


add("Img/gameui/game_icon_boss.png", 110, 110, icon_on_ball("boss", "gold", 0.8))


@picture("Img/gameui/game_boss_hp.png", 300, 36)
def boss_hp(s):
    progress_bar(s, 2, 2, 296, 32, 1.0, "red")


def shots_bubble(sign, tone):
    def draw(s):
        c = s.width / 2
        ball(s, c, c, c * 0.9, TONES[tone][1])
        s.text(c, c + s.width * 0.14, sign + "3", s.width * 0.38, WHITE, INK, s.width * 0.03)

    return draw


add("Img/bubble_add3_3.png", 96, 96, shots_bubble("+", "green"))
add("Img/bubble_minus3_3.png", 96, 96, shots_bubble("-", "red"))


@picture("Img/game/levelUP.png", 480, 160)
def level_up(s):
    title_band(s, 10, 30, 460, 100, "purple")
    s.text(240, 100, "LEVEL UP!", 54, GOLD, INK, 5)


# Score and combo digits: bold, rimmed numerals in two sizes.
for d in range(10):
    def score_digit(s, d=d):
        s.text(s.width / 2, s.height * 0.83, str(d), s.height * 0.95, "#FFF27A", INK, s.height * 0.09)
    add(f"Img/combo/game_score_{d}.png", 28, 36, score_digit)

    def combo_digit(s, d=d):
        fill = s.linear([(0, "#FFFFFF"), (0.5, "#FFD23A"), (1, "#FF8A1E")])
        s.add(f'<text x="{f(s.width / 2)}" y="{f(s.height * 0.85)}" font-family="DejaVu Sans" font-weight="bold" '
              f'font-size="{f(s.height * 0.98)}" text-anchor="middle" fill="none" stroke="{INK}" '
              f'stroke-width="{f(s.height * 0.16)}" stroke-linejoin="round">{d}</text>')
        s.add(f'<text x="{f(s.width / 2)}" y="{f(s.height * 0.85)}" font-family="DejaVu Sans" font-weight="bold" '
              f'font-size="{f(s.height * 0.98)}" text-anchor="middle" fill="{fill}">{d}</text>')
    add(f"Img/combo/game_num_combo_{d}.png", 40, 52, combo_digit)


@picture("Img/combo/game_combo_bg.png", 260, 110)
def combo_bg(s):
    title_band(s, 4, 14, 252, 80, "purple")


@picture("Img/game/tip_bg.png", 320, 110)
def tip_bg(s):
    rect(s, 6, 10, 308, 90, 40, "#3A2346CC", GOLD, 4)


add("Img/game/goal_elf.png", 110, 110, lambda s: (round_button(s, 55, 53, 50, "green"), elf_picture("#47C24D", False)(s)))
add("Img/game/goal_fly.png", 110, 110, icon_on_ball("fly", "blue", 0.78))
add("Img/game/game_pause.png", 110, 110, icon_on_ball("pause", "blue", 0.55))
add("Img/game/icon_diamond.png", 80, 80, icon_only("diamond", 0.04))
add("Img/game/icon_video.png", 80, 80, icon_only("video", 0.04))
add("Img/Game/diamond.png", 70, 70, icon_only("diamond", 0.04))


@picture("Img/game/game_buybubble.png", 190, 130)
def buy_bubble(s):
    button(s, 4, 8, 182, 116, "orange")
    for cx, n in ((60, 1), (95, 3), (130, 4)):
        ball(s, cx, 56, 20, BUBBLE[n], INK, 2.5)
    icon(s, "plus", 140, 60, 44)


# In-level boosters (bomb, sword, magic elf) and their button.
add("Img/game/skill_btn_bg.png", 120, 120, lambda s: round_button(s, 60, 58, 54, "purple"))
for n, name in ((1, "bomb"), (2, "sword"), (3, "magic_elf")):
    add(f"Img/game/skill_icon_{n}.png", 96, 96, icon_only(name, 0.06))
add("Img/game/skill_icon_lock.png", 96, 96, icon_on_ball("lock", "grey", 0.6))
add("Img/game/skill_count_bg.png", 54, 54, lambda s: badge(s, 27, 27, 25, None, "red"))
add("Img/game/skill_count_null.png", 54, 54, lambda s: (badge(s, 27, 27, 25, None, "green"),
                                                       icon(s, "plus", 12, 12, 30)))


def time_limit(s):
    c = s.width / 2
    badge(s, c, c, c * 0.95, None, "orange")
    icon(s, "clock", c * 0.35, c * 0.35, c * 1.3)


add("Img/game/bag_icon_timelimit.png", 50, 50, time_limit)
add("Img/game/bag_icon_timelimit_en.png", 50, 50, time_limit)
add("Img/skillicon/bag_icon_timelimit.png", 48, 48, time_limit)

# Pre-level boosters (long aim, three bubbles, more shots, bucket) and the locked look.
for n in range(1, 5):
    add(f"Img/skillicon/play_icon_prop_{n}.png", 112, 110,
        icon_on_ball(BOOSTER_ICONS[n] if n < 4 else "bucket_tool", ("blue", "purple", "green", "orange")[n - 1], 0.62))
add("Img/skillicon/play_icon_lock.png", 112, 110, icon_on_ball("lock", "grey", 0.58))


# The bottom buckets and the bucket booster's pictures.
def bucket(element):
    def draw(s):
        w, h = s.width, s.height
        tone = TONES[BUCKET_TONES[element]]
        ellipse(s, w / 2, h * 0.92, w * 0.36, h * 0.06, "#00000040")
        path(s, poly([(w * 0.12, h * 0.22), (w * 0.88, h * 0.22), (w * 0.76, h * 0.92), (w * 0.24, h * 0.92)]),
             s.linear([(0, "#D8925A"), (1, "#8A4A1A")], 0, 0, 1, 0), INK, 4)
        for t in (0.35, 0.5, 0.65):
            x = w * t
            path(s, f"M{f(x)},{f(h * 0.24)} L{f(w / 2 + (x - w / 2) * 0.85)},{f(h * 0.9)}", "none", "#6E3A1288", 2)
        rect(s, w * 0.14, h * 0.44, w * 0.72, h * 0.16, 4, s.linear([(0, tone[0]), (1, tone[2])]), INK, 3)
        ellipse(s, w / 2, h * 0.22, w * 0.39, h * 0.1, "#3A2346", INK, 4)
        size = h * 0.42
        icon(s, BUCKET_ICONS[element], (w - size) / 2, h * 0.31, size)

    return draw


for element in (1, 2, 4, 5):
    add(f"Img/Game/mutong_{element}.png", 170, 120, bucket(element))
for n, element in enumerate((1, 2, 4, 5), 1):
    add(f"Img/Game/gang_icon_{n}.png", 120, 120, icon_on_ball(BUCKET_ICONS[element], BUCKET_TONES[element], 0.62))


@picture("Img/Game/mutong_fill.png", 90, 22)
def bucket_fill(s):
    rect(s, 1, 1, 88, 20, 10, s.linear([(0, "#FFF07A"), (1, "#F59A2C")]))
    rect(s, 6, 4, 78, 5, 2.5, "#FFFFFF99")


@picture("Img/Game/mutong_gauge.png", 110, 90)
def bucket_gauge(s):
    progress_bar(s, 4, 60, 102, 24, 0, "gold")
    for k in range(3):
        icon(s, "star_empty", 12 + k * 30, 14, 28)


add("Img/Game/mutong_light.png", 160, 160, glow("#FFE27A"))
add("Img/Game/shouzhi.png", 60, 60, icon_only("finger", 0.0))


@picture("Img/Game/han.png", 32, 42)
def sweat(s):
    path(s, "M16,2 C22,16 30,22 30,29 C30,37 24,41 16,41 C8,41 2,37 2,29 C2,22 10,16 16,2 Z",
         s.linear([(0, "#BFEAFF"), (1, "#3A9BEA")]), INK, 2)
    ellipse(s, 11, 27, 3, 5, "#FFFFFFCC")


# The tutorial's hand and arrows, and the board's booster effects.
add("Spine/Level/finger.png", 120, 120, icon_only("finger", 0.0))
add("Img/levelmap/finger.png", 80, 80, icon_only("finger", 0.0))
add("Spine/Level/guide_arrow.png", 70, 90, icon_only("arrow_down", 0.0))
add("Img/guide/guide_arrow.png", 70, 90, icon_only("arrow_down", 0.0))
add("Img/PlayUI/guide_arrow.png", 90, 110, icon_only("arrow_down", 0.0))
add("Spine/Level/fx_life.png", 96, 96, icon_only("lives", 0.06))
add("Spine/Level/fx_prop1_MaxLine.png", 128, 128, icon_only("aim_line", 0.06))
add("Spine/Level/fx_prop2_Bubble3.png", 128, 128, icon_only("three_balls", 0.06))
add("Spine/Level/fx_prop3_addBubble.png", 128, 128, icon_only("plus", 0.1))


def girl(dress, hair="#6E3A12"):
    def draw(s):
        w, h = s.width, s.height
        k = w / 120
        g = Svg(120, 160)
        g._ids = s._ids
        path(g, "M60,70 L30,140 L90,140 Z", g.linear([(0, lighter(dress, 0.3)), (1, dress)]), INK, 3)
        for sx in (-1, 1):
            path(g, f"M{60 + sx * 14},80 L{60 + sx * 34},112", "none", "#F2BC94", 7)
            rect(g, 60 + sx * 10 - 5, 138, 10, 18, 4, "#F2BC94", INK, 2)
        circle(g, 60, 44, 28, hair, INK, 3)
        circle(g, 60, 50, 22, "#FFE0C8", INK, 3)
        path(g, "M36,44 C40,18 80,18 84,44 C72,32 48,32 36,44 Z", hair)
        for sx in (-1, 1):
            circle(g, 60 + sx * 30, 50, 8, hair, INK, 2)
            circle(g, 60 + sx * 8, 50, 3.5, INK)
        path(g, "M53,60 Q60,66 67,60", "none", INK, 3)
        s._ids = g._ids
        s.defs.extend(g.defs)
        s.add(f'<g transform="scale({f(k)},{f(h / 160)})">' + "".join(g.body) + "</g>")

    return draw


add("Spine/Level/girl.png", 150, 190, girl("#F2679F"))
add("Spine/Map/girl.png", 120, 160, girl("#3A9BEA"))


# Guide pictures: a bit of board showing what the tutorial of that level explains.
# The tutorial's own list: the levels with a big guide panel and the kind each new-kind level brings.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from make_guide_content import BIG_PANEL_LEVELS, KIND_GUIDES  # noqa: E402

STEP_LESSONS = {1: "match", 2: "elf", 5: "bucket_full", 11: "bucket", 18: "fall", 21: "bomb", 24: "buckets3",
                27: "buckets3", 28: "three_balls", 41: "bucket", 44: "buckets4", 46: "sword", 56: "magic_elf"}
# What a new kind's picture shows, by the kind the guide names.
KIND_LESSONS = {"aim": "aim_line", "chain": "chain", "colour_changer": "pass", "big_elf": "elf", "stone": "spike",
                "lock": "lock_cloud", "extra_shots": "add3", "pass_through": "pass", "mirror": "mirror",
                "soft": "pass", "fire_lightning": "bomb", "ice_wood": "buckets4", "dye": "three_balls",
                "spider": "spider", "dots": "dots", "spike": "spike", "doors": "door", "random_dye": "three_balls",
                "bucket_filler": "bucket_tool", "hang_point": "hang", "magic_ball": "magic_elf",
                "elf_skill": "magic_elf", "shot_thief": "minus3", "cloud": "lock_cloud"}
GUIDE_LESSONS = {level: KIND_LESSONS.get(KIND_GUIDES[level][0], "match") if level in KIND_GUIDES
                 else STEP_LESSONS.get(level, "match") for level in BIG_PANEL_LEVELS}


def guide_picture(level):
    lesson = GUIDE_LESSONS[level]

    def draw(s):
        w, h = s.width, s.height
        rect(s, 3, 3, w - 6, h - 6, 24, s.linear([(0, "#6FAEEA"), (1, "#3A6EC0")]), WHITE, 5)
        r = 24
        colours = [1, 3, 2, 4, 5]
        highlight = set()
        for row in range(3):
            for col in range(11):
                x = 50 + col * 2 * r + (r if row % 2 else 0)
                y = 42 + row * r * 1.72
                if x > w - 40:
                    continue
                c = colours[(col * 2 + row * 3 + level) % 5]
                if lesson == "match" and row == 2 and col in (5, 6):
                    c = 1
                hex_bubble(s, x, y, r - 1.5, BUBBLE[c])
                highlight.add((row, col, x, y))
        sx, sy = w / 2, h - 48
        cell = {(row, col): (x, y) for row, col, x, y in highlight}

        def over(row, col, name, scale=1.1):
            x, y = cell[(row, col)]
            size = 2 * r * scale
            icon(s, name, x - size / 2, y - size / 2, size)

        shooter = BUBBLE[1]
        if lesson == "match":
            pass
        elif lesson == "elf":
            for rc in ((1, 4), (2, 7)):
                x, y = cell[rc]
                size = 2 * r * 1.1
                elf_at(s, x, y, size)
        elif lesson in ("bucket", "bucket_full", "buckets3", "buckets4"):
            elements = {"bucket": (2,), "bucket_full": (1,), "buckets3": (1, 2, 4), "buckets4": (1, 2, 4, 5)}[lesson]
            for i, e in enumerate(elements):
                bx = w / 2 + (i - (len(elements) - 1) / 2) * 120
                bw = 100
                embed(s, 170, 120, bucket(e), f"translate({f(bx - bw / 2)},{f(h - 96)}) scale({f(bw / 170)})")
            shooter = None
        elif lesson in ("aim_line",):
            for k in range(9):
                circle(s, sx - k * 22, sy - 30 - k * 18, 5, WHITE, INK, 1.5)
        elif lesson == "fall":
            for k, (x, y) in enumerate(((200, 190), (260, 214), (330, 200))):
                hex_bubble(s, x, y, r - 2, BUBBLE[(k % 5) + 1])
                path(s, f"M{x},{y - 30} L{x},{y - 50}", "none", "#FFFFFFAA", 4)
        elif lesson in ("bomb", "sword", "magic_elf", "three_balls", "bucket_tool", "chain", "mirror", "spider", "door",
                        "dots"):
            if lesson in ("chain", "mirror", "spider", "door", "dots"):
                for rc in ((1, 3), (1, 6), (0, 8)):
                    over(*rc, {"dots": "dot"}.get(lesson, lesson), 1.15)
            else:
                round_button(s, w - 90, h - 70, 46, "purple")
                icon(s, lesson, w - 125, h - 105, 70)
        elif lesson == "lock_cloud":
            for rc in ((1, 3), (0, 7)):
                over(*rc, "lock", 0.8)
            for rc in ((1, 6), (2, 2)):
                over(*rc, "cloud", 1.25)
        elif lesson in ("add3", "minus3"):
            for rc in ((1, 5),):
                x, y = cell[rc]
                draw = shots_bubble("+" if lesson == "add3" else "-", "green" if lesson == "add3" else "red")
                embed(s, 96, 96, draw, f"translate({f(x - r * 1.2)},{f(y - r * 1.2)}) scale({f(r * 2.4 / 96)})")
        elif lesson == "pass":
            for rc in ((1, 4), (1, 7)):
                x, y = cell[rc]
                circle(s, x, y, r - 1, "#FFFFFF50", WHITE, 3)
        elif lesson == "spike":
            for rc in ((1, 4), (0, 8)):
                x, y = cell[rc]
                circle(s, x, y, r - 1, "#6A6A78", INK, 2)
                path(s, poly(star_points(x, y, r + 4, 0.6, 8)), "#C8C8D4", INK, 2)
        elif lesson == "hang":
            for rc in ((0, 3), (0, 8)):
                x, y = cell[rc]
                circle(s, x, y, r - 1, GOLD, INK, 3)
                circle(s, x, y, r * 0.4, INK)
        if shooter:
            hex_bubble(s, sx, sy, r, shooter)
            for k in range(1, 5):
                circle(s, sx, sy - 20 - k * 20, 4, "#FFFFFFCC")

    return draw


def elf_at(s, x, y, size):
    embed(s, 96, 96, elf_picture(None), f"translate({f(x - size / 2)},{f(y - size / 2)}) scale({f(size / 96)})")


for level in sorted(GUIDE_LESSONS):
    add(f"Img/guide/guide_bubble_level{level}.png", 608, 311, guide_picture(level))


# ------------------------------------------------------------------ level start, win and fail
add("Img/PlayUI/star.png", 128, 128, icon_only("star", 0.02))
add("Img/PlayUI/star_bg.png", 128, 128, star_socket("#A08C70"))
add("Img/WinUI/star.png", 128, 128, icon_only("star", 0.02))
add("Img/WinUI/star_bg.png", 128, 128, star_socket("#8E7A9E"))
add("Img/lose/star.png", 160, 160, icon_only("star", 0.02))
add("Img/lose/star_bg.png", 160, 160, star_socket("#8E7A9E"))
add("Img/PlayUI/heart.png", 80, 72, icon_only("lives", 0.0))
add("Img/lose/heart.png", 72, 72, icon_only("lives", 0.02))
add("Img/lose/heart_broken.png", 72, 72, icon_only("heart_broken", 0.02))
add("Img/PlayUI/btn_green.png", 460, 150, flat_button("green"))
add("Img/PlayUI/btn_video.png", 300, 110, flat_button("orange", "normal", "video"))
add("Img/PlayUI/btn_close.png", 110, 110, lambda s: close_button(s, 110))
add("Img/PlayUI/tick.png", 56, 56, icon_only("tick", 0.0))
add("Img/WinUI/coin.png", 80, 80, icon_only("coin", 0.03))
add("Img/WinUI/glow.png", 128, 128, glow())


@picture("Img/WinUI/ribbon.png", 320, 60)
def ribbon(s):
    title_band(s, 2, 4, 316, 48, "red")


add("Img/StartTip/okbtn_on.png", 360, 120, flat_button("green"))
add("Img/StartTip/okbtn_off.png", 360, 120, flat_button("green", "disabled"))


@picture("Img/StartTip/box.png", 70, 70)
def tick_box(s):
    rect(s, 6, 6, 58, 58, 12, WHITE, INK, 5)


add("Img/StartTip/tick.png", 60, 60, icon_only("tick", 0.0))
add("Img/MapRewardUI/btn_grey.png", 190, 90, flat_button("grey", "disabled"))


# ------------------------------------------------------------------ the map
def chapter_hue(chapter):
    # Hues a golden angle apart: every one of the 26 chapters has a colour of its own.
    r, g, b = colorsys.hls_to_rgb(((chapter - 1) * 137.508 % 360) / 360, 0.58, 0.55)
    return f"#{round(r * 255):02X}{round(g * 255):02X}{round(b * 255):02X}"


CHAPTER_THEMES = ["meadow", "desert", "lake", "autumn", "dusk", "forest", "candy", "hills", "sea", "canyon", "magic",
                  "ice", "sun"]


def backdrop(chapter):
    hue = chapter_hue(chapter)
    theme = CHAPTER_THEMES[(chapter - 1) % len(CHAPTER_THEMES)]
    night = chapter > 13

    def draw(s):
        w, h = s.width, s.height
        sky_top = darker(hue, 0.55) if night else lighter(hue, 0.75)
        rect(s, 0, 0, w, h, 0, s.linear([(0, sky_top), (0.5, lighter(hue, 0.3)), (1, hue)]))
        # Hills in three bands, darker towards the bottom of the page.
        for band in range(6):
            y0 = h * (0.12 + band * 0.16)
            col = mix(hue, darker(hue, 0.4), band / 6)
            d = f"M0,{f(y0)} "
            for k in range(9):
                x = w * (k + 1) / 8
                y = y0 + 40 * math.sin(k * 1.3 + chapter + band)
                d += f"Q{f(x - w / 16)},{f(y - 50)} {f(x)},{f(y)} "
            d += f"L{w},{h} L0,{h} Z"
            path(s, d, col)
        # Theme details scattered on the hills.
        for k in range(22):
            x = (k * 137 + chapter * 59) % (w - 60) + 30
            y = (k * 263 + chapter * 101) % (h - 120) + 60
            if theme in ("meadow", "forest", "hills", "autumn"):
                leaf = {"autumn": "#D0602A", "forest": "#1E6A2A"}.get(theme, "#2E8A3A")
                rect(s, x - 4, y, 8, 26, 2, "#6E3A12")
                circle(s, x, y - 6, 22, leaf, darker(leaf, 0.4), 3)
            elif theme in ("desert", "canyon", "sun"):
                path(s, poly([(x - 30, y + 20), (x, y - 24), (x + 30, y + 20)]), darker(hue, 0.2), darker(hue, 0.45), 3)
            elif theme in ("lake", "sea", "ice"):
                ellipse(s, x, y, 36, 12, lighter(hue, 0.5), WHITE, 2)
            elif theme in ("candy", "magic", "dusk"):
                circle(s, x, y, 14, lighter(hue, 0.5), WHITE, 3)
                path(s, poly(star_points(x, y, 8, 0.45)), WHITE)
        if night:
            for k in range(30):
                x = (k * 211 + chapter * 7) % w
                y = (k * 89 + chapter * 13) % (h // 3)
                circle(s, x, y, 2 + k % 3, "#FFFFFFCC")
        # The winding path the level buttons sit on.
        d = f"M{w * 0.5},{h} "
        for k in range(1, 10):
            y = h - k * h / 9
            x = w * (0.5 + 0.28 * math.sin(k * 1.7 + chapter * 0.3))
            d += f"S{f(x + 90)},{f(y + h / 18)} {f(x)},{f(y)} "
        path(s, d, "none", "#7E4A1E", 66)
        path(s, d, "none", "#F2D8A0", 52)
        path(s, d, "none", "#E6C482", 6)

    return draw


for chapter in range(1, 27):
    add(f"Map/mapmax/map_{chapter:02d}.png", 720, 1800, backdrop(chapter))


def chapter_card(chapter):
    def draw(s):
        w, h = s.width, s.height
        s.add(f'<clipPath id="c{chapter}"><rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="14"/></clipPath>')
        s.add(f'<g clip-path="url(#c{chapter})">')
        embed(s, 720, 1800, backdrop(chapter), f"translate(0,{f(-(1800 * w / 720 - h) / 2)}) scale({f(w / 720)})")
        s.add("</g>")
        rect(s, 4, 4, w - 8, h - 8, 14, "none", WOOD_DARK, 5)
        rect(s, w / 2 - 26, h - 36, 52, 30, 10, "#3A2346CC")
        s.text(w / 2, h - 13, str(chapter), 22, WHITE, None)

    return draw


for chapter in range(1, 27):
    add(f"Img/mapChina/{chapter}.png", 137, 115, chapter_card(chapter))


@picture("Img/mapChina/reward_over.png", 118, 118)
def reward_over(s):
    round_button(s, 59, 57, 52, "green")
    icon(s, "tick", 24, 22, 70)


@picture("Img/map/level_btn_open.png", 100, 100)
def level_open(s):
    level_button(s, 50, 48, 44, "open")


@picture("Img/map/level_btn_lock.png", 100, 100)
def level_lock(s):
    level_button(s, 50, 48, 44, "locked")


add("Img/map/level_dot.png", 24, 24, lambda s: path_dot(s, 12, 11, 10, False))
add("Img/map/level_dot_pass.png", 24, 24, lambda s: path_dot(s, 12, 11, 10, True))
add("Img/map/level_star.png", 48, 48, icon_only("star", 0.02))
add("Img/map/level_star_empty.png", 48, 48, star_socket("#8E7A9E"))
add("Img/levelmap/star.png", 48, 48, icon_only("star", 0.02))
add("Img/levelmap/red_dot.png", 36, 36, lambda s: badge(s, 18, 18, 16))
add("Img/mapside/red_dot.png", 32, 32, lambda s: badge(s, 16, 16, 14))


def chest(opened):
    def draw(s):
        w, h = s.width, s.height
        ellipse(s, w / 2, h * 0.92, w * 0.42, h * 0.06, "#00000040")
        rect(s, w * 0.1, h * 0.45, w * 0.8, h * 0.45, 10, s.linear([(0, "#D08A44"), (1, "#8A4A1A")]), INK, 4)
        if opened:
            path(s, poly([(w * 0.1, h * 0.45), (w * 0.9, h * 0.45), (w * 0.96, h * 0.12), (w * 0.04, h * 0.12)]),
                 "#B9712F", INK, 4)
            ellipse(s, w / 2, h * 0.45, w * 0.34, h * 0.08, "#FFE27A")
            for k in range(5):
                path(s, poly(star_points(w * (0.25 + k * 0.125), h * (0.34 - (k % 2) * 0.08), 9, 0.45)), GOLD, INK, 2)
        else:
            path(s, f"M{f(w * 0.1)},{f(h * 0.47)} L{f(w * 0.1)},{f(h * 0.3)} Q{f(w / 2)},{f(h * 0.08)} "
                    f"{f(w * 0.9)},{f(h * 0.3)} L{f(w * 0.9)},{f(h * 0.47)} Z", "#B9712F", INK, 4)
        for x in (0.3, 0.7):
            rect(s, w * x - 5, h * 0.3, 10, h * 0.6, 2, GOLD, INK, 2)
        rect(s, w / 2 - 12, h * 0.5, 24, 22, 4, GOLD, INK, 3)

    return draw


add("Img/mapicon/level_box_lock.png", 134, 146, chest(False))
add("Img/mapicon/level_box_open.png", 134, 146, chest(True))


def star_jar(n):
    def draw(s):
        w, h = s.width, s.height
        path(s, f"M{f(w * 0.22)},{f(h * 0.2)} L{f(w * 0.78)},{f(h * 0.2)} L{f(w * 0.84)},{f(h * 0.9)} "
                f"L{f(w * 0.16)},{f(h * 0.9)} Z", "#E8F6FF99", INK, 4)
        rect(s, w * 0.18, h * 0.08, w * 0.64, h * 0.14, 6, "#B9712F", INK, 4)
        level = [0, 0.3, 0.6, 0.9][n]
        if level:
            top = h * (0.88 - 0.66 * level)
            rect(s, w * 0.2, top, w * 0.6, h * 0.88 - top, 6, "#FFE27A99")
        for k in range(n * 3):
            x = w * (0.3 + (k % 3) * 0.2)
            y = h * (0.78 - (k // 3) * 0.2)
            path(s, poly(star_points(x, y, 12, 0.45)), GOLD, INK, 2)

    return draw


for n in range(4):
    add(f"Img/levelmap/level_starcatcher_{n}.png", 173, 168, star_jar(n))


@picture("Spine/Map/fx_ui_mapPin.png", 50, 70)
def map_pin(s):
    path(s, "M25,68 C12,48 4,38 4,25 C4,12 14,3 25,3 C36,3 46,12 46,25 C46,38 38,48 25,68 Z",
         s.linear([(0, "#FF9A8C"), (1, "#EE4B45")]), INK, 3)
    circle(s, 25, 25, 10, WHITE, INK, 2)


@picture("Spine/Map/map_cloud.png", 180, 320)
def map_cloud(s):
    rect(s, 0, 0, 180, 320, 0, s.linear([(0, "#E8EEF8D0"), (1, "#C8D4E8E0")]))
    for k in range(14):
        x = (k * 53) % 180
        y = (k * 71) % 320
        circle(s, x, y, 34 + (k * 7) % 20, "#FFFFFFB0")
    # Small: the cloud is stretched over a whole chapter page.
    icon(s, "lock", 75, 145, 30)


# The map's side column, feature entries and corner menus.
SIDE_TONES = [("orange", "gift"), ("pink", "gift"), ("purple", "gift")]
for n, (tone, name) in enumerate(SIDE_TONES):
    add(f"Img/mapside/lb_bg_{n}.png", 110, 110, icon_on_ball(name, tone, 0.6))
LABEL_TONES = ["red", "orange", "gold", "green", "teal", "blue", "purple", "pink", "red", "orange", "blue", "green"]
for n, tone in enumerate(LABEL_TONES):
    def label_strip(s, tone=tone):
        title_band(s, 2, 4, 116, 30, tone)
    add(f"Img/mapside/lb_text_{n}.png", 120, 40, label_strip)
add("Img/mapside/side_btn.png", 110, 110, lambda s: round_button(s, 55, 53, 50, "blue"))
add("Img/mapside/entry_btn.png", 110, 110, lambda s: round_button(s, 55, 53, 50, "green"))
add("Img/mapside/corner_btn.png", 120, 120, lambda s: round_button(s, 60, 58, 54, "night"))
add("Img/mapside/menu_entry.png", 100, 100, lambda s: round_button(s, 50, 48, 45, "orange"))
add("Img/mapside/icon_sign7.png", 70, 70, icon_only("calendar", 0.04))
add("Img/mapside/icon_cdkey.png", 70, 70, icon_only("cdkey", 0.04))
add("Img/mapside/arrow.png", 80, 80, icon_only("arrow_up", 0.08))
# Icons for the side and corner buttons, one per feature, that later panels take too.
for name in ("settings", "shop", "rank", "mail", "gift", "clock", "lives", "coin", "diamond", "wheel", "book",
             "key", "calendar", "video", "lock"):
    add(f"Img/kit/icon_{name}.png", 96, 96, icon_only(name, 0.03))


# ------------------------------------------------------------------ rewards
REWARD_ICONS = {0: ("gift", "grey"), 1: ("lives", "red"), 2: ("coin", "gold"), 3: ("diamond", "blue"),
                4: (BOOSTER_ICONS[1], "blue"), 5: (BOOSTER_ICONS[2], "purple"), 6: (BOOSTER_ICONS[3], "green"),
                7: (BOOSTER_ICONS[4], "night"), 8: (BOOSTER_ICONS[5], "teal"), 9: (BOOSTER_ICONS[6], "purple"),
                10: ("lives_unlimited", "pink"), 11: ("lives_unlimited", "pink"), 12: ("lives_unlimited", "pink"),
                13: ("wheel", "green"), 14: ("water", "teal"), 15: ("fertiliser", "brown"), 16: ("flower", "orange"),
                17: (BOOSTER_ICONS[0], "green"), 21: ("points", "purple")}


def reward(name, tone, with_ball):
    def draw(s):
        w, h = s.width, s.height
        if with_ball:
            light, face, dark = TONES[tone]
            ellipse(s, w / 2, h / 2, w * 0.46, h * 0.46, s.radial([(0, lighter(face, 0.6)), (1, face + "00")]))
        size = min(w, h) * 0.86
        icon(s, name, (w - size) / 2, (h - size) / 2, size)

    return draw


for kind, (name, tone) in REWARD_ICONS.items():
    add(f"Img/SigninUI/signin_icon_{kind}.png", 138, 114, reward(name, tone, False))
    add(f"Img/SigninUI/Max_signin_icon_{kind}.png", 208, 184, reward(name, tone, True))


# ------------------------------------------------------------------ settings and languages
def toggle(name, on):
    def draw(s):
        round_button(s, s.width / 2, s.height / 2 - 2, min(s.width, s.height) / 2 - 4, "blue" if on else "grey")
        size = min(s.width, s.height) * 0.55
        icon(s, name, (s.width - size) / 2, (s.height - size) / 2 - 3, size)
        if not on:
            path(s, f"M{f(s.width * 0.28)},{f(s.height * 0.72)} L{f(s.width * 0.72)},{f(s.height * 0.28)}", "none",
                 "#EE4B45", 9)

    return draw


# The plain name is the switch turned off, "_1" turned on.
add("Img/setting/setting_btn_sound.png", 113, 112, toggle("music", False))
add("Img/setting/setting_btn_sound_1.png", 113, 112, toggle("music", True))
add("Img/setting/setting_btn_effect.png", 113, 112, toggle("sound", False))
add("Img/setting/setting_btn_effect_1.png", 113, 112, toggle("sound", True))

# How-to-play pages: each shows one lesson of the guide pictures, scaled into the page.
HOW_TO_PLAY = [1, 2, 11, 8, 18, 21, 46, 56, 81, 151, 291]
for page, level in enumerate(HOW_TO_PLAY, 1):
    def how_to(s, level=level):
        rect(s, 0, 0, 420, 300, 20, PAPER, WOOD, 4)
        embed(s, 608, 311, guide_picture(level), f"translate(10,40) scale({f(400 / 608)})")
    add(f"Img/setting/playing{page}.png", 420, 300, how_to)


# Simplified flags of the languages, in the order of the language window's
# entries; each row ends with the name that entry shows ("LanguageName<i>").
FLAGS = [
    ("solid", ["#DE2910"], "cn", "简体中文"),
    ("h", ["#B22234", "#FFFFFF", "#B22234", "#FFFFFF", "#B22234"], "us", "English"),
    ("v", ["#0055A4", "#FFFFFF", "#EF4135"], None, "Français"),
    ("solid", ["#FFFFFF"], "kr", "한국어"),
    ("h", ["#000000", "#DD0000", "#FFCE00"], None, "Deutsch"),
    ("solid", ["#FFFFFF"], "jp", "日本語"),
    ("h3", ["#AA151B", "#F1BF00", "#AA151B"], None, "Español"),
    ("v2", ["#006600", "#FF0000"], "pt", "Português"),
    ("h", ["#FFFFFF", "#0039A6", "#D52B1E"], None, "Русский"),
    ("h5", ["#A51931", "#F4F5F8", "#2D2A4A", "#F4F5F8", "#A51931"], None, "ไทย"),
]


def flag(index, chosen):
    kind, colours, mark, _ = FLAGS[index]

    def draw(s):
        w, h = s.width, s.height
        x0, y0, fw, fh = 6, 6, w - 12, h - 12
        s.add(f'<clipPath id="f{index}"><rect x="{x0}" y="{y0}" width="{fw}" height="{fh}" rx="6"/></clipPath>')
        s.add(f'<g clip-path="url(#f{index})">')
        if kind == "solid":
            rect(s, x0, y0, fw, fh, 0, colours[0])
        elif kind == "v":
            for i, c in enumerate(colours):
                rect(s, x0 + fw * i / 3, y0, fw / 3 + 0.5, fh, 0, c)
        elif kind == "v2":
            rect(s, x0, y0, fw * 0.4, fh, 0, colours[0])
            rect(s, x0 + fw * 0.4, y0, fw * 0.6, fh, 0, colours[1])
        elif kind == "h3":
            rect(s, x0, y0, fw, fh, 0, colours[0])
            rect(s, x0, y0 + fh / 4, fw, fh / 2, 0, colours[1])
        elif kind == "h5":
            for i, (a, b) in enumerate(((0, 1), (1, 2), (2, 4), (4, 5), (5, 6))):
                rect(s, x0, y0 + fh * a / 6, fw, fh * (b - a) / 6 + 0.5, 0, colours[i])
        else:
            n = len(colours)
            for i, c in enumerate(colours):
                rect(s, x0, y0 + fh * i / n, fw, fh / n + 0.5, 0, c)
        if mark == "us":
            rect(s, x0, y0, fw * 0.42, fh * 0.6, 0, "#3C3B6E")
            for k in range(6):
                circle(s, x0 + 7 + (k % 3) * 12, y0 + 8 + (k // 3) * 14, 2.5, WHITE)
        elif mark == "cn":
            path(s, poly(star_points(x0 + 18, y0 + 16, 11, 0.4)), "#FFDE00")
            for k in range(4):
                path(s, poly(star_points(x0 + 36 + (k % 2) * 6, y0 + 6 + k * 7, 3.5, 0.4)), "#FFDE00")
        elif mark == "jp":
            circle(s, x0 + fw / 2, y0 + fh / 2, fh * 0.3, "#BC002D")
        elif mark == "kr":
            circle(s, x0 + fw / 2, y0 + fh / 2, fh * 0.26, "#CD2E3A")
            path(s, f"M{f(x0 + fw / 2 - fh * 0.26)},{f(y0 + fh / 2)} A{f(fh * 0.26)},{f(fh * 0.26)} 0 0 0 "
                    f"{f(x0 + fw / 2 + fh * 0.26)},{f(y0 + fh / 2)} Z", "#0047A0")
            for sx in (-1, 1):
                for sy in (-1, 1):
                    rect(s, x0 + fw / 2 + sx * fw * 0.34 - 6, y0 + fh / 2 + sy * fh * 0.3 - 4, 12, 8, 1, "#000000")
        elif mark == "pt":
            circle(s, x0 + fw * 0.4, y0 + fh / 2, fh * 0.22, "#FFCC29", "#00309A", 3)
        s.add("</g>")
        rect(s, x0, y0, fw, fh, 6, "none", GOLD if chosen else "#3A234680", 6 if chosen else 2)

    return draw


for index in range(10):
    add(f"Img/LanguageUI/flag_{index}.png", 96, 64, flag(index, False))
    add(f"Img/LanguageUI/flag_{index}_use.png", 96, 64, flag(index, True))


@picture("Img/LanguageUI/entry_bg.png", 400, 110)
def language_entry(s):
    button(s, 4, 6, 392, 98, "grey", r=24)


@picture("Img/LanguageUI/entry_bg_use.png", 400, 110)
def language_entry_chosen(s):
    button(s, 4, 6, 392, 98, "gold", r=24)


# ------------------------------------------------------------------ the kit's own sheet
# Frames, buttons and bars for panels still to come: they take these pictures.
@picture("Img/kit/panel_frame.png", 200, 200)
def kit_panel(s):
    panel(s, 4, 4, 192, 192)


@picture("Img/kit/title_band.png", 400, 100)
def kit_title(s):
    title_band(s, 4, 8, 392, 80, "orange")


for tone in ("green", "blue", "orange", "red"):
    for state in ("normal", "pressed", "disabled"):
        if state == "disabled" and tone != "green":
            continue
        add(f"Img/kit/btn_{tone}{'' if state == 'normal' else '_' + state}.png", 300, 110, flat_button(tone, state))
add("Img/kit/btn_close.png", 110, 110, lambda s: close_button(s, 110))
add("Img/kit/red_dot.png", 36, 36, lambda s: badge(s, 18, 18, 16))
add("Img/kit/progress_bg.png", 300, 40, lambda s: progress_bar(s, 2, 2, 296, 36, 0))
add("Img/kit/progress_fill.png", 300, 40, lambda s: progress_bar(s, 2, 2, 296, 36, 1))


# The bars of the map's and the level's top: a dark pill for each counter, and
# the level's band behind goal, score and shots.
@picture("Img/kit/bar_pill.png", 320, 100)
def bar_pill(s):
    rect(s, 4, 10, 312, 84, 42, "#00000040")
    rect(s, 4, 6, 312, 84, 42, s.linear([(0, "#3A4A8A"), (1, "#1E2A55")]), GOLD, 4)
    rect(s, 24, 12, 272, 22, 11, "#FFFFFF22")


@picture("Img/kit/top_band.png", 1080, 150)
def top_band(s):
    rect(s, 0, 0, 1080, 150, 0, s.linear([(0, "#3A4A8A"), (1, "#222C5E")]))
    rect(s, 0, 138, 1080, 12, 0, s.linear([(0, GOLD), (1, GOLD_DARK)]))
    for x in range(30, 1080, 60):
        circle(s, x, 144, 3, "#FFF6C8")


add("Img/kit/icon_lives_unlimited.png", 96, 96, icon_only("lives_unlimited", 0.03))
add("Img/kit/icon_star.png", 96, 96, icon_only("star", 0.03))
add("Img/kit/btn_arrow_left.png", 150, 150, lambda s: (round_button(s, 75, 72, 66, "orange"),
                                                      s.add('<g transform="rotate(-90 75 72)">'),
                                                      icon(s, "arrow_up", 40, 37, 70), s.add("</g>")))
add("Img/kit/btn_arrow_right.png", 150, 150, lambda s: (round_button(s, 75, 72, 66, "orange"),
                                                       s.add('<g transform="rotate(90 75 72)">'),
                                                       icon(s, "arrow_up", 40, 37, 70), s.add("</g>")))


@picture("Img/kit/icon_slot.png", 110, 110)
def icon_slot(s):
    """The round well a goal or counter icon sits in."""
    circle(s, 55, 57, 50, "#00000040")
    circle(s, 55, 55, 50, s.radial([(0, "#5A6AB0"), (1, "#222C5E")], 0.5, 0.4, 0.7), GOLD, 4)


# The map's two decorative icons, the corner that collects other rewards, and
# the avatar's default head (the player's picture takes its place when logged in).
add("Img/kit/deco_elf.png", 120, 120, icon_on_ball("elf", "purple", 0.7))
add("Img/kit/deco_star.png", 120, 120, icon_on_ball("star", "teal", 0.62))
add("Img/kit/icon_bag.png", 130, 130, icon_on_ball("fertiliser", "brown", 0.62))


@picture("Img/kit/avatar_head.png", 64, 64)
def avatar_head(s):
    circle(s, 32, 32, 30, "#FFE0C8", GOLD, 4)
    path(s, "M8,30 C10,6 54,6 56,30 C46,20 18,20 8,30 Z", "#6E3A12")
    for sx in (-1, 1):
        circle(s, 32 + sx * 9, 34, 3.5, INK)
        ellipse(s, 32 + sx * 16, 42, 4, 2.5, "#FF8FB0AA")
    path(s, "M25,44 Q32,50 39,44", "none", INK, 3)


# Title bands and the main button of the win, fail and settings panels, at the sizes those panels show them.
add("Img/kit/title_band_760x150.png", 760, 150, lambda s: title_band(s, 4, 12, 752, 120, "orange"))
add("Img/kit/title_band_red_900x170.png", 900, 170, lambda s: title_band(s, 4, 14, 892, 136, "red"))
add("Img/kit/title_band_900x150.png", 900, 150, lambda s: title_band(s, 4, 12, 892, 120, "orange"))
add("Img/kit/btn_green_440x160.png", 440, 160, flat_button("green"))


# ------------------------------------------------------------------ frames the templates slice
# Drawn once and stretched to any size by the engine's sliced images: the
# corners keep their pixels, the edges and the middle stretch. Each frame's
# margins (left, right, top, bottom) are in SLICES; the template skin takes
# them from there.
SLICES = {}


def sliced(rel, w, h, border, draw):
    SLICES[rel[:-4]] = list(border)
    add(rel, w, h, draw)


def well(s, x, y, w, h, r):
    """A sunken area on a panel's face: a darker paper with an inner rim."""
    rect(s, x, y, w, h, r, darker(PAPER, 0.1), darker(PAPER, 0.3), 3)
    rect(s, x + 4, y + 4, w - 8, 10, 5, "#00000018")


def label_plate(s, x, y, w, h, r):
    """The dark, see-through plate that lifts a text off a busy picture."""
    rect(s, x, y, w, h, r, "#2A1A3AB0", "#FFFFFF30", 2)


sliced("Img/kit/frame_panel.png", 240, 240, (60, 60, 60, 60), lambda s: panel(s, 4, 4, 232, 232, r=40, rim=13))
sliced("Img/kit/frame_well.png", 120, 120, (30, 30, 30, 30), lambda s: well(s, 2, 2, 116, 116, 24))
sliced("Img/kit/frame_label.png", 120, 120, (30, 30, 30, 30), lambda s: label_plate(s, 2, 2, 116, 116, 26))
for tone in ("orange", "red"):
    sliced(f"Img/kit/frame_title_{tone}.png", 400, 140, (92, 92, 0, 0),
           lambda s, tone=tone: title_band(s, 4, 10, 392, 112, tone))
for tone in ("green", "blue", "orange", "red", "brown", "purple", "gold", "grey", "teal", "pink"):
    sliced(f"Img/kit/frame_btn_{tone}.png", 200, 110, (46, 46, 44, 44),
           lambda s, tone=tone: button(s, 2, 2, 196, 106, tone))
sliced("Img/kit/frame_bar.png", 120, 40, (20, 20, 0, 0), lambda s: progress_bar(s, 2, 2, 116, 36, 0))
sliced("Img/kit/frame_bar_fill.png", 120, 40, (20, 20, 0, 0), lambda s: progress_bar(s, 2, 2, 116, 36, 1, "gold"))
# A bar's fill that any length may cut: the same from end to end, so that it stretches without showing it.
add("Img/kit/fill_gold.png", 16, 40, lambda s: (rect(s, 0, 3, 16, 34, 0, s.linear([(0, TONES["gold"][0]), (0.5, TONES["gold"][1]), (1, TONES["gold"][2])])),
                                               rect(s, 0, 8, 16, 7, 0, "#FFFFFF88")))
# No sheen: a stretched sheen would streak across the count.
sliced("Img/kit/frame_badge.png", 48, 48, (22, 22, 22, 22), lambda s: badge(s, 24, 24, 22, value=""))
sliced("Img/kit/frame_tickbox.png", 90, 90, (24, 24, 24, 24), lambda s: (
    rect(s, 4, 6, 82, 82, 18, "#00000030"), rect(s, 4, 4, 82, 80, 18, WHITE, darker(PAPER, 0.35), 4)))

# The map's side buttons and entries, one face and one icon a feature.
FEATURE_FACES = {
    "shop": ("orange", "shop"), "google": ("blue", "key"), "signin": ("purple", "calendar"),
    "firstpacks": ("gold", "gift"), "invite": ("green", "mail"), "reward": ("gold", "star"),
    "bag": ("blue", "fertiliser"),
}
for name, (tone, mark) in FEATURE_FACES.items():
    add(f"Img/mapside/feature_{name}.png", 110, 110, icon_on_ball(mark, tone, 0.6))
# Faces with their own icon for the side column's slots and the corner menus' entries.
FACES = {
    "gift_pink": ("pink", "gift"), "clock": ("teal", "clock"), "calendar": ("purple", "calendar"),
    "wheel": ("orange", "wheel"), "rank": ("gold", "rank"), "video": ("red", "video"), "cdkey": ("purple", "cdkey"),
    "bag": ("brown", "fertiliser"), "shop_blue": ("blue", "shop"),
}
for name, (tone, mark) in FACES.items():
    add(f"Img/mapside/face_{name}.png", 110, 110, icon_on_ball(mark, tone, 0.5))
# The bag's icon in the editions that show it in place of the default.
add("Img/map/beibao_en.png", 96, 96, icon_only("fertiliser", 0.03))
for name in ("tick", "fertiliser", "cdkey", "points", "tick", "music"):
    if f"Img/kit/icon_{name}.png" not in {p[0] for p in PICTURES}:
        add(f"Img/kit/icon_{name}.png", 96, 96, icon_only(name, 0.03))
