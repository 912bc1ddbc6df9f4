#!/usr/bin/env python3
"""Draws the agreement panel's sprites into resources/Img/StartTip/: the
confirm button's two looks (ready and not yet), the tick box and its mark.
Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_start_tip_sprites.py
"""
import math
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Img" / "StartTip"


def rounded(width, height, radius, top, bottom, border=None, border_width=0):
    """A rounded rectangle with a vertical gradient from top to bottom and an optional border."""
    def inside(x, y, inset):
        r = radius - inset
        cx = min(max(x, radius), width - 1 - radius)
        cy = min(max(y, radius), height - 1 - radius)
        if x < inset or y < inset or x > width - 1 - inset or y > height - 1 - inset:
            return False
        return math.hypot(x - cx, y - cy) <= r + 0.5 if r > 0 else True
    def at(x, y):
        if not inside(x, y, 0):
            return (0, 0, 0, 0)
        if border and not inside(x, y, border_width):
            return border + (255,)
        t = y / max(1, height - 1)
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return at


def tick(size, colour):
    """A check mark: two thick strokes."""
    a, b, c = (0.18 * size, 0.52 * size), (0.42 * size, 0.76 * size), (0.84 * size, 0.26 * size)
    half = 0.09 * size
    def dist(px, py, p, q):
        vx, vy = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((px - p[0]) * vx + (py - p[1]) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - p[0] - t * vx, py - p[1] - t * vy)
    def at(x, y):
        d = min(dist(x + 0.5, y + 0.5, a, b), dist(x + 0.5, y + 0.5, b, c))
        alpha = max(0.0, min(1.0, half + 0.5 - d))
        return colour + (round(255 * alpha),)
    return at


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    png(OUT / "okbtn_on.png", 360, 120, rounded(360, 120, 40, (96, 200, 110), (40, 150, 70), (30, 100, 50), 5))
    png(OUT / "okbtn_off.png", 360, 120, rounded(360, 120, 40, (190, 190, 190), (150, 150, 150), (110, 110, 110), 5))
    png(OUT / "box.png", 70, 70, rounded(70, 70, 12, (255, 255, 255), (236, 236, 236), (120, 80, 40), 5))
    png(OUT / "tick.png", 60, 60, tick(60, (40, 150, 70)))


if __name__ == "__main__":
    main()
