#!/usr/bin/env python3
"""Writes the 600 map levels and the map tables that follow them.

Run from anywhere:  python3 tools/generate_levels.py
Inputs (all under tools/levels/):
  design.csv   one row a chapter (and single-level rows after them): the goal, the elves, the
               colours, the rows, the buckets, the silhouettes and colour patterns the chapter draws
               from; a row naming an authored board takes that board whole
  kinds.csv    every special kind and overlay: the level that brings it (with its guide panel),
               where on the board it goes, and how many
  tuning.csv   what the tuner (tools/tune_levels.py) settled per level: rows, palette, shots and
               star thresholds; a level without a row takes its chapter's draft values
Outputs: resources/Data/level/Level_1.txt .. Level_101.txt, Level_102_1.txt ..
Level_600_1.txt, and the tables MapBtnConfig, MapBtnConfig_min, Mapicon,
LevelReward, MapReward and levelTypeAndRemark under resources/Data/.

A board is built in four passes, each a rule a level designer works by:
 1. a silhouette with a mirror axis down the middle: a picture (heart, crown, owl...)
    or a figure (pyramid, arch, ring, diamond, stairs, columns...) sized to the rows;
 2. a colour pattern laid on it (bands, stripes, rings, chevrons, checks, mirrored
    clusters, pairs waiting for a third), with a little noise that grows with difficulty;
 3. the elves where the level's puzzle wants them, symmetric;
 4. the level's special kinds where they make the puzzle (a door on an elf, a spider in
    the top rows, dye beside the group it changes, wood below an elf...).
The level's role in its chapter (introduction, relief, hard, normal) eases or hardens it and
sets the bot's win band the tuner aims at.

Everything is drawn from per-level seeds, so running it again writes the same
files; --check compares the committed files with what it would write. The outputs are
generated: a fix goes into the tables, never by hand into a level file or one of the six tables.
"""

import csv
import filecmp
import hashlib
import json
import math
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
# Levels whose tutorial runs steps of its own (never a fly level); the introduction levels of
# kinds.csv open their guide panel too.
TUTORIAL_LEVELS = {1, 2, 3, 4, 5, 6, 8, 11, 12, 14, 18, 21, 24, 25, 27, 41, 44, 46, 56}
# The magic-ball glow of the down layer charges this bucket (Gang number) when its bubble goes.
GLOW_BUCKET = {"MF1": 1, "MF2": 2, "MF3": 4, "MF4": 5}
DIGEST_NOTE = "level files"
# ---------------------------------------------------------------- the design tables

KINDS = TOOLS / "levels" / "kinds.csv"


@dataclass
class Idea:
    name: str
    layer: str      # bubble, sub or down
    keys: list      # the keys it places (a colour family name takes the cell's colour)
    intro: int      # the level that brings it, with its guide panel
    rule: str       # where it goes (see spots())
    first: int      # how many at the introduction (mirrored pairs count two)
    later: int      # how many when it returns
    gang: set       # the buckets it needs


def read_ideas(path=KINDS):
    out = []
    with open(path, encoding="utf-8") as f:
        for r in csv.DictReader(line for line in f if line.strip() and not line.startswith("#")):
            out.append(Idea(r["idea"], r["layer"], r["keys"].split(";"), int(r["intro"]), r["rule"], int(r["first"]),
                            int(r["later"]), {int(g) for g in filter(None, r["gang"].split(";"))}))
    return sorted(out, key=lambda i: i.intro)


def chapter_of(level):
    for chapter, (first, last) in enumerate(chapter_ranges(), start=1):
        if first <= level <= last:
            return chapter, first, last
    raise SystemExit(f"no chapter holds level {level}")


def role_of(level, intros):
    """intro, relief (about every fifth level of a chapter), hard (one a chapter) or normal."""
    if level in intros:
        return "intro"
    chapter, first, last = chapter_of(level)
    pos = level - first
    size = last - first + 1
    if level - 1 in intros:
        return "relief"
    if pos % 5 == 4 or pos == 0:
        return "relief"
    if size >= 15 and pos == size - 3:
        return "hard"
    return "normal"


def chapter_mean(chapter):
    """The bot's first-try win rate the chapter aims at: high at the start, falling steadily to the end."""
    if chapter <= 3:
        return 0.97
    return 0.90 - 0.40 * (chapter - 4) / 22


def band_of(level, role):
    if level <= 30:
        return 0.95, 1.00
    if role in ("intro", "relief"):
        return 0.85, 1.00
    chapter, first, last = chapter_of(level)
    mean = chapter_mean(chapter)
    # A fifth of the chapter is relief at about 0.9; the rest carries the chapter's mean below that.
    normal = (mean - 0.2 * 0.92) / 0.8
    if role == "hard":
        centre = max(0.25, normal - 0.22)
    else:
        t = (level - first) / max(1, last - first)
        centre = normal + 0.10 - 0.20 * t
    low = max(0.15, centre - 0.09)
    high = min(1.00, centre + 0.09)
    return round(low, 2), round(high, 2)


def three_share(level):
    if level <= 4:
        return 1.00
    if level <= 30:
        return 0.55
    chapter = chapter_of(level)[0]
    return round(max(0.25, 0.50 - 0.25 * (chapter - 3) / 23), 2)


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
    gang: set
    seed: int
    shapes: list
    patterns: list
    noise: float
    layout: str = ""
    # Per level, filled by design_of():
    role: str = "normal"
    win_low: float = 0.0
    win_high: float = 1.0
    three: float = 0.5
    ideas: list = field(default_factory=list)   # the ideas this level carries
    new: str = ""                                # the idea it brings, on an introduction level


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
    down: list = field(default_factory=list)
    qvsub: list = field(default_factory=list)
    elves: int = 0
    shape: str = ""
    pattern: str = ""
    silhouette: frozenset = frozenset()
    authored: dict = None  # an authored board, taken whole


def read_design(path=DESIGN):
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for r in csv.DictReader(lines):
        rows.append(Design(int(r["first"]), int(r["last"]), r["goal"], int(r["elves"]), int(r["big"]),
                           int(r["colours"]), int(r["rows"]), int(r["shots"]),
                           {int(g) for g in filter(None, r["gang"].split(";"))}, int(r["seed"]),
                           list(filter(None, r["shapes"].split(";"))), list(filter(None, r["patterns"].split(";"))),
                           float(r["noise"]), r.get("layout") or ""))
    return rows


_IDEAS = None


def ideas():
    global _IDEAS
    if _IDEAS is None:
        _IDEAS = read_ideas()
    return _IDEAS


def intro_levels():
    return {i.intro: i for i in ideas()}


def level_ideas(level, role):
    """The ideas a level carries: on its introduction level the new one alone; later, a rotation over
    the ideas already brought, so each returns every few levels, the newest most often."""
    known = [i for i in ideas() if i.intro < level]
    intros = intro_levels()
    if level in intros:
        return [intros[level]]
    if not known:
        return []
    chapter = chapter_of(level)[0]
    count = {"relief": 1, "normal": 2, "hard": 3}.get(role, 2) + (1 if chapter >= 12 and role != "relief" else 0)
    count = min(count, len(known))
    picked = []
    newest = known[-1]
    if level - newest.intro <= 12:
        picked.append(newest)  # the newest idea comes back at once, and again
    # Walk the known ideas from a point that moves on by a few each level, so each comes round again soon.
    start = (level * 3) % len(known)
    for j in range(len(known)):
        if len(picked) >= count:
            break
        cand = known[(start + j * 2 + (j * 2 >= len(known))) % len(known)]
        if cand not in picked:
            picked.append(cand)
    return picked


def design_of(designs, level):
    """The last row that names the level (single-level rows override their chapter), with the
    level's role, win band, three-star share and ideas."""
    found = None
    for d in designs:
        if d.first <= level <= d.last:
            found = d
    if found is None:
        raise SystemExit(f"design.csv: no row for level {level}")
    d = Design(**{k: getattr(found, k) for k in found.__dataclass_fields__})
    intros = intro_levels()
    d.role = role_of(level, intros)
    d.win_low, d.win_high = band_of(level, d.role)
    d.three = three_share(level)
    d.ideas = [] if d.layout else level_ideas(level, d.role)
    d.new = intros[level].name if level in intros else ""
    for idea in d.ideas:
        d.gang = d.gang | idea.gang
    return d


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


def mirror(cell):
    r, c = cell
    return (r, (COLS - 1 - c) if r % 2 == 0 else (COLS - 2 - c))


def offset(cell):
    """How far a cell stands from the board's middle line, in bubble widths (0 to 5)."""
    r, c = cell
    return abs(c + 0.5 * (r % 2) - 5.0)


# ---------------------------------------------------------------- silhouettes

# Pictures: eleven columns a line, '#' a bubble; each is mirror-symmetric and stretched to the rows.
PICTURES = {
    "heart": [".###...###.", "###########", "###########", "###########", ".#########.", "..#######..",
              "...#####...", "....###....", ".....#....."],
    "star": ["....###....", "....###....", "###########", ".#########.", "..#######..", "..#######..",
             ".####.####.", ".###...###.", ".##.....##."],
    "crown": ["#....#....#", "##..###..##", "###########", "###########", "###########", ".#########.",
              ".#########."],
    "mushroom": ["..#######..", ".#########.", "###########", "###########", "##.#####.##", "....###....",
                 "....###....", "...#####..."],
    "tree": ["....###....", "...#####...", "..#######..", "...#####...", "..#######..", ".#########.",
             "...#####...", "....###....", "....###...."],
    "cat": ["##.......##", "###.....###", "###########", "###.###.###", "###########", "####...####",
            ".#########.", "..#######.."],
    "bell": ["....###....", "...#####...", "..#######..", "..#######..", ".#########.", "###########",
             "###########", ".....#....."],
    "butterfly": ["##.......##", "####...####", "#####.#####", "###########", ".#########.", ".####.####.",
                  "#####.#####", "####...####", ".##.....##."],
    "flower": ["...##.##...", "..#######..", ".#########.", "###########", ".#########.", "..#######..",
               ".....#.....", "....###....", "...##.##..."],
    "invader": ["..#.....#..", "...#...#...", "..#######..", ".##.###.##.", "###########", "#.#######.#",
                "#.#.....#.#", "...##.##..."],
    "ghost": ["..#######..", ".#########.", "###.###.###", "###########", "###########", "###########",
              "##.##.##.##"],
    "cup": ["###########", "###########", ".#########.", "..#######..", "...#####...", "....###....",
            "....###....", "..#######.."],
    "owl": ["##.......##", "###########", "##..###..##", "##..###..##", "###########", ".####.####.",
            ".#########.", "..##...##.."],
    "house": [".....#.....", "....###....", "...#####...", "..#######..", ".#########.", "###########",
              ".###...###.", ".###...###.", ".#########."],
    "fish": ["...#####...", "..#######..", ".###.#.###.", "###########", ".#########.", "..#######..",
             "...##.##...", "..##...##.."],
    "anchor": ["....###....", "....#.#....", "....###....", "#....#....#", "##...#...##", ".###.#.###.",
               "..#######..", "....###...."],
}


def picture(name, rows, ceiling):
    art = PICTURES[name]
    top = 1 if ceiling else 0
    def inside(r, c):
        if r < top:
            return True
        pr = min(len(art) - 1, int((r - top) * len(art) / max(1, rows - top)))
        x = c + 0.5 * (r % 2)
        lo, hi = art[pr][int(math.floor(x))], art[pr][min(10, int(math.ceil(x)))]
        return lo == "#" or hi == "#" if r % 2 else lo == "#"
    return inside


def figure(name, rows, p):
    """A figure by rule; p holds its drawn parameters. Every rule reads only the distance from the
    middle line, so every figure is mirror-symmetric."""
    m = (rows - 1) / 2

    def inside(r, c):
        u = offset((r, c))
        if name == "block":  # a wall with battlements along its foot
            return r < rows - (1 if int(u + p["a"]) % 2 else 0)
        if name == "pyramid":  # wide at the top, narrowing down
            return u <= 5.6 - r * p["k"]
        if name == "spire":  # a point at the top, widening down
            return u <= 0.8 + r * p["k"] * 1.4
        if name == "diamond":
            return r < 1 and u < 1.5 or u <= p["w"] - abs(r - m) * p["w"] / (m + 0.5)
        if name == "hourglass":
            return u <= 1.3 + abs(r - m) * p["k"] * 1.3
        if name == "arch":
            return r < p["t"] or u >= p["w"]
        if name == "ring":
            cy = m * 0.55 + 1
            d = math.hypot(u / 5.2, (r - cy) / (m + 0.7))
            return r == 0 or (p["h"] <= d <= 1.0) or (r < cy and u < 1)
        if name == "stairs":  # steps going down both sides
            return u <= 5.6 - (r // p["s"]) * p["d"]
        if name == "vnotch":  # a V cut up from the bottom
            return r < p["t"] or u >= (rows - r) * 0.0 + (r - p["t"] + 1) * p["k"]
        if name == "columns":
            period = p["period"]
            return r < p["t"] or ((u + p["phase"]) % period) < p["width"]
        if name == "zigzag":
            return r < p["base"] + p["amp"] * abs(((u / p["period"]) % 2) - 1)
        if name == "wave":
            return r < p["base"] + p["amp"] * math.cos(u * p["freq"])
        if name == "holes":
            return not (r >= 2 and r < rows - 1 and (r % p["pr"] == p["pr"] - 1) and
                        (int(u + p["phase"]) % p["pc"] == 0))
        if name == "chevron":
            return ((r + u * p["k"]) % p["period"]) < p["width"] or r < 1
        if name == "window":
            return not (r >= p["t"] and r < rows - p["t"] and p["in"] <= u <= p["out"])
        if name == "vase":
            return u <= 2.5 + 2.5 * math.cos(r * p["freq"] + p["phase"]) ** 2
        raise SystemExit(f"no figure {name}")
    return inside


def shape_params(name, rng, rows):
    pick = rng.choice
    return {
        "block": lambda: {"a": pick([0.0, 0.5, 1.0])},
        "pyramid": lambda: {"k": pick([0.25, 0.3, 0.35, 0.4, 0.45])},
        "spire": lambda: {"k": pick([0.3, 0.4, 0.5, 0.6])},
        "diamond": lambda: {"w": pick([4.6, 5.1, 5.6])},
        "hourglass": lambda: {"k": pick([0.5, 0.7, 0.9])},
        "arch": lambda: {"t": pick([2, 3, 4]), "w": pick([1.6, 2.1, 2.6])},
        "ring": lambda: {"h": pick([0.45, 0.55, 0.62])},
        "stairs": lambda: {"s": pick([2, 3]), "d": pick([1.0, 1.5])},
        "vnotch": lambda: {"t": pick([2, 3, 4]), "k": pick([0.5, 0.7, 1.0])},
        "columns": lambda: {"t": pick([1, 2, 3]), "period": pick([3.0, 4.0]), "width": pick([1.6, 2.1]),
                            "phase": pick([0.0, 0.5, 1.0])},
        "zigzag": lambda: {"base": max(3, rows - pick([3, 4, 5])), "amp": pick([2, 3, 4]),
                           "period": pick([1.5, 2.5])},
        "wave": lambda: {"base": max(3, rows - pick([2, 3, 4])), "amp": pick([2.0, 3.0]),
                         "freq": pick([0.6, 0.9, 1.3])},
        "holes": lambda: {"pr": pick([2, 3]), "pc": pick([2, 3]), "phase": pick([0.0, 1.0])},
        "chevron": lambda: {"k": pick([0.6, 1.0]), "period": pick([4, 5]), "width": pick([3, 4])},
        "window": lambda: {"t": pick([2, 3]), "in": pick([1.0, 1.5]), "out": pick([3.0, 3.5])},
        "vase": lambda: {"freq": pick([0.25, 0.35, 0.5]), "phase": pick([0.0, 0.8])},
    }[name]()


def hung_part(cells):
    hung, todo = set(), [cell for cell in cells if cell[0] == 0]
    while todo:
        cell = todo.pop()
        if cell in hung:
            continue
        hung.add(cell)
        todo.extend(n for n in around(*cell) if n in cells and n not in hung)
    return hung


def silhouette(rng, name, rows):
    """The cells of a silhouette, every one hanging from row 0; a ceiling row is added where the
    picture alone would hang by too little."""
    for attempt in range(4):
        if name in PICTURES:
            ceiling = attempt > 0 or PICTURES[name][0].count("#") < 4
            inside = picture(name, rows, ceiling)
            label = f"{name}{'+bar' if ceiling else ''}"
        else:
            p = shape_params(name, rng, rows)
            inside = figure(name, rows, p)
            label = name + "(" + ",".join(f"{k}={v}" for k, v in sorted(p.items())) + ")"
        cells = {(r, c) for r in range(rows) for c in range(COLS - (r % 2)) if inside(r, c)}
        cells |= {mirror(cell) for cell in cells}
        hung = hung_part(cells)
        if len(hung) >= 24 and len(hung) >= rows * 3:
            return label, sorted(hung)
        name = name if name in PICTURES else "pyramid"
    full = {(r, c) for r in range(rows) for c in range(COLS - (r % 2))}
    return "block", sorted(full)


# ---------------------------------------------------------------- colour patterns

def pattern_colours(rng, name, cells, colours):
    """A colour index a cell by a designer's pattern; symmetric patterns read the distance from the middle."""
    order = list(range(colours))
    rng.shuffle(order)
    cellset = set(cells)
    rows = max(r for r, _ in cells) + 1
    out = {}
    if name in ("clusters", "pairs"):
        # Mirrored groups: grown on the left half (and the middle), copied onto the right.
        size = 3 if name == "clusters" else 2
        left = [c for c in cells if c[1] + 0.5 * (c[0] % 2) <= 5.0]
        for cell in left:
            if cell in out:
                continue
            near = {out[n] for n in around(*cell) if n in out}
            free = [k for k in order if k not in near] or order
            colour = rng.choice(free)
            group, todo = [cell], [cell]
            while todo and len(group) < size:
                nxt = [n for n in around(*todo.pop()) if n in cellset and n not in out and n not in group
                       and n[1] + 0.5 * (n[0] % 2) <= 5.0]
                rng.shuffle(nxt)
                for n in nxt[:size - len(group)]:
                    group.append(n)
                    todo.append(n)
            for g in group:
                out[g] = colour
        for cell in cells:
            if cell not in out:
                out[cell] = out.get(mirror(cell), order[0])
        return out
    band = rng.choice([1, 2, 2, 3])
    for r, c in cells:
        u = offset((r, c))
        if name == "bands":
            k = r // band
        elif name == "stripes":
            k = int(u + 0.5) // max(1, band - 1 if band > 1 else 1)
        elif name == "rings":
            k = int(math.hypot(u, (r - rows / 2) * 0.9) / (1.2 + 0.4 * band))
        elif name == "chevrons":
            k = int((r + u) / band)
        elif name == "arrows":
            k = int((r - u + 20) / band)
        elif name == "checks":
            k = (r // 2) + int((u + 0.5) // 2)
        elif name == "sectors":
            k = int((math.atan2(u, rows - r) / math.pi) * 2 * colours)
        elif name == "spiral":
            angle = math.atan2(u, r - rows / 2)
            k = int(angle * 2 + math.hypot(u, r - rows / 2) / 1.5)
        else:
            raise SystemExit(f"no colour pattern {name}")
        out[(r, c)] = order[k % colours]
    return out


def add_noise(rng, colour, cells, share, colours):
    left = [c for c in cells if c <= mirror(c)]
    for cell in left:
        if rng.random() < share:
            k = rng.randrange(colours)
            colour[cell] = k
            colour[mirror(cell)] = k


# ---------------------------------------------------------------- elves and special kinds

def pairs_of(cells):
    """Cells with their mirror images, the left one of each pair first."""
    out = []
    for cell in cells:
        m = mirror(cell)
        if cell <= m:
            out.append((cell,) if m == cell else (cell, m))
    return out


def place_pairs(rng, candidates, count, taken):
    placed = []
    pairs = pairs_of(candidates)
    for pair in pairs:
        if len(placed) >= count:
            break
        if any(p in taken for p in pair) or len(placed) + len(pair) > count + 1:
            continue
        placed.extend(pair)
        taken.update(pair)
    return placed


def spots(rule, lv, cells, colour, elves, taken, rng):
    """Where an idea's pieces go, best first."""
    rows = lv.rows
    cellset = set(cells)
    free = [c for c in cells if c not in taken]
    low = max(r for r, _ in cells)
    if rule == "guard":  # on the bubbles around the elves
        out = [n for e in elves for n in around(*e) if n in cellset and n not in taken]
        return sorted(set(out), key=lambda c: (-c[0], offset(c)))
    if rule == "on_elf":
        return list(elves)
    if rule == "top":
        return sorted([c for c in free if 1 <= c[0] <= 3], key=lambda c: (offset(c), c[0]))
    if rule == "bottom":
        return sorted([c for c in free if c[0] >= low - 2], key=lambda c: (-c[0], offset(c)))
    if rule == "edges":
        return sorted([c for c in free if c[0] >= low - 4], key=lambda c: (-offset(c), -c[0]))
    if rule == "line":  # a row across the middle
        r = max(2, (low * 2) // 3)
        row = [c for c in free if c[0] == r] or [c for c in free if c[0] == r - 1]
        return sorted(row, key=offset)
    if rule == "band":  # the top third
        return sorted([c for c in cells if c[0] <= max(2, low // 3)], key=lambda c: (c[0], offset(c)))
    if rule == "middle":
        mid = low / 2
        return sorted(free, key=lambda c: (abs(c[0] - mid) + offset(c) * 0.6))
    if rule == "beside_group":  # a cell touching three or more bubbles of one other colour
        def worth(c):
            near = [colour[n] for n in around(*c) if n in colour and n not in taken]
            best = max((near.count(k) for k in set(near)), default=0)
            return -best + (0 if colour[c] not in near else 1)
        return sorted([c for c in free if c[0] >= 2], key=lambda c: (worth(c), -c[0]))
    if rule == "in_group":  # inside a group of its own colour
        def inner(c):
            return sum(1 for n in around(*c) if n in colour and colour[n] == colour[c])
        return sorted([c for c in free if c[0] >= 2], key=lambda c: (-inner(c), -c[0]))
    if rule == "below_elf":
        out = []
        for e in elves:
            for dr in (2, 3, 1):
                out += [c for c in free if c[0] == e[0] + dr and abs(offset(c) - offset(e)) <= 1]
        return out + sorted(free, key=lambda c: -c[0])
    if rule == "elf_row":
        rows_with_elves = {e[0] for e in elves}
        return sorted([c for c in free if c[0] in rows_with_elves], key=offset) + \
            sorted(free, key=lambda c: -c[0])
    if rule == "hang":  # where a figure narrows: a bubble holding many below it
        return sorted([c for c in free if 1 <= c[0] <= 3], key=lambda c: (-offset(c), c[0]))
    raise SystemExit(f"kinds.csv: no rule {rule}")


LAYOUTS = TOOLS / "levels" / "layouts"


def authored_level(level_id, design):
    doc = json.loads((LAYOUTS / (design.layout + ".json")).read_text(encoding="utf-8-sig"))
    stars = (doc["Star"]["star1"], doc["Star"]["star2"], doc["Star"]["star3"])
    lv = Level(level_id, design, 0, len(doc["ObjChance"]), doc["BallNumber"], stars, authored=doc)
    lv.elves = doc["LevelType"]["Number"]
    lv.bubble, lv.sub, lv.qvsub = doc["bubble"], doc["sub"], doc.get("qvsub", [])
    lv.down = doc.get("down", [])
    lv.shape, lv.pattern = "authored:" + design.layout, "authored"
    lv.silhouette = frozenset((int(b["x"]), int(b["y"])) for b in doc["bubble"])
    return lv


def draft_rows(design, level_id):
    """The chapter's rows, fewer on introduction and relief levels and more on the hard one."""
    shift = {"intro": -2, "relief": -2, "hard": 2}.get(design.role, 0)
    return max(5, design.rows + shift + (level_id % 3) - 1)


def draft_colours(design):
    return max(3, design.colours - (1 if design.role in ("intro", "relief") and design.colours > 3 else 0))


def build_level(level_id, design, tuned):
    if design.layout:
        return authored_level(level_id, design)
    rows = tuned.rows if tuned else draft_rows(design, level_id)
    colours = tuned.colours if tuned else draft_colours(design)
    shots = tuned.shots if tuned else design.shots
    stars = tuned.stars if tuned else (1000, 3000, 5000)
    lv = Level(level_id, design, rows, colours, shots, stars)
    rng = random.Random(design.seed * 1000 + level_id)
    # The silhouette and pattern walk through the chapter's lists, so neighbours differ.
    shape = design.shapes[(level_id * 5 + design.seed) % len(design.shapes)]
    if design.role in ("intro", "relief") and shape in ("ring", "columns", "holes", "window", "chevron"):
        shape = rng.choice(["pyramid", "wave", "heart", "crown", "cup"])
    lv.shape, cells = silhouette(rng, shape, rows)
    lv.silhouette = frozenset(cells)
    lv.pattern = design.patterns[(level_id * 3 + design.seed // 7) % len(design.patterns)]
    colour = pattern_colours(rng, lv.pattern, cells, colours)
    noise = design.noise * {"intro": 0.3, "relief": 0.5, "hard": 1.6}.get(design.role, 1.0)
    add_noise(rng, colour, cells, noise, colours)
    key = {cell: COLOURS[colour[cell]] for cell in cells}
    part_of = {}
    taken = set()
    elves = []
    low = max(r for r, _ in cells)

    if design.goal == "elves":
        # Big elves on the middle line, where all six neighbours stand.
        spots_big = sorted([c for c in cells if c[0] >= 2 and offset(c) < 1.1 and
                            all(n in colour for n in around(*c))], key=lambda c: -c[0])
        if design.big and len(spots_big) < design.big:
            spots_big += [c for c in cells if c[0] >= 2 and all(n in colour for n in around(*c))]
        placed = 0
        for spot in spots_big:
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
            elves.append(spot)
            placed += 1
        lv.elves += placed
        # Small elves in mirrored pairs: near the bottom when eased, higher up (behind more bubbles) when hard.
        depth = {"intro": 0.85, "relief": 0.8, "hard": 0.35}.get(design.role, 0.6)
        target_row = max(1, int(low * depth))
        cand = sorted([c for c in cells if c not in taken and c[0] >= 1],
                      key=lambda c: (abs(c[0] - target_row), -offset(c) if design.role == "hard" else offset(c)))
        # Spread: no two elves side by side.
        chosen = []
        for pair in pairs_of(cand):
            if len(chosen) >= design.elves:
                break
            if any(p in taken or any(n in chosen for n in around(*p)) for p in pair):
                continue
            if len(chosen) + len(pair) > design.elves + 1:
                continue
            chosen.extend(pair)
            taken.update(pair)
        for spot in chosen:
            key[spot] = FAMILIES["elf"][colour[spot]]
        elves += chosen
        lv.elves += len(chosen)

    # The ideas of the level, each where its rule puts it.
    overlays = {}
    for idea in design.ideas:
        if idea.layer == "goal":
            continue  # the big elf is one of the level's elves
        count = idea.first if design.new == idea.name else idea.later
        if design.role == "hard":
            count += 2
        options = spots(idea.rule, lv, cells, colour, [e for e in elves if e not in part_of], taken if
                        idea.layer == "bubble" else set(overlays) | set(part_of) | set(k for k in taken if k not in elves
                                                                                    or idea.rule in ("guard", "on_elf")),
                        rng)
        if idea.layer == "bubble":
            options = [c for c in options if c not in taken and c not in elves]
            placed = place_pairs(rng, options, count, taken)
            for i, cell in enumerate(placed):
                k = idea.keys[(i // 2) % len(idea.keys)]
                key[cell] = FAMILIES[k][colour[cell]] if k in FAMILIES else k
        else:
            options = [c for c in options if c not in overlays and c not in part_of and c in lv.silhouette
                       and (idea.rule in ("guard", "on_elf") or c not in elves)]
            placed = place_pairs(rng, options, count, set())
            for i, cell in enumerate(placed):
                keys = idea.keys
                if idea.layer == "down":
                    keys = [k for k in keys if GLOW_BUCKET[k] in design.gang] or keys
                overlays[cell] = (idea.layer, keys[(i // 2) % len(keys)])

    for cell in cells:
        i = part_of[cell][1] if cell in part_of else 0
        lv.bubble.append(cell_json(key[cell], cell, i))
    for cell in sorted(overlays):
        layer, k = overlays[cell]
        (lv.sub if layer == "sub" else lv.down).append(cell_json(k, cell))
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
    if lv.down:
        doc["down"] = lv.down
    return doc


def resource_name(level_id):
    return f"Level_{level_id}" if level_id <= 101 else f"Level_{level_id}_1"


def keys_of(lv):
    return {b["key"] for b in lv.bubble} | {s["key"] for s in lv.sub} | {d["key"] for d in lv.down}


def check(levels):
    """What the game and its tutorials rely on, and what the design promises; a failure here is a
    fault of the tables."""
    for lv in levels:
        d = lv.design
        assert lv.colours >= 2, lv.id
        assert lv.stars[0] < lv.stars[1] < lv.stars[2], lv.id
        assert lv.shots >= 3, f"level {lv.id}: fewer than three shots"
        assert bool(lv.qvsub) == (d.goal == "fly"), f"level {lv.id}: its goal and its board disagree"
        if d.goal == "fly":
            assert lv.id not in TUTORIAL_LEVELS and lv.id not in intro_levels(), f"level {lv.id}: a fly level at a tutorial id"
        else:
            assert lv.elves >= 1, f"level {lv.id}: no elf to free"
        need = TUTORIAL_BUCKETS.get(lv.id)
        if need:
            assert need <= d.gang, f"level {lv.id}: its tutorial needs buckets {sorted(need)}"
        if lv.id in CHARGING_BUCKET_LEVELS:
            assert d.gang & {1, 2, 4, 5}, f"level {lv.id}: its tutorial needs a bucket that can charge"
        if lv.authored is None and not lv.authored:
            cells = set(lv.silhouette)
            assert {mirror(c) for c in cells} == cells, f"level {lv.id}: its silhouette is not symmetric"
    by_id = {lv.id: lv for lv in levels}
    for idea in ideas():
        lv = by_id[idea.intro]
        assert lv.authored is not None or set(idea.keys) & keys_of(lv) or \
            any(FAMILIES.get(k, [None])[0] and set(FAMILIES[k]) & keys_of(lv) for k in idea.keys), \
            f"level {idea.intro}: it brings {idea.name} but does not carry it"
    silhouettes = {lv.silhouette for lv in levels}
    assert len(silhouettes) >= 200, f"only {len(silhouettes)} distinct silhouettes"
    check_guides()


LANGUAGES = 11


def check_guides():
    """Every level that brings a kind explains it on its big guide panel: a text in every language and
    a picture (both written by tools/make_guide_content.py)."""
    texts = {}
    for line in (DATA / "Language.txt").read_text(encoding="utf-8").split("\n"):
        cells = line.split("|")
        texts[cells[0]] = cells[1:]
    for idea in ideas():
        key = f"GuideMaxRemark{idea.intro}"
        cells = [c for c in texts.get(key, []) if c.strip()]
        assert len(cells) == LANGUAGES, f"level {idea.intro} brings {idea.name}: {key} has {len(cells)} languages"
        picture = ROOT / "resources" / "Img" / "guide" / f"guide_bubble_level{idea.intro}.png"
        assert picture.exists(), f"level {idea.intro} brings {idea.name}: no guide picture {picture.name}"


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


def files_digest(folder=None):
    """SHA-256 over the 600 map level files in level order (name, then bytes): the report names it, and
    the replay test compares it with the files it plays."""
    folder = folder or LEVELS
    h = hashlib.sha256()
    for n in range(1, MAX_LEVEL + 1):
        name = resource_name(n) + ".txt"
        h.update(name.encode() + b"\0")
        h.update((folder / name).read_bytes())
        h.update(b"\0")
    return h.hexdigest()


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
