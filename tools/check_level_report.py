#!/usr/bin/env python3
"""Checks the committed level report against the committed level files and the game.

  python3 tools/check_level_report.py --bot build/level_bot [--sample 30] [--plays 10] [--jobs 4]

Fails (exit 1) when
 - the report names a digest other than that of the level files (the levels changed after their report);
 - a level file's own shot count ("BallNumber", before any clamp of the loader) is not the one the
   report played, or is fewer than the shots its won plays needed, or its win rate is below the floor;
 - a replay of a sample of levels spread over the map, a few plays each with the report's own seeds,
   strays from the report's win rate by more than its noise.
"""
import argparse
import json
import math
import subprocess
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))
import generate_levels as gen  # noqa: E402
import tune_levels as tune  # noqa: E402

FLOOR = 0.15  # no level is won less often than this


def report_digest(path=tune.REPORT):
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("# digest of the level files:"):
            return line.split(":", 1)[1].strip()
    return ""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bot", required=True)
    ap.add_argument("--sample", type=int, default=30)
    ap.add_argument("--plays", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--report", default=str(tune.REPORT))
    args = ap.parse_args()
    report = Path(args.report)
    faults = []
    digest = gen.files_digest()
    if report_digest(report) != digest:
        faults.append(f"the report was made from other level files (report {report_digest(report)[:12]}, "
                      f"files {digest[:12]}): run python3 tools/tune_levels.py --report-only")
    rows = {int(r["level"]): r for r in tune.read_report(report)}
    if sorted(rows) != list(range(1, gen.MAX_LEVEL + 1)):
        faults.append("the report does not hold every map level once")
    for n, r in sorted(rows.items()):
        doc = json.loads((gen.LEVELS / (gen.resource_name(n) + ".txt")).read_text(encoding="utf-8-sig"))
        shots = doc["BallNumber"]
        if shots != int(r["shots"]):
            faults.append(f"level {n}: the file gives {shots} shots, the report played {int(r['shots'])}")
        needed = int(r["shots"]) - r["median_shots_left"]
        if r["win_rate"] > 0 and shots < needed:
            faults.append(f"level {n}: {shots} shots, fewer than the {needed:.0f} its median won play needed")
        if r["win_rate"] < FLOOR:
            faults.append(f"level {n}: won in {r['win_rate']:.2f} of the bot's plays, below {FLOOR}")
    # The replay: levels spread over the map, with the report's first seeds.
    step = gen.MAX_LEVEL / args.sample
    sample = sorted({max(1, min(gen.MAX_LEVEL, round(step * (i + 0.5)))) for i in range(args.sample)})
    played = tune.run_bot(args.bot, sample, args.plays, args.jobs, seed=101)
    for n in sample:
        plays = played[n]
        rate = sum(p["won"] for p in plays) / len(plays)
        want = rows[n]["win_rate"] if n in rows else 0
        noise = 3 * math.sqrt(max(want * (1 - want), 0.02) / len(plays)) + 0.05
        if abs(rate - want) > noise:
            faults.append(f"level {n}: replayed {rate:.2f} in {len(plays)} plays, the report says {want:.2f} "
                          f"(noise {noise:.2f})")
        capped = sum(p["capped"] for p in plays)
        if capped:
            faults.append(f"level {n}: {capped} of {len(plays)} replayed plays got stuck or hit a cap")
    for f in faults[:40]:
        print(f)
    print(f"{len(sample)} levels replayed, {len(rows)} report rows checked: "
          f"{'all agree' if not faults else str(len(faults)) + ' faults'}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
