#!/usr/bin/env python3
"""Draws the interface atlases into data/Atlases/: Toolkit and Frontend.

Toolkit holds white shapes on a transparent ground, so widgets tint them to
any colour: a plain square, a rounded button, a panel frame and a progress
bar fill. Frontend holds the front end's finished art, drawn in full colour
(widgets leave them white): the title logo, the round play button, the small
square icon buttons and the splash's progress bar. The output is the same on
every run: `tools/make_ui_atlas.py [--out DIR]`.
"""

import argparse
import json
import os
import struct
import zlib

import frontend_art

WIDTH = 128
HEIGHT = 64

# name, x, y, width, height, border (left, bottom, right, top)
SPRITES = [
    ("WhiteSquare", 0, 0, 8, 8, (0, 0, 0, 0)),
    ("Button", 8, 0, 48, 32, (12, 12, 12, 12)),
    ("PanelFrame", 56, 0, 48, 48, (8, 8, 8, 8)),
    ("ProgressFill", 104, 0, 24, 16, (6, 0, 6, 0)),
]


def rounded_alpha(px, py, w, h, r):
    """Coverage of a rounded rectangle at pixel centre (px, py), 0..255."""
    cx = min(max(px + 0.5, r), w - r)
    cy = min(max(py + 0.5, r), h - r)
    d = ((px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2) ** 0.5
    return int(round(255 * min(1.0, max(0.0, r - d + 0.5))))


def draw(pixels):
    def put(x, y, rgba):
        pixels[y * WIDTH + x] = rgba

    for name, sx, sy, w, h, _ in SPRITES:
        for y in range(h):
            for x in range(w):
                if name == "WhiteSquare":
                    rgba = (255, 255, 255, 255)
                elif name == "Button":
                    a = rounded_alpha(x, y, w, h, 10)
                    inner = rounded_alpha(x - 2, y - 2, w - 4, h - 4, 8) if 2 <= x < w - 2 and 2 <= y < h - 2 else 0
                    # A slightly darker rim keeps the shape readable on white.
                    shade = 255 if inner > 128 else 210
                    rgba = (shade, shade, shade, a)
                elif name == "PanelFrame":
                    a = rounded_alpha(x, y, w, h, 6)
                    rim = x < 3 or y < 3 or x >= w - 3 or y >= h - 3
                    rgba = (255, 255, 255, a if rim else min(a, 200))
                else:
                    rgba = (255, 255, 255, rounded_alpha(x, y, w, h, 6))
                put(sx + x, sy + y, rgba)


def png_bytes(pixels):
    raw = bytearray()
    for y in range(HEIGHT):
        raw.append(0)  # no filter
        for x in range(WIDTH):
            raw.extend(pixels[y * WIDTH + x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def atlas_json():
    sprites = [{"name": n, "x": x, "y": y, "width": w, "height": h, "border": list(b)}
               for n, x, y, w, h, b in SPRITES]
    return json.dumps({"texture": "Atlases/Toolkit", "sprites": sprites}, indent=2) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "Atlases"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pixels = [(0, 0, 0, 0)] * (WIDTH * HEIGHT)
    draw(pixels)
    with open(os.path.join(args.out, "Toolkit.png"), "wb") as f:
        f.write(png_bytes(pixels))
    with open(os.path.join(args.out, "Toolkit.json"), "w") as f:
        f.write(atlas_json())
    frontend_art.write_atlas(args.out)


if __name__ == "__main__":
    main()
