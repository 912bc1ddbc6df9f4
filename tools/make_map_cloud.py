#!/usr/bin/env python3
"""Draws the placeholder lock cloud of the world map into
resources/Spine/Map/map_cloud.png: soft white puffs over a misty veil that
hides a locked chapter, drawn by the cloud's skeleton stand-in at its size.
Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_map_cloud.py
"""
import math
import random
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Spine" / "Map" / "map_cloud.png"
W, H = 180, 320

rng = random.Random(32)
PUFFS = [(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(18, 46)) for _ in range(70)]


def at(x, y):
    # The veil thickens towards the middle; each puff adds a bright soft disc.
    veil = 0.55 + 0.25 * math.sin(math.pi * y / H)
    light = 0.0
    for px, py, r in PUFFS:
        d = math.hypot(x - px, y - py) / r
        if d < 1:
            light = max(light, 1 - d * d)
    shade = int(200 + 55 * light)
    alpha = int(255 * min(1.0, veil + 0.4 * light))
    return (shade, shade, min(255, shade + 12), alpha)


png(OUT, W, H, at)
