#!/usr/bin/env python3
"""Tunes the map levels with the level bot and writes the level report.

  python3 tools/tune_levels.py [--bot build/level_bot] [--jobs 4] [--plays 20] [--levels 1-600]
  python3 tools/tune_levels.py --report-only     (the report and chart from the committed levels)

The loop, for the levels asked:
 1. generate the levels from design.csv and the current tuning.csv;
 2. play each with shots to spare and note the shots each won play needed:
    the shot count becomes the one at which the design's win band is met
    (a level the bot cannot win often enough loses a row, then a colour; one
    that needs too few shots gains rows), and this repeats a few times;
 3. play each with its own shots, nudge the shots of a level outside its band;
 4. set the star thresholds from the scores of the bot's won plays: one star
    at any win, three stars for the design's share of wins;
 5. write tuning.csv, regenerate the levels and tables, and write the report
    (tools/levels/report.csv) and its chart (tools/levels/report.png).
--retune moves the shots of the levels outside their band in the last report
(by their median shots left), plays all levels again, sets the stars afresh
and writes the report.
Everything the loop decides lands in tuning.csv; the generator alone writes
the level files.
"""

import argparse
import json
import math
import statistics
import subprocess
import sys
import time
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
import generate_levels as gen  # noqa: E402
from pngfile import png  # noqa: E402

REPORT = TOOLS / "levels" / "report.csv"
CHART = TOOLS / "levels" / "report.png"
SPARE_SHOTS = 90
MIN_SHOTS, MAX_SHOTS = 6, 70
MIN_ROWS, MAX_ROWS = 5, 18
RETUNE_MIN_SHOTS = MIN_SHOTS


def run_bot(bot, levels, plays, jobs, seed, shots=None):
    if not levels:
        return {}
    cmd = [str(bot), "--plays", str(plays), "--jobs", str(jobs), "--seed", str(seed)]
    if shots:
        cmd += ["--shots", str(shots)]
    cmd += [str(n) for n in levels]
    started = time.time()
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    print(f"  bot: {len(levels)} levels x {plays} plays in {time.time() - started:.0f} s", flush=True)
    result = {}
    for line in out.splitlines():
        row = json.loads(line)
        result[row["level"]] = [dict(zip(("won", "fired", "left", "score", "capped"), p)) for p in row["plays"]]
    return result


def quantile(values, q):
    values = sorted(values)
    if not values:
        return 0
    k = min(len(values) - 1, max(0, math.ceil(q * len(values)) - 1))
    return values[k]


def draft(designs, tuning, n):
    d = gen.design_of(designs, n)
    t = tuning.get(n)
    return t if t else gen.Tuned(gen.draft_rows(d, n), gen.draft_colours(d), d.shots, (1000, 3000, 5000))


def write_tuning(tuning):
    lines = ["# Written by tools/tune_levels.py: what the tuner settled per level (rows, palette, shots, stars).",
             "level,rows,colours,shots,star1,star2,star3"]
    for n in sorted(tuning):
        t = tuning[n]
        lines.append(f"{n},{t.rows},{t.colours},{t.shots},{t.stars[0]},{t.stars[1]},{t.stars[2]}")
    gen.TUNING.write_text("\n".join(lines) + "\n", encoding="utf-8")


def regenerate(designs, tuning):
    levels = gen.build_all(designs, tuning)
    gen.write_levels(levels)
    return levels


def fit_shots(designs, tuning, levels, bot, plays, jobs, rounds=3):
    """Step 2: the shot count from the shots the bot needed, with rows and palette eased or hardened."""
    todo = list(levels)
    todo = [n for n in todo if not gen.design_of(designs, n).layout]  # authored boards keep their shots
    for attempt in range(rounds):
        print(f"shots from need, round {attempt + 1}: {len(todo)} levels", flush=True)
        regenerate(designs, tuning)
        result = run_bot(bot, todo, plays, jobs, seed=11 + attempt, shots=SPARE_SHOTS)
        again = []
        for n in todo:
            d = gen.design_of(designs, n)
            t = draft(designs, tuning, n)
            need = sorted(p["fired"] for p in result[n] if p["won"])
            target = (d.win_low + d.win_high) / 2
            share = len(need) / len(result[n])
            if share < target:
                # Too hard even with shots to spare: a row less, or a colour less.
                if t.rows > MIN_ROWS + 2:
                    tuning[n] = gen.Tuned(t.rows - 2, t.colours, t.shots, t.stars)
                elif t.colours > 3:
                    tuning[n] = gen.Tuned(t.rows, t.colours - 1, t.shots, t.stars)
                else:
                    tuning[n] = gen.Tuned(t.rows, t.colours, MAX_SHOTS, t.stars)
                    continue
                again.append(n)
                continue
            shots = quantile(need + [10 ** 6] * (len(result[n]) - len(need)), target)
            if shots < MIN_SHOTS and n > 30 and (t.rows + 2 <= MAX_ROWS or t.colours < len(gen.COLOURS)):
                # Won too easily: a bigger board, or a colour more.
                if t.rows + 2 <= MAX_ROWS:
                    tuning[n] = gen.Tuned(t.rows + 2, t.colours, t.shots, t.stars)
                else:
                    tuning[n] = gen.Tuned(t.rows, t.colours + 1, t.shots, t.stars)
                again.append(n)
                continue
            tuning[n] = gen.Tuned(t.rows, t.colours, max(MIN_SHOTS, min(MAX_SHOTS, shots)), t.stars)
        todo = again
        if not todo:
            break


def nudge_shots(designs, tuning, levels, bot, plays, jobs, rounds=2):
    """Step 3: each level with its own shots; one outside its band gets a few shots more or fewer."""
    result = {}
    todo = list(levels)
    for attempt in range(rounds + 1):
        print(f"shots checked, round {attempt + 1}: {len(todo)} levels", flush=True)
        regenerate(designs, tuning)
        result.update(run_bot(bot, todo, plays, jobs, seed=101))
        if attempt == rounds:
            break
        again = []
        for n in todo:
            d = gen.design_of(designs, n)
            t = tuning[n]
            rate = sum(p["won"] for p in result[n]) / len(result[n])
            step = max(1, round(t.shots * 0.08))
            if d.layout:
                continue
            target = (d.win_low + d.win_high) / 2
            if rate < d.win_low and t.shots < MAX_SHOTS:
                more = max(step, round(t.shots * (target - rate)))
                tuning[n] = gen.Tuned(t.rows, t.colours, min(MAX_SHOTS, t.shots + more), t.stars)
                again.append(n)
            elif rate > d.win_high and t.shots > MIN_SHOTS:
                # The won plays tell how many shots they needed: keep the target's share of them.
                need = sorted(p["fired"] for p in result[n] if p["won"])
                shots = quantile(need, target / max(rate, 1e-6)) if need else t.shots - step
                shots = min(t.shots - 1, max(MIN_SHOTS, shots))
                tuning[n] = gen.Tuned(t.rows, t.colours, shots, t.stars)
                again.append(n)
        todo = again
        if not todo:
            break
    return result


def retune_from_report(designs, tuning):
    """Shots moved towards each level's band from the last report: fewer by the share of the median
    shots left that the excess win rate asks for, or about a tenth more per tenth missing."""
    moved = 0
    for r in read_report():
        n = int(r["level"])
        d = gen.design_of(designs, n)
        if d.layout or n not in tuning:
            continue
        t = tuning[n]
        rate, target = r["win_rate"], (d.win_low + d.win_high) / 2
        shots = t.shots
        if rate > d.win_high:
            shots -= max(1, round(r["median_shots_left"] * (rate - target) / max(rate / 2, 0.05)))
        elif rate < d.win_low:
            shots += max(1, round(t.shots * (target - rate)))
        shots = max(RETUNE_MIN_SHOTS, min(MAX_SHOTS, shots))
        if shots != t.shots:
            tuning[n] = gen.Tuned(t.rows, t.colours, shots, t.stars)
            moved += 1
    print(f"retune: {moved} levels get new shots", flush=True)


def round_score(x):
    return max(100, int(round(x / 100.0)) * 100)


def stars_from(plays, three):
    """One star at any win, two at the middle of the won scores, three for the top `three` of them."""
    won = sorted(p["score"] for p in plays if p["won"])
    scores = won if won else sorted(p["score"] for p in plays)
    if not scores or scores[-1] <= 0:
        return (1000, 3000, 5000)
    star1 = round_score(min(scores) * 0.8)
    # Three stars on every win: the threshold at the lowest won score, rounded down.
    star3 = max(100, int(min(scores)) // 100 * 100) if three >= 1 else round_score(quantile(scores, 1 - three) + 1)
    star1 = min(star1, star3 - 200)
    star2 = round_score((star1 + star3) / 2)
    star2 = max(star2, star1 + 100)
    star3 = max(star3, star2 + 100)
    return (star1, star2, star3)


def report_rows(designs, tuning, result):
    built = {lv.id: lv for lv in gen.build_all(designs, tuning)}
    rows = []
    for n in sorted(result):
        d = gen.design_of(designs, n)
        lv = built[n]
        t = gen.Tuned(lv.rows, lv.colours, lv.shots, lv.stars)
        plays = result[n]
        won = [p for p in plays if p["won"]]
        rows.append({
            "level": n, "goal": d.goal, "rows": t.rows, "colours": t.colours, "shots": t.shots,
            "plays": len(plays), "win_rate": len(won) / len(plays),
            "median_shots_left": statistics.median([p["left"] for p in won]) if won else 0,
            "three_star_rate": sum(p["score"] >= t.stars[2] for p in won) / len(plays),
            "median_score": statistics.median([p["score"] for p in plays]),
            "capped": sum(p["capped"] for p in plays),
            "win_low": d.win_low, "win_high": d.win_high,
        })
    return rows


def write_report(rows):
    columns = ["level", "goal", "rows", "colours", "shots", "plays", "win_rate", "median_shots_left",
               "three_star_rate", "median_score", "capped", "win_low", "win_high"]
    lines = ["# The level bot's report on the map levels (tools/tune_levels.py): win rate, median shots left of "
             "the won plays, three-star rate of all plays; the win band the design asks for.",
             f"# digest of the level files: {gen.files_digest()}",
             f"# plays a level: {rows[0]['plays'] if rows else 0}, seeds from 101",
             ",".join(columns)]
    for r in rows:
        cells = []
        for c in columns:
            v = r[c]
            cells.append(f"{v:.2f}" if isinstance(v, float) else str(v))
        lines.append(",".join(cells))
    REPORT.write_text("\n".join(lines) + "\n", encoding="utf-8")


# ---------------------------------------------------------------- the chart

DIGITS = {  # 3 x 5 pixel figures
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", "%": "101001010100101",
}


def draw_chart(rows, path=CHART):
    """Win rate (blue dots, its 15-level average the dark line) against the design's band (grey), the
    three-star rate (gold) and the shots (red, right scale)."""
    w, h, left, right, top, bottom = 1260, 520, 50, 50, 20, 40
    pw, ph = w - left - right, h - top - bottom
    img = [[(255, 255, 255)] * w for _ in range(h)]

    def put(x, y, colour):
        if 0 <= x < w and 0 <= y < h:
            img[y][x] = colour

    def px(level):
        return left + int((level - 1) * (pw - 1) / 599)

    def py(v):
        return top + int((1 - v) * (ph - 1))

    def text(x, y, s, colour=(60, 60, 60), scale=2):
        for ch in s:
            bits = DIGITS.get(ch)
            if bits:
                for i, b in enumerate(bits):
                    if b == "1":
                        for dx in range(scale):
                            for dy in range(scale):
                                put(x + (i % 3) * scale + dx, y + (i // 3) * scale + dy, colour)
            x += 4 * scale

    for r in rows:
        x = px(r["level"])
        for y in range(py(r["win_high"]), py(r["win_low"]) + 1):
            for dx in range(2):
                put(x + dx, y, (225, 225, 225))
    for v in (0, 0.25, 0.5, 0.75, 1.0):
        for x in range(left, left + pw):
            put(x, py(v), (200, 200, 200) if v else (0, 0, 0))
        text(4, py(v) - 5, f"{int(v * 100)}%")
    for level in (1, 100, 200, 300, 400, 500, 600):
        for y in range(top, top + ph):
            put(px(level), y, (235, 235, 235))
        text(px(level) - 8, top + ph + 8, str(level))
    for s in (20, 40, 60):
        text(left + pw + 6, py(s / 70) - 5, str(s), (200, 40, 40))
    prev = None
    for r in rows:
        x = px(r["level"])
        sy = py(min(1.0, r["shots"] / 70))
        if prev:
            x0, y0 = prev
            for t in range(0, 11):
                put(int(x0 + (x - x0) * t / 10), int(y0 + (sy - y0) * t / 10), (220, 90, 90))
        prev = (x, sy)
    # The difficulty curve: the win rate averaged over the 15 levels around each.
    rates = [r["win_rate"] for r in rows]
    prev = None
    for i, r in enumerate(rows):
        window = rates[max(0, i - 7):i + 8]
        point = (px(r["level"]), py(sum(window) / len(window)))
        if prev:
            for t in range(0, 11):
                for dy in (0, 1):
                    put(int(prev[0] + (point[0] - prev[0]) * t / 10), int(prev[1] + (point[1] - prev[1]) * t / 10) + dy,
                        (10, 30, 110))
        prev = point
    for r in rows:
        x = px(r["level"])
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                put(x + dx, py(r["three_star_rate"]) + dy, (230, 170, 0))
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                put(x + dx, py(r["win_rate"]) + dy, (30, 80, 200))
    png(path, w, h, lambda x, y: (*img[y][x], 255))


def read_report(path=REPORT):
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#")]
    header = lines[0].strip().split(",")
    for line in lines[1:]:
        cells = dict(zip(header, line.strip().split(",")))
        rows.append({k: (cells[k] if k == "goal" else float(cells[k])) for k in header})
    return rows


def chapter_table(designs, tuning):
    """The report per chapter, as a Markdown table: kinds present, the kind it brings and its guide,
    silhouettes, colours, win rate and three-star rate."""
    built = {lv.id: lv for lv in gen.build_all(designs, tuning)}
    rows = {int(r["level"]): r for r in read_report()}
    names = {}
    for idea in gen.ideas():
        for k in idea.keys:
            for key in gen.FAMILIES.get(k, [k]):
                names[(idea.layer if idea.layer != "goal" else "bubble", key)] = idea.name
    out = ["| chapter | levels | kinds present | new (guide) | silhouettes | colours | win rate | three-star rate |",
           "|---|---|---|---|---|---|---|---|"]
    for chapter, (first, last) in enumerate(gen.chapter_ranges(), start=1):
        levels = [built[n] for n in range(first, last + 1)]
        present = set()
        for lv in levels:
            for b in lv.bubble:
                present.add(names.get(("bubble", b["key"]), None))
            for b in lv.sub:
                present.add(names.get(("sub", b["key"]), None))
            for b in lv.down:
                present.add(names.get(("down", b["key"]), None))
        present.discard(None)
        new = [f"{i.name} ({i.intro})" for i in gen.ideas() if first <= i.intro <= last]
        colours = sorted({lv.colours for lv in levels})
        win = [rows[n]["win_rate"] for n in range(first, last + 1) if n in rows]
        three = [rows[n]["three_star_rate"] for n in range(first, last + 1) if n in rows]
        out.append(f"| {chapter} | {first}-{last} | {', '.join(sorted(present)) or '-'} | {', '.join(new) or '-'} | "
                   f"{len({lv.silhouette for lv in levels})} | {colours[0]}-{colours[-1]} | "
                   f"{sum(win) / max(1, len(win)):.2f} | {sum(three) / max(1, len(three)):.2f} |")
    return "\n".join(out)


def targets(designs):
    """The issue's targets against the report, one line each."""
    rows = read_report()
    lines = []
    inside = sum(r["win_low"] - 0.005 <= r["win_rate"] <= r["win_high"] + 0.005 for r in rows)
    lines.append(f"levels inside their band: {inside} of {len(rows)} ({inside / len(rows):.0%})")
    early = [r for r in rows if r["level"] <= 30]
    lines.append(f"levels 1-30 at 0.95 or more: {sum(r['win_rate'] >= 0.95 for r in early)} of {len(early)}")
    eased = [r for r in rows if gen.design_of(designs, int(r["level"])).role in ("intro", "relief")]
    lines.append(f"introduction and relief levels at 0.85 or more: {sum(r['win_rate'] >= 0.85 for r in eased)} of "
                 f"{len(eased)}")
    lines.append(f"levels below 0.15: {sum(r['win_rate'] < 0.15 for r in rows)}")
    lines.append(f"levels that never reach three stars: {sum(r['three_star_rate'] == 0 for r in rows)}")
    allwins = [r for r in rows if r["win_rate"] > 0 and abs(r["three_star_rate"] - r["win_rate"]) < 1e-9]
    lines.append(f"levels with three stars on every win: {len(allwins)} "
                 f"({', '.join(str(int(r['level'])) for r in allwins[:12])}{'...' if len(allwins) > 12 else ''})")
    lines.append(f"capped plays: {sum(r['capped'] for r in rows):.0f}")
    return "\n".join(lines)


def parse_levels(text):
    a, _, b = text.partition("-")
    return list(range(int(a), int(b or a) + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bot", default=str(TOOLS.parent / "build" / "level_bot"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--plays", type=int, default=100)
    ap.add_argument("--fit-plays", type=int, default=30)
    ap.add_argument("--fit-rounds", type=int, default=2)
    ap.add_argument("--nudge-rounds", type=int, default=1)
    ap.add_argument("--levels", default="1-600")
    ap.add_argument("--report-only", action="store_true")
    ap.add_argument("--chart-only", action="store_true")
    ap.add_argument("--harden", action="store_true", help="harden the levels too easy at the fewest shots, then report")
    ap.add_argument("--summary", action="store_true", help="the per-chapter table and the targets, from the report")
    ap.add_argument("--retune", action="store_true", help="move the shots from the last report, then report")
    args = ap.parse_args()
    designs = gen.read_design()
    tuning = gen.read_tuning()
    levels = parse_levels(args.levels)
    if args.chart_only:
        draw_chart(read_report())
        return
    if args.summary:
        print(chapter_table(designs, tuning))
        print(targets(designs))
        return
    if args.harden:
        # Levels won too often even at the fewest shots: a bigger board or a colour more, shots fitted
        # again, checked, the others keep their report rows.
        started = time.time()
        levels = [int(r["level"]) for r in read_report() if r["win_rate"] > r["win_high"]
                  and r["shots"] <= MIN_SHOTS + 1 and not gen.design_of(designs, int(r["level"])).layout]
        for n in levels:
            t = tuning[n]
            if t.rows + 2 <= MAX_ROWS:
                tuning[n] = gen.Tuned(t.rows + 2, t.colours, t.shots, t.stars)
            elif t.colours < len(gen.COLOURS):
                tuning[n] = gen.Tuned(t.rows, t.colours + 1, t.shots, t.stars)
        fit_shots(designs, tuning, levels, args.bot, args.fit_plays, args.jobs, rounds=1)
        result = nudge_shots(designs, tuning, levels, args.bot, args.plays, args.jobs, rounds=0)
        for n in levels:
            t = tuning[n]
            tuning[n] = gen.Tuned(t.rows, t.colours, t.shots, stars_from(result[n], gen.design_of(designs, n).three))
        write_tuning(tuning)
        gen.main()
        print(f"harden: {len(levels)} levels, {time.time() - started:.0f} s")
    elif args.retune:
        before = read_report()
        outside = [int(r["level"]) for r in before if not r["win_low"] <= r["win_rate"] <= r["win_high"]]
        retune_from_report(designs, tuning)
        regenerate(designs, tuning)
        # Only the levels outside their band are played again; the others keep their report rows.
        levels = [n for n in levels if n in outside]
        started = time.time()
        result = run_bot(args.bot, levels, args.plays, args.jobs, seed=101)
        print(f"retune: {len(levels)} levels x {args.plays} plays, {args.jobs} jobs, {time.time() - started:.0f} s")
        for n in levels:
            d = gen.design_of(designs, n)
            if not d.layout:
                t = tuning[n]
                tuning[n] = gen.Tuned(t.rows, t.colours, t.shots, stars_from(result[n], d.three))
        write_tuning(tuning)
        gen.main()
    elif not args.report_only:
        for n in levels:
            tuning[n] = draft(designs, tuning, n)
        started = time.time()
        fit_shots(designs, tuning, levels, args.bot, args.fit_plays, args.jobs, rounds=args.fit_rounds)
        result = nudge_shots(designs, tuning, levels, args.bot, args.plays, args.jobs, rounds=args.nudge_rounds)
        print(f"tuning: {len(levels)} levels, {args.plays} plays a level, {args.jobs} jobs, "
              f"{time.time() - started:.0f} s", flush=True)
        for n in levels:
            t = tuning[n]
            d = gen.design_of(designs, n)
            if d.layout:
                tuning.pop(n, None)
                continue
            tuning[n] = gen.Tuned(t.rows, t.colours, t.shots, stars_from(result[n], d.three))
        write_tuning(tuning)
        gen.main()
    else:
        result = run_bot(args.bot, levels, args.plays, args.jobs, seed=101)
    rows = report_rows(designs, tuning, result)
    if args.retune or args.harden:
        kept = {int(r["level"]): r for r in read_report()}
        for r in rows:
            kept[r["level"]] = r
        rows = [dict(kept[n], level=n, goal=kept[n]["goal"]) for n in sorted(kept)]
        for r in rows:
            for k in ("rows", "colours", "shots", "plays", "capped"):
                r[k] = int(r[k])
    if len(rows) == gen.MAX_LEVEL:
        write_report(rows)
        draw_chart(rows)
    for r in rows[:40] if len(rows) < gen.MAX_LEVEL else []:
        print(r)
    won = sum(r["win_rate"] for r in rows) / max(1, len(rows))
    print(f"{len(rows)} levels, mean win rate {won:.2f}")


if __name__ == "__main__":
    main()
