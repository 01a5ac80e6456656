"""The front end's art: the Frontend atlas (logo, play and icon buttons, the
progress bar) and the home screen's background picture.

Names here are what the game's screens ask for; keep them stable.
"""

import json
import math
import os

from artkit import Canvas, mix, shade, transform

ATLAS_W = 512
ATLAS_H = 512

INK = (38, 22, 58)          # outlines everywhere
GOLD_TOP = (255, 228, 70)
GOLD_BOTTOM = (255, 136, 24)
RIBBON = (222, 52, 66)
BUTTON_BLUE = (40, 132, 222)
PLAY_GREEN = (70, 196, 70)

# name, x, y, width, height, border (left, bottom, right, top)
SPRITES = [
    ("TitleLogo", 0, 0, 448, 208, (0, 0, 0, 0)),
    ("PlayButton", 0, 208, 160, 160, (0, 0, 0, 0)),
    ("SettingsButton", 160, 208, 96, 96, (0, 0, 0, 0)),
    ("StoryButton", 256, 208, 96, 96, (0, 0, 0, 0)),
    ("SoundOnButton", 352, 208, 96, 96, (0, 0, 0, 0)),
    ("SoundOffButton", 160, 304, 96, 96, (0, 0, 0, 0)),
    ("MusicOnButton", 256, 304, 96, 96, (0, 0, 0, 0)),
    ("MusicOffButton", 352, 304, 96, 96, (0, 0, 0, 0)),
    ("ProgressTrack", 0, 368, 64, 32, (12, 0, 12, 0)),
    ("ProgressBar", 64, 368, 64, 32, (12, 0, 12, 0)),
]

# Block letters on a 4 x 6 grid (y down), drawn as thick strokes.
LETTERS = {
    "K": [[(0, 0), (0, 6)], [(3.9, 0), (0.4, 3.3)], [(1.4, 2.5), (4, 6)]],
    "O": [[(2 + 2 * math.cos(math.radians(a)), 3 + 3 * math.sin(math.radians(a))) for a in range(0, 361, 15)]],
    "D": [[(0, 0), (0, 6)], [(0, 0), (1.8, 0), (3.3, 0.9), (4, 3), (3.3, 5.1), (1.8, 6), (0, 6)]],
    "R": [[(0, 6), (0, 0), (2.5, 0), (3.6, 0.6), (3.9, 1.6), (3.6, 2.6), (2.5, 3.2), (0, 3.2)], [(2.0, 3.2), (4, 6)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.9, 3.9), (3.1, 3.9)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "U": [[(0, 0), (0, 4.1), (0.6, 5.4), (2, 6), (3.4, 5.4), (4, 4.1), (4, 0)]],
}


def word(c, text, x, y, unit, stroke, fill, outline, shear=0.22, shadow=None):
    """Strokes a word of block letters with its top-left at (x, y)."""
    layers = []
    if shadow:
        layers.append((shadow, stroke + 2 * outline, 0.0, unit * 0.5))
    layers.append((INK, stroke + 2 * outline, 0.0, 0.0))
    layers.append((fill, stroke, 0.0, 0.0))
    for colour, width, ox, oy in layers:
        cx = x
        for ch in text:
            for path in LETTERS[ch]:
                pts = transform(path, dx=cx + ox, dy=y + oy, scale=unit, shear=shear)
                # the shear leans about the top: move it back so letters lean right
                pts = [(px + shear * 6 * unit, py) for px, py in pts]
                c.polyline(pts, width, colour)
            cx += 5.6 * unit


def logo(w, h):
    c = Canvas(w, h)
    gold = lambda px, py: mix(GOLD_TOP, GOLD_BOTTOM, max(0.0, min(1.0, (py - 24) / 86)))
    word(c, "KODRAN", 14, 24, 12.2, 15, gold, 6, shadow=(20, 10, 40, 150))
    # The ribbon under the name, leaning like the letters.
    rx0, ry0, rx1, ry1 = 124, 128, 334, 196
    ribbon = [(rx0 + 14, ry0), (rx1 + 14, ry0), (rx1 - 8, ry1), (rx0 - 8, ry1)]
    c.polygon([(px + 4, py + 6) for px, py in ribbon], (20, 10, 40, 150))
    c.polygon([(px - 6, py - 6) if i in (0, 1) else (px + (6 if i == 2 else -6), py + 6)
               for i, (px, py) in enumerate(ribbon)], INK)
    c.polygon(ribbon, lambda px, py: mix(shade(RIBBON, 30), shade(RIBBON, -30), (py - ry0) / (ry1 - ry0)))
    c.polygon([(rx0 + 14, ry0), (rx1 + 14, ry0), (rx1 + 10, ry0 + 8), (rx0 + 10, ry0 + 8)], (255, 255, 255, 70))
    word(c, "RUN", 164, 139, 7.2, 9, (255, 255, 255), 4)
    # Speed streaks behind the ribbon.
    for i, yy in enumerate((146, 162, 178)):
        c.line(18 + i * 20, yy, 104 - i * 6, yy, 7, INK)
        c.line(18 + i * 20, yy, 104 - i * 6, yy, 3, (255, 255, 255))
    return c


def play_button(size):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m + 5, m - 4, (20, 10, 40, 110))            # shadow
    c.circle(m, m, m - 6, INK)
    c.circle(m, m, m - 12, lambda x, y: mix(shade(PLAY_GREEN, 60), shade(PLAY_GREEN, -50), (y - 12) / (size - 24)))
    c.ellipse(m, m - size * 0.2, m * 0.62, m * 0.32, (255, 255, 255, 60))  # gloss
    tri = [(m - 20, m - 34), (m + 38, m), (m - 20, m + 34)]
    c.polygon([(x + 3, y + 4) for x, y in tri], (20, 60, 20, 140))
    c.polygon(tri, (255, 255, 255))
    return c


def square_button(size, glyph):
    c = Canvas(size, size)
    c.rounded_rect(4, 8, size - 4, size - 2, 20, (20, 10, 40, 110))
    c.rounded_rect(4, 4, size - 4, size - 6, 20, INK)
    c.rounded_rect(9, 9, size - 9, size - 11, 16,
                   lambda x, y: mix(shade(BUTTON_BLUE, 55), shade(BUTTON_BLUE, -45), (y - 9) / (size - 20)))
    c.rounded_rect(14, 12, size - 14, size * 0.42, 12, (255, 255, 255, 55))
    glyph(c, size / 2, size / 2 - 2)
    return c


WHITE = (255, 255, 255)


def gear(c, x, y):
    teeth = []
    for i in range(48):
        a = math.radians(i * 7.5)
        r = 28 if (i // 3) % 2 == 0 else 21
        teeth.append((x + r * math.cos(a), y + r * math.sin(a)))
    c.polygon(teeth, WHITE)
    c.circle(x, y, 9, shade(BUTTON_BLUE, -30))


def book(c, x, y):
    left = [(x - 3, y - 16), (x - 30, y - 22), (x - 30, y + 18), (x - 3, y + 24)]
    right = [(x + 3, y - 16), (x + 30, y - 22), (x + 30, y + 18), (x + 3, y + 24)]
    c.polygon(left, WHITE)
    c.polygon(right, WHITE)
    for k in range(3):
        yy = y - 10 + k * 10
        c.line(x - 24, yy - 4, x - 9, yy, 3, shade(BUTTON_BLUE, -20))
        c.line(x + 9, yy, x + 24, yy - 4, 3, shade(BUTTON_BLUE, -20))


def speaker(c, x, y):
    c.polygon([(x - 26, y - 9), (x - 14, y - 9), (x + 2, y - 24), (x + 2, y + 24), (x - 14, y + 9), (x - 26, y + 9)],
              WHITE)


def sound_on(c, x, y):
    speaker(c, x - 4, y)
    for r in (12, 22):
        pts = [(x + 2 + r * math.cos(math.radians(a)), y + r * math.sin(math.radians(a))) for a in range(-50, 51, 10)]
        c.polyline(pts, 5, WHITE)


def cross(c, x, y, half=9):
    c.line(x - half, y - half, x + half, y + half, 6, (255, 92, 92))
    c.line(x - half, y + half, x + half, y - half, 6, (255, 92, 92))


def sound_off(c, x, y):
    speaker(c, x - 8, y)
    cross(c, x + 18, y)


def note(c, x, y):
    c.ellipse(x - 12, y + 16, 10, 8, WHITE)
    c.ellipse(x + 16, y + 10, 10, 8, WHITE)
    c.line(x - 3, y + 15, x - 3, y - 20, 5, WHITE, round_ends=False)
    c.line(x + 25, y + 9, x + 25, y - 26, 5, WHITE, round_ends=False)
    c.polygon([(x - 5.5, y - 22), (x + 27.5, y - 28), (x + 27.5, y - 18), (x - 5.5, y - 12)], WHITE)


def music_on(c, x, y):
    note(c, x, y)


def music_off(c, x, y):
    note(c, x - 4, y)
    c.line(x - 28, y + 26, x + 28, y - 26, 7, INK)
    c.line(x - 28, y + 26, x + 28, y - 26, 4, (255, 92, 92))


def progress_track(w, h):
    c = Canvas(w, h)
    c.rounded_rect(0, 0, w, h, h / 2, INK)
    c.rounded_rect(4, 4, w - 4, h - 4, h / 2 - 4, (70, 54, 96))
    return c


def progress_bar(w, h):
    c = Canvas(w, h)
    c.rounded_rect(4, 4, w - 4, h - 4, h / 2 - 4, lambda x, y: mix(GOLD_TOP, GOLD_BOTTOM, (y - 4) / (h - 8)))
    c.rounded_rect(10, 7, w - 10, h / 2 - 1, 3, (255, 255, 255, 110))
    return c


def atlas():
    sheet = Canvas(ATLAS_W, ATLAS_H)
    makers = {
        "TitleLogo": lambda w, h: logo(w, h),
        "PlayButton": lambda w, h: play_button(w),
        "SettingsButton": lambda w, h: square_button(w, gear),
        "StoryButton": lambda w, h: square_button(w, book),
        "SoundOnButton": lambda w, h: square_button(w, sound_on),
        "SoundOffButton": lambda w, h: square_button(w, sound_off),
        "MusicOnButton": lambda w, h: square_button(w, music_on),
        "MusicOffButton": lambda w, h: square_button(w, music_off),
        "ProgressTrack": progress_track,
        "ProgressBar": progress_bar,
    }
    for name, x, y, w, h, _ in SPRITES:
        sheet.blit(makers[name](w, h), x, y)
    return sheet


def atlas_json():
    sprites = [{"name": n, "x": x, "y": y, "width": w, "height": h, "border": list(b)}
               for n, x, y, w, h, b in SPRITES]
    return json.dumps({"texture": "Atlases/Frontend", "sprites": sprites}, indent=2) + "\n"


def write_atlas(out):
    atlas().write_png(os.path.join(out, "Frontend.png"))
    with open(os.path.join(out, "Frontend.json"), "w") as f:
        f.write(atlas_json())
