#!/usr/bin/env python3
"""Draws placeholder art of the in-level feedback into resources/Img/:
the floating score digits (combo/game_score_0..9, 28 x 36), the combo count
digits (combo/game_num_combo_0..9, 40 x 52), the combo banner
(combo/game_combo_bg), the low-shots tip (game/tip_bg) and the two goal icons
(game/goal_elf, game/goal_fly). Digits are seven-segment figures with a dark
rim. Plain PNG writing, no image library.

Run from anywhere: python3 tools/make_feedback_art.py
"""
from pathlib import Path

from pngfile import png

IMG = Path(__file__).resolve().parent.parent / "resources" / "Img"

# Segments a..g: top, top right, bottom right, bottom, bottom left, top left, middle.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def segment_boxes(w, h, t):
    """Rectangles (x0, y0, x1, y1) of the seven segments in a w x h cell, stroke t."""
    m = t  # margin for the rim
    x0, x1 = m, w - m
    y0, ym, y1 = m, h / 2, h - m
    return {
        "a": (x0, y0, x1, y0 + t), "d": (x0, y1 - t, x1, y1), "g": (x0, ym - t / 2, x1, ym + t / 2),
        "f": (x0, y0, x0 + t, ym), "b": (x1 - t, y0, x1, ym),
        "e": (x0, ym, x0 + t, y1), "c": (x1 - t, ym, x1, y1),
    }


def digit(ch, w, h, face, rim):
    t = max(3, round(w * 0.2))
    boxes = [b for s, b in segment_boxes(w, h, t).items() if s in SEGMENTS[ch]]
    def inside(x, y, grow):
        return any(b[0] - grow <= x + 0.5 < b[2] + grow and b[1] - grow <= y + 0.5 < b[3] + grow for b in boxes)
    def at(x, y):
        if inside(x, y, 0):
            return (*face, 255)
        if inside(x, y, 2):
            return (*rim, 255)
        return (0, 0, 0, 0)
    return at


def rounded(w, h, fill, edge, r):
    def at(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 4 or x < 4 or y < 4 or x > w - 5 or y > h - 5:
            return (*edge, 255)
        return (*fill, 235)
    return at


def disc(size, fill, mark):
    c = (size - 1) / 2
    def at(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        if d > c:
            return (0, 0, 0, 0)
        if d > c - 5:
            return (255, 255, 255, 255)
        if abs(x - c) < size * 0.12 and abs(y - c) < size * 0.3 or abs(y - c) < size * 0.12 and abs(x - c) < size * 0.3:
            return (*mark, 255)
        return (*fill, 255)
    return at


def main():
    for ch in SEGMENTS:
        png(IMG / "combo" / f"game_score_{ch}.png", 28, 36, digit(ch, 28, 36, (255, 226, 80), (120, 60, 0)))
        png(IMG / "combo" / f"game_num_combo_{ch}.png", 40, 52, digit(ch, 40, 52, (255, 140, 40), (90, 20, 0)))
    png(IMG / "combo" / "game_combo_bg.png", 260, 110, rounded(260, 110, (120, 50, 170), (255, 210, 90), 30))
    png(IMG / "game" / "tip_bg.png", 320, 110, rounded(320, 110, (20, 120, 130), (255, 255, 255), 30))
    png(IMG / "game" / "goal_elf.png", 110, 110, disc(110, (70, 170, 90), (255, 255, 255)))
    png(IMG / "game" / "goal_fly.png", 110, 110, disc(110, (80, 130, 230), (255, 255, 255)))


if __name__ == "__main__":
    main()
