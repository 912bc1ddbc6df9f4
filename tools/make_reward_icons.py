#!/usr/bin/env python3
"""Draws placeholder reward pictures into resources/Img/SigninUI/: one
138 x 114 icon per reward type (0 to 17, and 21 for event points), a
rounded badge in the type's colour with a lighter band. Plain PNG writing,
no image library.

Run from anywhere: python3 tools/make_reward_icons.py
"""
from pathlib import Path

from pngfile import png

OUT = Path(__file__).resolve().parent.parent / "resources" / "Img" / "SigninUI"
W, H = 138, 114

# Lives red, coins gold, diamonds blue, boosters green shades, timed lives pink,
# leaves olive, flower water cyan, fertiliser brown, event points purple.
COLOURS = {
    0: (128, 128, 128), 1: (220, 40, 60), 2: (240, 190, 30), 3: (60, 140, 240),
    4: (40, 170, 90), 5: (60, 190, 110), 6: (80, 200, 130), 7: (100, 180, 80),
    8: (30, 150, 120), 9: (70, 160, 60), 10: (240, 100, 160), 11: (230, 120, 180),
    12: (210, 80, 150), 13: (130, 160, 40), 14: (40, 200, 220), 15: (150, 100, 50),
    16: (250, 140, 40), 17: (20, 130, 70), 21: (150, 70, 200),
}


def badge(colour):
    light = tuple(min(255, c + 70) for c in colour)
    cx, cy, rx, ry = W / 2, H / 2, W / 2 - 6, H / 2 - 6
    def at(x, y):
        d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.8:
            return (255, 255, 255, 255)
        return (*(light if y < cy - ry * 0.2 else colour), 255)
    return at


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for kind, colour in COLOURS.items():
        png(OUT / f"signin_icon_{kind}.png", W, H, badge(colour))


if __name__ == "__main__":
    main()
