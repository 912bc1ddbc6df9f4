#!/usr/bin/env python3
"""Draws the placeholder pictures of the in-level booster buttons and of the
bucket booster purchase: the three booster icons (bomb, magic sword, magic
elf) and the locked look, the button and count badges, the time-limit badge,
the four bucket element icons, the diamond, and the bucket's gauge, fill,
light and finger hint. Plain shapes; plain PNG writing.

Run from anywhere: python3 tools/make_booster_art.py
"""
import math
from pathlib import Path

from pngfile import png

ROOT = Path(__file__).resolve().parent.parent / "resources" / "Img"
CLEAR = (0, 0, 0, 0)


def disc(size, fill, ring=None, ring_width=0.0):
    def at(x, y):
        c = (size - 1) / 2
        d = math.hypot(x - c, y - c) / (size / 2)
        if d > 1:
            return CLEAR
        if ring and d > 1 - ring_width:
            return (*ring, 255)
        shade = 1.0 - 0.25 * d
        return (int(fill[0] * shade), int(fill[1] * shade), int(fill[2] * shade), 255)

    return at


def with_shape(base, inside, colour):
    """Paints `colour` where `inside(u, v)` holds, u and v from -1 to 1."""

    def make(size):
        under = base

        def at(x, y):
            u, v = x / (size - 1) * 2 - 1, y / (size - 1) * 2 - 1
            if inside(u, v):
                return (*colour, 255)
            return under(x, y)

        return at

    return make


def bomb(u, v):
    return math.hypot(u, v + 0.1) < 0.5 or (abs(u - 0.25) < 0.08 and -0.75 < v < -0.4)


def sword(u, v):
    blade = abs(u + v) < 0.16 and -0.6 < u < 0.55
    guard = abs(u - v + 0.55) < 0.12 and abs(u + v + 0.55) < 0.35
    return blade or guard


def elf(u, v):
    head = math.hypot(u, v + 0.15) < 0.32
    wings = math.hypot(abs(u) - 0.45, v - 0.15) < 0.22
    return head or wings


def bolt(u, v):
    return (abs(u - (-v * 0.5)) < 0.16 and -0.7 < v < 0.7)


def flame(u, v):
    return math.hypot(u, (v - 0.2) * 0.8) < 0.45 or (abs(u) < 0.45 - (0.2 - v) * 0.6 and v < 0.2)


def leaf(u, v):
    return abs(u) < 0.5 * math.cos(v * 1.5) and -0.7 < v < 0.7


def flake(u, v):
    r, a = math.hypot(u, v), math.atan2(v, u)
    return r < 0.7 and abs(math.sin(3 * a)) < 0.18 or r < 0.15


def lock(u, v):
    body = abs(u) < 0.45 and 0.0 < v < 0.6
    shackle = 0.22 < math.hypot(u, v) < 0.38 and v < 0.0
    return body or shackle


def main():
    game = ROOT / "game"
    size = 96
    icons = {
        "skill_icon_1": (disc(size, (70, 70, 90)), bomb, (30, 30, 40)),
        "skill_icon_2": (disc(size, (120, 190, 240)), sword, (240, 240, 255)),
        "skill_icon_3": (disc(size, (200, 150, 240)), elf, (255, 240, 160)),
        "skill_icon_lock": (disc(size, (130, 130, 130)), lock, (60, 60, 60)),
    }
    for name, (base, shape, colour) in icons.items():
        png(game / f"{name}.png", size, size, with_shape(base, shape, colour)(size))
    png(game / "skill_btn_bg.png", 120, 120, disc(120, (250, 220, 150), (150, 90, 40), 0.1))
    png(game / "skill_count_bg.png", 54, 54, disc(54, (225, 60, 50), (255, 255, 255), 0.12))
    png(game / "skill_count_null.png", 54, 54, disc(54, (120, 120, 120), (200, 200, 200), 0.12))
    png(game / "bag_icon_timelimit.png", 50, 50, with_shape(disc(50, (250, 170, 40)), lambda u, v: abs(u) < 0.1 and v < 0.1 or abs(v) < 0.1 and 0 < u < 0.5, (90, 50, 10))(50))
    png(game / "bag_icon_timelimit_en.png", 50, 50, with_shape(disc(50, (250, 200, 60)), lambda u, v: abs(u) < 0.1 and v < 0.1 or abs(v) < 0.1 and 0 < u < 0.5, (90, 50, 10))(50))

    big = ROOT / "Game"
    elements = {1: ((250, 210, 40), bolt), 2: ((235, 70, 50), flame), 3: ((70, 190, 80), leaf), 4: ((90, 190, 250), flake)}
    for n, (colour, shape) in elements.items():
        png(big / f"gang_icon_{n}.png", 120, 120, with_shape(disc(120, (255, 250, 235), colour, 0.12), shape, colour)(120))
    png(big / "diamond.png", 70, 70, lambda x, y: (80, 200, 255, 255) if abs(x - 34.5) / 34 + abs(y - 34.5) / 34 <= 1 else CLEAR)
    png(big / "mutong_gauge.png", 110, 90, lambda x, y: (255, 255, 255, 255) if ((x - 54.5) / 55) ** 2 + ((y - 44.5) / 45) ** 2 <= 1 else CLEAR)
    png(big / "mutong_fill.png", 90, 22, lambda x, y: (255, 255, 255, 255) if ((x - 44.5) / 45) ** 2 + ((y - 10.5) / 11) ** 2 <= 1 else CLEAR)
    png(big / "mutong_light.png", 160, 160, lambda x, y: (255, 255, 255, max(0, int(255 * (1 - math.hypot(x - 79.5, y - 79.5) / 80)))))
    png(big / "shouzhi.png", 60, 60, with_shape(lambda x, y: CLEAR, lambda u, v: (abs(u) < 0.18 and v < 0.3) or math.hypot(u, v - 0.45) < 0.4, (255, 225, 190))(60))


if __name__ == "__main__":
    main()
