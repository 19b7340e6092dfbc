#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Writes the C++ view of the activities' catalogue (src/activities/catalogue.json):

    catalogue_header.py CATALOGUE OUT_DIR ROOM...

into two headers under OUT_DIR/activities/:
- Catalogue.h, the data the shell and the menus read: each activity's frame, label, symbol,
  classes and card, and the root clip's frames (how many, the spare ones, those that hide
  the banner), as the art build lays them out (art/lib/catalogue.py);
- Rooms.h, the registration table the host alone includes: each room's registration and
  art-contract functions.
ROOM... are the rooms that have code (a folder src/activities/<room>/ with Room.cpp). A
catalogue that is not what the build expects stops the configuration with a message naming
the entry."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from lib.catalogue import MAX_CLASSES, CatalogueError, RootLayout, load  # noqa: E402

GENERATED = "// Generated from src/activities/catalogue.json by scripts/catalogue_header.py: do not edit."


def fail(message):
    sys.exit(f"catalogue {sys.argv[1]}: {message}")


def c_string(text):
    return json.dumps(text)  # a JSON string of ASCII text is a valid C++ literal


def int_array(name, values, comment):
    body = ", ".join(str(v) for v in values)
    return [f"// {comment}", f"inline constexpr std::array<int, {len(values)}> {name} = {{{body}}};"]


def check_rooms(entries, rooms):
    for i, a in enumerate(entries):
        if a.get("classes") and a["room"] not in rooms:
            fail(f'entry {i + 1} ("{a["id"]}"): names classes, but src/activities/{a["room"]}/ has no code')


def catalogue_header(shell, hub, entries):
    layout = RootLayout(shell, hub, entries)
    out = [GENERATED, "#pragma once", "", "#include <array>", "", "namespace pv::activities {", "",
           "struct Activity {",
           "    const char* id;",
           "    const char* room;",
           "    int level;            // its card on the hub; 0: none",
           "    int frame;            // the root frame it is on",
           "    const char* label;    // the root label of that frame; \"\": none",
           "    const char* symbol;   // the symbol placed there",
           "    const char* instance; // its instance name",
           "    const char* title;    // the card's title",
           f"    std::array<const char*, {MAX_CLASSES}> classes;  // its screen classes (nullptr after the last)",
           "};", "",
           f"inline constexpr int HubFrame = {hub};",
           f"inline constexpr int HubLevels = {sum(1 for a in entries if 'level' in a)};",
           "// The root clip's frames: the last one is spare.",
           f"inline constexpr int RootFrames = {layout.frame_count};"]
    out += int_array("SpareFrames", layout.spare_frames, "Root frames with no screen and no redirect.")
    out += int_array("BannerHiddenFrames", layout.banner_hidden_frames,
                     "Root frames whose screen hides the banner advert (every screen after the title).")
    out += ["", "inline constexpr Activity Catalogue[] = {"]
    for a in entries:
        classes = ", ".join(c_string(c) for c in a.get("classes", []))
        out.append(f"    {{{c_string(a['id'])}, {c_string(a['room'])}, {a.get('level', 0)}, {a['frame']}, "
                   f"{c_string(a.get('label', ''))}, {c_string(a['symbol'])}, {c_string(a['instance'])}, "
                   f"{c_string(a['title'])}, {{{classes}}}}},")
    out += ["};", "", "}  // namespace pv::activities", ""]
    return "\n".join(out)


def rooms_header(rooms):
    out = [GENERATED, "// The host's table of the rooms with code; the shell and the menus never include it.",
           "#pragma once", "", "#include <array>", "", "namespace pv {", "class ArtContract;", "class ClassRegistry;",
           "}  // namespace pv", "", "namespace pv::activities {", ""]
    for room in rooms:
        out += [f"namespace {room} {{", "void registerClasses(ClassRegistry& registry);",
                "void declareArtContract(ArtContract& contract);", f"}}  // namespace {room}", ""]
    out += ["struct Room {",
            "    const char* name;",
            "    void (*registerClasses)(ClassRegistry&);",
            "    void (*declareArtContract)(ArtContract&);",
            "};", ""]
    out.append(f"inline constexpr std::array<Room, {len(rooms)}> Rooms = {{{{")
    out += [f"    Room{{{c_string(r)}, &{r}::registerClasses, &{r}::declareArtContract}}," for r in rooms]
    out.append("}};")
    out += ["", "}  // namespace pv::activities", ""]
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: keep the timestamp, so nothing rebuilds
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rooms = sorted(set(sys.argv[3:]))
    try:
        shell, hub, entries = load(sys.argv[1])
    except CatalogueError as e:
        fail(str(e))
    check_rooms(entries, rooms)
    out = os.path.join(sys.argv[2], "activities")
    os.makedirs(out, exist_ok=True)
    write_if_changed(os.path.join(out, "Catalogue.h"), catalogue_header(shell, hub, entries))
    write_if_changed(os.path.join(out, "Rooms.h"), rooms_header(rooms))


if __name__ == "__main__":
    main()
