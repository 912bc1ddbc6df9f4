#!/usr/bin/env python3
"""Renders every picture of the game from the art kit (tools/art/) into
resources/: each picture is an SVG drawing turned into a PNG by rsvg-convert
(Debian's librsvg2-bin), at the pixel size the templates load it at.

  python3 tools/make_art.py                 render every picture
  python3 tools/make_art.py --only 'Img/map/*'   render the matching ones
  python3 tools/make_art.py --svg DIR       also write each drawing's SVG source to DIR
  python3 tools/make_art.py --check [--root DIR]
      render into a scratch folder and compare pixel by pixel with the
      committed pictures (under DIR/resources, default the repository): fails
      when a picture differs (edited by hand, or the kit changed without a
      re-render), is missing, or is a PNG in resources/ that the kit does not draw.
"""
import argparse
import concurrent.futures
import fnmatch
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "art"))

from pictures import catalogue  # noqa: E402

REPO = HERE.parent
# Pictures the kit leaves alone: the renderer tests' own fixture.
NOT_ART = {"Img/Test/quadrants.png"}


def render(entry, out_root, svg_dir=None):
    from kit import Svg
    rel, w, h, draw = entry
    s = Svg(w, h)
    draw(s)
    markup = s.markup()
    if svg_dir:
        src = Path(svg_dir) / (rel[:-4] + ".svg")
        src.parent.mkdir(parents=True, exist_ok=True)
        src.write_text(markup, encoding="utf-8")
    target = Path(out_root) / rel
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--format", "png", "--width", str(w), "--height", str(h), "--output", str(target)],
                   input=markup.encode("utf-8"), check=True)
    return rel


def pixels(path):
    """Width, height and the RGBA bytes of an 8-bit PNG (the kinds rsvg-convert writes)."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = head
    channels = {6: 4, 2: 3, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG (depth {depth}, colour {colour}, interlace {interlace})")
    raw, stride = zlib.decompress(idat), w * channels
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        filt = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                row[i] = (row[i] + a) & 255
            elif filt == 2:
                row[i] = (row[i] + b) & 255
            elif filt == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        prev = row
    if channels != 4:
        full = bytearray()
        for i in range(0, len(out), channels):
            px = out[i:i + channels]
            if channels == 3:
                full += px + b"\xff"
            elif channels == 1:
                full += bytes((px[0], px[0], px[0], 255))
            else:
                full += bytes((px[0], px[0], px[0], px[1]))
        out = full
    return w, h, bytes(out)


def same_picture(a, b):
    """Two PNGs show the same pixels (fully clear pixels match whatever their colour)."""
    if Path(a).read_bytes() == Path(b).read_bytes():
        return True
    wa, ha, pa = pixels(a)
    wb, hb, pb = pixels(b)
    if (wa, ha) != (wb, hb):
        return False
    if pa == pb:
        return True
    for i in range(0, len(pa), 4):
        if pa[i + 3] == 0 and pb[i + 3] == 0:
            continue
        if pa[i:i + 4] != pb[i:i + 4]:
            return False
    return True


def run_all(entries, out_root, svg_dir=None, jobs=None):
    jobs = jobs or min(4, os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda e: render(e, out_root, svg_dir), entries))


def check(root, entries):
    resources = Path(root) / "resources"
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        run_all(entries, scratch)
        for rel, w, h, _ in entries:
            committed = resources / rel
            if not committed.exists():
                problems.append(f"{rel}: missing (run python3 tools/make_art.py)")
                continue
            try:
                if not same_picture(committed, Path(scratch) / rel):
                    problems.append(f"{rel}: differs from the kit's drawing (edited by hand, or not re-rendered)")
            except ValueError as e:
                problems.append(f"{rel}: {e}")
    drawn = {rel for rel, *_ in entries}
    for png in sorted(resources.rglob("*.png")):
        rel = png.relative_to(resources).as_posix()
        if rel not in drawn and rel not in NOT_ART:
            problems.append(f"{rel}: a picture the kit does not draw")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--root", default=str(REPO))
    ap.add_argument("--only", action="append", default=[])
    ap.add_argument("--svg")
    args = ap.parse_args()
    if not shutil.which("rsvg-convert"):
        sys.exit("make_art: rsvg-convert is missing (Debian package librsvg2-bin; scripts/install-deps.sh installs it)")
    entries = catalogue()
    if args.only:
        entries = [e for e in entries if any(fnmatch.fnmatch(e[0], pat) for pat in args.only)]
    paths = [e[0] for e in entries]
    if len(paths) != len(set(paths)):
        sys.exit("make_art: a picture is drawn twice: " + ", ".join(sorted({p for p in paths if paths.count(p) > 1})))
    if args.check:
        problems = check(args.root, entries)
        if args.only:
            problems = [p for p in problems if "does not draw" not in p]
        for p in problems:
            print(p)
        print(f"make_art --check: {len(entries)} pictures, {len(problems)} problems")
        sys.exit(1 if problems else 0)
    run_all(entries, Path(args.root) / "resources", args.svg)
    print(f"make_art: rendered {len(entries)} pictures")


if __name__ == "__main__":
    main()
