#!/usr/bin/env python3
"""Draws the world map's placeholder art: the 26 chapter backdrops
resources/Map/mapmax/map_01.png to map_26.png (720 x 1800, a meadow of the
chapter's own hue with a winding path up the page) and the level buttons'
pictures under resources/Img/map/ and resources/Img/mapicon/, plus the
avatar and its pin under resources/Spine/Map/. Plain PNG writing, no image
library.

Run from anywhere: python3 tools/make_map_art.py
"""
import colorsys
import math
import struct
import zlib
from pathlib import Path

from pngfile import png

ROOT = Path(__file__).resolve().parent.parent / "resources"
W, H = 720, 1800


def write_rows(path, width, height, rows):
    """`rows` gives the bytes of each RGB row, from the top."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def rgb(h, s, v):
    return bytes(int(255 * c) for c in colorsys.hsv_to_rgb(h % 1.0, s, v))


def backdrop(chapter):
    hue = 0.28 + chapter * 0.037
    path_colour = rgb(0.11, 0.35, 0.93)
    edge = rgb(0.09, 0.45, 0.55)
    rows = []
    for y in range(H):
        # Darker at the bottom, lighter bands every 150 rows: reads as terraces when scrolled.
        t = y / H
        v = 0.55 + 0.25 * t + (0.04 if (y // 150) % 2 else 0.0)
        row = bytearray(rgb(hue + 0.03 * math.sin(y / 90), 0.55, v) * W)
        # The path winds across the page through the button columns.
        centre = int(W / 2 + 230 * math.sin((H - y) / 260.0 + chapter))
        for half, colour in ((46, edge), (38, path_colour)):
            a, b = max(0, centre - half), min(W, centre + half)
            row[a * 3:b * 3] = colour * (b - a)
        rows.append(bytes(row))
    write_rows(ROOT / "Map" / "mapmax" / f"map_{chapter:02d}.png", W, H, rows)


def disc(name, size, fill, ring, inner=0.0):
    r = size / 2

    def at(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.86:
            return ring + (255,)
        shade = 1.0 - 0.25 * max(0.0, (y / size) - inner)
        return tuple(int(c * shade) for c in fill) + (255,)

    png(ROOT / name, size, size, at)


def star(name, size, fill):
    r = size / 2

    def inside(x, y):
        a = math.atan2(y - r, x - r) + math.pi / 2
        k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
        limit = 0.45 + 0.55 * abs(1 - 2 * k)
        return math.hypot(x - r, y - r) < r * 0.95 * limit

    png(ROOT / name, size, size, lambda x, y: fill + (255,) if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0))


def chest(name, w, h, body, lid):
    def at(x, y):
        if y < h * 0.42:
            return lid + (255,) if abs(x - w / 2) < w * 0.46 and y > h * 0.12 else (0, 0, 0, 0)
        if abs(x - w / 2) < 10 and y < h * 0.7:
            return (250, 210, 60, 255)
        return body + (255,) if abs(x - w / 2) < w * 0.46 and y < h * 0.95 else (0, 0, 0, 0)

    png(ROOT / name, w, h, at)


def girl(name, w, h):
    def at(x, y):
        cx = w / 2
        if math.hypot(x - cx, y - h * 0.22) < w * 0.2:
            return (250, 214, 180, 255)  # the face, under the player's picture
        if math.hypot(x - cx, y - h * 0.18) < w * 0.28 and y < h * 0.2:
            return (120, 70, 40, 255)  # hair
        if h * 0.4 < y < h * 0.95 and abs(x - cx) < w * 0.12 + (y - h * 0.4) * 0.5:
            return (230, 80, 120, 255)  # dress
        return (0, 0, 0, 0)

    png(ROOT / name, w, h, at)


def pin(name, w, h):
    def at(x, y):
        cx, cy = w / 2, h * 0.35
        d = math.hypot(x - cx, y - cy)
        if d < w * 0.42:
            return (255, 255, 255, 255) if d < w * 0.16 else (240, 60, 60, 255)
        if y > cy and abs(x - cx) < (h - y) * 0.45:
            return (240, 60, 60, 255)
        return (0, 0, 0, 0)

    png(ROOT / name, w, h, at)


for chapter in range(1, 27):
    backdrop(chapter)
disc("Img/map/level_btn_open.png", 100, (60, 150, 255), (255, 255, 255))
disc("Img/map/level_btn_lock.png", 100, (150, 150, 160), (210, 210, 215))
disc("Img/map/level_dot.png", 24, (160, 160, 160), (220, 220, 220))
disc("Img/map/level_dot_pass.png", 24, (255, 200, 60), (255, 255, 255))
star("Img/map/level_star.png", 48, (255, 206, 40))
star("Img/map/level_star_empty.png", 48, (90, 90, 110))
chest("Img/mapicon/level_box_open.png", 134, 146, (200, 120, 40), (230, 160, 60))
chest("Img/mapicon/level_box_lock.png", 134, 146, (120, 110, 110), (150, 140, 140))
girl("Spine/Map/girl.png", 120, 160)
pin("Spine/Map/fx_ui_mapPin.png", 50, 70)
