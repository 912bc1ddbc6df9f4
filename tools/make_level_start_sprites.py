#!/usr/bin/env python3
"""Draws the placeholder pictures of the level-start panel, its booster
toggles and the win screen: stars and their frames, the heart, the guide
arrow, the buttons, the tick, the coin, the win ribbon and the four pre-level
booster icons. Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_level_start_sprites.py
"""
import math
from pathlib import Path

from pngfile import png

IMG = Path(__file__).resolve().parent.parent / "resources" / "Img"


def clamp(v):
    return max(0.0, min(1.0, v))


def star_shape(size, fill, edge, inner=0.45):
    cx = cy = size / 2
    r_out, r_in = size * 0.47, size * 0.47 * inner
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        c = False
        for i in range(10):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c

    def at(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside(px, py):
            return (0, 0, 0, 0)
        near_edge = any(not inside(px + dx, py + dy) for dx, dy in ((4, 0), (-4, 0), (0, 4), (0, -4)))
        return (edge if near_edge else fill) + (255,)
    return at


def circle(size, fill, edge, glyph=None):
    c = size / 2

    def at(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        if d > c - 1:
            return (0, 0, 0, 0)
        if glyph and glyph(x / size, y / size):
            return (255, 255, 255, 255)
        return (edge if d > c - 6 else fill) + (255,)
    return at


def rounded(width, height, radius, top, bottom, edge):
    def at(x, y):
        cx = min(max(x, radius), width - 1 - radius)
        cy = min(max(y, radius), height - 1 - radius)
        d = math.hypot(x - cx, y - cy)
        if d > radius:
            return (0, 0, 0, 0)
        if d > radius - 5 or y > height - 6:
            return edge + (255,)
        t = y / max(1, height - 1)
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return at


def heart(size, fill):
    def at(x, y):
        u = (x + 0.5) / size * 2.6 - 1.3
        v = 1.2 - (y + 0.5) / size * 2.6
        return fill + (255,) if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0 else (0, 0, 0, 0)
    return at


def arrow(width, height, fill, edge):
    def at(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        shaft = abs(u - 0.5) < 0.17 and v < 0.55
        head = v >= 0.5 and abs(u - 0.5) < (1.0 - v) * 1.0
        if not (shaft or head):
            return (0, 0, 0, 0)
        return fill + (255,)
    return at


def tick(size):
    a, b, c = (0.18 * size, 0.52 * size), (0.42 * size, 0.76 * size), (0.84 * size, 0.26 * size)

    def dist(px, py, p, q):
        vx, vy = q[0] - p[0], q[1] - p[1]
        t = clamp(((px - p[0]) * vx + (py - p[1]) * vy) / (vx * vx + vy * vy))
        return math.hypot(px - p[0] - t * vx, py - p[1] - t * vy)

    def at(x, y):
        d = min(dist(x + 0.5, y + 0.5, a, b), dist(x + 0.5, y + 0.5, b, c))
        if d < 0.1 * size:
            return (60, 200, 60, 255)
        if d < 0.15 * size:
            return (255, 255, 255, 255)
        return (0, 0, 0, 0)
    return at


def glyph_line(u, v):
    return abs(v - 0.5) < 0.06 and 0.2 < u < 0.8 or (abs(u - 0.8) < 0.09 and abs(v - 0.5) < 0.12)


def glyph_three(u, v):
    return any(math.hypot(u - cx, v - 0.5) < 0.11 for cx in (0.27, 0.5, 0.73))


def glyph_plus(u, v):
    return (abs(u - 0.5) < 0.08 and 0.22 < v < 0.78) or (abs(v - 0.5) < 0.08 and 0.22 < u < 0.78)


def glyph_bucket(u, v):
    return 0.3 < v < 0.78 and abs(u - 0.5) < 0.3 - (v - 0.3) * 0.2 and not (0.36 < v < 0.45)


def glyph_lock(u, v):
    body = 0.45 < v < 0.8 and abs(u - 0.5) < 0.24
    shackle = v <= 0.45 and 0.12 < math.hypot(u - 0.5, v - 0.45) < 0.2
    return body or shackle


def main():
    play, skill, win = IMG / "PlayUI", IMG / "skillicon", IMG / "WinUI"
    png(play / "star.png", 128, 128, star_shape(128, (255, 206, 40), (214, 130, 10)))
    png(play / "star_bg.png", 128, 128, star_shape(128, (150, 120, 90), (110, 82, 60)))
    png(win / "star.png", 128, 128, star_shape(128, (255, 206, 40), (214, 130, 10)))
    png(win / "star_bg.png", 128, 128, star_shape(128, (120, 96, 140), (80, 60, 100)))
    png(play / "heart.png", 80, 72, heart(80, (232, 52, 72)))
    png(play / "guide_arrow.png", 90, 110, arrow(90, 110, (255, 120, 30), (180, 60, 0)))
    png(play / "btn_green.png", 460, 150, rounded(460, 150, 40, (120, 220, 80), (40, 150, 30), (20, 90, 20)))
    png(play / "btn_video.png", 300, 110, rounded(300, 110, 34, (250, 170, 60), (210, 110, 20), (140, 70, 10)))
    png(play / "btn_close.png", 110, 110, circle(110, (220, 60, 50), (150, 30, 20),
                                                lambda u, v: abs(abs(u - 0.5) - abs(v - 0.5)) < 0.06 and abs(u - 0.5) < 0.25))
    png(play / "tick.png", 56, 56, tick(56))
    png(win / "coin.png", 80, 80, circle(80, (255, 200, 40), (200, 140, 10), lambda u, v: abs(u - 0.5) < 0.07 and 0.3 < v < 0.7))
    png(win / "glow.png", 128, 128, lambda x, y: (255, 250, 200, round(200 * clamp(1 - math.hypot(x - 63.5, y - 63.5) / 64) ** 1.5)))
    png(win / "ribbon.png", 320, 60, rounded(320, 60, 18, (230, 80, 90), (180, 40, 60), (120, 20, 40)))
    icons = {"play_icon_prop_1": ((70, 150, 230), glyph_line), "play_icon_prop_2": ((150, 90, 220), glyph_three),
             "play_icon_prop_3": ((60, 190, 110), glyph_plus), "play_icon_prop_4": ((230, 140, 40), glyph_bucket),
             "play_icon_lock": ((130, 130, 130), glyph_lock)}
    for name, (colour, glyph) in icons.items():
        edge = tuple(max(0, c - 70) for c in colour)
        png(skill / f"{name}.png", 112, 110, circle(110, colour, edge, glyph))
    png(skill / "bag_icon_timelimit.png", 48, 48, circle(48, (240, 70, 60), (170, 30, 20),
                                                        lambda u, v: abs(u - 0.5) < 0.06 and 0.25 < v < 0.55))


if __name__ == "__main__":
    main()
