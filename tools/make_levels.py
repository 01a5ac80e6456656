#!/usr/bin/env python3
"""Writes the built-in level-pattern files into data/Levels/.

Each pattern is described below in a few lines (which obstacle stands in which
lane at which slot, where the coins run) and written out in full: five columns
of 70 slots, the way the game's own pattern writer lays them out. The output
depends only on this file: `tools/make_levels.py [--out DIR]`.

Slot "i" values select entry i - 1 of the generator's default item-template
list, so an item kind k is written as k + 1. Every pattern keeps its first 10
slots free of obstacles so that any two patterns can follow each other, and
the tests check every pattern for a way through at top speed.
"""

import argparse
import json
import os

SLOTS = 70
COLUMNS = ["LeftSlot", "SubLeftSlot", "MiddleSlot", "SubRightSlot", "RightSlot"]
LANE = {"L": 0, "M": 2, "R": 4}

# Item kinds by their numbers.
KIND = {
    "RollUnder": 0, "Coin": 1, "YellowTrain": 2, "Ramp": 3, "MovingGoodsTrain": 4,
    "GoodsTrain": 6, "BlueTrain": 7, "MovingBlueTrain": 8, "Signal": 9, "Magnet": 10,
    "JetPack": 11, "Mysterybox": 12, "Mirsel": 13, "Alphabet": 14, "JumpingObstacle": 15,
    "MovingYellowTrain": 17, "RollJumpObstacle": 18, "CoinCurve": 19, "ScoreBooster": 20,
    "HeadStart": 21, "DoubleScore": 22, "Pickup": 23, "Frisbee": 24,
    "MovingCarPurple": 30, "MovingCarGreen": 31, "StaticCarGreen": 32, "StaticCarPurple": 33,
    "TutorialEntry": 34, "LevelItem": 35,
}
LENGTH = {"YellowTrain": 20, "BlueTrain": 20, "GoodsTrain": 30, "Ramp": 10,
          "StaticCarGreen": 5, "StaticCarPurple": 5}
TRAIN_ROOF = 3.6
HURDLE_TOP = 1.2
JUMP_HALF = 7  # half the run-up of a jump over a hurdle, in slots


class Pattern:
    def __init__(self, note, include=True):
        self.note = note
        self.include = include
        self.cols = [[{"i": 0, "ht": 0, "cn": 0, "spd": 0} for _ in range(SLOTS)] for _ in COLUMNS]

    def slot(self, lane, s):
        col = LANE[lane] if isinstance(lane, str) else lane
        assert 0 <= s < SLOTS, (self.note, lane, s)
        return self.cols[col][s]

    def put(self, lane, s, kind, ht=0, spd=0):
        cell = self.slot(lane, s)
        assert cell["i"] == 0, (self.note, lane, s, kind)
        cell["i"] = KIND[kind] + 1
        cell["ht"] = ht
        cell["spd"] = spd
        return self

    def coins(self, lane, first, last, step=3, ht=0):
        for s in range(first, last + 1, step):
            if self.slot(lane, s)["i"] == 0:
                self.put(lane, s, "Coin", ht)
        return self

    def arc(self, lane, centre, step=2):
        """Coins along the path of a jump whose top is over `centre`."""
        for d in range(-JUMP_HALF + 1, JUMP_HALF, step):
            rise = round(1.0 + 4.0 * (1.0 - (d / JUMP_HALF) ** 2), 2)
            cell = self.slot(lane, centre + d)
            if cell["i"] == 0:
                self.put(lane, centre + d, "Coin", rise)
            else:
                # Over the obstacle itself the coin rides on it, raised to the arc.
                cell["cn"] = round(rise - HURDLE_TOP, 2)
        return self

    def hurdle(self, lane, s, coins=True):
        self.put(lane, s, "JumpingObstacle")
        return self.arc(lane, s) if coins else self

    def bar(self, lane, s, low=False):
        return self.put(lane, s, "RollJumpObstacle" if low else "RollUnder")

    def train(self, lane, s, kind="YellowTrain", roof_coins=False):
        length = LENGTH[kind]
        assert s + length <= SLOTS, (self.note, lane, s, kind)
        self.put(lane, s, kind)
        if roof_coins:
            for k in range(s + 1, s + length - 1, 3):
                self.slot(lane, k)["cn"] = 1
        return self

    def ramp_train(self, lane, s, kind="YellowTrain"):
        """A ramp up to a train's roof, coins up the slope and along the roof."""
        self.put(lane, s, "Ramp")
        for k in range(1, LENGTH["Ramp"], 3):
            self.put(lane, s + k, "Coin", round(1.0 + TRAIN_ROOF * k / LENGTH["Ramp"], 2))
        return self.train(lane, s + LENGTH["Ramp"], kind, roof_coins=True)

    def moving(self, lane, s, kind, spd):
        return self.put(lane, s, kind, spd=spd)

    def extra(self, lane, s, kind, ht=1, spd=0):
        """A pickup slot, a mission slot or a letter slot."""
        return self.put(lane, s, kind, ht, spd)

    def has(self, kind):
        return any(cell["i"] == KIND[kind] + 1 for col in self.cols for cell in col)

    def pickup_in_coins(self, spd):
        """A pickup slot in the first gap of a line of ground coins, where the
        runner is already headed and nothing stands."""
        coin = KIND["Coin"] + 1
        for lane in "MLR":
            col = self.cols[LANE[lane]]
            for s in range(16, SLOTS - 4):
                # Coins run three slots apart: the slot just after one is free.
                before, here, after = col[s - 1], col[s], col[s + 2]
                if (here["i"] == 0 and here["cn"] == 0 and before["i"] == coin and after["i"] == coin
                        and before["ht"] == 0 and after["ht"] == 0):
                    return self.extra(lane, s, "Pickup", spd=spd)
        return self

    def to_json(self):
        out = {}
        for name, col in zip(COLUMNS, self.cols):
            out[name] = col
        out["ShouldInclude"] = self.include
        out["gap"] = "0"
        out["hOffset"] = "0"
        return out


def floors(groups):
    return {str(k): {"FloorSlots": [str(v) for v in g]} for k, g in enumerate(groups)}


def with_pickups(patterns, spd):
    """Every pattern offers a pickup slot: the generator fills at most one
    every few pieces, so slots only on some patterns leave long runs bare."""
    for p in patterns:
        if not p.has("Pickup"):
            p.pickup_in_coins(spd)
    return patterns


def document(name, patterns, floor_groups):
    return {name: {"items": {str(k): p.to_json() for k, p in enumerate(patterns)},
                   "floors": floors(floor_groups)}}


# ---------------------------------------------------------------- tutorial

def tutorial():
    # Pieces are laid from z 0, piece n's slot k at z = 70 n - 35 + k, and the
    # run ends the tutorial past z 500: the eight lessons the track starts come
    # two to a piece from the third on, so that the double tap and the end step,
    # which follow the last lesson by themselves, still play before that.
    ps = []
    ps.append(Pattern("warm up: collect a line of coins").coins("M", 12, 66))

    def lesson(note, step, at, p=None):
        return (p or Pattern(note)).put("M", at, "TutorialEntry", spd=step)

    # Swipe right: a train ahead in the middle, the right lane open and paid.
    ps.append(lesson("swipe right", 1, 20).train("M", 36).coins("R", 32, 66))
    # Swipe left: back to the middle past a train on the right.
    ps.append(lesson("swipe left", 2, 20).train("R", 36).coins("M", 32, 66))
    # Swipe up over hurdles across the track, then down under bars.
    p = lesson("swipe up, then down", 3, 14)
    for lane in "LMR":
        p.hurdle(lane, 22, coins=(lane == "M"))
    lesson(None, 4, 44, p)
    for lane in "LMR":
        p.bar(lane, 48)
    ps.append(p.coins("M", 32, 41).coins("M", 46, 52, step=2).coins("M", 56, 66))
    # Right past a train again, then a jump in the right lane.
    p = lesson("swipe right again, then jump", 5, 12).train("M", 28, "BlueTrain").coins("R", 24, 46)
    lesson(None, 6, 52, p)
    for lane in "LMR":
        p.hurdle(lane, 60, coins=(lane == "R"))
    ps.append(p)
    # Left past a train on the right, then right again for the coins: the
    # right lane is where the board's lesson begins.
    p = lesson("swipe left again, then right", 7, 12).train("R", 28, "BlueTrain").coins("M", 28, 50)
    ps.append(lesson(None, 8, 52, p).coins("R", 56, 69))
    ps.append(Pattern("ride the board").coins("R", 12, 66).extra("R", 40, "Magnet"))
    # Once the tutorial is over its coins count: enough for the level.
    ps.append(Pattern("free run").coins("R", 12, 66, step=2))
    ps.append(Pattern("free run to the end").coins("R", 12, 66, step=2))
    return document("tutorial_v0", ps, [[1, 1, 1, 1, 1, 1, 1], [1, 2, 1, 2, 1, 2, 1]])


# ---------------------------------------------------------------- easy

def patterns_v0():
    ps = []
    ps.append(Pattern("open track").coins("M", 12, 67))
    ps.append(Pattern("one train in the middle").train("M", 30).coins("L", 24, 66).coins("R", 30, 48))
    ps.append(Pattern("first hurdle").hurdle("M", 36).coins("M", 12, 27).coins("M", 45, 66))
    ps.append(Pattern("trains left then right").train("L", 20).train("R", 46).coins("M", 12, 67))
    ps.append(Pattern("first bar").bar("M", 40).coins("M", 14, 36).coins("M", 38, 42, step=2)
              .coins("M", 46, 66))
    ps.append(Pattern("pickup between trains").train("L", 20).train("R", 44)
              .extra("M", 34, "Pickup").coins("M", 12, 30).coins("M", 38, 66))
    ps.append(Pattern("choose: roll, jump or run").bar("L", 30, low=True).hurdle("R", 30, coins=False)
              .coins("M", 12, 66).extra("L", 52, "LevelItem"))
    ps.append(Pattern("ramp onto a roof").train("M", 20).ramp_train("R", 26).coins("L", 12, 66))
    ps.append(Pattern("letter in the middle").hurdle("L", 26).hurdle("R", 46)
              .extra("M", 40, "Alphabet").coins("M", 12, 36).coins("M", 44, 66))
    ps.append(Pattern("signal").put("M", 40, "Signal").coins("M", 12, 34).coins("L", 38, 66)
              .coins("R", 38, 66))
    ps.append(Pattern("double score on the left").train("M", 22).extra("L", 40, "DoubleScore")
              .coins("L", 14, 36).coins("L", 44, 66))
    ps.append(Pattern("zigzag coins").coins("L", 12, 28).coins("M", 32, 46).coins("R", 50, 67))
    ps.append(Pattern("hurdles, then bars").hurdle("L", 30, coins=False).hurdle("M", 30)
              .bar("M", 58).bar("R", 58).coins("R", 12, 52).coins("L", 48, 66))
    ps.append(Pattern("magnet and a coin field").extra("M", 20, "Magnet")
              .coins("L", 26, 66).coins("M", 26, 66).coins("R", 26, 66))
    return document("itemPatterns_v0", with_pickups(ps, 0),
                    [[1, 2, 1, 3, 1, 2, 1], [4, 1, 5, 1, 2, 3, 1], [1, 1, 6, 1, 7, 1, 8]])


# ---------------------------------------------------------------- medium

def patterns_v1():
    ps = []
    ps.append(Pattern("two trains push right").train("L", 30).train("M", 30)
              .coins("R", 20, 50).hurdle("R", 58).coins("M", 52, 66))
    p = Pattern("ramp is the only way").train("L", 30, "BlueTrain").train("R", 30, "BlueTrain")
    ps.append(p.ramp_train("M", 20).coins("M", 52, 66))
    ps.append(Pattern("bars and a hurdle").bar("L", 30).bar("M", 30).hurdle("R", 30)
              .train("M", 46).coins("L", 40, 66).coins("R", 40, 66))
    ps.append(Pattern("three-step zigzag").train("L", 20).train("R", 34).train("M", 50)
              .coins("M", 12, 46).coins("L", 44, 67))
    ps.append(Pattern("goods train and a hurdle").train("M", 22, "GoodsTrain")
              .hurdle("L", 36).coins("R", 14, 66).extra("R", 40, "Pickup", spd=2))
    ps.append(Pattern("roof run with a letter").ramp_train("L", 20).train("M", 30)
              .extra("L", 46, "Alphabet", ht=TRAIN_ROOF + 1).coins("R", 12, 66))
    ps.append(Pattern("low bars in two lanes").bar("L", 28, low=True).bar("M", 28, low=True)
              .bar("M", 54).bar("R", 54).coins("M", 12, 24).coins("L", 40, 66))
    ps.append(Pattern("cars to weave through").train("L", 20, "StaticCarGreen")
              .train("M", 36, "StaticCarPurple").train("R", 54, "StaticCarGreen")
              .coins("R", 12, 44).coins("L", 40, 66))
    ps.append(Pattern("hurdles all across").hurdle("L", 32, coins=False).hurdle("M", 32)
              .hurdle("R", 32, coins=False).coins("M", 44, 66).extra("L", 56, "LevelItem"))
    ps.append(Pattern("signal and trains").put("L", 30, "Signal").train("M", 34)
              .put("R", 66, "Signal").coins("R", 14, 62).coins("L", 36, 66))
    ps.append(Pattern("jet pack over a roof").ramp_train("M", 24, "BlueTrain")
              .extra("M", 50, "JetPack", ht=TRAIN_ROOF + 1).train("L", 34).coins("R", 12, 66))
    ps.append(Pattern("roll then jump").bar("M", 26).hurdle("M", 50).train("L", 30)
              .train("R", 30).coins("M", 12, 22).coins("M", 30, 42))
    ps.append(Pattern("coin arcs in three lanes").hurdle("L", 24).hurdle("M", 44).hurdle("R", 60)
              .extra("M", 24, "Mysterybox", ht=0))
    ps.append(Pattern("rest with a frisbee").extra("M", 30, "Frisbee").coins("M", 12, 26)
              .coins("M", 34, 66))
    return document("itemPatterns_v1", with_pickups(ps, 2),
                    [[2, 3, 2, 4, 2, 3, 2], [5, 2, 6, 2, 7, 2, 8], [1, 4, 1, 5, 1, 6, 1]])


# ---------------------------------------------------------------- hard

def patterns_v2():
    ps = []
    ps.append(Pattern("train coming on the right").moving("R", 66, "MovingYellowTrain", 0.3)
              .train("L", 24).coins("M", 12, 66))
    ps.append(Pattern("tight zigzag").train("R", 20).train("L", 30).train("M", 50, "BlueTrain")
              .coins("M", 12, 38).coins("R", 42, 67))
    p = Pattern("roofs across").ramp_train("M", 20, "BlueTrain").train("L", 30).train("R", 30)
    ps.append(p.put("M", 56, "RollUnder").coins("M", 58, 66))
    ps.append(Pattern("roll, jump, roll").bar("M", 24).hurdle("M", 44).bar("M", 62)
              .train("L", 24).train("R", 40, "GoodsTrain").coins("M", 12, 20).coins("M", 28, 36))
    ps.append(Pattern("goods trains both sides").train("L", 22, "GoodsTrain")
              .train("R", 22, "GoodsTrain").hurdle("M", 34).bar("M", 52).coins("M", 12, 26)
              .coins("M", 56, 66))
    ps.append(Pattern("car coming down the middle").moving("M", 68, "MovingCarPurple", 0.3)
              .hurdle("L", 40).coins("R", 12, 66).extra("R", 50, "Pickup", spd=3))
    ps.append(Pattern("mixed bars").bar("L", 24).bar("M", 24, low=True).hurdle("R", 24, coins=False)
              .bar("L", 50, low=True).bar("M", 50).hurdle("R", 50).coins("M", 30, 44))
    ps.append(Pattern("signals and cars").put("M", 24, "Signal").train("L", 36, "StaticCarGreen")
              .train("R", 36, "StaticCarPurple").put("M", 58, "Signal").coins("M", 30, 52))
    ps.append(Pattern("roof to roof").ramp_train("M", 20).train("L", 30, "GoodsTrain")
              .train("R", 40).coins("R", 14, 36).extra("M", 60, "LevelItem").coins("L", 62, 68, step=2))
    ps.append(Pattern("blue train coming on the left").moving("L", 64, "MovingBlueTrain", 0.3)
              .bar("M", 30).bar("R", 30).coins("M", 34, 66).extra("R", 50, "Alphabet"))
    ps.append(Pattern("last jumps").hurdle("M", 22).hurdle("L", 40).hurdle("R", 40, coins=False)
              .hurdle("M", 58).coins("L", 12, 30))
    ps.append(Pattern("score booster on the roof").ramp_train("R", 30)
              .extra("R", 52, "ScoreBooster", ht=TRAIN_ROOF + 1).train("M", 40).train("L", 40)
              .coins("M", 12, 36))
    return document("itemPatterns_v2", with_pickups(ps, 3),
                    [[3, 6, 3, 7, 3, 8, 3], [5, 3, 4, 3, 2, 3, 1], [6, 7, 8, 6, 7, 8, 6]])


# ---------------------------------------------------------------- hardest

def patterns_v3():
    ps = []
    ps.append(Pattern("two trains coming, one lane open").moving("R", 66, "MovingYellowTrain", 0.3)
              .train("L", 24, "GoodsTrain").bar("M", 30).hurdle("M", 50).coins("M", 12, 26))
    ps.append(Pattern("zigzag, then a hurdle").train("R", 20).train("L", 30).train("M", 50, "BlueTrain")
              .hurdle("R", 62, coins=False).coins("M", 12, 38).coins("R", 42, 56))
    p = Pattern("roofs across goods trains").ramp_train("M", 20, "BlueTrain").train("L", 30, "GoodsTrain")
    ps.append(p.train("R", 30, "GoodsTrain").put("M", 60, "RollUnder").coins("M", 62, 66, step=2))
    ps.append(Pattern("roll, jump, roll").bar("M", 22).hurdle("M", 42).bar("M", 60)
              .train("L", 20, "GoodsTrain").train("R", 34, "GoodsTrain").coins("M", 12, 18))
    ps.append(Pattern("car coming past a hurdle and a bar").moving("M", 68, "MovingCarPurple", 0.3)
              .hurdle("L", 40, coins=False).hurdle("R", 30).bar("R", 48).coins("R", 12, 24)
              .extra("R", 58, "Pickup", spd=3))
    ps.append(Pattern("mixed bars twice").bar("L", 20).bar("M", 20, low=True).hurdle("R", 20, coins=False)
              .bar("L", 40, low=True).bar("M", 40).hurdle("R", 40).bar("L", 60).hurdle("M", 60, coins=False)
              .bar("R", 60, low=True).coins("M", 26, 36))
    ps.append(Pattern("signals, cars and a train").put("M", 22, "Signal").train("L", 36, "StaticCarGreen")
              .train("R", 36, "StaticCarPurple").train("L", 46).bar("M", 52).put("R", 64, "Signal")
              .coins("M", 28, 48))
    ps.append(Pattern("roof to roof past bars").ramp_train("M", 20).train("L", 30, "GoodsTrain")
              .train("R", 40).bar("R", 64).coins("R", 14, 36).extra("M", 60, "LevelItem"))
    ps.append(Pattern("blue train coming with bars").moving("L", 64, "MovingBlueTrain", 0.3)
              .bar("M", 24).bar("R", 24, low=True).hurdle("M", 44).hurdle("R", 44, coins=False)
              .coins("M", 28, 38).extra("R", 56, "Alphabet"))
    ps.append(Pattern("hurdle field").hurdle("M", 18).hurdle("L", 32).hurdle("R", 32, coins=False)
              .hurdle("M", 46).hurdle("L", 60, coins=False).hurdle("R", 60).coins("L", 12, 24))
    ps.append(Pattern("double score on a roof").ramp_train("L", 20)
              .extra("L", 46, "DoubleScore", ht=TRAIN_ROOF + 1).train("M", 32).bar("R", 44).hurdle("R", 60)
              .bar("M", 62).coins("R", 12, 36))
    return document("itemPatterns_v3", with_pickups(ps, 3),
                    [[6, 7, 8, 6, 7, 8, 6], [3, 6, 4, 7, 5, 8, 3], [8, 7, 6, 8, 7, 6, 8]])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "Levels"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for doc in (tutorial(), patterns_v0(), patterns_v1(), patterns_v2(), patterns_v3()):
        name = next(iter(doc))
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main()
