#!/usr/bin/env python3
"""Draws placeholder art of the aim guides into resources/Img/: the aim dots
(pointer/pointer0 18 x 17 for special bubbles, pointer/pointer1..5 26 x 26 in
the five bubble colours), the landing-cell marker (Game/aim_tip, 64 x 64) and
the selection marker on the bubbles a shot would join (Game/fx_mofa_elf_select,
64 x 64). Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_aim_art.py
"""
import math
from pathlib import Path

from pngfile import png

IMG = Path(__file__).resolve().parent.parent / "resources" / "Img"

# The five bubble colours, red, yellow, blue, green, purple; 0 is the special grey-pink.
COLOURS = {
    0: (200, 170, 195), 1: (235, 60, 40), 2: (245, 210, 40), 3: (50, 120, 240), 4: (60, 190, 80), 5: (185, 70, 215),
}


def dot(colour, w, h):
    cx, cy, r = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2 - 1

    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return (0, 0, 0, 0)
        light = 1 - d / r * 0.5
        return (int(colour[0] * light + 255 * (1 - light) * 0.4), int(colour[1] * light + 255 * (1 - light) * 0.4),
                int(colour[2] * light + 255 * (1 - light) * 0.4), 255)

    return pixel


def ring(colour, size, inner, outer, glow):
    c = (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c) / c
        if inner <= d <= outer:
            return (*colour, 255)
        if glow and d < inner:
            return (*colour, int(90 * d / inner))
        return (0, 0, 0, 0)

    return pixel


def main():
    png(IMG / "pointer" / "pointer0.png", 18, 17, dot(COLOURS[0], 18, 17))
    for t in range(1, 6):
        png(IMG / "pointer" / f"pointer{t}.png", 26, 26, dot(COLOURS[t], 26, 26))
    png(IMG / "Game" / "aim_tip.png", 64, 64, ring((255, 255, 255), 64, 0.78, 0.96, False))
    png(IMG / "Game" / "fx_mofa_elf_select.png", 64, 64, ring((255, 240, 120), 64, 0.84, 1.0, True))


if __name__ == "__main__":
    main()
