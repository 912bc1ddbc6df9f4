#!/usr/bin/env python3
"""Draws the placeholder picture of the game background into
resources/Img/Game/game_bg.png: a night-blue sky that lightens towards the top,
with a few soft, pale rings standing for distant bubbles. Kept light enough
that the dimming of sword and elf shots shows. Plain PNG writing.

Run from anywhere: python3 tools/make_game_background.py
"""
import math
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Img" / "Game" / "game_bg.png"
W, H = 180, 320
TOP, BOTTOM = (96, 150, 205), (38, 62, 120)
# (x, y, radius) of the rings, in pixels from the top left.
RINGS = [(30, 40, 14), (150, 70, 20), (100, 150, 10), (25, 210, 18), (160, 250, 12), (80, 290, 16)]


def at(x, y):
    t = y / (H - 1)
    r, g, b = (TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
    for cx, cy, radius in RINGS:
        d = math.hypot(x - cx, y - cy)
        if abs(d - radius) < 1.5:
            r, g, b = r + 40, g + 40, b + 30
        elif d < radius:
            r, g, b = r + 12, g + 12, b + 10
    return (min(int(r), 255), min(int(g), 255), min(int(b), 255), 255)


def main():
    png(OUT, W, H, at)


if __name__ == "__main__":
    main()
