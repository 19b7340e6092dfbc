#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the bubble shooter's end-to-end playthrough (level 1 cleared by aimed shots, a game
over, a restart, and leaving by the leave-game panel) and its busiest moment for the screen
benchmark (a field grown by shots without effect to more than six rows of balls, then shots
that bounce off the walls).

    python3 scripts/plan_bubbles_playthrough.py build/release/posyvale play tests/playthroughs/bubbles_play.script
    python3 scripts/plan_bubbles_playthrough.py build/release/posyvale bench bench/screens/bubbles.script

The field depends on the run's random draws, so the shots are found against the game itself:
the script so far is played headless, the field is read from the tree dump, and the next shot
is chosen by working out where each of a fan of aims would land (the game's line, contact and
wall rules, repeated here) and which pops the most balls. Run it again when the game's draws
change (a new seed, or a screen before the game that draws random numbers).
"""

import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "playthroughs"))
from display_tree import find_named  # noqa: E402

PLAY = (236, 118)  # the play area's position on the stage
PIVOT = (396, 400)
W, HEI, R = 792, 400, 36

PLAY_NOTE = """# The bubble shooter from the hub and back: level 1 cleared with aimed shots (each a move and
# a click on the play area), then shots straight up until the balls come down too far, the end
# panel's restart, and leaving by the leave-game panel's "yes".
"""
BENCH_NOTE = """# The bubble shooter's busy moments: level 1 won, the reward fanfare over the next level's
# rows from the moment the last balls go until it ends; then shots without effect grow the
# field to more than six rows of balls, and balls fly across it, off the walls, and land.
"""
START = """# Written by scripts/plan_bubbles_playthrough.py.
wait 100
tap titlescreen/play_button
wait 2
wait 60
tap levelSelect/buttons_mc/play_4
expect / frame=10
expect bubbles_mc/txtLevel text=1
wait 10
"""
OPTIONS = "# options: --ads none\n"


def flip(p):
    return (p[0], HEI - p[1])


def line_through(p1, p2):
    if p1[0] == p2[0]:
        return ("v", 0.0, p1[0])
    a = (p1[1] - p2[1]) / (p1[0] - p2[0])
    return ("s", a, p1[1] - a * p1[0])


def contacts(line, start, centres):
    kind, a, b = line
    pts = []
    for xo, yo in centres:
        if kind == "v":
            e = R * R - (b - xo) ** 2
            if e > 0:
                pts += [(b, yo - math.sqrt(e)), (b, yo + math.sqrt(e))]
            elif e == 0:
                pts.append((b, yo))
            continue
        qa, qb, qc = 1 + a * a, 2 * (a * (b - yo) - xo), xo * xo + (b - yo) ** 2 - R * R
        d = qb * qb - 4 * qa * qc
        xs = [(-qb - math.sqrt(d)) / (2 * qa), (-qb + math.sqrt(d)) / (2 * qa)] if d > 0 else \
            [-qb / (2 * qa)] if d == 0 else []
        pts += [(x, a * x + b) for x in xs if 0 < x < W]
    return sorted(pts, key=lambda p: math.hypot(p[0] - start[0], p[1] - start[1]))


def landing(pointer, centres_px):
    """Where a shot aimed at the pointer comes to rest (pixel coordinates)."""
    centres = [flip(c) for c in centres_px]
    line = line_through(flip(pointer), flip(PIVOT))
    if line[0] == "s" and line[1] == 0:
        line = ("v", 0.0, PIVOT[0])
    start, b0, bounced = flip(PIVOT), 0, False
    for _ in range(100):
        found = contacts(line, start, centres)
        if found:
            return flip(found[0])
        kind, a, b = line
        if kind == "v":
            return (b, 0)
        if not bounced:
            bounced, b0 = True, b
        wall = (W, W * a + b) if a > 0 else (0, b)
        if wall[1] >= HEI:
            return ((HEI - b) / a, 0)
        line, start = ("s", -a, b + 4 * abs(b0) if a > 0 else b), wall
    return None


def settle(balls, shot):
    """The balls left after a landing."""
    balls = balls + [shot]
    group, todo = {len(balls) - 1}, [len(balls) - 1]
    while todo:
        i = todo.pop()
        for j, b in enumerate(balls):
            if j not in group and b[0] == shot[0] and math.hypot(b[1] - balls[i][1], b[2] - balls[i][2]) < 40:
                group.add(j)
                todo.append(j)
    if len(group) >= 3:
        balls = [b for j, b in enumerate(balls) if j not in group]
    keep = {j for j, b in enumerate(balls) if b[2] <= 0}
    todo = list(keep)
    while todo:
        i = todo.pop()
        for j, b in enumerate(balls):
            if j not in keep and math.hypot(b[1] - balls[i][1], b[2] - balls[i][2]) < 41:
                keep.add(j)
                todo.append(j)
    return [b for j, b in enumerate(balls) if j in keep]


def state(posyvale, script):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "plan.script")
        dump = os.path.join(tmp, "dump.json")
        with open(path, "w") as f:
            f.write(script + f"dump {dump}\n")
        subprocess.run([posyvale, "--headless", "--data-dir", tmp, "--script", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump) as f:
            tree = json.load(f)
    balls = []
    for b in find_named(tree, "mcBody").get("children", []):
        art = find_named(b, "mcBall")
        balls.append((art["frame"] - 1, b["x"], b["y"]))
    level = find_named(tree, "txtLevel")["text"]
    ended = find_named(tree, "mcEnd")["visible"]
    return balls, level, ended


def quiet_aim(balls):
    """The aim whose ball pops nothing and rests highest."""
    field = [b for b in balls if not (b[1], b[2]) == PIVOT]
    loaded = [b for b in balls if (b[1], b[2]) == PIVOT][0][0]
    best = None
    for k in range(20, 340, 3):
        angle = math.radians(k * 0.5)
        pointer = (round(PIVOT[0] + 320 * math.cos(angle)), round(PIVOT[1] - 320 * math.sin(angle)))
        rest = landing(pointer, [(x, y) for _, x, y in field])
        if rest is None or len(settle(field, (loaded, rest[0], rest[1]))) != len(field) + 1:
            continue
        if best is None or rest[1] < best[0]:
            best = (rest[1], pointer)
    return best[1]


def best_aim(balls):
    field = [b for b in balls if not (b[1], b[2]) == PIVOT]
    loaded = [b for b in balls if (b[1], b[2]) == PIVOT][0][0]
    best = None
    for k in range(1, 360):
        angle = math.radians(k * 0.5)
        pointer = (round(PIVOT[0] + 320 * math.cos(angle)), round(PIVOT[1] - 320 * math.sin(angle)))
        rest = landing(pointer, [(x, y) for _, x, y in field])
        if rest is None:
            continue
        left = settle(field, (loaded, rest[0], rest[1]))
        gone = len(field) + 1 - len(left)
        low = max((b[2] for b in left), default=0)
        pairs = sum(1 for b in field if b[0] == loaded and math.hypot(b[1] - rest[0], b[2] - rest[1]) < 40)
        score = (gone * 10 + pairs * 3 - (100 if low > 220 else 0), -abs(k - 180))
        if best is None or score > best[0]:
            best = (score, pointer)
    return best[1]


def shot(x, y, wait):
    sx, sy = x + PLAY[0], y + PLAY[1]
    return f"move {sx} {sy}\nclick {sx} {sy}\nwait {wait}\n"


def fanfare_start(posyvale, script, limit=40):
    """The number of ticks after the script's end at which the reward fanfare begins."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "plan.script")
        with open(path, "w") as f:
            f.write(script + "".join(f"dump {tmp}/d{k}.json\nwait 1\n" for k in range(limit)))
        subprocess.run([posyvale, "--headless", "--data-dir", tmp, "--script", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for k in range(limit):
            with open(os.path.join(tmp, f"d{k}.json")) as f:
                if find_named(json.load(f), "rewardAnim")["frame"] == 2:
                    return k
    raise SystemExit("no fanfare after the winning shot")


def clear_level_one(posyvale, script):
    """The script with level 1 cleared by aimed shots, and the last shot's fanfare measured."""
    balls, level, ended = state(posyvale, script)
    shots = 0
    while True:
        aim = best_aim(balls)
        balls, level, ended = state(posyvale, script + shot(*aim, 30))
        shots += 1
        if ended or shots > 150:
            raise SystemExit(f"level 1 not cleared after {shots} shots (game over: {ended})")
        if level != "1":
            break
        script += shot(*aim, 30)
    sx, sy = aim[0] + PLAY[0], aim[1] + PLAY[1]
    script += f"move {sx} {sy}\nclick {sx} {sy}\n"
    start = fanfare_start(posyvale, script)
    return script + (f"wait {start - 1}\nexpect bubbles_mc/txtLevel text=1\n# measure popup\nwait 40\n# rest\n"
                     "expect bubbles_mc/txtLevel text=2\nexpect rewardAnim frame=1 playing=false\n"
                     "expect sound asset=Bell\n")


def bench(posyvale, out):
    script = clear_level_one(posyvale, OPTIONS + BENCH_NOTE + START)
    balls, level, ended = state(posyvale, script)
    while len(balls) < 150:
        script += shot(*quiet_aim(balls), 30)
        balls, level, ended = state(posyvale, script)
        if ended:
            raise SystemExit("game over while growing the field")
    script += "expect bubbles_mc/mainMovie/mcBody/[149] exists=true\n# measure fullest\n"
    for x, y in ((60, 330), (740, 320), (90, 300)):
        script += shot(x, y, 30)
    with open(out, "w") as f:
        f.write(script)
    print(f"{out}: {len(balls)} balls")


def main():
    posyvale, mode, out = sys.argv[1:4]
    if mode == "bench":
        return bench(posyvale, out)
    script = OPTIONS + PLAY_NOTE + START
    balls, level, ended = state(posyvale, script)
    shots = 0
    while level == "1":
        script += shot(*best_aim(balls), 30)
        shots += 1
        balls, level, ended = state(posyvale, script)
        if ended or shots > 150:
            raise SystemExit(f"level 1 not cleared after {shots} shots (game over: {ended})")
    script += ("# level 1 is cleared: the fanfare, and level 2's three rows\n"
               "expect bubbles_mc/txtLevel text=2\nexpect sound asset=SparkleSound\nexpect sound asset=Bell\n")
    up = (PIVOT[0] + PLAY[0], 150 + PLAY[1])
    script += "# straight up the middle until the balls come down too far\n"
    for _ in range(60):
        script += f"move {up[0]} {up[1]}\nclick {up[0]} {up[1]}\nwait 20\n"
        balls, level, ended = state(posyvale, script)
        if ended:
            break
    else:
        raise SystemExit("no game over")
    script += ("expect bubbles_mc/mcEnd visible=true\nexpect sound asset=WrongSound count=1\n"
               "expect bubbles_mc/mainMovie/mcBody/ball exists=false\n"
               "tap bubbles_mc/mcEnd/btnRestart\nwait 2\n"
               "expect bubbles_mc/mcEnd visible=false\nexpect bubbles_mc/txtLevel text=1\n"
               "expect bubbles_mc/mainMovie/mcBody/[44] y=400\n"
               "# leaving by the leave-game panel\n"
               "tap bubbles_mc/back\nwait 10\nexpect bubbles_mc/back_pannel visible=true\n"
               "tap bubbles_mc/back_pannel/yes\nexpect / label=loading\nwait 44\nexpect / label=LS\n")
    with open(out, "w") as f:
        f.write(script)
    print(f"{out}: level 1 in {shots} shots")


if __name__ == "__main__":
    main()
