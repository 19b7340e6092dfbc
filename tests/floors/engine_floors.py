# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Keeps the engine's floors straight: reads every #include line of src/engine and fails when a
folder includes one it stands on top of, or one beside it, or anything outside the engine.

The floors, lowest first, and what each may include (besides itself):

  base      geometry and the trace log                          nothing
  events    events, dispatchers, subscriptions, notifiers       base
  time      clock, random source, scheduler, timers, tweens,    base, events
            scopes (tweens drive a TweenTarget, not the display list)
  display   the display list: objects, clips, shapes, text,     base, events, time
            bitmaps, the stage
  art       the art document: model, reader, loader, class      display and below
            registry, images
  render    the Cairo renderer, drawing into surfaces and       display and below
            bitmaps, PNG export
  audio     the sound interface, sample gain, WAV reading,      base, events
            sound assets (the back ends are the host's)
  platform  services: downloads, pictures, stored data,         audio, display and below
            config, app control, the advert and tracking
            interfaces
  runtime   Runtime.h/.cpp at the engine's top: one app         every floor
            instance's stage, clock, scheduler, art and services

The host (src/host) and the games sit above the engine; the engine includes neither. The
host also holds what is wired to one runtime and a device or a simulation: the sound back
ends and the advert and tracking simulators.

A few includes still climb: objects of lower floors call back into their Runtime. They are
listed in KNOWN_CLIMBS with the reason; the check fails when one of them is no longer needed,
so the list only shrinks.

Usage: engine_floors.py SRC_ENGINE_DIR  (exit status 1 and one line per fault when crooked)
"""

import os
import re
import sys

RUNTIME = "runtime"

# Each floor and the floors it stands on directly; what those stand on is allowed too.
FLOORS = {
    "base": [],
    "events": ["base"],
    "time": ["events"],
    "display": ["time"],
    "art": ["display"],
    "render": ["display"],
    "audio": ["events"],
    "platform": ["audio", "display"],
    RUNTIME: ["art", "render", "platform"],
}

# (including file, included header) -> why the include climbs for now.
KNOWN_CLIMBS = {
    ("display/Clip.cpp", "engine/art/ArtModel.h"):
        "a timeline clip plays the frames of its symbol, which the art model defines",
    ("display/Clip.cpp", "engine/Runtime.h"):
        "a timeline clip asks its runtime to instantiate children and to queue frame scripts",
    ("time/Scope.cpp", "engine/Runtime.h"):
        "a scope subscribes through its runtime's scheduler and reports to its trace",
    ("render/BitmapDataDraw.cpp", "engine/Runtime.h"):
        "an off-stage object is drawn into a bitmap at the current runtime's stage quality",
    ("platform/Http.cpp", "engine/Runtime.h"):
        "downloads are delivered by a pump of the runtime",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed_floors(floors):
    """Every floor's own name plus all the floors beneath it."""
    allowed = {}

    def below(name, seen):
        if name in seen:
            raise ValueError(f"the floors go round in a circle through \"{name}\"")
        out = set()
        for lower in floors[name]:
            out |= {lower} | below(lower, seen | {name})
        return out

    for name in floors:
        allowed[name] = below(name, set()) | {name}
    return allowed


def floor_of_file(relpath):
    """The floor of a file given relative to src/engine: its folder, or the runtime at the top."""
    parts = relpath.split("/")
    return RUNTIME if len(parts) == 1 else parts[0]


def floor_of_include(header):
    """The floor of an included header, or None when it lies outside the engine."""
    parts = header.split("/")
    if len(parts) < 2 or parts[0] != "engine":
        return None
    return RUNTIME if len(parts) == 2 else parts[1]


def check(engine_dir, floors=FLOORS, known_climbs=KNOWN_CLIMBS):
    """Lines naming every fault: includes that climb, unknown folders, stale known climbs."""
    allowed = allowed_floors(floors)
    faults = []
    used_climbs = set()
    for dirpath, _, files in sorted(os.walk(engine_dir)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, engine_dir).replace(os.sep, "/")
            floor = floor_of_file(rel)
            if floor not in floors:
                faults.append(f"{rel}: folder \"{floor}\" is on no floor; add it to the floors")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    target = floor_of_include(header)
                    if (rel, header) in known_climbs:
                        used_climbs.add((rel, header))
                        continue
                    if target is None:
                        faults.append(f"{rel}:{number}: includes \"{header}\", outside the engine")
                    elif target not in floors:
                        faults.append(f"{rel}:{number}: includes \"{header}\" from a folder on no floor")
                    elif target not in allowed[floor]:
                        faults.append(f"{rel}:{number}: floor \"{floor}\" includes \"{header}\" "
                                      f"from floor \"{target}\", which is not beneath it")
    for rel, header in sorted(set(known_climbs) - used_climbs):
        faults.append(f"{rel}: no longer includes \"{header}\"; remove it from the known climbs")
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: engine_floors.py SRC_ENGINE_DIR", file=sys.stderr)
        return 2
    if not os.path.isdir(argv[1]):
        print(f"engine_floors.py: no folder \"{argv[1]}\"", file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the engine's floors", file=sys.stderr)
        return 1
    print("the engine's floors are straight")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
