#!/usr/bin/env python3
"""Draws the placeholder pictures of the chapter list and the star and level
rewards: the 26 chapter pictures Img/mapChina/<n> (137 x 115), the finished
reward background Img/mapChina/reward_over, the four star catchers
Img/levelmap/level_starcatcher_0..3 (173 x 168, a jar filling with stars),
the red dot, the star and the guiding finger of the list, the greyed claim
button Img/MapRewardUI/btn_grey, and the large
reward icons Img/SigninUI/Max_signin_icon_<type> (208 x 184). Plain PNG
writing, no image library.

Run from anywhere: python3 tools/make_map_list_art.py
"""
import colorsys
import math
from pathlib import Path

from pngfile import png

IMG = Path(__file__).resolve().parent.parent / "resources" / "Img"

# The reward types of the large icons, with the colours of the small ones.
REWARD_COLOURS = {
    0: (128, 128, 128), 1: (220, 40, 60), 2: (240, 190, 30), 3: (60, 140, 240),
    4: (40, 170, 90), 5: (60, 190, 110), 6: (80, 200, 130), 7: (100, 180, 80),
    8: (30, 150, 120), 9: (70, 160, 60), 10: (240, 100, 160), 11: (230, 120, 180),
    12: (210, 80, 150), 13: (130, 160, 40), 14: (40, 200, 220), 15: (150, 100, 50),
    16: (250, 140, 40), 17: (20, 130, 70), 21: (150, 70, 200),
}


def star_shape(px, py, cx, cy, r):
    """Whether (px, py) lies in a five-pointed star of outer radius r."""
    dx, dy = px - cx, cy - py
    d = math.hypot(dx, dy)
    if d > r:
        return False
    a = (math.atan2(dx, dy) % (2 * math.pi / 5)) - math.pi / 5
    inner = r * 0.45
    # The edge between an outer and an inner point, in polar form.
    edge = inner * r * math.sin(math.pi / 5 * 0.8) / (r * math.sin(abs(a)) + inner * math.sin(math.pi / 5 * 0.8 - abs(a)) + 1e-6)
    return d <= max(inner, min(r, edge * 1.9))


def chapter_picture(n):
    hue = (n * 0.137) % 1.0
    sky = tuple(int(c * 255) for c in colorsys.hsv_to_rgb(hue, 0.35, 0.95))
    hill = tuple(int(c * 255) for c in colorsys.hsv_to_rgb((hue + 0.3) % 1.0, 0.6, 0.7))
    w, h = 137, 115

    def at(x, y):
        if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
            return (255, 255, 255, 255)
        ground = h * 0.62 + 12 * math.sin(x / 14 + n)
        if y > ground:
            return (*hill, 255)
        if math.hypot(x - 105, y - 28) < 13:
            return (255, 230, 120, 255)
        return (*sky, 255)
    png(IMG / "mapChina" / f"{n}.png", w, h, at)


def reward_over():
    png(IMG / "mapChina" / "reward_over.png", 118, 118,
        lambda x, y: (120, 200, 110, 255) if math.hypot(x - 59, y - 59) < 56 else (0, 0, 0, 0))


def star_catcher(level):
    w, h = 173, 168
    fill = [0, 0.35, 0.65, 1.0][level]

    def at(x, y):
        inside = 30 <= x < w - 30 and 30 <= y < h - 10
        neck = 50 <= x < w - 50 and 10 <= y < 30
        if not (inside or neck):
            return (0, 0, 0, 0)
        if x in (30, w - 31) or y == h - 11 or (neck and x in (50, w - 51)):
            return (90, 60, 30, 255)
        top = (h - 10) - fill * (h - 40)
        if inside and y >= top and fill > 0:
            return (255, 200, 40, 255) if (x // 12 + y // 12) % 2 else (255, 170, 20, 255)
        return (210, 235, 250, 200)
    png(IMG / "levelmap" / f"level_starcatcher_{level}.png", w, h, at)


def small_pictures():
    png(IMG / "levelmap" / "red_dot.png", 36, 36,
        lambda x, y: (230, 40, 40, 255) if math.hypot(x - 18, y - 18) < 15 else
        ((255, 255, 255, 255) if math.hypot(x - 18, y - 18) < 18 else (0, 0, 0, 0)))
    png(IMG / "levelmap" / "star.png", 48, 48,
        lambda x, y: (255, 205, 40, 255) if star_shape(x, y, 24, 25, 22) else (0, 0, 0, 0))
    png(IMG / "MapRewardUI" / "btn_grey.png", 190, 90,
        lambda x, y: (150, 150, 150, 255) if 4 <= x < 186 and 4 <= y < 86 else (90, 90, 90, 255))
    png(IMG / "levelmap" / "finger.png", 80, 80,
        lambda x, y: (255, 225, 190, 255) if (30 <= x < 46 and y < 50) or math.hypot(x - 40, y - 58) < 20
        else (0, 0, 0, 0))


def big_reward_icon(kind, colour):
    w, h = 208, 184
    light = tuple(min(255, c + 70) for c in colour)
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 8, h / 2 - 8

    def at(x, y):
        d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.82:
            return (255, 255, 255, 255)
        return (*(light if y < cy - ry * 0.2 else colour), 255)
    png(IMG / "SigninUI" / f"Max_signin_icon_{kind}.png", w, h, at)


def main():
    for n in range(1, 27):
        chapter_picture(n)
    reward_over()
    for level in range(4):
        star_catcher(level)
    small_pictures()
    for kind, colour in REWARD_COLOURS.items():
        big_reward_icon(kind, colour)


if __name__ == "__main__":
    main()
