#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
"""Makes a new game: a hub card, a room and its art, tests and a benchmark script.

    new_activity.py NAME [--title TEXT] [--picture PicName] [--colours COLOUR] [--root DIR]

NAME is the room: lower-case letters and digits ("kites"). It writes
- the catalogue entry (src/activities/catalogue.json): the next hub level, on the hub's frame +
  that level, symbol <Name>Game, instance <name>_mc, class <Name>;
- the room src/activities/<name>/: <Name>.h, <Name>.cpp (a star that plays the reward fanfare,
  and "back" with the leave-game panel) and Room.cpp (its registration and art contract);
- its art art/activities/<name>.py, from the placeholder card's look;
- a unit test tests/activities/<name>/<Name>Test.cpp, a playthrough
  tests/playthroughs/<name>_play.script and the benchmark script bench/screens/<name>.script.
Then re-run CMake (the room's library and the catalogue's headers are made at configure time):
the game builds, its card is on the hub, and ./test passes. Nothing is written when the name
is taken or the catalogue has no free frame for the next level."""

import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = re.compile(r"^[a-z][a-z0-9]*$")
# The licence header of every file written (split, so that licence tools read only this
# file's own header).
SPDX = "SPDX-" "FileCopyrightText: The Posyvale developers\n{c} SPDX-" "License-Identifier: MIT\n"


class ScaffoldError(Exception):
    pass


def pascal(name):
    return name[:1].upper() + name[1:]


def plan(root, name, title, picture, colours):
    """The new catalogue entry and the files to write (path -> text); raises ScaffoldError."""
    if not NAME.match(name):
        raise ScaffoldError(f'"{name}": a room name is lower-case letters and digits, starting with a letter')
    sys.path.insert(0, os.path.join(root, "art"))
    from lib import catalogue  # the tree's own reader, so the new entry passes its checks
    from lib import widgets
    path = os.path.join(root, "src", "activities", "catalogue.json")
    shell, hub, entries = catalogue.load(path)
    if any(a["id"] == name or a["room"] == name for a in entries):
        raise ScaffoldError(f'"{name}" is already in the catalogue')
    for taken in (os.path.join(root, "src", "activities", name), os.path.join(root, "art", "activities", name + ".py")):
        if os.path.exists(taken):
            raise ScaffoldError(f"{taken} exists already")
    from screens.pictures import PICTURES
    if picture not in PICTURES:
        raise ScaffoldError(f'picture "{picture}": not a picture symbol of art/screens/pictures.py (PicGift, ...)')
    if not isinstance(getattr(widgets, colours, None), tuple):
        raise ScaffoldError(f'colours "{colours}": not a colour pair of art/lib/widgets.py (BLUE, GREEN, ...)')
    level = 1 + max((a["level"] for a in entries if "level" in a), default=0)
    cls = pascal(name)
    entry = {"id": name, "room": name, "level": level, "frame": hub + level, "symbol": cls + "Game",
             "instance": name + "_mc", "classes": [cls], "title": title or pascal(name), "picture": picture,
             "colours": colours}
    try:
        catalogue.validate({"shellFrames": shell, "hubFrame": hub, "activities": entries + [entry]})
    except catalogue.CatalogueError as e:
        raise ScaffoldError(f"the catalogue has no place for level {level}: {e}") from e
    values = {"name": name, "cls": cls, "symbol": entry["symbol"], "instance": entry["instance"],
              "title": entry["title"], "level": level, "frame": entry["frame"], "picture": picture,
              "colours": colours}
    files = {f"src/activities/{name}/{cls}.h": HEADER, f"src/activities/{name}/{cls}.cpp": SOURCE,
             f"src/activities/{name}/Room.cpp": ROOM, f"art/activities/{name}.py": ART,
             f"tests/activities/{name}/{cls}Test.cpp": TEST, f"tests/playthroughs/{name}_play.script": PLAY,
             f"bench/screens/{name}.script": BENCH}
    return entry, {path: text.format(**values) for path, text in files.items()}


def add_entry(text, entry):
    """The catalogue's text with the entry after the last hub level's, keeping the file's layout."""
    data = json.loads(text)
    last = max((i for i, a in enumerate(data["activities"]) if "level" in a), default=-1)
    starts = [m.start() for m in re.finditer(r'^\s*\{"id":', text, re.M)]
    if len(starts) != len(data["activities"]):
        raise ScaffoldError('src/activities/catalogue.json: expected each entry to start a line with {"id":')
    line = "    " + json.dumps(entry, ensure_ascii=True)
    if last + 1 < len(starts):
        at = starts[last + 1]
        return text[:at] + line + ",\n" + text[at:]
    end = text.rindex("]")
    body = text[:end].rstrip()
    return body + ",\n" + line + "\n  " + text[end:]


def write(root, name, title=None, picture="PicGift", colours="GREEN"):
    entry, files = plan(root, name, title, picture, colours)
    path = os.path.join(root, "src", "activities", "catalogue.json")
    with open(path, encoding="utf-8") as f:
        text = add_entry(f.read(), entry)
    json.loads(text)
    for rel, body in files.items():
        full = os.path.join(root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "x", encoding="utf-8") as f:
            f.write(body)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    # The card's title is a message: the template gets it (the languages then lack it).
    extract = os.path.join(root, "scripts", "extract_messages.py")
    if os.path.isfile(extract) and os.path.isdir(os.path.join(root, "po")):
        subprocess.run([sys.executable, extract], check=True)
    return entry, sorted(files)


HEADER = "// " + SPDX.format(c="//") + """// {cls}: the "{title}" game, on the root frame {frame} (hub card {level}). A star that plays the
// reward fanfare at each tap, and "back" with the leave-game panel.
#pragma once

#include "engine/display/Clip.h"
#include "kit/LeaveGamePanel.h"

namespace pv {{
class ArtNeeds;
}}  // namespace pv

namespace pv::activities::{name} {{

class {cls} : public Clip {{
public:
    static constexpr const char* StarName = "star";

    explicit {cls}(const ClipInit& init);

    void tapStar();
    int stars() const {{ return stars_; }}

    // What the class looks up in its art.
    static void declare(ArtNeeds& needs);

private:
    LeaveGamePanel leave_;
    int stars_ = 0;
}};

}}  // namespace pv::activities::{name}
"""

SOURCE = "// " + SPDX.format(c="//") + """#include "activities/{name}/{cls}.h"

#include "engine/art/ArtContract.h"
#include "engine/time/Scope.h"
#include "kit/AppLink.h"
#include "kit/Buttons.h"

namespace pv::activities::{name} {{

namespace {{
// "back" opens the leave-game panel; the game keeps nothing, so leaving saves nothing.
LeaveGamePanel::Options leaveOptions() {{
    LeaveGamePanel::Options options;
    options.savesState = false;
    return options;
}}
}}  // namespace

{cls}::{cls}(const ClipInit& init) : Clip(init), leave_(*this, leaveOptions()) {{
    Buttons::wire(scope(), child(StarName), [this] {{ tapStar(); }});
}}

void {cls}::tapStar() {{
    ++stars_;
    AppLink::of(*this).playRewardFanfare();
}}

void {cls}::declare(ArtNeeds& needs) {{
    needs.child(StarName);
    LeaveGamePanel::declare(needs);
}}

}}  // namespace pv::activities::{name}
"""

ROOM = "// " + SPDX.format(c="//") + """// The {name} room: its class and what it looks up in the art.
#include "activities/{name}/{cls}.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ClassRegistry.h"

namespace pv::activities::{name} {{

void registerClasses(ClassRegistry& registry) {{ registry.add<{cls}>("{cls}"); }}

void declareArtContract(ArtContract& contract) {{ {cls}::declare(contract.forClass("{cls}").required()); }}

}}  // namespace pv::activities::{name}
"""

ART = "# " + SPDX.format(c="#") + '''"""The {name} room's art: the "{title}" game (class {cls}), drawn in stage coordinates: its
panel and picture, the star ("star") that plays the fanfare, and the leave-game button and
panel ("back", "back_pannel")."""

from lib import catalogue
from lib import widgets as w
from lib.doc import Document

STAR = (640, 560)


def build():
    doc = Document("{name}")
    (entry,) = catalogue.of_room("{name}")
    colours = getattr(w, entry["colours"])
    doc.graphic("{cls}Star", w.star(0, 0, 90))
    game = doc.symbol(entry["symbol"], cls="{cls}")
    game.layer("panel").draw(w.panel(900, 640, colours, entry["title"], 44, cx=640, cy=400))
    game.layer("picture").place(entry["picture"], x=640, y=330, scale=1.5)
    game.layer("star").place("{cls}Star", "star", x=STAR[0], y=STAR[1], button=True)
    chrome = game.layer("chrome").key(1)
    chrome.place("BackButton", "back", x=62, y=58, button=True)
    chrome.place("BackPanel", "back_pannel", x=640, y=400)
    return doc
'''

TEST = "// " + SPDX.format(c="//") + """// {cls} on the shipped art: the star plays the fanfare, and "back" leaves through the
// leave-game panel to the loading screen.
#include <gtest/gtest.h>

#include <cstring>

#include "activities/Catalogue.h"
#include "activities/{name}/{cls}.h"
#include "shell/ShellFixture.h"

namespace pv::test {{
namespace {{

using activities::{name}::{cls};

// The app on the shipped art, on the game's root frame.
struct {cls}World : World {{
    {cls}World() : World(WorldOptions::shippedSounds()) {{
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        root = start();
        root->gotoAndStop(2);  // the title: the shell's start-up
        for (const activities::Activity& a : activities::Catalogue) {{
            if (std::strcmp(a.id, "{name}") == 0) root->gotoAndStop(a.frame);
        }}
        frame();
    }}
    std::shared_ptr<{cls}> game() {{ return std::dynamic_pointer_cast<{cls}>(find("{instance}")); }}
    ClipPtr root;
}};

TEST({cls}, TheStarPlaysTheFanfareAndBackLeavesThroughTheLoadingScreen) {{
    {cls}World w;
    ASSERT_TRUE(w.game());
    w.click(*w.find("{instance}/star"));
    EXPECT_EQ(w.game()->stars(), 1);
    EXPECT_TRUE(w.findClip("rewardAnim")->isPlaying());
    w.click(*w.find("{instance}/back"));
    w.frames(10);
    w.click(*w.find("{instance}/back_pannel/yes"));
    EXPECT_EQ(w.root->currentLabel(), "loading");
}}

}}  // namespace
}}  // namespace pv::test
"""

# A fling to the left: four moves make a drag, and the release keeps its speed.
FLING = """down 1200 490
move 800 490
move 400 490
move 100 490
wait 1
up 100 490
"""
# From the title to the hub, then flings until the strip rests at its end, where the newest
# cards are.
TO_THE_CARD = """wait 100
tap titlescreen/play_button
wait 2
""" + FLING * 5 + """wait 12
expect levelSelect/buttons_mc right=1630
tap levelSelect/buttons_mc/play_{level}
expect / frame={frame}
"""

PLAY = """# The "{title}" game from its hub card at the strip's end: the star plays the fanfare, and
# "back" leaves through the leave-game panel and the loading screen to the hub.
# options: --ads none
""" + TO_THE_CARD + """tap {instance}/star
expect rewardAnim playing=true
tap {instance}/back
wait 10
tap {instance}/back_pannel/yes
expect / label=loading
wait 60
expect / label=LS
"""

BENCH = """# options: --ads none
# The "{title}" game's busiest moment: the star tapped, the fanfare playing over it.
""" + TO_THE_CARD + """# measure
tap {instance}/star
wait 10
tap {instance}/star
wait 20
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("name")
    parser.add_argument("--title", help="the hub card's title (default: the name, capitalised)")
    parser.add_argument("--picture", default="PicGift", help="a picture symbol of art/screens/pictures.py")
    parser.add_argument("--colours", default="GREEN", help="a colour pair of art/lib/widgets.py")
    parser.add_argument("--root", default=os.path.join(HERE, ".."), help="the source tree")
    args = parser.parse_args()
    try:
        entry, files = write(os.path.abspath(args.root), args.name, args.title, args.picture, args.colours)
    except ScaffoldError as e:
        sys.exit(f"new_activity: {e}")
    print(f'new_activity: "{entry["id"]}" is hub level {entry["level"]} on root frame {entry["frame"]}; wrote')
    for path in ["src/activities/catalogue.json"] + files:
        print("  " + path)
    print("Translate its title in po/<lang>.po, re-run CMake (cmake --preset release) and build.")


if __name__ == "__main__":
    main()
