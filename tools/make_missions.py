#!/usr/bin/env python3
"""Writes the built-in mission documents into data/jsons/.

jsons/luamission holds the level missions in sets of three, each mission a
small Lua script over the run's statistics (the `gameStats` global) and, for
goals that span several runs, the shared mission data (`getDataValue` and
`setDataValue`). jsons/me gives every mission its enemy, chase, cutscenes,
drop items and environment. jsons/dailymissions holds the letter stations.
The output depends only on this file: `tools/make_missions.py [--out DIR]`.

The tutorial level "MIS1" comes first, alone in its set: a new player's first
run. The level sets follow with goals that grow set by set; a claimed set
raises the endless-run multiplier to the next set's number, so the "rwd"
entry of each set names the multiplier its claim brings (capped at 30).
"""

import argparse
import json
import os

MAX_MULTIPLIER = 30
LEVEL_SETS = 30

# ---------------------------------------------------------------- scripts
#
# Every script guards against a missing `gameStats` (a mission built before
# the run controller woke has none) and answers the three functions the game
# calls. Goals are written as `local GOAL = N` on a line of their own: tests
# that need a quicker level rewrite that line.

SINGLE = """local GOAL = {goal}
local function value()
  if gameStats == nil then return 0 end
  return {expr}
end
local function progress()
  return math.min(math.max(value(), 0) / GOAL, 1)
end
function checkStatus(data)
  return progress() >= 1
end
function getCompletionPercentage()
  return progress()
end
function getUpdateText()
  return string.format('{label}: %d of %d', math.floor(math.min(value(), GOAL)), GOAL)
end
"""

# A run that stumbles once scores nothing for the rest of that run.
CLEAN = """local GOAL = {goal}
local function value()
  if gameStats == nil or gameStats.stumbles_in_run > 0 then return 0 end
  return gameStats.distance_in_run
end
local function progress()
  return math.min(value() / GOAL, 1)
end
function checkStatus(data)
  return progress() >= 1
end
function getCompletionPercentage()
  return progress()
end
function getUpdateText()
  if gameStats ~= nil and gameStats.stumbles_in_run > 0 then
    return 'Stumbled! Start a clean run'
  end
  return string.format('Clean metres: %d of %d', math.floor(math.min(value(), GOAL)), GOAL)
end
"""

# The letters come from the track once the word is set; the collected ones
# are kept in the shared data, where the game reads them back for the next
# letter to lay.
WORD = """local WORD = '{word}'
local function collected()
  if gameStats == nil then return '' end
  return gameStats.word_collected
end
local function follow()
  setWordChallenge(WORD)
  setDataValue('word_collected', collected())
end
function checkStatus(data)
  follow()
  return collected() == WORD
end
function getCompletionPercentage()
  return math.min(string.len(collected()) / string.len(WORD), 1)
end
function getUpdateText()
  follow()
  return string.format('Collect the letters of %s: %d of %d', WORD, string.len(collected()), string.len(WORD))
end
"""

# A total over runs: the runs already over are summed under "<id>:done";
# the run under way, known by its session id, is kept apart until the next
# run begins, so a second evaluation of one run never counts it twice.
TOTAL = """local GOAL = {goal}
local DONE, RUN, NOW = '{id}:done', '{id}:run', '{id}:now'
local function number(key)
  local v = getDataValue(key)
  if type(v) == 'number' then return v end
  return 0
end
local function value()
  if gameStats == nil then return number(DONE) + number(NOW) end
  local here = {expr}
  if getDataValue(RUN) ~= gameStats.session_id then
    setDataValue(DONE, number(DONE) + number(NOW))
    setDataValue(RUN, gameStats.session_id)
  end
  setDataValue(NOW, here)
  return number(DONE) + here
end
local function progress()
  return math.min(value() / GOAL, 1)
end
function checkStatus(data)
  return progress() >= 1
end
function getCompletionPercentage()
  return progress()
end
function getUpdateText()
  return string.format('{label} over all runs: %d of %d', math.floor(math.min(value(), GOAL)), GOAL)
end
"""

# kind -> (script, statistic expression, progress label, "tp", description)
KINDS = {
    "coins": (SINGLE, "gameStats.coins_earned_in_race", "Coins collected", "single",
              "Collect {goal} coins in one run"),
    "distance": (SINGLE, "gameStats.distance_in_run", "Metres run", "single", "Run {goal} metres in one run"),
    "jumps": (SINGLE, "gameStats.jumps_in_run", "Jumps", "single", "Jump {goal} times in one run"),
    "rolls": (SINGLE, "gameStats.rolls_in_run", "Rolls", "single", "Roll {goal} times in one run"),
    "dodges": (SINGLE, "gameStats.dodges_in_run", "Dodges", "single", "Dodge {goal} obstacles in one run"),
    "powers": (SINGLE, "gameStats.powers_collected_in_race", "Power-ups", "single",
               "Pick up {goal} power-ups in one run"),
    "clean": (CLEAN, None, None, "single", "Run {goal} metres without stumbling"),
    "word": (WORD, None, None, "single", "Collect the letters of {word} in one run"),
    "total_coins": (TOTAL, "gameStats.coins_earned_in_race", "Coins", "multiple",
                    "Collect {goal} coins over several runs"),
    "total_distance": (TOTAL, "gameStats.distance_in_run", "Metres", "multiple",
                       "Run {goal} metres over several runs"),
}

# First goal of each kind and how much it grows with each later set.
GOALS = {
    "coins": (60, 15), "distance": (400, 100), "jumps": (20, 4), "rolls": (10, 3), "dodges": (10, 3),
    "powers": (2, 0.5), "clean": (300, 60), "total_coins": (300, 100), "total_distance": (2000, 500),
}

WORDS = ["RUN", "JUMP", "DASH", "TRAIN", "ROLL", "COINS", "SPRINT", "KODRAN", "ESCAPE", "MAGNET"]

# The kinds of each set's three missions, in turn; the first set keeps the
# three missions the game has always opened with.
ROTATION = [
    ("coins", "distance", "jumps"),
    ("distance", "rolls", "coins"),
    ("jumps", "clean", "total_coins"),
    ("word", "dodges", "distance"),
    ("powers", "coins", "rolls"),
    ("clean", "jumps", "total_distance"),
    ("coins", "word", "dodges"),
    ("distance", "powers", "total_coins"),
]

NAMES = {
    "coins": "Coin runner", "distance": "Long way home", "jumps": "Hop along", "rolls": "Low rider",
    "dodges": "Slip away", "powers": "Power hungry", "clean": "Clean feet", "word": "Spell it out",
    "total_coins": "Piggy bank", "total_distance": "Marathon",
}


def goal_for(kind, set_index):
    first, step = GOALS[kind]
    return int(round(first + step * (set_index - 1)))


def mission(mid, sort, kind, set_index, word_index):
    script, expr, label, tp, desc = KINDS[kind]
    fields = {"id": mid, "expr": expr, "label": label}
    if kind == "word":
        fields["word"] = WORDS[word_index % len(WORDS)]
    else:
        fields["goal"] = goal_for(kind, set_index)
    return {
        "id": mid,
        "nm": NAMES[kind],
        "dc": desc.format(**fields),
        "sort": sort,
        "tp": tp,
        "spn": "mission",
        "code": script.format(**fields),
    }


def reward(multiplier):
    return [{
        "pr": 1,
        "ds": "Score multiplier",
        "it": [{"ge": "multiplier", "qt": str(multiplier), "tp": "multiplier", "ic": False}],
    }]


def tutorial_mission():
    # The tutorial's stretch is laid with lines of coins between its lessons:
    # gathering them is what the first run asks.
    m = mission("MIS1", 1, "coins", 1, 0)
    m["nm"] = "First run"
    m["code"] = m["code"].replace("local GOAL = 60\n", "local GOAL = 40\n")
    m["dc"] = "Collect 40 coins on your first run"
    return m


def luamission():
    sets = [{"id": "MS-000", "sort": 1, "missions": [tutorial_mission()], "rwd": reward(2)}]
    number = 1
    words = 0
    for k in range(1, LEVEL_SETS + 1):
        kinds = ROTATION[(k - 1) % len(ROTATION)]
        missions = []
        for slot, kind in enumerate(kinds, start=1):
            missions.append(mission("M-%03d" % number, slot, kind, k, words))
            words += kind == "word"
            number += 1
        sort = k + 1
        sets.append({"id": "MS-%03d" % k, "sort": sort, "missions": missions,
                     "rwd": reward(min(sort + 1, MAX_MULTIPLIER))})
    # The second level (the first of the first level set, the tutorial being
    # the first level) is played by the three-character team.
    sets[1]["missions"][0]["team"] = ["IGC-001", "IGC-002", "IGC-003"]
    return {"luamission": sets}


# ---------------------------------------------------------------- enemies
#
# "B" cutscenes belong to the chases where the hero runs after the enemy;
# the others have the enemy at the hero's heels. Drop items suit the place:
# cones, cheese and pastries in the house, cacti and fruit outside.

HOUSE_ITEMS = [["co"], ["ch", "p"], ["t"]]
OUTSIDE_ITEMS = [["ca"], ["w", "j"], ["l"]]


def enemy(mid, set_index, slot):
    outside = (set_index // 2) % 2 == 1
    runner = slot == 2
    items = (OUTSIDE_ITEMS if outside else HOUSE_ITEMS)[(slot - 1) % 3]
    return {
        "mi": mid,
        "et": "GRAKKLE" if runner or set_index % 3 != 0 else "DOG",
        "ct": "RUN" if runner else "CHASE",
        "mt": "B" if runner else "A",
        "it": list(items),
        "env": "ext" if outside else "int",
        # The first level of each place opens with its cutscene.
        "cut": slot == 1 and set_index % 2 == 0,
    }


def me(doc):
    records = []
    for s in doc["luamission"]:
        k = s["sort"] - 1
        for m in s["missions"]:
            records.append(enemy(m["id"], k, m["sort"]))
    fixed = {
        # The first run: the dog at the hero's heels, with the opening cutscene.
        "MIS1": {"et": "DOG", "ct": "CHASE", "mt": "A", "it": ["co"], "env": "int", "cut": True},
        "M-001": {"et": "DOG", "ct": "CHASE", "mt": "A", "it": ["co"], "env": "int", "cut": False},
        "M-002": {"et": "GRAKKLE", "ct": "RUN", "mt": "B", "it": [], "env": "ext", "cut": False},
        "M-003": {"et": "GRAKKLE", "ct": "CHASE", "mt": "A", "it": ["t"], "env": "int", "cut": False},
    }
    for r in records:
        r.update(fixed.get(r["mi"], {}))
    return {"me": records}


# ---------------------------------------------------------------- daily

# One station collects the letters of one word; the kind says how its
# progress is kept between runs.
DAILY = [
    ("multiple", "Letters", ["RUN", "DASH", "TRAIN"]),
    ("streak", "Every day", ["HOP", "ROLL", "JUMP"]),
    ("daily", "Today", ["COIN", "MAGNET", "JETPACK"]),
    ("multiple", "Long words", ["ESCAPE", "SPRINT", "KODRAN"]),
]


def station(sid, sort, kind, word):
    return {
        "id": sid,
        "nm": "Station %d" % sort,
        "dc": "Collect the letters of %s" % word,
        "sort": sort,
        "tp": kind,
        "sb": "The streak is broken: start the word again" if kind == "streak" else "",
        "cond": [{"seq": 1, "prop": ["letters_collected"], "prop_op": "sum", "op": "eq", "val": word,
                  "ut": "{0}/{1}"}],
        "rwd": [],
    }


def dailymissions():
    sets = []
    number = 1
    for n, (kind, desc, words) in enumerate(DAILY, start=1):
        stations = []
        for sort, word in enumerate(words, start=1):
            stations.append(station("DMS-%03d" % number, sort, kind, word))
            number += 1
        sets.append({"id": "DS-%03d" % n, "set": n, "dsc": desc, "missions": stations})
    return {"dailymissions": sets}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "jsons"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    missions = luamission()
    for name, doc in (("luamission", missions), ("me", me(missions)), ("dailymissions", dailymissions())):
        with open(os.path.join(args.out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
