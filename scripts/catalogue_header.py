#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the C++ view of the activities' catalogue (src/activities/catalogue.json):

    catalogue_header.py CATALOGUE OUT_HEADER ROOM...

ROOM... are the rooms that have code (a folder src/activities/<room>/ with Room.cpp); their
registration and art-contract functions are listed, the other entries have none. A catalogue
that is not what the build expects stops the configuration with a message naming the entry."""

import json
import re
import sys

MAX_CLASSES = 8
NAME = re.compile(r"^[a-z][a-z0-9]*$")
CLASS = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def fail(message):
    sys.exit(f"catalogue {sys.argv[1]}: {message}")


def c_string(text):
    return json.dumps(text)  # a JSON string of ASCII text is a valid C++ literal


def read(path, rooms):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        fail(str(e))
    hub = data.get("hubFrame")
    entries = data.get("activities")
    if not isinstance(hub, int) or not isinstance(entries, list):
        fail('needs "hubFrame" (a number) and "activities" (a list)')
    seen_frames, seen_levels = {}, {}
    for i, a in enumerate(entries):
        where = f'entry {i + 1} ("{a.get("id", "?")}")' if isinstance(a, dict) else f"entry {i + 1}"
        if not isinstance(a, dict):
            fail(f"{where}: not an object")
        for key in ("id", "room", "symbol", "instance", "title", "picture"):
            if not isinstance(a.get(key), str) or not a[key]:
                fail(f'{where}: "{key}" must be a non-empty text')
        if not NAME.match(a["room"]):
            fail(f'{where}: room "{a["room"]}" must be lower-case letters and digits (a folder and a namespace)')
        if not isinstance(a.get("frame"), int) or a["frame"] < 1:
            fail(f'{where}: "frame" must be a root frame number')
        if a["frame"] in seen_frames:
            fail(f'{where}: frame {a["frame"]} is also "{seen_frames[a["frame"]]}"\'s')
        seen_frames[a["frame"]] = a["id"]
        if "level" in a:
            if not isinstance(a["level"], int) or a["level"] < 1:
                fail(f'{where}: "level" must be a number from 1')
            if a["level"] in seen_levels:
                fail(f'{where}: level {a["level"]} is also "{seen_levels[a["level"]]}"\'s')
            seen_levels[a["level"]] = a["id"]
            if a["frame"] != hub + a["level"] and not a.get("label"):
                fail(f'{where}: a level away from the hub\'s frame + level needs a "label" to redirect to')
        classes = a.get("classes", [])
        if not isinstance(classes, list) or len(classes) > MAX_CLASSES or not all(
                isinstance(c, str) and CLASS.match(c) for c in classes):
            fail(f'{where}: "classes" must be a list of at most {MAX_CLASSES} class names')
        if classes and a["room"] not in rooms:
            fail(f'{where}: names classes, but src/activities/{a["room"]}/ has no code')
    levels = sorted(seen_levels)
    if levels != list(range(1, len(levels) + 1)):
        fail(f"the levels must run from 1 without a gap, not {levels}")
    return hub, entries


def header(hub, entries, rooms):
    out = ["// Generated from src/activities/catalogue.json by scripts/catalogue_header.py: do not edit.",
           "#pragma once", "", "#include <array>", "", "namespace pv {", "class ArtContract;", "class ClassRegistry;",
           "}  // namespace pv", "", "namespace pv::activities {", ""]
    for room in rooms:
        out += [f"namespace {room} {{", "void registerClasses(ClassRegistry& registry);",
                "void declareArtContract(ArtContract& contract);", f"}}  // namespace {room}", ""]
    out += ["struct Activity {",
            "    const char* id;",
            "    const char* room;",
            "    int level;            // its card on the hub; 0: none",
            "    int frame;            // the root frame it is on",
            "    const char* label;    // the root label of that frame; \"\": none",
            "    const char* symbol;   // the symbol placed there",
            "    const char* instance; // its instance name",
            "    const char* title;    // the card's title",
            f"    std::array<const char*, {MAX_CLASSES}> classes;  // its screen classes (nullptr after the last)",
            "    void (*registerClasses)(ClassRegistry&);       // nullptr: the room has no code yet",
            "    void (*declareArtContract)(ArtContract&);",
            "};", "",
            f"inline constexpr int hubFrame = {hub};",
            f"inline constexpr int hubLevels = {sum(1 for a in entries if 'level' in a)};", "",
            "inline constexpr Activity catalogue[] = {"]
    for a in entries:
        classes = ", ".join(c_string(c) for c in a.get("classes", []))
        has_code = a["room"] in rooms
        fns = f"&{a['room']}::registerClasses, &{a['room']}::declareArtContract" if has_code else "nullptr, nullptr"
        out.append(f"    {{{c_string(a['id'])}, {c_string(a['room'])}, {a.get('level', 0)}, {a['frame']}, "
                   f"{c_string(a.get('label', ''))}, {c_string(a['symbol'])}, {c_string(a['instance'])}, "
                   f"{c_string(a['title'])}, {{{classes}}}, {fns}}},")
    out += ["};", "", "}  // namespace pv::activities", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rooms = sorted(set(sys.argv[3:]))
    hub, entries = read(sys.argv[1], rooms)
    text = header(hub, entries, rooms)
    try:
        with open(sys.argv[2], encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: keep the timestamp, so nothing rebuilds
    except OSError:
        pass
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
