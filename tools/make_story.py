#!/usr/bin/env python3
"""Draws the intro story's five pictures into data/Story/1.png .. 5.png and the
home screen's backdrop into data/Textures/HomeBackground.png, all 540 x 960.

The tale, without words: Kodran's ball flies over a fence into a yard where a
big dog sleeps; Kodran sneaks in for it; the dog wakes; the chase runs down
the street past the coins; at sunset Kodran leaps the barrier onto the long
road, the dog still behind, and the run begins.

Standard library only, deterministic: `tools/make_story.py [--out DATA_DIR]`.
"""

import argparse
import math
import os
import random

from artkit import Canvas, mix, shade

W, H = 540, 960
INK = (38, 22, 58)

SKIN = (250, 204, 164)
CAP = (222, 52, 60)
HOODIE = (30, 170, 176)
PANTS = (44, 60, 120)
SHOE = (250, 250, 250)
SOLE = (255, 140, 30)
SCARF = (255, 186, 40)

DOG = (168, 104, 58)
DOG_DARK = (112, 66, 36)
DOG_LIGHT = (240, 212, 170)
COLLAR = (60, 96, 220)

HOUSE_COLOURS = [(240, 120, 96), (250, 196, 92), (120, 196, 150), (120, 160, 230), (236, 150, 190),
                 (200, 170, 240), (250, 160, 70)]


# ---------------------------------------------------------------- scenery

def sky(c, top, bottom, y1=H):
    c.vertical_gradient(0, y1, top, bottom)


def sun(c, x, y, r, colour=(255, 240, 150), glow=(255, 250, 210, 70)):
    for k in (2.0, 1.6, 1.3):
        c.circle(x, y, r * k, glow)
    c.circle(x, y, r, colour)


def cloud(c, x, y, s, colour=(255, 255, 255, 235)):
    for dx, dy, r in ((0, 0, 26), (28, -10, 30), (58, 0, 24), (30, 8, 24)):
        c.circle(x + dx * s, y + dy * s, r * s, colour)


def house(c, x0, base, w, h, colour, rng, roof=None, night=False):
    roof = roof or shade(colour, -70)
    c.rect(x0 - 2, base - h - 2, x0 + w + 2, base, INK)
    c.rect(x0, base - h, x0 + w, base, colour)
    c.rect(x0, base - h, x0 + 6, base, shade(colour, -25))  # a shadowed side keeps rows of houses apart
    peak = base - h - w * 0.45
    c.polygon([(x0 - 10, base - h + 2), (x0 + w / 2, peak - 3), (x0 + w + 10, base - h + 2)], INK)
    c.polygon([(x0 - 6, base - h), (x0 + w / 2, peak + 2), (x0 + w + 6, base - h)], roof)
    cols = max(1, int(w // 36))
    rows = max(1, int((h - 40) // 44))
    gx = w / cols
    for j in range(rows):
        for i in range(cols):
            wx = x0 + i * gx + gx / 2
            wy = base - h + 22 + j * 44
            lit = night or rng.random() < 0.25
            glass = (255, 226, 130) if lit else (90, 130, 180)
            c.rect(wx - 11, wy - 2, wx + 11, wy + 24, (255, 255, 255))
            c.rect(wx - 8, wy + 1, wx + 8, wy + 21, glass)
            c.rect(wx - 8, wy + 1, wx + 8, wy + 7, shade(glass, 25))
    c.rect(x0 + w / 2 - 11, base - 40, x0 + w / 2 + 11, base, shade(colour, -90))


def street_row(c, base, rng, x=-20, night=False):
    while x < W + 20:
        w = rng.randint(90, 140)
        h = rng.randint(150, 260)
        house(c, x, base, w, h, rng.choice(HOUSE_COLOURS), rng, night=night)
        x += w + rng.randint(4, 16)


def pavement(c, y0, y1, road_from=None):
    c.rect(0, y0, W, y1, (206, 200, 196))
    c.rect(0, y0, W, y0 + 6, (160, 154, 150))
    if road_from:
        c.rect(0, road_from, W, y1, (84, 84, 96))
        for x in range(0, W, 90):
            c.rect(x + 10, (road_from + y1) / 2 - 4, x + 60, (road_from + y1) / 2 + 4, (250, 250, 250))


def fence(c, x0, x1, base, h, colour=(250, 246, 236)):
    c.rect(x0, base - h * 0.75, x1, base - h * 0.6, INK)
    c.rect(x0, base - h * 0.35, x1, base - h * 0.2, INK)
    c.rect(x0, base - h * 0.73, x1, base - h * 0.62, colour)
    c.rect(x0, base - h * 0.33, x1, base - h * 0.22, colour)
    x = x0
    while x < x1:
        c.polygon([(x - 2, base), (x - 2, base - h + 8), (x + 10, base - h - 6), (x + 22, base - h + 8),
                   (x + 22, base)], INK)
        c.polygon([(x + 1, base), (x + 1, base - h + 9), (x + 10, base - h - 2), (x + 19, base - h + 9),
                   (x + 19, base)], colour)
        x += 30


def bush(c, x, y, s):
    for dx, dy, r in ((0, 0, 30), (30, -14, 34), (62, 0, 28)):
        c.circle(x + dx * s, y + dy * s, (r + 3) * s, INK)
    for dx, dy, r in ((0, 0, 30), (30, -14, 34), (62, 0, 28)):
        c.circle(x + dx * s, y + dy * s, r * s, (70, 170, 80))
    c.circle(x + 24 * s, y - 24 * s, 12 * s, (120, 210, 110))


def coin(c, x, y, r):
    c.circle(x, y, r + 3, INK)
    c.circle(x, y, r, (255, 200, 40))
    c.circle(x, y, r * 0.68, (255, 228, 90))
    c.ellipse(x - r * 0.3, y - r * 0.35, r * 0.22, r * 0.32, (255, 255, 230))


def ball(c, x, y, r):
    c.circle(x, y, r + 3, INK)
    c.circle(x, y, r, (250, 250, 250))
    c.ellipse(x, y, r, r, (236, 60, 70), start=200, end=340)
    c.ellipse(x, y, r, r, (236, 60, 70), start=20, end=160)
    c.ellipse(x - r * 0.35, y - r * 0.4, r * 0.25, r * 0.18, (255, 255, 255))


def speed_lines(c, x, y, n, length, gap=18):
    for i in range(n):
        c.line(x - length + i * 14, y + i * gap, x - i * 10, y + i * gap, 6, (255, 255, 255, 200))


def bubble(c, x, y, r):
    c.circle(x, y, r + 2.5, (60, 90, 150, 160))
    c.circle(x, y, r, (230, 244, 255, 220))
    c.circle(x - r * 0.35, y - r * 0.35, r * 0.25, (255, 255, 255))


# ---------------------------------------------------------------- characters

class Figure:
    """Points in a character's own units (feet at 0, 100 tall, facing +x)."""

    def __init__(self, c, x, y, s, facing=1):
        self.c, self.x, self.y, self.s, self.f = c, x, y, s, facing

    def p(self, px, py):
        return (self.x + self.f * px * self.s, self.y + py * self.s)

    def limb(self, pts, width, colour, outline=True):
        pts = [self.p(*q) for q in pts]
        if outline:
            self.c.polyline(pts, (width + 5) * self.s, INK)
        self.c.polyline(pts, width * self.s, colour)

    def disc(self, px, py, r, colour, outline=True):
        x, y = self.p(px, py)
        if outline:
            self.c.circle(x, y, (r + 2.5) * self.s, INK)
        self.c.circle(x, y, r * self.s, colour)

    def oval(self, px, py, rx, ry, colour, outline=True, start=0.0, end=360.0):
        x, y = self.p(px, py)
        if self.f < 0 and end - start < 360:
            start, end = 180 - end, 180 - start
        if outline:
            self.c.ellipse(x, y, (rx + 2.5) * self.s, (ry + 2.5) * self.s, INK, start, end)
        self.c.ellipse(x, y, rx * self.s, ry * self.s, colour, start, end)

    def shape(self, pts, colour, outline=True):
        pts = [self.p(*q) for q in pts]
        if outline:
            cx = sum(q[0] for q in pts) / len(pts)
            cy = sum(q[1] for q in pts) / len(pts)
            grown = [(cx + (qx - cx) * 1.0 + (2.5 * self.s if qx > cx else -2.5 * self.s),
                      cy + (qy - cy) * 1.0 + (2.5 * self.s if qy > cy else -2.5 * self.s)) for qx, qy in pts]
            self.c.polygon(grown, INK)
        self.c.polygon(pts, colour)


HERO_POSES = {
    # hip-knee-foot per leg (back, front), shoulder-elbow-hand per arm (back, front)
    "stand": ([(-2, -40), (-4, -20), (-6, -3)], [(4, -40), (6, -20), (8, -3)],
              [(-4, -62), (-10, -50), (-12, -38)], [(6, -62), (12, -50), (14, -38)]),
    "run": ([(-2, -40), (-16, -26), (-30, -20)], [(4, -40), (18, -26), (22, -4)],
            [(-4, -62), (6, -52), (16, -58)], [(6, -62), (-6, -52), (-16, -46)]),
    "sneak": ([(-2, -40), (-12, -22), (-20, -3)], [(4, -40), (16, -26), (18, -3)],
              [(-4, -62), (6, -66), (16, -74)], [(6, -62), (18, -60), (28, -64)]),
    "jump": ([(-2, -40), (-20, -34), (-30, -18)], [(4, -40), (22, -38), (20, -22)],
             [(-4, -62), (-14, -72), (-20, -86)], [(6, -62), (18, -74), (24, -92)]),
    "grab": ([(-2, -40), (-14, -24), (-26, -16)], [(4, -40), (18, -26), (24, -4)],
             [(-4, -62), (-16, -56), (-26, -52)], [(6, -62), (14, -76), (16, -92)]),
}


def hero(c, x, y, s, pose="run", facing=1, surprised=False, holding=None):
    """Kodran: red cap, teal hoodie, a yellow scarf that flies when he runs."""
    fig = Figure(c, x, y, s, facing)
    back_leg, front_leg, back_arm, front_arm = HERO_POSES[pose]
    moving = pose in ("run", "jump", "grab")
    fig.limb(back_arm, 8, shade(HOODIE, -30))
    fig.disc(*back_arm[-1], 5, SKIN)
    fig.limb(back_leg, 10, shade(PANTS, -20))
    fig.oval(back_leg[-1][0] + 3, back_leg[-1][1] + 1, 9, 5, SHOE)
    fig.limb(front_leg, 10, PANTS)
    fig.oval(front_leg[-1][0] + 4, front_leg[-1][1] + 1, 10, 5.5, SHOE)
    fig.oval(front_leg[-1][0] + 4, front_leg[-1][1] + 4, 10, 2.5, SOLE, outline=False)
    # scarf behind the neck
    tail = [(-4, -64), (-22, -66), (-36, -60)] if moving else [(-2, -64), (-8, -54), (-10, -46)]
    fig.limb(tail, 7, SCARF)
    fig.shape([(-13, -66), (13, -66), (15, -38), (-14, -38)], HOODIE)
    fig.shape([(-13, -44), (15, -44), (15, -38), (-14, -38)], shade(HOODIE, -35), outline=False)
    fig.limb([(-10, -65), (10, -65)], 6, SCARF)
    fig.limb(front_arm, 8, HOODIE)
    fig.disc(*front_arm[-1], 5, SKIN)
    if holding == "ball":
        bx, by = front_arm[-1]
        hx, hy = fig.p(bx + 4, by - 6)
        ball(c, hx, hy, 9 * s)
    # head
    fig.disc(3, -83, 18, SKIN)
    fig.oval(4, -91, 19, 12, CAP, start=180, end=360)
    fig.oval(18, -90, 13, 3.5, shade(CAP, -40))  # visor
    fig.oval(-3, -80, 3.5, 4.5, shade(SKIN, -25), outline=False)  # ear
    fig.oval(12, -83, 3.2, 5.5 if surprised else 4.5, INK, outline=False)
    fig.disc(12.8, -85, 1.3, (255, 255, 255), outline=False)
    if surprised:
        fig.oval(14, -72, 3.5, 4, (120, 30, 40))
    else:
        fig.limb([(9, -73), (13, -72), (17, -75)], 1.6, INK, outline=False)


def dog(c, x, y, s, pose="run", facing=1):
    """The yard's big dog: brown, floppy-eared, blue collar, a temper."""
    fig = Figure(c, x, y, s, facing)
    if pose == "sleep":
        fig.oval(0, -22, 58, 24, DOG)
        fig.oval(4, -12, 44, 10, DOG_LIGHT, outline=False)
        fig.limb([(-54, -26), (-76, -38), (-84, -30)], 7, DOG_DARK)
        fig.oval(40, -8, 16, 8, DOG)
        fig.oval(62, -30, 30, 24, DOG)
        fig.oval(84, -22, 18, 12, DOG_LIGHT)
        fig.disc(100, -26, 5, INK)
        fig.oval(46, -30, 12, 20, DOG_DARK)  # ear
        fig.limb([(62, -38), (68, -35), (74, -38)], 2.2, INK, outline=False)  # closed eye
        fig.limb([(42, -12), (52, -10)], 6, COLLAR, outline=False)
        return
    run = pose == "run"
    legs = ([(-34, -42), (-50, -22), (-62, -10)], [(-26, -42), (-20, -20), (-10, -4)],
            [(26, -44), (12, -24), (4, -6)], [(34, -44), (52, -28), (66, -18)]) if run else \
        ([(-34, -42), (-36, -20), (-38, -2)], [(-24, -42), (-24, -20), (-24, -2)],
         [(26, -44), (26, -22), (26, -2)], [(36, -44), (38, -22), (40, -2)])
    fig.limb(legs[0], 10, DOG_DARK)
    fig.limb(legs[2], 10, DOG_DARK)
    fig.limb([(-46, -56), (-66, -74), (-70, -90)], 8, DOG)  # tail
    fig.oval(0, -54, 50, 26, DOG)
    fig.oval(4, -42, 36, 10, DOG_LIGHT, outline=False)
    fig.limb(legs[1], 11, DOG)
    fig.limb(legs[3], 11, DOG)
    for leg in legs[1::2]:
        fig.oval(leg[-1][0] + 4, leg[-1][1] + 1, 8, 5, DOG_LIGHT)
    # head
    fig.disc(46, -84, 28, DOG)
    fig.oval(70, -74, 20, 14, DOG_LIGHT)
    if run:
        fig.oval(68, -62, 16, 9, (170, 40, 56))  # open jaw
        fig.shape([(58, -66), (62, -58), (66, -66)], (255, 255, 255), outline=False)
        fig.shape([(70, -66), (74, -58), (78, -66)], (255, 255, 255), outline=False)
    fig.disc(88, -80, 6, INK)
    fig.oval(52, -90, 6, 7, (255, 255, 255))
    fig.disc(54, -89, 3.2, INK, outline=False)
    fig.limb([(44, -100), (60, -94)], 4, INK, outline=False)  # a cross brow
    fig.oval(30, -84, 11, 22, DOG_DARK)  # ear
    fig.limb([(24, -62), (44, -58)], 8, COLLAR)
    fig.disc(36, -54, 5, (255, 210, 60))


# ---------------------------------------------------------------- pictures

def picture_1():
    """A sunny morning street: Kodran kicks the ball high over a yard's fence."""
    rng = random.Random(11)
    c = Canvas(W, H, (0, 0, 0, 255))
    sky(c, (120, 200, 250), (236, 246, 255), 700)
    sun(c, 430, 150, 46)
    cloud(c, 60, 200, 1.2)
    cloud(c, 300, 300, 0.9)
    street_row(c, 700, rng)
    fence(c, 300, W + 20, 760, 110)
    bush(c, 330, 700, 0.9)
    pavement(c, 700, H, road_from=860)
    # the ball's flight: dotted arc from Kodran's foot over the fence
    for i in range(1, 13):
        t = i / 13
        bx = 214 + t * 256
        by = 830 - 360 * t - 4 * 180 * t * (1 - t)
        c.circle(bx, by, 5, (255, 255, 255, 230))
    ball(c, 470, 470, 24)
    hero(c, 150, 845, 2.4, "run")
    return c


def picture_2():
    """Over the fence: the big dog sleeps by its kennel with the ball beside it."""
    rng = random.Random(12)
    c = Canvas(W, H, (0, 0, 0, 255))
    sky(c, (130, 206, 250), (230, 246, 255), 520)
    cloud(c, 320, 130, 1.1)
    street_row(c, 520, rng)
    c.rect(0, 520, W, H, (120, 196, 96))  # the yard's lawn
    for i in range(60):
        gx, gy = rng.randint(0, W), rng.randint(540, H)
        c.line(gx, gy, gx + 4, gy - 12, 3, (90, 168, 76))
    fence(c, -20, W + 20, 580, 100)
    # kennel
    c.rect(300, 540, 500, 720, INK)
    c.rect(306, 546, 494, 720, (220, 120, 70))
    c.polygon([(284, 550), (400, 450), (516, 550)], INK)
    c.polygon([(294, 546), (400, 460), (506, 546)], (170, 60, 50))
    c.ellipse(400, 680, 48, 60, (60, 30, 30), start=180, end=360)
    c.rect(352, 680, 448, 720, (60, 30, 30))
    dog(c, 230, 820, 2.2, "sleep")
    for i, r in enumerate((10, 15, 21)):
        bubble(c, 450 + i * 26, 700 - i * 44, r)
    ball(c, 420, 890, 28)
    # Kodran has slipped in and tiptoes past the sleeper
    hero(c, 80, 730, 1.7, "sneak")
    return c


def picture_3():
    """The grab: Kodran snatches the ball, the dog's eyes snap open."""
    c = Canvas(W, H, (0, 0, 0, 255))
    # a burst of alarm behind them
    c.rect(0, 0, W, H, (255, 206, 84))
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 10)
        c.polygon([(300, 460), (300 + 900 * math.cos(a0), 460 + 900 * math.sin(a0)),
                   (300 + 900 * math.cos(a1), 460 + 900 * math.sin(a1))], (255, 168, 60))
    c.rect(0, 760, W, H, (120, 196, 96))
    dog(c, 110, 860, 2.9, "stand")
    # startle marks over the dog's head
    for dx, dy, ang in ((-40, -30, -30), (0, -50, 0), (40, -30, 30)):
        x0, y0 = 250 + dx, 560 + dy
        t = math.radians(ang - 90)
        c.line(x0, y0, x0 + 40 * math.cos(t), y0 + 40 * math.sin(t), 9, INK)
    hero(c, 430, 900, 2.5, "grab", facing=1, surprised=True, holding="ball")
    return c


def road(c, horizon, vx, colour=(92, 92, 108), rails=True):
    """Three lanes to the vanishing point (vx, horizon)."""
    c.polygon([(vx - 6, horizon), (vx + 6, horizon), (W + 160, H), (-160, H)], colour)
    if rails:
        for k in (-1.5, -0.5, 0.5, 1.5):
            c.line(vx + k * 3, horizon, W / 2 + k * 240, H, 5, (200, 200, 214))
        for j in range(1, 20):
            t = (j / 20) ** 2
            yy = horizon + (H - horizon) * t
            half = 8 + (W / 2 + 380 - 8) * t
            c.line(vx - half * 0.9, yy, vx + half * 0.9, yy, 2 + 6 * t, shade(colour, -22))


def picture_4():
    """The chase down the street, coins on the way."""
    rng = random.Random(14)
    c = Canvas(W, H, (0, 0, 0, 255))
    sky(c, (100, 184, 246), (220, 240, 255), 520)
    cloud(c, 40, 120, 1.0)
    cloud(c, 360, 200, 0.8)
    horizon = 470
    for side in (-1, 1):
        base = horizon + 40
        for k in range(6):
            t = (k + 1) / 7
            hx = W / 2 + side * (40 + 420 * t * t)
            hh = 40 + 360 * t * t
            hw = 30 + 120 * t * t
            x0 = hx - (hw if side < 0 else 0)
            house(c, x0, base + 420 * t * t, hw, hh, rng.choice(HOUSE_COLOURS), rng)
    road(c, horizon, W / 2)
    for i in range(6):
        t = (i + 1) / 8
        coin(c, W / 2 + 30 * t, horizon + (H - horizon) * t * t * 0.9 - 30 * t, 6 + 20 * t)
    dog(c, 110, 910, 1.6, "run")
    hero(c, 400, 880, 2.2, "run", holding="ball")
    speed_lines(c, 300, 700, 3, 80)
    return c


def picture_5():
    """Sunset: Kodran leaps the barrier onto the long road; the run begins."""
    rng = random.Random(15)
    c = Canvas(W, H, (0, 0, 0, 255))
    sky(c, (86, 60, 150), (255, 160, 90), 560)
    sun(c, W / 2, 540, 80, (255, 214, 120), (255, 220, 160, 60))
    # the town as a skyline against the sunset
    x = -10
    while x < W:
        w = rng.randint(40, 80)
        h = rng.randint(60, 180)
        c.rect(x, 560 - h, x + w, 562, (70, 44, 100))
        c.polygon([(x - 4, 560 - h), (x + w / 2, 560 - h - w * 0.4), (x + w + 4, 560 - h)], (70, 44, 100))
        for i in range(int(w // 20)):
            if rng.random() < 0.5:
                c.rect(x + 8 + i * 20, 560 - h + 20, x + 16 + i * 20, 560 - h + 30, (255, 214, 120))
        x += w + 2
    c.rect(0, 560, W, H, (150, 92, 110))
    road(c, 560, W / 2, colour=(110, 80, 110))
    # the barrier Kodran clears
    c.rect(60, 790, 480, 830, INK)
    for i in range(14):
        xx = 64 + i * 30
        c.polygon([(xx, 794), (xx + 15, 794), (xx + 30, 826), (xx + 15, 826)],
                  (236, 60, 60) if i % 2 == 0 else (250, 250, 250))
    c.rect(80, 826, 96, 900, INK)
    c.rect(444, 826, 460, 900, INK)
    for i in range(5):
        coin(c, 120 + i * 70, 560 - math.sin(i / 4 * math.pi) * 60, 16)
    dog(c, 70, 940, 1.3, "run")
    hero(c, 300, 760, 2.6, "jump", holding="ball")
    speed_lines(c, 200, 640, 3, 90)
    return c


def home_background():
    """The home screen's backdrop: the morning street, the road running off."""
    rng = random.Random(21)
    c = Canvas(W, H, (0, 0, 0, 255))
    sky(c, (84, 170, 240), (214, 238, 255), 620)
    sun(c, 90, 150, 44)
    cloud(c, 300, 120, 1.1)
    cloud(c, 40, 330, 0.8)
    horizon = 600
    for side in (-1, 1):
        for k in range(6):
            t = (k + 1) / 7
            hx = W / 2 + side * (40 + 420 * t * t)
            hh = 40 + 330 * t * t
            hw = 30 + 120 * t * t
            house(c, hx - (hw if side < 0 else 0), horizon + 30 + 330 * t * t, hw, hh, rng.choice(HOUSE_COLOURS), rng)
    road(c, horizon, W / 2)
    # keep the middle calm where the title and the play button sit
    c.vertical_gradient(0, H, (255, 255, 255, 0), (20, 10, 40, 90))
    return c


PICTURES = [picture_1, picture_2, picture_3, picture_4, picture_5]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data"))
    parser.add_argument("--only", type=int, default=0, help="draw only this picture (1-5), 0 for all")
    args = parser.parse_args()
    story = os.path.join(args.out, "Story")
    textures = os.path.join(args.out, "Textures")
    os.makedirs(story, exist_ok=True)
    os.makedirs(textures, exist_ok=True)
    for n, make in enumerate(PICTURES, start=1):
        if args.only in (0, n):
            make().write_png(os.path.join(story, "%d.png" % n), alpha=False)
            print("wrote", os.path.join(story, "%d.png" % n))
    if args.only == 0:
        home_background().write_png(os.path.join(textures, "HomeBackground.png"), alpha=False)
        print("wrote", os.path.join(textures, "HomeBackground.png"))


if __name__ == "__main__":
    main()
