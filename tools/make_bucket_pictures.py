#!/usr/bin/env python3
"""Draws placeholder pictures of the four bottom buckets into
resources/Img/Game/: a wooden tub, narrower at the bottom, with a dark
opening and a band in the colour of the bucket's element (1 lightning,
2 fire, 4 wood, 5 ice). Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_bucket_pictures.py
"""
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Img" / "Game"
W, H = 170, 120
BANDS = {1: (250, 210, 40), 2: (235, 70, 50), 4: (70, 190, 80), 5: (90, 190, 250)}
WOOD, DARK_WOOD, OPENING = (170, 110, 60), (120, 75, 40), (40, 28, 22)


def bucket(band):
    def at(x, y):
        # Rows from the top: the rim (an ellipse), then the tub narrowing downwards.
        cx = W / 2
        rim_h = 22
        half_top, half_bottom = W / 2 - 2, W / 2 - 22
        if y < rim_h:
            d = ((x - cx) / half_top) ** 2 + ((y - rim_h / 2) / (rim_h / 2)) ** 2
            if d > 1:
                return (0, 0, 0, 0)
            inner = ((x - cx) / (half_top - 8)) ** 2 + ((y - rim_h / 2) / (rim_h / 2 - 4)) ** 2
            return (*OPENING, 255) if inner <= 1 else (*DARK_WOOD, 255)
        t = (y - rim_h / 2) / (H - rim_h / 2)
        half = half_top + (half_bottom - half_top) * t
        if abs(x - cx) > half:
            return (0, 0, 0, 0)
        if 48 <= y < 64:
            return (*band, 255)
        # Staves: seven across the tub, following its taper.
        stave = ((x - cx) / half * 3.5) % 1 < 0.08
        return (*(DARK_WOOD if stave else WOOD), 255)

    return at


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for number, band in BANDS.items():
        png(OUT / f"mutong_{number}.png", W, H, bucket(band))


if __name__ == "__main__":
    main()
