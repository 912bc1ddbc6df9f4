#!/usr/bin/env python3
"""Draws placeholder art of the fly level: the deadline
(resources/Img/Game/fly_deadline, 256 x 8, a dashed glowing line) and the
flying character's figure (resources/Spine/Elves/flyobj, 64 x 64, a winged
round face). Plain PNG
writing, no image library.

Run from anywhere: python3 tools/make_fly_level_art.py
"""
import math
from pathlib import Path

from pngfile import png

RES = Path(__file__).resolve().parent.parent / "resources"
GAME = RES / "Img" / "Game"


def deadline(w, h):
    def pixel(x, y):
        edge = abs(y - (h - 1) / 2) / (h / 2)
        dash = (x // 16) % 2 == 0
        a = int(255 * (1 - edge) ** 1.5) if dash else int(90 * (1 - edge))
        return (255, 90, 70, max(0, min(255, a)))

    return pixel


def character(size):
    c = (size - 1) / 2

    def pixel(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d <= size * 0.28:
            # the face, with two eyes
            for ex in (-size * 0.1, size * 0.1):
                if math.hypot(dx - ex, dy + size * 0.04) < size * 0.04:
                    return (40, 30, 60, 255)
            return (255, 225, 150, 255)
        # two wings beside the face
        for wx in (-size * 0.34, size * 0.34):
            if ((dx - wx) / (size * 0.16)) ** 2 + ((dy + size * 0.05) / (size * 0.26)) ** 2 <= 1:
                return (170, 230, 255, 220)
        return (0, 0, 0, 0)

    return pixel


def main():
    GAME.mkdir(parents=True, exist_ok=True)
    png(GAME / "fly_deadline.png", 256, 8, deadline(256, 8))
    png(RES / "Spine" / "Elves" / "flyobj.png", 64, 64, character(64))


if __name__ == "__main__":
    main()
