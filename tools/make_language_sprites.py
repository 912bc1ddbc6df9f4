#!/usr/bin/env python3
"""Draws the language window's sprites into resources/Img/LanguageUI/:
simplified flags for the ten entries (plain and highlighted with a gold
frame) and the entry backgrounds. Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_language_sprites.py
"""
import math
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Img" / "LanguageUI"
W, H = 96, 64

RED, WHITE, BLUE = (200, 16, 46), (255, 255, 255), (0, 56, 168)
GOLD, BLACK, YELLOW, GREEN = (255, 204, 0), (20, 20, 20), (255, 196, 0), (0, 102, 0)


def bands(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    def at(x, y):
        t = (x / W) if vertical else (y / H)
        acc = 0
        for colour, w in zip(colours, weights):
            acc += w / total
            if t < acc:
                return colour
        return colours[-1]
    return at


def disc(background, colour, radius=18, centre=(W / 2, H / 2)):
    def at(x, y):
        return colour if math.hypot(x + 0.5 - centre[0], y + 0.5 - centre[1]) <= radius else background
    return at


def china(x, y):
    return YELLOW if 8 <= x < 26 and 8 <= y < 26 else RED


def korea(x, y):
    dx, dy = x + 0.5 - W / 2, y + 0.5 - H / 2
    if math.hypot(dx, dy) > 18:
        return WHITE
    return RED if dy < 0 else BLUE


FLAGS = [
    china,                                                   # 0 Simplified Chinese
    bands([BLUE, WHITE, RED]),                               # 1 English
    bands([BLUE, WHITE, RED], vertical=True),                # 2 French
    korea,                                                   # 3 Korean
    bands([BLACK, RED, GOLD]),                               # 4 German
    disc(WHITE, RED),                                        # 5 Japanese
    bands([RED, YELLOW, RED], weights=[1, 2, 1]),            # 6 Spanish
    bands([GREEN, RED], vertical=True, weights=[2, 3]),      # 7 Portuguese
    bands([WHITE, BLUE, RED]),                               # 8 Russian
    bands([RED, WHITE, BLUE, WHITE, RED], weights=[1, 1, 2, 1, 1]),  # 9 Thai
]


def framed(flag, frame):
    def at(x, y):
        if x < 4 or y < 4 or x >= W - 4 or y >= H - 4:
            return frame + (255,)
        return flag(x, y) + (255,)
    return at


def rounded(width, height, fill, border, radius=22, line=4):
    def at(x, y):
        cx = min(max(x + 0.5, radius), width - radius)
        cy = min(max(y + 0.5, radius), height - radius)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > radius:
            return (0, 0, 0, 0)
        return border + (255,) if d > radius - line else fill + (255,)
    return at


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for i, flag in enumerate(FLAGS):
        png(OUT / f"flag_{i}.png", W, H, framed(flag, (90, 90, 90)))
        png(OUT / f"flag_{i}_use.png", W, H, framed(flag, GOLD))
    png(OUT / "entry_bg.png", 400, 110, rounded(400, 110, (255, 250, 238), (214, 190, 150)))
    png(OUT / "entry_bg_use.png", 400, 110, rounded(400, 110, (255, 236, 170), (240, 160, 20)))


if __name__ == "__main__":
    main()
