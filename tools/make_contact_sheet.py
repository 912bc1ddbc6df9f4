#!/usr/bin/python3
"""Draws every map level's starting board on one contact sheet, for a designer to look over.

  /usr/bin/python3 tools/make_contact_sheet.py [--out tools/levels/contact_sheet.png] [--levels 1-600]

Reads the level files under resources/Data/level (what the game loads). Each board is a small
picture: the plain colours as discs, elves with a white heart, special kinds with a mark of their
own, overlays as rings (grey a cloud, black a chain, gold a lock, green a door, white dots), the
magic-ball glow as a cyan halo and the fly level's character as a white star. The level number
stands above each board, with its chapter's colour. Needs python3-pil.
"""
import argparse
import json
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
import generate_levels as gen  # noqa: E402

PLAIN = {1: (230, 70, 70), 2: (60, 130, 235), 3: (245, 200, 50), 4: (80, 185, 80), 5: (170, 90, 210)}
# Special kinds: fill colour and a one-letter mark.
SPECIAL = {"F": ((120, 120, 120), ""), "CT": ((235, 235, 235), "P"), "JX": ((190, 230, 255), "M"),
           "CI": ((60, 60, 60), "X"), "GD": ((150, 100, 50), "H"), "JS": ((110, 0, 0), "-"),
           "GR": ((30, 30, 30), "S"), "TC": ((255, 150, 0), "B"), "RB": ((255, 120, 200), "D"),
           "RS": ((255, 80, 160), "R"), "Q": ((200, 255, 200), "q"), "MJ": ((120, 255, 255), "E"),
           "L": ((255, 90, 0), "f"), "M": ((255, 255, 0), "z"), "N": ((170, 230, 255), "i"),
           "O": ((130, 90, 30), "w")}
RING = {"S": (200, 200, 200), "L": (0, 0, 0), "Suo": (230, 170, 0), "YunDian": (255, 255, 255),
        "Men": (0, 140, 60), "Men1": (120, 220, 120)}
CELL = 6  # pixels a bubble


def kind_table():
    rows = (gen.DATA / "Bubble.txt").read_text(encoding="utf-8").splitlines()[2:]
    out = {}
    for row in rows:
        cells = row.split(",")
        if len(cells) > 6:
            out[cells[0]] = {"type": int(cells[1]), "attributes": int(cells[3]), "shape": int(cells[4])}
    return out


def draw_board(draw, x0, y0, doc, kinds, font):
    r = CELL / 2
    for b in doc["bubble"]:
        row, col, key = int(b["x"]), int(b["y"]), b["key"]
        if row > 18:
            continue
        cx = x0 + col * CELL + (r if row % 2 else 0) + r
        cy = y0 + row * CELL * 0.87 + r
        k = kinds.get(key, {"type": 0, "attributes": 0, "shape": 1})
        if key in SPECIAL:
            fill, mark = SPECIAL[key]
        else:
            fill, mark = PLAIN.get(k["type"], (255, 255, 255)), ""
        if k["shape"] == 2:
            if int(b["i"]) == 0:
                draw.ellipse([cx - 3 * r, cy - 3 * r, cx + 3 * r, cy + 3 * r], fill=fill, outline=(255, 255, 255))
                draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 255, 255))
            continue
        draw.ellipse([cx - r + 0.5, cy - r + 0.5, cx + r - 0.5, cy + r - 0.5], fill=fill)
        if k["attributes"] == 100:
            draw.ellipse([cx - 1.5, cy - 1.5, cx + 1.5, cy + 1.5], fill=(255, 255, 255))
        elif k["attributes"] in (1, 7):
            draw.point([(cx, cy)], fill=(255, 255, 255) if k["attributes"] == 1 else (0, 0, 0))
        elif mark:
            draw.point([(cx, cy), (cx - 1, cy), (cx + 1, cy)], fill=(0, 0, 0) if sum(fill) > 300 else (255, 255, 255))
    for layer, colours in (("sub", RING), ("down", None)):
        for s in doc.get(layer, []):
            row, col = int(s["x"]), int(s["y"])
            cx = x0 + col * CELL + (r if row % 2 else 0) + r
            cy = y0 + row * CELL * 0.87 + r
            colour = colours.get(s["key"], (255, 0, 255)) if colours else (0, 255, 255)
            draw.ellipse([cx - r, cy - r, cx + r, cy + r], outline=colour)
    for q in doc.get("qvsub", []):
        row, col = int(q["x"]), int(q["y"])
        cx = x0 + col * CELL + r
        cy = y0 + min(row, 18) * CELL * 0.87
        draw.polygon([(cx, cy - 4), (cx + 3, cy + 3), (cx - 4, cy - 1), (cx + 4, cy - 1), (cx - 3, cy + 3)],
                     fill=(255, 255, 255))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=str(TOOLS / "levels" / "contact_sheet.png"))
    ap.add_argument("--levels", default="1-600")
    ap.add_argument("--columns", type=int, default=25)
    args = ap.parse_args()
    a, _, b = args.levels.partition("-")
    ids = list(range(int(a), int(b or a) + 1))
    kinds = kind_table()
    w, h = 11 * CELL + 8, int(17 * CELL * 0.87) + 20
    cols = min(args.columns, len(ids))
    lines = (len(ids) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * w, lines * h), (40, 44, 60))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.load_default()
    chapter_tint = [(60, 70, 100), (45, 55, 80)]
    for n, level in enumerate(ids):
        x0, y0 = (n % cols) * w, (n // cols) * h
        chapter = gen.chapter_of(level)[0]
        draw.rectangle([x0, y0, x0 + w - 1, y0 + h - 1], fill=chapter_tint[chapter % 2])
        doc = json.loads((gen.LEVELS / (gen.resource_name(level) + ".txt")).read_text(encoding="utf-8-sig"))
        draw.text((x0 + 3, y0 + 1), f"{level} s{doc['BallNumber']}", fill=(255, 255, 255), font=font)
        draw_board(draw, x0 + 4, y0 + 14, doc, kinds, font)
    sheet.save(args.out, optimize=True)
    print(f"{len(ids)} boards on {args.out} ({sheet.size[0]} x {sheet.size[1]})")


if __name__ == "__main__":
    main()
