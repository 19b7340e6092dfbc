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

    python3 tests/playthroughs/farm_playthroughs.py     # rewrites every one of them
"""

import os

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


def bench():
    out = ["# options: --ads none --seed 1",
           "# The farm's busiest moment: day 6's six parcels, a job playing, the car on the road and the",
           "# clock ticking. Written by tests/playthroughs/farm_playthroughs.py."] + ENTER
    for day in (1, 2, 3, 4, 5):
        out += play_day(day)
    out += start_day(6) + rounds(6, 1, 7)
    # Parcel 1 harvests (the seed decides the lists: here it is at its harvest), another parcel
    # starts its job, and the car leaves with the crop while the job plays.
    out += [f"click {BARREL[0]} {BARREL[1]}", f"wait {CAR_TICKS}"] + step(1, 1) + [
        f"expect {FARM}/barrel visible=true",
        f"expect {FARM}/m_{BENCH_PARCEL}/process label={BENCH_JOB}"]
    (x, y), (px, py) = TOOLS[BENCH_JOB], PARCELS[BENCH_PARCEL - 1]
    out += [f"down {x} {y}", f"up {px} {py}", f"click {BARREL[0]} {BARREL[1]}",
            f"expect {FARM}/m_{BENCH_PARCEL}/{BENCH_JOB}_anim visible=true", f"expect {FARM}/car playing=true",
            "# measure", "wait 24"]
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
    write(os.path.join(ROOT, "bench", "screens", "farm.script"), bench())


if __name__ == "__main__":
    main()
