#!/usr/bin/env python3
"""Draws placeholder art of the level's controls, the out-of-shots offer and
the fail windows into resources/Img/: the star and its empty socket
(lose/star, lose/star_bg), the heart and the broken heart of the older fail
window's lives row (lose/heart, lose/heart_broken), the diamond and the video
icons (game/icon_diamond, game/icon_video), the pause button
(game/game_pause) and the buy-shots button (game/game_buybubble). Plain PNG
writing, no image library.

Run from anywhere: python3 tools/make_fail_offer_art.py
"""
import math
from pathlib import Path

from pngfile import png

IMG = Path(__file__).resolve().parent.parent / "resources" / "Img"


def star_points(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def star_inside(x, y, cx, cy, outer, inner):
    """Whether (x, y) lies in a five-pointed star pointing up (even-odd rule)."""
    pts = star_points(cx, cy, outer, inner)
    inside = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def star(size, face, rim):
    c = size / 2

    def at(x, y):
        if star_inside(x + 0.5, y + 0.5, c, c, c * 0.84, c * 0.38):
            return (*face, 255)
        if star_inside(x + 0.5, y + 0.5, c, c, c * 0.98, c * 0.46):
            return (*rim, 255)
        return (0, 0, 0, 0)
    return at


def heart(size, face, rim, broken=False):
    def inside(x, y, grow):
        u, v = (x - size / 2) / (size * 0.42 + grow), (size * 0.45 - y) / (size * 0.42 + grow)
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

    def at(x, y):
        if broken and abs((x - size / 2) - 0.25 * math.sin(y / 3.0) * 6) < 2.5:
            return (0, 0, 0, 0)
        if inside(x + 0.5, y + 0.5, 0):
            return (*face, 255)
        if inside(x + 0.5, y + 0.5, 3):
            return (*rim, 255)
        return (0, 0, 0, 0)
    return at


def diamond(size):
    c = size / 2

    def at(x, y):
        dx, dy = abs(x + 0.5 - c), y + 0.5 - size * 0.38
        top = dy < 0 and dy > -size * 0.22 and dx < c * 0.85 + dy * 0.6
        bottom = dy >= 0 and dx < c * 0.85 * (1 - dy / (size * 0.55))
        if top or bottom:
            shade = 255 if (x < c) == (dy < 0) else 200
            return (90, shade, 255, 255)
        return (0, 0, 0, 0)
    return at


def video(size):
    def at(x, y):
        m = size * 0.12
        if m <= x < size * 0.72 and size * 0.25 <= y < size * 0.75:
            return (250, 250, 250, 255)
        u = x - size * 0.72
        if 0 <= u < size * 0.2 and abs(y - size / 2) < size * 0.1 + u:
            return (250, 250, 250, 255)
        return (0, 0, 0, 0)
    return at


def rounded(w, h, fill, edge, r, glyph=None):
    def at(x, y):
        qx = min(x, w - 1 - x)
        qy = min(y, h - 1 - y)
        if qx < r and qy < r and math.hypot(r - qx, r - qy) > r:
            return (0, 0, 0, 0)
        if glyph and glyph(x, y):
            return (255, 255, 255, 255)
        near = min(qx, qy) < 5 or (qx < r and qy < r and math.hypot(r - qx, r - qy) > r - 5)
        return (*(edge if near else fill), 255)
    return at


def pause_bars(w, h):
    return lambda x, y: h * 0.28 <= y < h * 0.72 and (w * 0.32 <= x < w * 0.44 or w * 0.56 <= x < w * 0.68)


def main():
    png(IMG / "lose" / "star.png", 160, 160, star(160, (255, 206, 40), (180, 110, 10)))
    png(IMG / "lose" / "star_bg.png", 160, 160, star(160, (120, 96, 80), (70, 52, 40)))
    png(IMG / "lose" / "heart.png", 72, 72, heart(72, (236, 60, 80), (140, 20, 40)))
    png(IMG / "lose" / "heart_broken.png", 72, 72, heart(72, (150, 120, 130), (90, 60, 70), broken=True))
    png(IMG / "game" / "icon_diamond.png", 80, 80, diamond(80))
    png(IMG / "game" / "icon_video.png", 80, 80, video(80))
    png(IMG / "game" / "game_pause.png", 110, 110, rounded(110, 110, (70, 150, 230), (30, 80, 150), 26, pause_bars(110, 110)))
    png(IMG / "game" / "game_buybubble.png", 190, 130, rounded(190, 130, (250, 170, 40), (170, 100, 10), 30))


if __name__ == "__main__":
    main()
