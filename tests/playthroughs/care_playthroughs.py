#!/usr/bin/env python3
"""Writes the horse's and the pet's playthroughs (tests/playthroughs/horse_*.script,
pet_*.script) and their busiest moments (bench/screens/horse.script, pet.script).

The places come from the rooms' art (art/activities/horse.py, pet.py): the drag items and
their target, where the tools wait, and each paint step's zone, which holds its area. A paint
step is played as a zigzag over its zone in rows closer than the brush, one pointer move a
tick, so the stroke covers the whole area.

    python3 tests/playthroughs/care_playthroughs.py     # rewrites every one of them
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "art"))

from activities import horse  # noqa: E402
from lib.careart import zigzag  # noqa: E402

HORSE = horse.GAME
HORSE_BRUSH = 100
# A finished step: a second's pause, the veil's fade in (0.5 s), the next frame, and a tick to spare.
NEXT_STEP = "wait 47"


def start(level):
    return ["wait 100", "tap titlescreen/play_button", "wait 2",
            f"tap levelSelect/buttons_mc/play_{level}"]


def back_to_hub(game):
    return ["expect / label=loading", "wait 44", "expect / label=LS",
            "# Nothing of the game that was left acts on the hub.", "wait 300", "expect / label=LS",
            f"expect {game} exists=false"]


def drag_step(game, items, target, tool):
    out = ["# Step 1: every item to the target.", f"down {tool[0]} {tool[1]}"]
    for i, (x, y) in enumerate(items, start=1):
        out += [f"move {x} {y}", f"move {target[0]} {target[1]}"]
    out += [f"up {target[0]} {target[1]}"]
    return out


def paint_step(game, s, zone, brush, tool, moves=None):
    points = zigzag(zone, brush, tool)
    out = [f"# Step {s}: the tool over its zone.", f"expect {game} frame={s}", f"down {tool[0]} {tool[1]}"]
    for x, y in points[1:moves]:
        out.append(f"move {round(x)} {round(y)}")
    return out


def horse_play():
    out = ["# The horse from the hub and back: the yard tidied, six grooming steps, \"done\"."]
    out += start(2) + ["expect / frame=8", f"expect {HORSE} frame=1"]
    out += drag_step(HORSE, horse.ITEMS, horse.BARROW, horse.TOOL_REST)
    out += [f"expect {HORSE}/move_1_18 visible=false y=1500", "expect sound asset=Bell count=18", NEXT_STEP]
    sounds = {2: "ScratchSound", 3: "BroomSound", 4: "ScissorSound", 5: "SpraySound", 6: "TowelSound",
              7: "BroomSound"}
    for s in range(2, 8):
        out += paint_step(HORSE, s, horse.ZONES[s], HORSE_BRUSH, horse.TOOL_REST)
        out += [f"expect {HORSE}/drawTool_{s} visible=false", f"expect sound asset={sounds[s]}", "release",
                NEXT_STEP]
    out += [f"expect {HORSE} frame=8", f"expect {HORSE}/done visible=true", f"tap {HORSE}/done"]
    out += back_to_hub(HORSE)
    return out


def horse_leave():
    out = ["# Leaving the horse by the leave-game panel in the middle of a paint stroke: \"yes\" saves",
           "# and goes through \"loading\" to the hub."]
    out += start(2) + drag_step(HORSE, horse.ITEMS, horse.BARROW, horse.TOOL_REST) + [NEXT_STEP]
    out += paint_step(HORSE, 2, horse.ZONES[2], HORSE_BRUSH, horse.TOOL_REST, moves=20)
    out += ["release", "wait 10", f"expect {HORSE} frame=2", f"tap {HORSE}/back", "wait 10",
            f"expect {HORSE}/back_pannel visible=true", f"tap {HORSE}/back_pannel/yes"]
    out += back_to_hub(HORSE)
    return out


def horse_bench():
    out = ["# The horse's busiest moment: the spray revealing the shine while the sound loops."]
    out += start(2) + drag_step(HORSE, horse.ITEMS, horse.BARROW, horse.TOOL_REST) + [NEXT_STEP]
    for s in range(2, 5):
        out += paint_step(HORSE, s, horse.ZONES[s], HORSE_BRUSH, horse.TOOL_REST) + ["release", NEXT_STEP]
    out += paint_step(HORSE, 5, horse.ZONES[5], HORSE_BRUSH, horse.TOOL_REST, moves=3)
    out += ["# measure"]
    out += [line for line in paint_step(HORSE, 5, horse.ZONES[5], HORSE_BRUSH, horse.TOOL_REST)[3:]]
    return out


def write(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(["# options: --ads none"] + lines) + "\n")


def main():
    write(os.path.join(HERE, "horse_play.script"), horse_play())
    write(os.path.join(HERE, "horse_leave.script"), horse_leave())
    write(os.path.join(ROOT, "bench", "screens", "horse.script"), horse_bench())


if __name__ == "__main__":
    main()
