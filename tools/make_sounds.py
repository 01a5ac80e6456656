#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loops into data/Sounds/.

16-bit mono WAV at 22050 Hz, standard library only. The output is the same on
every run (fixed seeds, no clock), so the files in the repository can always be
rebuilt and compared: `tools/make_sounds.py [--out DIR]`.
"""

import argparse
import functools
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def osc(shape, phase):
    """One cycle of a waveform at phase 0..1."""
    if shape == "sine":
        return math.sin(TAU * phase)
    if shape == "square":
        return 1.0 if phase < 0.5 else -1.0
    if shape == "pulse":
        return 1.0 if phase < 0.25 else -1.0
    if shape == "tri":
        return 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
    if shape == "saw":
        return 2.0 * phase - 1.0
    raise ValueError(shape)


def envelope(i, n, attack, release):
    """Linear attack, exponential fall to the end of the note."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    remaining = (n - i) / RATE
    r = min(1.0, remaining / release) if release > 0 else 1.0
    return a * r


def tone(f0, f1, seconds, shape="sine", gain=0.5, attack=0.005, release=0.05, decay=0.0, vibrato=0.0):
    """A note sliding from f0 to f1 (exponentially), optionally decaying."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** x
        if vibrato:
            f *= 1.0 + 0.02 * math.sin(TAU * vibrato * i / RATE)
        phase = (phase + f / RATE) % 1.0
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(gain * d * envelope(i, n, attack, release) * osc(shape, phase))
    return out


def noise(seconds, gain=0.5, smooth=0.0, seed=1, attack=0.002, release=0.05, decay=0.0):
    """White noise, low-passed by `smooth` (0 = none, towards 1 = darker)."""
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    out = []
    y = 0.0
    for i in range(n):
        y = smooth * y + (1.0 - smooth) * rng.uniform(-1.0, 1.0)
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(gain * d * envelope(i, n, attack, release) * y)
    return out


def mix(length, parts, wrap=False):
    """Adds (start seconds, samples) into a buffer; with wrap, tails loop round."""
    n = int(round(length * RATE))
    out = [0.0] * n
    for start, samples in parts:
        s = int(round(start * RATE))
        for i, v in enumerate(samples):
            j = s + i
            if wrap:
                out[j % n] += v
            elif j < n:
                out[j] += v
    return out


def seq(*pieces):
    out = []
    for p in pieces:
        out.extend(p)
    return out


def normalise(samples, peak=0.8):
    top = max((abs(v) for v in samples), default=0.0)
    if top == 0.0:
        return samples
    return [v * peak / top for v in samples]


def note(name):
    """'A4' -> Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def write(path, samples):
    frames = bytearray()
    for v in samples:
        v = max(-1.0, min(1.0, v))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# --- effects -----------------------------------------------------------------


def coin():
    return seq(tone(note("B5"), note("B5"), 0.07, "square", 0.3, release=0.01),
               tone(note("E6"), note("E6"), 0.22, "square", 0.3, decay=12))


def jump():
    return tone(220, 660, 0.22, "square", 0.35, decay=6)


def roll():
    return mix(0.35, [(0, noise(0.35, 0.6, smooth=0.85, seed=2, release=0.1)),
                      (0, tone(160, 70, 0.35, "tri", 0.5, decay=4))])


def lanes():
    return noise(0.16, 0.6, smooth=0.55, seed=3, attack=0.04, release=0.1)


def hit():
    return mix(0.4, [(0, noise(0.3, 0.8, smooth=0.6, seed=4, decay=12)),
                     (0, tone(140, 50, 0.4, "square", 0.5, decay=8))])


def thud():
    return mix(0.25, [(0, tone(110, 45, 0.25, "sine", 0.9, decay=14)),
                      (0, noise(0.08, 0.4, smooth=0.8, seed=5, decay=30))])


def caught():
    return mix(0.9, [(0, tone(392, 98, 0.9, "saw", 0.35, decay=2.5, vibrato=7)),
                     (0, noise(0.25, 0.5, smooth=0.7, seed=6, decay=10))])


def power():
    parts = [(i * 0.05, tone(note(n), note(n), 0.12, "square", 0.25, decay=10))
             for i, n in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"])]
    return mix(0.45, parts)


def magnet():
    return tone(300, 900, 0.5, "tri", 0.5, vibrato=18, release=0.15)


def click():
    return mix(0.05, [(0, tone(1800, 1200, 0.03, "square", 0.3, release=0.01)),
                      (0, noise(0.02, 0.3, seed=7, release=0.01))])


def countdown():
    return tone(880, 880, 0.15, "sine", 0.7, release=0.05)


def game_start():
    return tone(1760, 1760, 0.4, "sine", 0.7, decay=5)


def game_over():
    parts = []
    for i, n in enumerate(["G4", "E4", "C4"]):
        parts.append((i * 0.25, tone(note(n), note(n), 0.24, "square", 0.25, release=0.05)))
    parts.append((0.75, tone(note("C4"), note("B3"), 0.7, "tri", 0.5, decay=2.5)))
    return mix(1.5, parts)


def fanfare(notes, step=0.1, last=0.35):
    parts = [(i * step, tone(note(n), note(n), step * 1.2, "pulse", 0.25, release=0.03))
             for i, n in enumerate(notes[:-1])]
    parts.append((step * (len(notes) - 1), tone(note(notes[-1]), note(notes[-1]), last, "pulse", 0.25, decay=4)))
    return mix(step * (len(notes) - 1) + last, parts)


def rocket():
    # Loops: no fade at either end.
    return mix(1.0, [(0, noise(1.0, 0.6, smooth=0.9, seed=8, attack=0, release=0)),
                     (0, tone(70, 70, 1.0, "saw", 0.15, attack=0, release=0))])


def enemy_run():
    parts = []
    for i in range(4):
        parts.append((i * 0.25, noise(0.08, 0.6, smooth=0.75, seed=20 + i, decay=25)))
        parts.append((i * 0.25, tone(90, 60, 0.08, "sine", 0.6, decay=25)))
    return mix(1.0, parts, wrap=True)


def laugh(base, seed):
    rng = random.Random(seed)
    parts = []
    for i in range(5):
        f = base * (1.0 - 0.04 * i) * (1.0 + rng.uniform(-0.02, 0.02))
        parts.append((i * 0.14, tone(f * 1.2, f, 0.11, "saw", 0.3, decay=8, vibrato=25)))
    return mix(0.8, parts)


def taunt(base, seed):
    rng = random.Random(seed)
    parts = []
    t = 0.0
    for _ in range(3):
        length = rng.uniform(0.1, 0.2)
        f = base * rng.uniform(0.8, 1.3)
        parts.append((t, tone(f, f * rng.uniform(0.7, 1.4), length, "saw", 0.3, vibrato=12)))
        t += length + 0.03
    return mix(t, parts)


def dizzy():
    parts = [(i * 0.12, tone(note(n), note(n), 0.1, "sine", 0.4, decay=8))
             for i, n in enumerate(["E6", "C6", "A5", "C6", "E6", "C6"])]
    return mix(0.8, parts)


def squirt():
    return mix(0.4, [(0, noise(0.4, 0.6, smooth=0.3, seed=9, decay=5)),
                     (0, tone(600, 200, 0.3, "sine", 0.3))])


def gunshot():
    return mix(0.5, [(0, noise(0.5, 1.0, smooth=0.2, seed=10, attack=0.0005, decay=14)),
                     (0, tone(120, 40, 0.2, "square", 0.5, decay=20))])


def coconut():
    return seq(tone(700, 500, 0.07, "sine", 0.6, decay=30), silence(0.05),
               tone(650, 450, 0.07, "sine", 0.6, decay=30))


def scratching():
    parts = [(i * 0.09, noise(0.07, 0.5, smooth=0.2 + 0.1 * (i % 2), seed=30 + i, attack=0.02, release=0.03))
             for i in range(6)]
    return mix(0.6, parts)


def eating():
    parts = [(i * 0.18, noise(0.1, 0.6, smooth=0.6, seed=40 + i, decay=20)) for i in range(4)]
    return mix(0.8, parts)


def grunt(base, seed):
    """A character's cry when it runs into something."""
    f = base * random.Random(seed).uniform(0.95, 1.05)
    return mix(0.3, [(0, tone(f * 1.3, f * 0.7, 0.26, "saw", 0.35, decay=6, vibrato=30)),
                     (0, noise(0.06, 0.3, smooth=0.7, seed=seed, decay=40))])


def cheer(base):
    """A character's hello when it is picked in the wardrobe."""
    return mix(0.3, [(0, tone(base, base * 1.25, 0.12, "pulse", 0.25, release=0.03, vibrato=12)),
                     (0.12, tone(base * 1.5, base * 1.5, 0.16, "pulse", 0.25, decay=10))])


# Voices of the outfits by short name; "P" speaks for every "P_" outfit.
VOICES = {"ZT": 260.0, "QV": 180.0, "XQ": 330.0, "P": 220.0}


# --- music ---------------------------------------------------------------------

BEAT = 0.5  # 120 beats a minute: 16 beats make an 8-second loop
LOOP = 16 * BEAT


def kick(gain=0.7):
    return tone(120, 40, 0.18, "sine", gain, attack=0.001, decay=18)


def hat(seed, gain=0.12):
    return noise(0.05, gain, smooth=0.0, seed=seed, attack=0.001, decay=60)


def snare(seed, gain=0.3):
    return mix(0.2, [(0, noise(0.2, gain, smooth=0.3, seed=seed, decay=20)),
                     (0, tone(200, 160, 0.1, "tri", gain * 0.8, decay=25))])


def theme_song():
    """Menu: a light, bouncy loop in C major."""
    chords = [["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"]]
    bass = ["C3", "G2", "A2", "F2"]
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
              "E5", "E5", "D5", "B4", "C5", "A4", "C5", "D5",
              "E5", "G5", "A5", "C6", "B5", "A5", "G5", "E5",
              "F5", "E5", "D5", "C5", "D5", "E5", "D5", None]
    parts = []
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * BEAT
        for beat in range(4):
            t = t0 + beat * BEAT
            parts.append((t, tone(note(bass[bar]), note(bass[bar]), BEAT * 0.9, "tri", 0.35, release=0.08)))
            for half in range(2):  # the chord as an arpeggio in eighths
                n = chord[(beat * 2 + half) % 3]
                parts.append((t + half * BEAT / 2, tone(note(n), note(n), BEAT * 0.45, "sine", 0.12, decay=5)))
            if beat % 2 == 0:
                parts.append((t, kick(0.45)))
            else:
                parts.append((t, snare(100 + bar * 4 + beat, 0.15)))
    for i, n in enumerate(melody):
        if n:
            parts.append((i * BEAT / 2, tone(note(n), note(n), BEAT * 0.48, "pulse", 0.1, release=0.06)))
    return mix(LOOP, parts, wrap=True)


def chase_song():
    """Run: driving sixteenths in A minor."""
    roots = ["A2", "F2", "G2", "E2"]
    stabs = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G#3", "B3"]]
    lead = ["A4", "C5", "E5", "A5", "G5", "E5", "D5", "E5",
            "F5", "E5", "C5", "A4", "C5", "D5", "E5", None,
            "G5", "F5", "E5", "D5", "B4", "D5", "G5", "B5",
            "G#5", "E5", "B4", "E5", "G#5", "B5", "E5", None]
    parts = []
    sixteenth = BEAT / 4
    for bar in range(4):
        t0 = bar * 4 * BEAT
        root = note(roots[bar])
        for s in range(16):
            t = t0 + s * sixteenth
            octave = 2.0 if s % 2 else 1.0
            parts.append((t, tone(root * octave, root * octave, sixteenth * 0.9, "saw", 0.16, release=0.02)))
            parts.append((t, hat(200 + bar * 16 + s, 0.1 if s % 2 else 0.06)))
        for beat in range(4):
            t = t0 + beat * BEAT
            parts.append((t, kick(0.6)))
            if beat % 2:
                parts.append((t, snare(300 + bar * 4 + beat, 0.28)))
        for n in stabs[bar]:
            for off in (0.0, 1.5 * BEAT, 3.0 * BEAT):
                parts.append((t0 + off, tone(note(n), note(n), BEAT * 0.35, "square", 0.05, decay=6)))
    for i, n in enumerate(lead):
        if n:
            parts.append((i * BEAT / 2, tone(note(n), note(n), BEAT * 0.45, "pulse", 0.09, release=0.04)))
    return mix(LOOP, parts, wrap=True)


SOUNDS = {
    # the game's clip names
    "coin": coin,
    "Jump": jump,
    "Roll": roll,
    "Lanes": lanes,
    "hit": hit,
    "Thud": thud,
    "Power": power,
    "Rocket": rocket,
    "Dizzy": dizzy,
    "Missions": lambda: fanfare(["C5", "E5", "G5", "C6"], 0.08, 0.3),
    "play": click,
    "store": click,
    "Rewards": lambda: fanfare(["G4", "C5", "E5", "G5", "C6"], 0.07, 0.4),
    "Start": game_start,
    "StoreUnlock": lambda: fanfare(["C5", "G5", "C6", "E6", "G6"], 0.06, 0.4),
    "Squirt": squirt,
    "EnemyRun": enemy_run,
    "EnemyLaugh": lambda: laugh(180.0, 50),
    "EnemyLaugh2": lambda: laugh(140.0, 51),
    "GrakkleTaunt1": lambda: taunt(200.0, 61),
    "GrakkleTaunt2": lambda: taunt(170.0, 62),
    "GrakkleTaunt3": lambda: taunt(230.0, 63),
    "GrakkleTaunt4": lambda: taunt(150.0, 64),
    "Coconut": coconut,
    "GunShot": gunshot,
    "Scratching": scratching,
    "Eating": eating,
    # the interface's own
    "Caught": caught,
    "Magnet": magnet,
    "Click": click,
    "Countdown": countdown,
    "GameOver": game_over,
    # music
    "KodranThemeSong": theme_song,
    "KodranChaseSong": chase_song,
}

# Per character: the hit cry and the wardrobe hello ("hit_ZT", "store_ZT", ...).
for i, (short, pitch) in enumerate(VOICES.items()):
    SOUNDS[f"hit_{short}"] = functools.partial(grunt, pitch, 70 + i)
    SOUNDS[f"store_{short}"] = functools.partial(cheer, pitch)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "Sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0
    for name, make in SOUNDS.items():
        path = os.path.join(args.out, name + ".wav")
        write(path, normalise(make()))
        total += os.path.getsize(path)
    print(f"{len(SOUNDS)} sounds, {total // 1024} KiB in {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
