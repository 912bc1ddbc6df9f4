#!/usr/bin/env python3
"""Writes the placeholder sound clips under resources/Audio/.

Run from anywhere:  python3 tools/generate_audio.py
Every clip of the "Audio" table (its column "name", ".mp3" dropped) gets a
short motif of its own: two notes of a pentatonic scale that no other clip
shares, with a voice by family (interface "ui_" and plain clicks bright,
board "b_" sounds plucked, voices "vo_"/"role_" buzzy). The five music tracks
(menu, level, combo, challenge level, challenge combo) are two-second loops
in different keys and moods. The clips are 16-bit mono WAV at 11025 Hz;
re-running rewrites them exactly. Real recordings of the same name (.ogg,
.wav or .mp3) can replace any of them.
"""

import math
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "resources"
AUDIO = ROOT / "Audio"
RATE = 11025

# Two octaves and a half of a major pentatonic scale on A3 (semitones above it).
SCALE = [0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28, 31, 33]


def hz(step):
    return 220.0 * 2 ** (step / 12)


def voice(name):
    if name.startswith(("vo_", "role_")):
        return "buzz"
    if name.startswith("b_") or name.startswith("sfx_"):
        return "pluck"
    return "bell"


def sample(kind, freq, t, length):
    phase = 2 * math.pi * freq * t
    if kind == "buzz":
        v = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(3 * phase)
        v /= 1.75
    elif kind == "pluck":
        v = math.sin(phase) * math.exp(-6 * t / length) + 0.3 * math.sin(2 * phase) * math.exp(-12 * t / length)
    else:
        v = 0.8 * math.sin(phase) + 0.2 * math.sin(4 * phase)
    return v


def note(out, kind, freq, seconds, loudness):
    n = int(seconds * RATE)
    fade = int(0.008 * RATE)
    for i in range(n):
        envelope = min(1.0, i / fade, (n - i) / fade)
        out.append(sample(kind, freq, i / RATE, seconds) * envelope * loudness)


def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def clip_names():
    lines = (ROOT / "Data" / "Audio.txt").read_text(encoding="utf-8").split("\n")[2:]
    names = []
    for line in lines:
        cells = line.split(",")
        if len(cells) < 2 or len(cells[0]) <= 1:
            continue
        name = cells[1][:-4] if cells[1].endswith(".mp3") else cells[1]
        if name not in names:
            names.append(name)
    return names


def motifs():
    # Every ordered pair of different scale notes, low ones first.
    return [(a, b) for a in range(len(SCALE)) for b in range(len(SCALE)) if a != b]


def effects():
    names = sorted(clip_names())
    pairs = motifs()
    assert len(names) <= len(pairs), "more clips than motifs"
    # A stride through the pairs keeps neighbours in the table apart by ear.
    stride = 37
    assert math.gcd(stride, len(pairs)) == 1
    for i, name in enumerate(names):
        a, b = pairs[(i * stride) % len(pairs)]
        out = []
        kind = voice(name)
        note(out, kind, hz(SCALE[a]), 0.08, 0.45)
        note(out, kind, hz(SCALE[b]), 0.10, 0.45)
        write_wav(AUDIO / f"{name}.wav", out)


TRACKS = {
    # name: (root semitones above A3, chord steps, beats per second)
    "bg_menu": (0, [0, 4, 7, 12, 7, 4, 0, -5], 4),
    "bg_play": (3, [0, 3, 7, 10, 7, 3, 0, -2], 4),
    "bg_combo": (5, [0, 4, 7, 12, 16, 12, 7, 4], 8),
    "bg_challenge": (-2, [0, 3, 6, 9, 6, 3, 0, -3], 4),
    "bg_challenge_combo": (7, [0, 5, 7, 12, 17, 12, 7, 5], 8),
}


def music():
    for name, (root, steps, beats) in TRACKS.items():
        out = []
        seconds = 2.0
        per_note = 1.0 / beats
        while len(out) < int(seconds * RATE):
            for s in steps:
                note(out, "bell", hz(root + s) / 2, per_note, 0.2)
        write_wav(AUDIO / "Music" / f"{name}.wav", out[: int(seconds * RATE)])


if __name__ == "__main__":
    effects()
    music()
