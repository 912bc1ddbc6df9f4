#!/usr/bin/env python3
"""Draws the placeholder pictures of the game background into
resources/Img/Game/game_bg.png and the six chapter backgrounds game_bg_1.png
to game_bg_6.png: a sky that lightens towards the top (night blue, then one
hue a chapter), with a few soft, pale rings standing for distant bubbles.
Kept light enough that the dimming of sword and elf shots shows. Plain PNG
writing.

Run from anywhere: python3 tools/make_game_background.py
"""
import math
from pathlib import Path

from pngfile import png

DIR = Path(__file__).resolve().parent.parent / "resources" / "Img" / "Game"
W, H = 180, 320
# (top, bottom) of each sky: the plain background, then the six chapters'.
SKIES = {
    "game_bg": ((96, 150, 205), (38, 62, 120)),
    "game_bg_1": ((96, 150, 205), (38, 62, 120)),
    "game_bg_2": ((110, 170, 140), (36, 84, 70)),
    "game_bg_3": ((200, 150, 110), (110, 60, 48)),
    "game_bg_4": ((160, 120, 200), (62, 42, 110)),
    "game_bg_5": ((90, 170, 190), (30, 80, 100)),
    "game_bg_6": ((200, 120, 150), (100, 40, 70)),
}
# (x, y, radius) of the rings, in pixels from the top left.
RINGS = [(30, 40, 14), (150, 70, 20), (100, 150, 10), (25, 210, 18), (160, 250, 12), (80, 290, 16)]


def at(x, y, top, bottom):
    t = y / (H - 1)
    r, g, b = (top[i] + (bottom[i] - top[i]) * t for i in range(3))
    for cx, cy, radius in RINGS:
        d = math.hypot(x - cx, y - cy)
        if abs(d - radius) < 1.5:
            r, g, b = r + 40, g + 40, b + 30
        elif d < radius:
            r, g, b = r + 12, g + 12, b + 10
    return (min(int(r), 255), min(int(g), 255), min(int(b), 255), 255)


def main():
    for name, (top, bottom) in SKIES.items():
        png(DIR / (name + ".png"), W, H, lambda x, y, top=top, bottom=bottom: at(x, y, top, bottom))


if __name__ == "__main__":
    main()
