"""Writes a picture as an 8-bit RGBA PNG: the level tuner's report chart (game art comes from tools/make_art.py)."""
import struct
import zlib


def png(path, width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) for each pixel, rows from the top."""
    png_rows(path, width, height, (b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)))


def png_rows(path, width, height, rows, alpha=True):
    """`rows` gives the bytes of each row from the top: RGBA, or RGB without alpha."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour = 6 if alpha else 2
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
