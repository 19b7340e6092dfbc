#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the horse's and the pet's playthroughs (tests/playthroughs/horse_*.script,
pet_*.script) and their busiest moments (bench/screens/horse.script, pet.script).

The places come from the rooms' art (art/activities/horse.py, pet.py): the drag items and
their target, where the tools wait, and each paint step's zone, which holds its area. A paint
step is played as a zigzag over its zone in rows closer than the brush, one pointer move a
tick, so the stroke covers the whole area.

The pet's catch game is won by a seeded run (the default seed 1): the generator first plays the
pet up to its catch game with the built program, reads where each treat falls and of which kind
(the last kind is the old boot) from dumps of the display list, then writes the run that moves
the bowl under each treat, and away from each boot, before it comes down.

    python3 tests/playthroughs/care_playthroughs.py [build/release/posyvale]
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "art"))

from activities import horse, pet  # noqa: E402
from lib.careart import rest_of, zigzag  # noqa: E402

from display_tree import find_named  # noqa: E402

HORSE = horse.GAME
HORSE_BRUSH = 100
PET = pet.GAME
PET_BRUSH = 125
PET_SOUNDS = {2: "BroomSound", 3: "BroomSound", 4: "ShowerSound", 5: "TowelSound", 6: "ShaveSound",
              8: "ScissorSound", 9: "ScratchSound", 10: "ScratchSound"}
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


def horse_rest(step):
    return rest_of(horse.TOOL_REST, horse.TOOL_SHIFTS, step)


def pet_rest(step):
    return rest_of(pet.TOOL_REST, pet.TOOL_SHIFTS, step)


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
        out += paint_step(HORSE, s, horse.ZONES[s], HORSE_BRUSH, horse_rest(s))
        out += [f"expect {HORSE}/drawTool_{s} visible=false", f"expect sound asset={sounds[s]}", "release",
                NEXT_STEP]
    out += [f"expect {HORSE} frame=8", f"expect {HORSE}/done visible=true", f"tap {HORSE}/done"]
    out += back_to_hub(HORSE)
    return out


def horse_leave():
    out = ["# Leaving the horse by the leave-game panel in the middle of a paint stroke: \"yes\" saves",
           "# and goes through \"loading\" to the hub."]
    out += start(2) + drag_step(HORSE, horse.ITEMS, horse.BARROW, horse.TOOL_REST) + [NEXT_STEP]
    out += paint_step(HORSE, 2, horse.ZONES[2], HORSE_BRUSH, horse_rest(2), moves=20)
    out += ["release", "wait 10", f"expect {HORSE} frame=2", f"tap {HORSE}/back", "wait 10",
            f"expect {HORSE}/back_pannel visible=true", f"tap {HORSE}/back_pannel/yes"]
    out += back_to_hub(HORSE)
    return out


FLING = ["down 1200 490", "move 800 490", "move 400 490", "move 100 490", "wait 1", "up 100 490"]


def horse_garden():
    out = ["# The garden the child decorates is the horse's scenery: two pieces changed in the garden,",
           "# then the horse's yard shows them, and the pieces left alone at their first variant."]
    out += ["wait 100", "tap titlescreen/play_button", "wait 2"] + FLING * 3 + ["wait 12"]
    out += ["tap levelSelect/buttons_mc/play_10", "expect / label=gardening", "tap garden_mc/button_4",
            "tap garden_mc/button_5", "tap garden_mc/button_5", "tap garden_mc/done", "wait 45", "expect / label=LS"]
    out += ["tap levelSelect/buttons_mc/play_2", "expect / frame=8"]
    shown = {1: 1, 2: 1, 3: 1, 4: 2, 5: 3, 6: 1, 7: 1, 8: 1}
    out += [f"expect {HORSE}/holder_{n} frame={f}" for n, f in shown.items()] + [f"expect {HORSE}/extra_2 frame=1"]
    out += [f"tap {HORSE}/back", "wait 10", f"tap {HORSE}/back_pannel/yes"] + back_to_hub(HORSE)
    return out


# The fanfare over the finished game: the horse's end frame comes this many ticks after the
# last step's release (the step was done a little before it: a second's pause, the veil's
# fade in, the next frame), and with it the fanfare, which plays its 39 frames to the end.
HORSE_END_FRAME_AFTER = 29
FANFARE_TICKS = 40


def fanfare(game, steps):
    """The reward fanfare measured from the end frame's first tick until it has ended (the
    tick before, the game is still on its last step)."""
    return [f"expect {game} frame={steps - 1}", "# measure popup", f"wait {FANFARE_TICKS}", "# rest",
            f"expect {game} frame={steps}", "expect rewardAnim frame=1 playing=false", "expect sound asset=Bell"]


def horse_bench():
    out = ["# The horse's busy moments: the spray revealing the shine while the sound loops, and the",
           "# reward fanfare over the groomed pony when the last step is done, until it ends."]
    out += start(2) + drag_step(HORSE, horse.ITEMS, horse.BARROW, horse.TOOL_REST) + [NEXT_STEP]
    for s in range(2, 5):
        out += paint_step(HORSE, s, horse.ZONES[s], HORSE_BRUSH, horse_rest(s)) + ["release", NEXT_STEP]
    out += paint_step(HORSE, 5, horse.ZONES[5], HORSE_BRUSH, horse_rest(5), moves=3)
    out += ["# measure painting"]
    out += [line for line in paint_step(HORSE, 5, horse.ZONES[5], HORSE_BRUSH, horse_rest(5))[3:]]
    out += ["# rest", "release", NEXT_STEP]
    for s in range(6, horse.STEPS):
        out += paint_step(HORSE, s, horse.ZONES[s], HORSE_BRUSH, horse_rest(s)) + ["release"]
        if s < horse.STEPS - 1:
            out += [NEXT_STEP]
    return out + [f"wait {HORSE_END_FRAME_AFTER - 1}"] + fanfare(HORSE, horse.STEPS)


def pet_paint(s):
    return paint_step(PET, s, pet.ZONES[s], PET_BRUSH, pet_rest(s)) + \
        [f"expect {PET}/drawTool_{s} visible=false", f"expect sound asset={PET_SOUNDS[s]}", "release", NEXT_STEP]


def pet_find():
    out = [f"# Step {pet.FIND_STEP}: the seven hidden bones, found by tapping where they hide.",
           f"expect {PET} frame={pet.FIND_STEP}", f"expect {PET}/clickItem_1 alpha=0"]
    for i, (x, y) in enumerate(pet.BONES, start=1):
        out += [f"move {x} {y}", f"expect {PET}/follow_mc x={x} y={y}", f"click {x} {y}",
                f"expect {PET}/clickItem_{i} alpha=1"]
        if i == 1:
            out += ["# Found already: a second tap does nothing.", f"click {x} {y}", "expect sound asset=Poc count=1"]
    out += [f"expect {PET}/follow_mc visible=false", NEXT_STEP]
    return out


def pet_until_catch():
    out = start(3) + ["expect / frame=9", f"expect {PET} frame=1"]
    out += drag_step(PET, pet.ITEMS, pet.TOY_BOX, pet.TOOL_REST)
    out += [f"expect {PET}/move_1_7 alpha=0.97", "expect sound asset=SparkleSound count=7",
            "expect sound asset=PinsSound count=7", NEXT_STEP]
    for s in range(2, pet.FIND_STEP):
        out += pet_paint(s)
    out += pet_find()
    for s in range(pet.FIND_STEP + 1, pet.CATCH_STEP):
        out += pet_paint(s)
    return out


SPAWN_TICKS = 41
FALL = 7
SPAWN_Y = -100


def falling_treats(binary, count):
    """(tick after the button's tap at which it appears, x in the catch game, kind, kinds) of the
    first `count` treats, from a run that dumps the display list right after each one appears."""
    with tempfile.TemporaryDirectory() as tmp:
        lines = ["# options: --ads none"] + pet_until_catch() + [f"tap {PET}/minigame_btn"]
        for k in range(count):
            lines += [f"wait {SPAWN_TICKS}", f"dump {tmp}/d{k}.json"]
        script = os.path.join(tmp, "plan.script")
        write(script, lines[1:])
        subprocess.run([binary, "--headless", "--ads", "none", "--script", script], check=True)
        treats = {}
        for k in range(count):
            with open(os.path.join(tmp, f"d{k}.json"), encoding="utf-8") as f:
                holder = find_named(json.load(f), "holder")
            now = (k + 1) * SPAWN_TICKS
            for item in holder.get("children", []):
                age = round((item["y"] - SPAWN_Y) / FALL)
                treats.setdefault(now - age + 1, (item["x"], item["frame"], item["totalFrames"]))
        return sorted((t, x, kind, kinds) for t, (x, kind, kinds) in treats.items())


# A treat overlaps the bowl's catching area from about 80 ticks after it appears to about 103;
# the bowl moves for the next one 64 ticks after that one appears, between the two windows.
STEER_AFTER = 64
# The last treat caught, the end frame comes within this wait.
CATCH_CLOSING_WAIT = 50
CATCH_END_FRAME_AFTER = 16


def pet_catch(binary):
    out = [f"# Step {pet.CATCH_STEP}: the catch game, the bowl under every treat and away from every boot.",
           f"expect {PET} frame={pet.CATCH_STEP}", f"tap {PET}/minigame_btn", f"expect {PET}/minigame_mc visible=true"]
    tick, good = 0, 0
    for appears, x, kind, kinds in falling_treats(binary, 3 * pet.CATCHES):
        if kind == kinds:
            target = 135 if x > 400 else 660
            what = "an old boot: away from it"
        else:
            target = min(max(x, 135), 660)
            what = "a treat: under it"
            good += 1
        wait = appears + STEER_AFTER - tick
        out += [f"wait {wait}", f"move {round(target + pet.CATCH_PANEL[0])} 600  # {what}"]
        tick += wait + 1
        if good == pet.CATCHES:
            break
    out += [f"wait {CATCH_CLOSING_WAIT}", "expect sound asset!=WrongSound"]
    return out


def pet_leave():
    out = ["# Leaving the pet by the leave-game panel while treats fall in its catch game: \"yes\" saves",
           "# and goes through \"loading\" to the hub, and nothing of the catch game goes on."]
    out += pet_until_catch() + [f"tap {PET}/minigame_btn", "wait 100", f"tap {PET}/back", "wait 10",
                                f"expect {PET}/back_pannel visible=true", f"tap {PET}/back_pannel/yes"]
    out += back_to_hub(PET)
    return out


def pet_bench(binary):
    out = ["# The pet's busy moments: painting its first step (the broom over its zone); its catch",
           "# game, treats falling and caught, stars bursting, the bowl filling up, and the step after",
           "# it; and the reward fanfare over the clean puppy when the catch game is won, until it ends."]
    body = pet_until_catch()
    # The broom's first step: measured from its first stroke to the last move over its zone.
    first = body.index("# Step 2: the tool over its zone.")
    last = body.index(f"expect {PET}/drawTool_2 visible=false")
    body = body[:first + 4] + ["# measure painting"] + body[first + 4:last] + ["# rest"] + body[last:]
    catch = pet_catch(binary)
    first_wait = int(catch[4].split()[1])  # the catch game's first line after the tap: a wait
    # The catch game ends with a wait within which the end frame comes.
    assert catch[-2] == f"wait {CATCH_CLOSING_WAIT}"
    out += body + catch[:4] + ["wait 30", "# measure catch", f"wait {first_wait - 30}"] + catch[5:-2]
    return out + [f"wait {CATCH_END_FRAME_AFTER - 1}"] + fanfare(PET, pet.STEPS) + [catch[-1]]


def pet_play(binary):
    out = ["# The pet from the hub and back: the toys tidied, eight cleaning steps, the bones found, the",
           "# catch game won, and \"done\" tapped twice within a second leaving once, after a second."]
    out += pet_until_catch() + pet_catch(binary)
    out += [f"expect {PET} frame={pet.STEPS}", f"tap {PET}/done", f"tap {PET}/done", "wait 20",
            f"expect {PET} exists=true", "wait 12", "expect sound asset=ButtonSound count=3"]
    out += back_to_hub(PET)
    return out


def write(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(["# options: --ads none"] + lines) + "\n")


def main():
    write(os.path.join(HERE, "horse_play.script"), horse_play())
    write(os.path.join(HERE, "horse_leave.script"), horse_leave())
    write(os.path.join(HERE, "horse_garden.script"), horse_garden())
    write(os.path.join(ROOT, "bench", "screens", "horse.script"), horse_bench())
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "posyvale")
    write(os.path.join(HERE, "pet_play.script"), pet_play(binary))
    write(os.path.join(HERE, "pet_leave.script"), pet_leave())
    write(os.path.join(ROOT, "bench", "screens", "pet.script"), pet_bench(binary))


if __name__ == "__main__":
    main()
