#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the farm's playthroughs (tests/playthroughs/farm_*.script) and its busiest moment
(bench/screens/farm.script), which play days with the pointer.

A script cannot look at a parcel's sign, so each job step offers a parcel every tool in turn,
from its button to the parcel's touch zone: the parcel takes the one its job needs and every
other comes straight back. One round gives each parcel in use one step, then taps the barrel
(which sends the car off when it holds a crop) and waits for the car. Which seed a parcel
sows is planned per day and per cycle of its jobs, so that the deliveries meet the day's task.

The bench plays day 7, measures one round over its six parcels, and plays on to the day's
win, measuring from the car's return that brings up the day-won panel (the tick is found in
dumps of the display list, so the generator runs the built program).

    python3 tests/playthroughs/farm_playthroughs.py [build/release/posyvale]   # rewrites them all
"""

import json
import os
import subprocess
import sys
import tempfile

from display_tree import find_named

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Stage positions of the art (art/activities/farm.py).
PARCELS = [(360, 300), (580, 300), (800, 300), (360, 505), (580, 505), (800, 505)]
TOOLS = {"y": (80, 250), "z": (80, 350), "w": (80, 450), "f": (80, 550), "c": (80, 650)}
BARREL = (1010, 470)


def seed(k):
    return 360 + (k - 1) * 112, 735


FARM = "farm_holder/farm"
JOB_TICKS = 32    # a job's animation, and a tick to spare
CAR_TICKS = 95    # the car's drive out and back
# Rounds in which a cycle's sowing happens: the second cycle sows after round CYCLE_2, the third
# after CYCLE_3 (a cycle is seven or eight jobs, one a round, and sows as its third or fourth).
CYCLE_2, CYCLE_3 = 7, 16
# The parcel that starts a job at the busiest moment of the bench, and the job it waits for then
# (known from the seed).
BENCH_PARCEL, BENCH_JOB = 5, "y"

# Per day: the parcels in use, the rounds to play, the crop each parcel sows in cycles 1, 2, 3
# (a cycle without a plan sows as the one before). Rounds after the day is won are harmless: the
# day-won panel covers the farm and takes every press.
DAYS = {
    1: (2, 10, [[1, 2]]),
    2: (3, 17, [[1, 1, 2], [1, 2, 2]]),
    3: (3, 21, [[1, 2, 3], [1, 2, 3]]),
    4: (5, 20, [[1, 1, 2, 2, 3], [1, 1, 2, 3, 3]]),
    5: (5, 20, [[1, 2, 3, 4, 2], [3, 4, 2, 3, 4]]),
    6: (6, 28, [[1, 2, 3, 4, 5, 3], [1, 2, 3, 4, 5, 3], [4, 4, 3, 4, 3, 4]]),
    7: (6, 30, [[2, 3, 4, 5, 6, 5], [3, 4, 5, 6, 3, 4], [6, 4, 5, 6, 5, 4]]),
}


def step(parcel, crop):
    px, py = PARCELS[parcel - 1]
    out = []
    for code in ("y", "z", "w", "f", "s", "c"):
        x, y = seed(crop) if code == "s" else TOOLS[code]
        out += [f"down {x} {y}", f"up {px} {py}"]
    out.append(f"wait {JOB_TICKS}")
    return out


def start_day(day):
    return [f"# Day {day}.",
            f"expect {FARM}/task_pannel/day_mc frame={day}",
            f"tap {FARM}/seedBtn",
            "wait 3.5s  # the task panel shows itself, then goes to its corner"]


def rounds(day, first, last):
    parcels, _, plans = DAYS[day]
    out = []
    for r in range(first, last + 1):
        cycle = 1 if r <= CYCLE_2 else 2 if r <= CYCLE_3 else 3
        plan = plans[min(cycle, len(plans)) - 1]
        for p in range(1, parcels + 1):
            out += step(p, plan[p - 1])
        out += [f"click {BARREL[0]} {BARREL[1]}", f"wait {CAR_TICKS}"]
    return out


def play_day(day):
    return start_day(day) + rounds(day, 1, DAYS[day][1]) + [
        f"expect {FARM}/good_pannel visible=true",
        f"expect {FARM}/good_pannel/day_mc frame={day}",
        "expect sound asset=GJ",
        f"tap {FARM}/good_pannel/next"]


FLING = ["down 1200 490", "move 800 490", "move 400 490", "move 100 490", "wait 1", "up 100 490"]
# From the hub to the farm: three flings leave the hub's strip at its left limit, where the
# farm's card is.
TO_FARM = FLING * 3 + ["wait 12", "tap levelSelect/buttons_mc/play_11", "expect / label=farm", "wait 1"]
ENTER = ["wait 100", "tap titlescreen/play_button", "wait 2"] + TO_FARM


def week():
    out = ["# The farm's week played with the pointer, from the hub: days 1 to 3 won, day 4 left in",
           "# its middle through the leave-game panel and started afresh, days 4 to 7 won, and the",
           "# last \"next\" back to the hub. Written by farm_playthroughs.py: change that, not this.",
           "# options: --ads none --seed 1"] + ENTER
    for day in (1, 2, 3):
        out += play_day(day)
    out += start_day(4) + rounds(4, 1, 4) + [
        "# Leaving in the middle of day 4.",
        f"tap {FARM}/back", "wait 10", f"tap {FARM}/back_pannel/yes",
        "expect / label=loading", "wait 50", "expect / label=LS"] + TO_FARM + [
        f"expect {FARM}/time_mc/time_text text=--:--",
        "wait 1s", f"expect {FARM}/time_mc/time_text text=04:59",
        f"expect {FARM}/m_5 visible=true", f"expect {FARM}/m_6 visible=false"]
    out += start_day(4)[1:] + [f"expect {FARM}/lock_3 y=935", f"expect {FARM}/lock_4 y=735"] + rounds(4, 1, DAYS[4][1])
    out += [f"expect {FARM}/good_pannel visible=true", f"tap {FARM}/good_pannel/next"]
    for day in (5, 6, 7):
        out += play_day(day)
    out += ["expect / label=loading", "wait 50", "expect / label=LS", "expect sound asset=GJ count=7"]
    return out


# The round of day 7 measured: its six parcels give six different jobs then (digging, raking,
# sowing, watering, feeding, and a harvest that the car takes away while the next job plays).
BUSY_ROUND = 13
# The day-won panel's frames measured from its first: it shows at once over the dimmed farm,
# while the farmer's bubble thanks for the delivery.
PANEL_TICKS = 20
OPTIONS = "# options: --ads none --seed 1"


def dumps_along(binary, lines, watched):
    """The display list after `lines`, then after each tick of the `watched` lines (a wait is
    taken a tick at a time), with the ticks played since the end of `lines`."""
    with tempfile.TemporaryDirectory() as tmp:
        script, ticks = list(lines) + [f"dump {tmp}/d0.json"], [0]
        for line in watched:
            parts = [f"wait 1"] * int(line.split()[1]) if line.startswith("wait ") else [line]
            for part in parts:
                script += [part, f"dump {tmp}/d{len(ticks)}.json"]
                ticks.append(ticks[-1] + ticks_of([part]))
        path = os.path.join(tmp, "plan.script")
        write(path, script)
        subprocess.run([binary, "--headless", "--ads", "none", "--seed", "1", "--data-dir", tmp, "--script", path],
                       check=True, stdout=subprocess.DEVNULL)
        for k, tick in enumerate(ticks):
            with open(os.path.join(tmp, f"d{k}.json"), encoding="utf-8") as f:
                yield tick, json.load(f)


def ticks_of(lines):
    """The clock steps the script lines take."""
    n = 0
    for line in lines:
        word = line.split()[0] if line.strip() else "#"
        if word == "wait":
            n += int(line.split()[1])
        elif word in ("down", "up", "move", "release", "press"):
            n += 1
        elif word in ("click", "tap"):
            n += 2
    return n


def day_won(binary, before, last_round):
    """The rounds played after `before` up to the tick before the day-won panel shows."""
    lines = list(before)
    for r in range(BUSY_ROUND + 1, last_round + 1):
        this = rounds(7, r, r)
        _, tree = next(dumps_along(binary, lines + this, []))
        if not find_named(tree, "good_pannel")["visible"]:
            lines += this
            continue
        # The panel shows at the car's return within this round: find its tick.
        shown = next(t for t, tree in dumps_along(binary, lines, this) if find_named(tree, "good_pannel")["visible"])
        # Split the round's lines at that tick (it falls within the wait for the car).
        head, n = [], 0
        for i, line in enumerate(this):
            step = ticks_of([line])
            if line.startswith("wait") and n + step >= shown:
                return lines[len(before):] + head + ([f"wait {shown - 1 - n}"] if shown - 1 > n else [])
            head.append(line)
            n += step
        raise SystemExit("the day-won panel does not show within a wait")
    raise SystemExit("day 7 is not won")


def bench(binary):
    out = [OPTIONS,
           "# The farm's busy moments on day 7: a round over all six parcels at work, six different jobs",
           "# playing one after another, the harvest's car on the road and the clock ticking; and the day",
           "# won, the panel coming up when the car is back, until it rests.",
           "# Written by tests/playthroughs/farm_playthroughs.py."]
    out += ENTER
    for day in range(1, 7):
        out += play_day(day)
    out += start_day(7) + rounds(7, 1, BUSY_ROUND - 1)
    out += ["# measure fields"] + rounds(7, BUSY_ROUND, BUSY_ROUND) + ["# rest"]
    out += day_won(binary, out[1:], DAYS[7][1])
    out += [f"expect {FARM}/good_pannel visible=false", "# measure popup", f"wait {PANEL_TICKS}", "# rest",
            f"expect {FARM}/good_pannel visible=true", f"expect {FARM}/good_pannel/day_mc frame=7",
            "expect sound asset=GJ", f"tap {FARM}/good_pannel/next", "expect / label=loading"]
    return out


LEAVE = [f"tap {FARM}/back", "wait 10", f"tap {FARM}/back_pannel/yes", "expect / label=loading",
         "expect sound asset=ButtonSound", "wait 50", "expect / label=LS"]


def day_one():
    out = ["# Day 1 played with the pointer from the hub and won; \"next\" starts day 2 with its three",
           "# parcels, which is left through the leave-game panel. Written by farm_playthroughs.py.",
           "# options: --ads none --seed 1"] + ENTER + [
        f"expect {FARM}/bubble_mc frame=1", f"expect {FARM}/m_3 visible=false"] + play_day(1) + [
        f"expect {FARM}/task_pannel/day_mc frame=2", f"expect {FARM}/m_3 visible=true",
        f"expect {FARM}/bubble_mc frame=4", f"expect {FARM}/good_pannel visible=false"] + LEAVE
    return out


def day_lost():
    return ["# Day 1 left to the clock: the day is lost at 00:00 with its two jingles, and \"next\" plays",
            "# the day again afresh; then the farm is left. Written by farm_playthroughs.py.",
            "# options: --ads none --seed 1"] + ENTER + [
        "wait 1s", f"expect {FARM}/time_mc/time_text text=01:59",
        "wait 89s", f"expect {FARM}/time_mc/time_text text=00:30", f"expect {FARM}/bubble_mc frame=2",
        "wait 30s", f"expect {FARM}/time_mc/time_text text=00:00", f"expect {FARM}/end_pannel visible=true",
        "expect sound asset=DW count=1 gain=1", "expect sound asset!=TA",
        "wait 1.5s", "expect sound asset=TA count=1 gain=1",
        f"tap {FARM}/end_pannel/next", f"expect {FARM}/end_pannel visible=false",
        f"expect {FARM}/time_mc/time_text text=--:--", "wait 1s", f"expect {FARM}/time_mc/time_text text=01:59",
        f"expect {FARM}/task_pannel/day_mc frame=1"] + LEAVE


def car_and_tool():
    out = ["# The car comes back while a tool is carried: the tool leaves the hand and its button shows",
           "# again. Parcel 1 works to its harvest, parcel 2 starts digging, the barrel sends the car off,",
           "# and the watering can is picked up once the digging is done. Written by farm_playthroughs.py.",
           "# options: --ads none --seed 1"] + ENTER + start_day(1)
    for _ in range(8):
        out += step(1, 1) + ["wait 60"]
    (px, py), (wx, wy) = PARCELS[1], TOOLS["w"]
    out += [f"expect {FARM}/barrel visible=true",
            f"down {TOOLS['y'][0]} {TOOLS['y'][1]}", f"up {px} {py}", f"expect {FARM}/m_2/y_anim visible=true",
            f"click {BARREL[0]} {BARREL[1]}", f"expect {FARM}/car playing=true",
            f"wait {JOB_TICKS}", f"down {wx} {wy}", "move 640 650",
            f"expect {FARM}/w_button visible=false", f"expect {FARM}/cursor visible=true label=w",
            "expect stage pointerVisible=false",
            "wait 70", f"expect {FARM}/car frame=1",
            f"expect {FARM}/w_button visible=true", f"expect {FARM}/cursor visible=false",
            "expect stage pointerVisible=true",
            f"up {px} {py}", f"expect {FARM}/m_2/w_anim visible=false"] + LEAVE
    return out


def write(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write(os.path.join(HERE, "farm_day_one.script"), day_one())
    write(os.path.join(HERE, "farm_day_lost.script"), day_lost())
    write(os.path.join(HERE, "farm_car_and_tool.script"), car_and_tool())
    write(os.path.join(HERE, "farm_week.script"), week())
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "posyvale")
    write(os.path.join(ROOT, "bench", "screens", "farm.script"), bench(binary))


if __name__ == "__main__":
    main()
