#!/usr/bin/env python3
"""Writes the run's generated pictures under data/Textures/.

Standard library only, and deterministic: the same script always writes the
same bytes, so the pictures can be checked in and remade at will.

    tools/make_textures.py [output-folder]
"""

import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def clamp(v):
    return max(0, min(255, int(v)))


def shade(colour, amount):
    return tuple(clamp(c + amount) for c in colour)


def facade(width=128, height=128):
    """A building's wall: pale plaster with a grid of lit and dark windows.
    The renderer tints it with the building's own colour."""
    rng = random.Random(5)
    wall = (236, 230, 220)
    rows = [[shade(wall, rng.randint(-6, 6)) for _ in range(width)] for _ in range(height)]
    cols, levels = 3, 3
    cw, lh = width // cols, height // levels
    for j in range(levels):
        for i in range(cols):
            lit = rng.random() < 0.3
            glass = (250, 226, 150) if lit else (70, 96, 130)
            x0, y0 = i * cw + cw // 4, j * lh + lh // 4
            x1, y1 = (i + 1) * cw - cw // 4, (j + 1) * lh - lh // 5
            for y in range(y0 - 2, y1 + 3):
                for x in range(x0 - 2, x1 + 3):
                    rows[y][x] = (250, 250, 250)  # frame
            for y in range(y0, y1):
                for x in range(x0, x1):
                    top = (y - y0) < (y1 - y0) // 3
                    rows[y][x] = shade(glass, 20 if top else 0)
            for x in range(x0, x1):
                rows[(y0 + y1) // 2][x] = (250, 250, 250)  # glazing bar
    return width, height, rows


def stripes(width=64, height=16):
    """Red and white diagonal bands: a barrier's board."""
    red, white = (214, 44, 36), (246, 246, 246)
    rows = []
    for y in range(height):
        rows.append([red if ((x + y) // 8) % 2 == 0 else white for x in range(width)])
    return width, height, rows


def train_side(width=128, height=32):
    """A carriage's flank, u along the train, v up it: a row of windows above
    a stripe. White so each train's colour tints it."""
    body = (240, 240, 240)
    glass = (44, 58, 78)
    stripe = (150, 150, 150)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = body
            if 6 <= y < 16 and (x % 16) >= 3:
                c = glass if y > 6 else (90, 110, 140)
            elif 21 <= y < 24:
                c = stripe
            elif y >= height - 2:
                c = (70, 70, 70)
            row.append(c)
        rows.append(row)
    return width, height, rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "Textures")
    os.makedirs(out, exist_ok=True)
    for name, make in (("facade", facade), ("stripes", stripes), ("train_side", train_side)):
        w, h, rows = make()
        write_png(os.path.join(out, name + ".png"), w, h, rows)
        print("wrote", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
