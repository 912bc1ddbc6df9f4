#!/usr/bin/env python3
"""Writes the 600 map levels and the map tables that follow them.

Run from anywhere:  python3 tools/generate_levels.py
Inputs (both under tools/levels/):
  design.csv   the level-design table, one row per band of levels (see its header)
  tuning.csv   what the tuner (tools/tune_levels.py) settled per level: rows,
               palette, shots and star thresholds; a level without a row takes
               its band's draft values
Outputs: resources/Data/level/Level_1.txt .. Level_101.txt, Level_102_1.txt ..
Level_600_1.txt, and the tables MapBtnConfig, MapBtnConfig_min, Mapicon,
LevelReward, MapReward and levelTypeAndRemark under resources/Data/.

Everything is drawn from per-level seeds, so running it again writes the same
files; --check compares the committed files with what it would write. The outputs are generated: a fix goes into design.csv, never by hand
into a level file or one of the six tables.
"""

import csv
import filecmp
import json
import random
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parent
DATA = ROOT / "resources" / "Data"
LEVELS = DATA / "level"
DESIGN = TOOLS / "levels" / "design.csv"
TUNING = TOOLS / "levels" / "tuning.csv"

sys.path.insert(0, str(TOOLS))
import generate_tables  # noqa: E402
from generate_tables import CHAPTER_SIZES, COINS, DIAMONDS, LIVES, BOOSTERS, chapter_ranges, write  # noqa: E402

MAX_LEVEL = 600
ROWS, COLS = 150, 11
COLOURS = "ABCDE"
# The colour families of the kind table: the key of colour c (0-based) in each.
FAMILIES = {
    "A1": ["A1", "B1", "C1", "D1", "E1"],  # takes a new random colour every shot
    "AA": ["AA", "AB", "AC", "AD", "AE"],  # three more shots when removed
    "elf": ["AJ", "BJ", "CJ", "DJ", "EJ"],  # a small elf to free
    "big": ["JA", "JB", "JC", "JD", "JE"],  # a seven-cell big elf to free
}
# Levels whose tutorial steps need something of the file (checked again by the data test).
TUTORIAL_BUCKETS = {5: {2}, 11: {4}, 14: {2, 4}, 24: {1}, 27: {1, 2, 4}, 44: {1, 2, 4, 5}}
CHARGING_BUCKET_LEVELS = {41}
TUTORIAL_LEVELS = {1, 2, 3, 4, 5, 6, 11, 12, 14, 16, 18, 21, 24, 25, 27, 28, 41, 44, 46, 51, 56, 76, 81, 101, 126,
                   151, 301, 401, 501}
# The level whose big guide panel explains a kind or overlay is the first to carry it.
INTRODUCED_AT = {"L": 16, "A1": 18, "F": 28, "big": 51, "AA": 76, "Suo": 81, "S": 101, "CT": 126, "JX": 151,
                 "CI": 301, "GD": 401, "JS": 501}


@dataclass
class Design:
    first: int
    last: int
    goal: str
    elves: int
    big: int
    colours: int
    rows: int
    shots: int
    kinds: dict
    overlays: dict
    gang: set
    win_low: float
    win_high: float
    three: float
    seed: int
    blob: float = 0.5
    elf_rows: tuple = (0.3, 1.0)
    layout: str = ""


@dataclass
class Tuned:
    rows: int
    colours: int
    shots: int
    stars: tuple


@dataclass
class Level:
    id: int
    design: Design
    rows: int
    colours: int
    shots: int
    stars: tuple
    bubble: list = field(default_factory=list)
    sub: list = field(default_factory=list)
    qvsub: list = field(default_factory=list)
    elves: int = 0
    authored: dict = None  # an authored board, taken whole


def parse_mix(text):
    out = {}
    for item in filter(None, text.split(";")):
        key, per_mille = item.split(":")
        out[key] = int(per_mille)
    return out


def read_design(path=DESIGN):
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for r in csv.DictReader(lines):
        rows.append(Design(int(r["first"]), int(r["last"]), r["goal"], int(r["elves"]), int(r["big"]),
                           int(r["colours"]), int(r["rows"]), int(r["shots"]), parse_mix(r["kinds"]),
                           parse_mix(r["overlays"]), {int(g) for g in filter(None, r["gang"].split(";"))},
                           float(r["win_low"]), float(r["win_high"]), float(r["three"]), int(r["seed"]),
                           float(r["blob"]), (float(r["elf_from"]), float(r["elf_to"])), r.get("layout") or ""))
    return rows


def design_of(designs, level):
    """The last row that names the level: single-level rows override their band."""
    found = None
    for d in designs:
        if d.first <= level <= d.last:
            found = d
    if found is None:
        raise SystemExit(f"design.csv: no row for level {level}")
    return found


def read_tuning(path=TUNING):
    tuned = {}
    if not path.exists():
        return tuned
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(line for line in f if not line.startswith("#")):
            tuned[int(r["level"])] = Tuned(int(r["rows"]), int(r["colours"]), int(r["shots"]),
                                           (int(r["star1"]), int(r["star2"]), int(r["star3"])))
    return tuned


def valid(r, c):
    return 0 <= r < ROWS and 0 <= c < COLS - (r % 2)


def around(r, c):
    """The six neighbours in the board's own walk order (left, right, up, down, and the two diagonals)."""
    d = c + 1 if r % 2 == 1 else c - 1
    return [(r, c - 1), (r, c + 1), (r - 1, c), (r + 1, c), (r - 1, d), (r + 1, d)]


# ---------------------------------------------------------------- layouts

def shape_cells(rng, rows):
    """Which cells a level fills: one of a few silhouettes, every cell hanging from row 0."""
    style = rng.choice(["full", "full", "curtain", "funnel", "holes", "pillars"])
    cells = set()
    for r in range(rows):
        width = COLS - (r % 2)
        for c in range(width):
            keep = True
            if style == "curtain" and r >= 2:
                # Strips two cells wide hanging from a solid top.
                keep = (c // 2) % 2 == 0 or r < 3
            elif style == "funnel":
                margin = max(0, (r - rows // 2) // 2)
                keep = margin <= c < width - margin
            elif style == "holes" and r >= 2:
                keep = rng.random() > 0.12
            elif style == "pillars" and r >= 3:
                keep = c in (0, 1, 4, 5, width - 2, width - 1) or r >= rows - 2
            if keep:
                cells.add((r, c))
    # Only what hangs from the top row stays.
    hung, todo = set(), [cell for cell in cells if cell[0] == 0]
    while todo:
        cell = todo.pop()
        if cell in hung:
            continue
        hung.add(cell)
        todo.extend(n for n in around(*cell) if n in cells and n not in hung)
    return style, sorted(hung)


def colour_cells(rng, cells, colours, blob):
    """Colours in small blobs: each cell often takes the colour of a neighbour already coloured."""
    colour = {}
    for cell in cells:
        coloured = [colour[n] for n in around(*cell) if n in colour]
        if coloured and rng.random() < blob:
            colour[cell] = rng.choice(coloured)
        else:
            colour[cell] = rng.randrange(colours)
    return colour


LAYOUTS = TOOLS / "levels" / "layouts"


def authored_level(level_id, design):
    doc = json.loads((LAYOUTS / (design.layout + ".json")).read_text(encoding="utf-8-sig"))
    stars = (doc["Star"]["star1"], doc["Star"]["star2"], doc["Star"]["star3"])
    lv = Level(level_id, design, 0, len(doc["ObjChance"]), doc["BallNumber"], stars, authored=doc)
    lv.elves = doc["LevelType"]["Number"]
    lv.bubble, lv.sub, lv.qvsub = doc["bubble"], doc["sub"], doc.get("qvsub", [])
    return lv


def build_level(level_id, design, tuned):
    if design.layout:
        return authored_level(level_id, design)
    rows = tuned.rows if tuned else design.rows
    colours = tuned.colours if tuned else design.colours
    shots = tuned.shots if tuned else design.shots
    stars = tuned.stars if tuned else (1000, 3000, 5000)
    lv = Level(level_id, design, rows, colours, shots, stars)
    rng = random.Random(design.seed * 1000 + level_id)
    style, cells = shape_cells(rng, rows)
    colour = colour_cells(rng, cells, colours, design.blob)
    elf_top = max(1, int(design.elf_rows[0] * rows))
    elf_bottom = max(elf_top, int(round(design.elf_rows[1] * rows)) - 1)
    key = {cell: COLOURS[colour[cell]] for cell in cells}
    part_of = {}  # part cells of seven-cell elves: cell -> (main cell, i)
    taken = set()

    # Big elves: a main cell whose six neighbours are all on the board, below the top rows.
    if design.goal == "elves":
        spots = [c for c in cells if max(2, elf_top) <= c[0] <= max(2, elf_bottom) and all(n in colour for n in around(*c))]
        if len(spots) < design.big:
            spots = [c for c in cells if c[0] >= 2 and all(n in colour for n in around(*c))]
        rng.shuffle(spots)
        placed = 0
        for spot in spots:
            if placed == design.big:
                break
            group = [spot] + around(*spot)
            if any(g in taken for g in group) or any(n in taken for g in group for n in around(*g)):
                continue
            elf = FAMILIES["big"][colour[spot]]
            key[spot] = elf
            for i, n in enumerate(around(*spot), start=1):
                key[n] = elf
                part_of[n] = (spot, i)
            taken.update(group)
            placed += 1
        lv.elves += placed

        # Small elves, spread over the lower two thirds.
        spots = [c for c in cells if c not in taken and elf_top <= c[0] <= elf_bottom]
        if len(spots) < design.elves:
            spots = [c for c in cells if c not in taken and c[0] >= 1]
        rng.shuffle(spots)
        for spot in spots[:design.elves]:
            key[spot] = FAMILIES["elf"][colour[spot]]
            taken.add(spot)
            lv.elves += 1

    # Special kinds and overlays, never on an elf.
    for cell in cells:
        if cell in taken:
            continue
        for kind, per_mille in design.kinds.items():
            if level_id < INTRODUCED_AT.get(kind, 0) or rng.randrange(1000) >= per_mille:
                continue
            key[cell] = FAMILIES[kind][colour[cell]] if kind in FAMILIES else kind
            taken.add(cell)
            break
    for cell in cells:
        if cell in taken:
            continue
        for overlay, per_mille in design.overlays.items():
            if level_id < INTRODUCED_AT.get(overlay, 0) or rng.randrange(1000) >= per_mille:
                continue
            lv.sub.append(cell_json(overlay, cell))
            break

    for cell in cells:
        i = part_of[cell][1] if cell in part_of else 0
        lv.bubble.append(cell_json(key[cell], cell, i))
    if design.goal == "fly":
        # The character waits a row below the lowest bubbles, in the middle.
        lv.qvsub.append(cell_json("QV", (rows + 1, 5)))
    return lv


def cell_json(key, cell, i=0):
    return {"key": key, "x": str(cell[0]), "y": str(cell[1]), "s": "0", "i": str(i)}


def ready_bubbles(level_id):
    # Level 1 deals two known colours; level 3 two different ones, for its swap step.
    if level_id in (1, 3):
        return {"R1": 1, "R2": 2, "R3": 0, "R4": 0}
    return {"R1": 0, "R2": 0, "R3": 0, "R4": 0}


def level_document(lv):
    if lv.authored is not None:
        return lv.authored
    d = lv.design
    palette = COLOURS[:lv.colours]
    shares = [100 // len(palette)] * len(palette)
    shares[0] += 100 - sum(shares)
    doc = {
        "BallNumber": lv.shots,
        "Star": {"star1": lv.stars[0], "star2": lv.stars[1], "star3": lv.stars[2]},
        "ReadyBubble": ready_bubbles(lv.id),
        "Gang": {f"Gang{g}": int(g in d.gang) for g in range(1, 6)},
        "LevelType": {"Type": 2 if d.goal == "fly" else 1, "Number": 1 if d.goal == "fly" else lv.elves},
        "ObjChance": [{"Key": k, "P": str(p)} for k, p in zip(palette, shares)],
        "bubble": lv.bubble,
        "sub": lv.sub,
    }
    if lv.qvsub:
        doc["qvsub"] = lv.qvsub
    return doc


def resource_name(level_id):
    return f"Level_{level_id}" if level_id <= 101 else f"Level_{level_id}_1"


def check(levels):
    """What the game and its tutorials rely on; a failure here is a fault of design.csv."""
    for lv in levels:
        d = lv.design
        assert lv.colours >= 2, lv.id
        assert lv.stars[0] < lv.stars[1] < lv.stars[2], lv.id
        assert bool(lv.qvsub) == (d.goal == "fly"), f"level {lv.id}: its goal and its board disagree"
        if d.goal == "fly":
            assert lv.id not in TUTORIAL_LEVELS, f"level {lv.id}: a fly level at a tutorial id"
        else:
            assert lv.elves >= 1, f"level {lv.id}: no elf to free"
        need = TUTORIAL_BUCKETS.get(lv.id)
        if need:
            assert need <= d.gang, f"level {lv.id}: its tutorial needs buckets {sorted(need)}"
        if lv.id in CHARGING_BUCKET_LEVELS:
            assert d.gang & {1, 2, 4, 5}, f"level {lv.id}: its tutorial needs a bucket that can charge"


def build_all(designs=None, tuning=None):
    designs = designs if designs is not None else read_design()
    tuning = tuning if tuning is not None else read_tuning()
    levels = [build_level(n, design_of(designs, n), tuning.get(n)) for n in range(1, MAX_LEVEL + 1)]
    check(levels)
    return levels


def write_levels(levels):
    LEVELS.mkdir(parents=True, exist_ok=True)
    for lv in levels:
        target = LEVELS / (resource_name(lv.id) + ".txt")
        if lv.authored is not None:
            # An authored board goes out byte for byte, line ends and all.
            target.write_bytes((LAYOUTS / (lv.design.layout + ".json")).read_bytes())
            continue
        text = json.dumps(level_document(lv), indent=1, ensure_ascii=False)
        target.write_text(text, encoding="utf-8", newline="")


# ---------------------------------------------------------------- the map tables

def button_positions(chapter, size):
    """A winding path up the page: rows of five, each row walked the other way, swaying per chapter."""
    per_row = 5 if size > 10 else 4
    lines = (size + per_row - 1) // per_row
    xs = [-200 + 400 * k / (per_row - 1) for k in range(per_row)]
    out = []
    for n in range(size):
        line, k = divmod(n, per_row)
        x = xs[k] if line % 2 == 0 else xs[per_row - 1 - k]
        sway = 20 if (chapter + line) % 2 else -20
        y = -760 + (1520 * line / max(1, lines - 1) if lines > 1 else 0) + 40 * k / per_row
        out.append((round(x + sway), round(y)))
    return out


def map_btn_config():
    pages = [button_positions(chapter, size) for chapter, size in enumerate(CHAPTER_SIZES, start=1)]
    rows = []
    for order in range(1, max(CHAPTER_SIZES) + 1):
        row = [order]
        for positions in pages:
            row.append(f"{positions[order - 1][0]}#{positions[order - 1][1]}" if order <= len(positions) else 0)
        rows.append(row)
    write("MapBtnConfig", "Level button positions on each chapter page (x#y; 0 ends a page)",
          ["id"] + [f"map{c}" for c in range(1, 27)], rows)


def map_btn_config_min():
    # Three path dots between each level's button and the next one on its page;
    # the last level of a page has none.
    rows = []
    for chapter, (first, last) in enumerate(chapter_ranges(), start=1):
        positions = button_positions(chapter, last - first + 1)
        for n in range(last - first + 1):
            if n + 1 == len(positions):
                rows.append([first + n, 0, 0, 0])
                continue
            (x0, y0), (x1, y1) = positions[n], positions[n + 1]
            dots = [f"{round(x0 + (x1 - x0) * t / 4)}#{round(y0 + (y1 - y0) * t / 4)}" for t in (1, 2, 3)]
            rows.append([first + n] + dots)
    write("MapBtnConfig_min", "Path dot positions after each level's button (x#y; 0 for none)",
          ["id", "Pos1", "Pos2", "Pos3"], rows)


def level_remarks(levels):
    # The remark line fills its placeholder with the level's goal count.
    rows = [[lv.id, 1 if lv.design.goal == "fly" else lv.elves] for lv in levels]
    write("levelTypeAndRemark", "Remark shown on the level-start panel of each level: its goal count",
          ["id", "sRemark"], rows)


def chests():
    # Every fifth level carries a chest; rewards grow with the chapter.
    icons, rewards = [], []
    cycle = [(COINS, 200), (LIVES, 2), (DIAMONDS, 10), (BOOSTERS[0], 1), (COINS, 300), (BOOSTERS[2], 1)]
    for n, level in enumerate(range(5, MAX_LEVEL + 1, 5)):
        icons.append([level, "level_box_open", "level_box_lock"])
        kind, count = cycle[n % len(cycle)]
        if kind in (COINS, DIAMONDS):
            count += count * (level // 100) // 2
        rewards.append([level, kind, count, f"Reach level {level} to open the chest"])
    write("Mapicon", "Chest pictures of the levels that carry a chest (under Img/mapicon/)",
          ["id", "icon", "unicon"], icons)
    write("LevelReward", "Chest reward of each chest level: reward type and count",
          ["id", "RewardID", "RewardCount", "Remark"], rewards)


def map_rewards():
    # Three star thresholds per chapter, all below the chapter's star total:
    # about two fifths, two thirds and nine tenths of it.
    rows = []
    key = 1
    for chapter, (first, last) in enumerate(chapter_ranges(), start=1):
        stars = (last - first + 1) * 3
        tiers = [(stars * 2 // 5, COINS, 200 + 20 * chapter),
                 (stars * 2 // 3, BOOSTERS[chapter % 6], 1 + chapter // 10),
                 (stars * 9 // 10, DIAMONDS, 10 + 2 * chapter)]
        for slot, (need, kind, count) in enumerate(tiers, start=1):
            rows.append([key, chapter, slot, need, kind, count, f"{first}!{last}"])
            key += 1
    write("MapReward", "Chapter star rewards: three slots per chapter, rows in chapter order",
          ["id", "Mapid", "inumber", "iStar", "Reward", "RewardCount", "mapnumber"], rows)


def write_tables(levels):
    map_btn_config()
    map_btn_config_min()
    level_remarks(levels)
    chests()
    map_rewards()


TABLES = ["MapBtnConfig", "MapBtnConfig_min", "Mapicon", "LevelReward", "MapReward", "levelTypeAndRemark"]


def compare_with_committed():
    """Writes everything into a scratch folder and compares it with the committed files."""
    global LEVELS
    levels = build_all()
    committed_levels, committed_data = LEVELS, generate_tables.DATA
    with tempfile.TemporaryDirectory() as scratch:
        LEVELS, generate_tables.DATA = Path(scratch) / "level", Path(scratch)
        try:
            write_levels(levels)
            write_tables(levels)
        finally:
            LEVELS, generate_tables.DATA = committed_levels, committed_data
        names = [f"level/{resource_name(lv.id)}.txt" for lv in levels] + [f"{t}.txt" for t in TABLES]
        differ = [n for n in names
                  if not (DATA / n).exists() or not filecmp.cmp(Path(scratch) / n, DATA / n, shallow=False)]
    for n in differ[:20]:
        print(f"differs from the generator's output: resources/Data/{n}")
    return not differ


def main():
    if "--check" in sys.argv[1:]:
        ok = compare_with_committed()
        print("the committed levels and tables are the generator's" if ok else
              "run python3 tools/generate_levels.py (after fixing design.csv) and commit its output")
        sys.exit(0 if ok else 1)
    levels = build_all()
    write_levels(levels)
    write_tables(levels)
    print(f"wrote {len(levels)} levels and the six map tables")


if __name__ == "__main__":
    main()
