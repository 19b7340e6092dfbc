#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes tests/playthroughs/farm_child_day_one.script: day 1 of the farm played as a
five-year-old plays it, one action every two or three seconds, each one the move the screen's
hint shows (the tool a waiting field's sign asks for, dragged onto that field; the seed button
when the bags are away; the full barrel). For the seeds the child brings what the task board
asks for: each field sows a crop the board still needs.

Unlike farm_playthroughs.py, which offers every tool in turn, this one looks at the game: it
plays the script written so far in the headless host, reads the tree dump, and adds the next
action, until the day is won (or lost). It needs the release build:

    python3 tests/playthroughs/farm_child_playthrough.py [build/release/posyvale]

It prints how long the child took.
"""

import json
import os
import subprocess
import sys
import tempfile

from farm_playthroughs import ENTER, FARM, HERE, ROOT

OPTIONS = ["--ads", "none", "--seed", "1"]
GAP = 75          # ticks from one action's start to the next: two and a half seconds
DRAG_TICKS = 20   # a drag from a tool to a field takes two thirds of a second
LOOK = 15         # with nothing to do, the child looks again this many ticks later
LIMIT = 130 * 30  # ticks: past the day's two minutes the day is lost anyway


def find(node, path):
    """The dumped object at a path of names below the root."""
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            return None
    return node


def shown(node):
    return node is not None and node.get("visible", False)


def reachable(node):
    """Shown with its middle on the stage (a seed bag still sliding in is not)."""
    if not shown(node) or not node.get("bounds"):
        return False
    x, y = centre(node)
    return 0 <= x < 1280 and 0 <= y < 800


def centre(node):
    b = node["bounds"]
    return round(b["x"] + b["width"] / 2), round(b["y"] + b["height"] / 2)


def dump(binary, lines):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "play.script")
        tree = os.path.join(tmp, "tree.json")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        run = subprocess.run([binary, "--headless", *OPTIONS, "--data-dir", tmp, "--script", script,
                              "--dump-tree", tree], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(run.stderr.strip())
        with open(tree, encoding="utf-8") as f:
            stage = json.load(f)
    # The stage's first child is the root clip, where paths start.
    return stage["children"][0]


def drag(button, to):
    return [f"drag {FARM}/{button} {to[0]} {to[1]} {DRAG_TICKS}", "release"]


def next_action(root, state):
    """The move the hint shows now, as script lines, or None; state["seeds"] says whether the
    seed button has been tapped (the bags then slide in and stay)."""
    farm = find(root, FARM)
    car = find(farm, "car")
    if car and car["frame"] != 1:
        return None  # the car is away with the crop: the tools wait, and so does the hint
    # The crops growing now: a sown field shows the look "s" + its crop until its harvest.
    growing = {find(farm, f"m_{n}")["label"] for n in (1, 2)}
    if shown(find(farm, "barrel")):
        return [f"tap {FARM}/barrel"]
    for n in (1, 2):
        field = find(farm, f"m_{n}")
        sign = find(field, "process") if field else None
        if not shown(field) or not shown(sign):
            continue
        job = sign["label"]
        button = find(farm, f"{job}_button") if job != "s" else None
        if job == "s":
            if not state["seeds"]:
                state["seeds"] = True
                return [f"tap {FARM}/seedBtn"]
            crop = next((k for k in (1, 2) if f"s{k}" not in growing), 1)
            if not reachable(find(farm, f"s{crop}_button")):
                continue
            return drag(f"s{crop}_button", centre(find(farm, f"t_{n}")))
        if reachable(button):
            return drag(f"{job}_button", centre(find(farm, f"t_{n}")))
    return None


def play(binary):
    lines = ["# Day 1 of the farm played as a five-year-old plays it: one action every two or three",
             "# seconds, each the move the hint shows, the seeds the task board asks for. Written by",
             "# farm_child_playthrough.py from the game itself: change that, not this.",
             "# options: --ads none --seed 1"] + ENTER + [
        f"expect {FARM}/task_pannel/day_mc frame=1",
        "wait 3.5s  # the task panel shows the day's task, goes to its corner, and the hint plays"]
    ticks, last, state = 105, -GAP, {"seeds": False}
    while ticks < LIMIT:
        root = dump(binary, lines)
        farm = find(root, FARM)
        if shown(find(farm, "good_pannel")) or shown(find(farm, "end_pannel")):
            break
        action = next_action(root, state) if ticks - last >= GAP else None
        if action is None:
            lines.append(f"wait {LOOK}")
            ticks += LOOK
            continue
        lines += action
        last = ticks
        ticks += DRAG_TICKS + 1 if action[0].startswith("drag") else 2
    won = shown(find(farm, "good_pannel"))
    clock = find(farm, "time_mc/time_text")["text"]
    lines.append(f"expect {FARM}/good_pannel visible=true" if won else f"expect {FARM}/end_pannel visible=true")
    lines.append(f"expect {FARM}/time_mc/time_text text={clock}")
    # With the day's end panel up, the back button leads home at once.
    lines += [f"tap {FARM}/back", "expect / label=loading", "wait 50", "expect / label=LS"]
    return lines, won, clock


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "posyvale")
    lines, won, clock = play(binary)
    with open(os.path.join(HERE, "farm_child_day_one.script"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    minutes, seconds = (int(part) for part in clock.split(":"))
    left = 60 * minutes + seconds
    print(("won" if won else "lost") + f" with {clock} left on the clock: the child took {120 - left} s of 120 s")


if __name__ == "__main__":
    main()
