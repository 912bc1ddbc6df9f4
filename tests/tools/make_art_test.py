#!/usr/bin/env python3
"""The art kit's check catches a picture changed outside the kit: a pixel
painted over by hand, a picture deleted, one drawn at another size, a stray
PNG nobody draws. Runs the check against a scratch copy of a few pictures."""
import shutil
import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

import make_art  # noqa: E402


def write_png(path, w, h, rgba):
    raw = b"".join(b"\x00" + rgba[y * w * 4:(y + 1) * w * 4] for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class ArtKitCheck(unittest.TestCase):
    # A few small pictures of different families: a level button, a star, an overlay.
    PICKED = ("Img/map/level_btn_open.png", "Img/map/level_star.png", "Spine/Board/fx_suo.png")

    def setUp(self):
        self.root = Path(tempfile.mkdtemp())
        self.entries = [e for e in make_art.catalogue() if e[0] in self.PICKED]
        self.assertEqual(len(self.entries), len(self.PICKED))
        make_art.run_all(self.entries, self.root / "resources")

    def tearDown(self):
        shutil.rmtree(self.root)

    def problems(self):
        return make_art.check(self.root, self.entries)

    def test_fresh_render_passes(self):
        self.assertEqual(self.problems(), [])

    def test_rendering_twice_gives_the_same_bytes(self):
        again = self.root / "again"
        make_art.run_all(self.entries, again)
        for rel in self.PICKED:
            self.assertEqual((again / rel).read_bytes(), (self.root / "resources" / rel).read_bytes(), rel)

    def test_hand_edits_fail(self):
        target = self.root / "resources" / self.PICKED[0]
        w, h, px = make_art.pixels(target)
        middle = ((h // 2) * w + w // 2) * 4
        edited = bytearray(px)
        edited[middle:middle + 4] = bytes((255, 0, 255, 255)) if px[middle:middle + 4] != b"\xff\x00\xff\xff" \
            else bytes((0, 0, 0, 255))
        write_png(target, w, h, bytes(edited))
        found = self.problems()
        self.assertEqual(len(found), 1, found)
        self.assertIn(self.PICKED[0], found[0])

    def test_same_pixels_written_another_way_pass(self):
        # Only the pixels count: a re-compressed copy of the kit's picture is still the kit's.
        target = self.root / "resources" / self.PICKED[1]
        write_png(target, *make_art.pixels(target))
        self.assertEqual(self.problems(), [])

    def test_missing_resized_and_stray_pictures_fail(self):
        res = self.root / "resources"
        (res / self.PICKED[2]).unlink()
        w, h, px = make_art.pixels(res / self.PICKED[1])
        write_png(res / self.PICKED[1], w, h - 1, px[:w * (h - 1) * 4])
        write_png(res / "Img" / "map" / "painted.png", 1, 1, b"\x10\x20\x30\xff")
        found = "\n".join(self.problems())
        self.assertIn(f"{self.PICKED[2]}: missing", found)
        self.assertIn(f"{self.PICKED[1]}: differs", found)
        self.assertIn("Img/map/painted.png: a picture the kit does not draw", found)



class LanguageFlags(unittest.TestCase):
    def test_each_entry_of_the_language_window_shows_its_own_languages_flag(self):
        # Entry i of the window shows the name "LanguageName<i>" and the picture flag_<i>.
        sys.path.insert(0, str(TOOLS / "art"))
        from pictures import FLAGS
        rows = (TOOLS.parent / "resources" / "Data" / "Language.txt").read_text(encoding="utf-8").split("\n")
        names = {r.split("|")[0]: r.split("|")[1] for r in rows if r.startswith("LanguageName")}
        self.assertEqual([row[-1] for row in FLAGS], [names[f"LanguageName{i}"] for i in range(len(FLAGS))])


if __name__ == "__main__":
    unittest.main()
