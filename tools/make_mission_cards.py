#!/usr/bin/env python3
"""Writes the mission card pictures under data/MissionCards/.

One card per kind of level: a dog chasing the hero, a guard chasing him, and
the hero chasing a runaway. Standard library only and deterministic.

    tools/make_mission_cards.py [output-folder]
"""

import os
import sys

from make_textures import clamp, write_png

W, H = 320, 180

# sky top, sky bottom, hunter, hunted
KINDS = {
    "D_Chase": ((250, 140, 60), (255, 214, 140), (150, 80, 40), (40, 90, 200)),
    "G_Chase": ((60, 90, 190), (150, 190, 250), (30, 40, 90), (40, 160, 90)),
    "G_Evade": ((40, 150, 110), (170, 230, 190), (40, 90, 200), (200, 60, 60)),
}


def card(sky_top, sky_bottom, hunter, hunted):
    horizon = 70
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            if y < horizon:
                t = y / horizon
                c = tuple(clamp(a + (b - a) * t) for a, b in zip(sky_top, sky_bottom))
            else:
                # Three lanes that meet far away at the middle of the horizon.
                depth = (y - horizon) / (H - horizon)
                half = 20 + 140 * depth
                dx = x - W / 2
                if abs(dx) > half:
                    c = (90, 130, 70)
                else:
                    lane = (dx + half) / (2 * half) * 3
                    rail = min(abs(lane - k) for k in (0.5, 1.5, 2.5))
                    c = (110, 100, 95) if rail > 0.12 else (190, 190, 200)
            row.append(c)
        rows.append(row)

    def disc(cx, cy, r, colour):
        for y in range(max(0, cy - r), min(H, cy + r + 1)):
            for x in range(max(0, cx - r), min(W, cx + r + 1)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    rows[y][x] = colour

    # The hunted runs ahead (smaller, further up the track), the hunter behind.
    disc(W // 2, 100, 12, hunted)
    disc(W // 2 - 6, 150, 20, hunter)
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "MissionCards")
    os.makedirs(out, exist_ok=True)
    for name, colours in KINDS.items():
        write_png(os.path.join(out, name + ".png"), W, H, card(*colours))


if __name__ == "__main__":
    main()
