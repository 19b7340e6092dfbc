// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The art contract: the check names what a library lacks, and the shipped art honours the
// shell's declarations.
#include <gtest/gtest.h>

#include <filesystem>

#include "activities/Catalogue.h"
#include "engine/art/ArtContract.h"
#include "engine/art/ArtLoader.h"
#include "engine/art/ClassRegistry.h"
#include "host/Registration.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// Builds small art libraries in memory and checks the fault lines an ArtContract reports on them,
// then holds the art on disk to the declarations the game itself makes. Declarations gather in a
// contract by class or symbol, and check() compares them with a library and returns one line of
// text for each fault, so an empty list means the art fits. The tests of the shipped art build a
// ShippedArt first, which fills the class registry, loads the art and collects the declarations in
// its constructor. The last test also walks the activity catalogue and looks up each activity's
// symbol on the root timeline.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Works in two rounds on one contract. The first declares only what the art has and must give no
// fault; the second adds wants the art can't meet, and the earlier ones stay in force without
// adding a line.
TEST(ArtContract, NamesEveryMissingChildFrameLabelAndSymbol) {
    ArtLibrary art;
    addButtonSymbol(art, "Knob");
    SymbolDef& slider = addSymbol(art, "Slider");
    // The symbol comes first and the instance name second. Child paths go by instance names, so
    // "musicSlider/slider" is found while "musicSlider/knob" is not, although the symbol there is
    // Knob.
    addKeyframe(slider, "parts", 1).instances.push_back(instance("Knob", "slider"));
    SymbolDef& panel = addSymbol(art, "Panel", "PanelClass", 3);
    panel.labels = {{"open", 2}};
    // With no span given the keyframe lasts one frame, so musicSlider is there on frame 2 but not
    // on frame 1 or 3.
    addKeyframe(panel, "parts", 2).instances.push_back(instance("Slider", "musicSlider"));
    TextDef title;
    title.name = "title";
    // A text field counts as a child just as an instance does, which is why child("title") is met.
    addKeyframe(panel, "texts", 1).texts.push_back(title);

    ArtContract contract;
    contract.forClass("PanelClass")
        .child("musicSlider/slider")
        .child("title")
        .child("musicSlider", 2)
        .frame(3)
        .label("open");
    EXPECT_TRUE(contract.check(art).empty()) << joined(contract.check(art));

    contract.forClass("PanelClass")
        .child("musicSlider/knob")
        .child("musicSlider", 1)
        .child("effectsSlider")
        .frame(4)
        .label("closed");
    contract.forClass("Missing").required();
    contract.forClass("PanelClass").persistentChild("musicSlider", 2, 3);  // placed on frame 2 only
    // Without required(), a class that no symbol carries gives no fault, so "Optional" is absent
    // from the expected lines.
    contract.forClass("Optional").child("x");
    contract.forSymbol("Gone").required();
    auto faults = contract.check(art);
    // The order is part of the test. Missing precedes PanelClass although it was declared later,
    // and symbols follow classes. Within a class come missing children, then children that don't
    // persist, then frames, then labels, so the persistentChild call made last is still reported
    // before frame 4.
    const std::vector<std::string> expected = {
        "class \"Missing\": no symbol of the art carries it",
        "class \"PanelClass\" (symbol \"Panel\", fixture): missing child \"musicSlider/knob\"",
        "class \"PanelClass\" (symbol \"Panel\", fixture): missing child \"musicSlider\" on frame 1",
        "class \"PanelClass\" (symbol \"Panel\", fixture): missing child \"effectsSlider\"",
        "class \"PanelClass\" (symbol \"Panel\", fixture): child \"musicSlider\" is not one instance on frames 2 to 3",
        "class \"PanelClass\" (symbol \"Panel\", fixture): has 3 frames, the code goes to frame 4",
        "class \"PanelClass\" (symbol \"Panel\", fixture): missing label \"closed\"",
        "symbol \"Gone\": missing from the art",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

// The frames and labels a child is moved to are checked on every instance found at its path:
// here "door" is one symbol on frame 1 and another on frame 2, and only one of them has them;
// a declaration for one frame looks at that frame's instances only.
TEST(ArtContract, NamesTheFramesAndLabelsAChildLacks) {
    ArtLibrary art;
    SymbolDef& door = addSymbol(art, "Door", "", 4);
    door.labels = {{"open_1", 3}};
    addSymbol(art, "PlainDoor", "", 2);
    SymbolDef& machine = addSymbol(art, "Machine");
    addKeyframe(machine, "parts", 1).instances.push_back(instance("Door", "door"));
    SymbolDef& game = addSymbol(art, "Game", "GameClass", 2);
    addKeyframe(game, "machine", 1).instances.push_back(instance("Machine", "machine"));
    // The same instance name stands for Door (4 frames) on frame 1 and for PlainDoor (2 frames) on
    // frame 2, so a declaration for "door" without a frame has to hold for both.
    addKeyframe(game, "door", 1).instances.push_back(instance("Door", "door"));
    addKeyframe(game, "door", 2).instances.push_back(instance("PlainDoor", "door"));

    ArtContract contract;
    // The trailing 1 limits a declaration to frame 1, where "door" is the Door symbol: its 4
    // frames cover frame 3 and it has "open_1". Frame 4 of "machine/door" is the last one that
    // passes.
    contract.forClass("GameClass")
        .childFrame("machine/door", 4)
        .childLabels("machine/door", {"open_1"})
        .childFrame("door", 3, 1)
        .childLabels("door", {"open_1"}, 1);
    EXPECT_TRUE(contract.check(art).empty()) << joined(contract.check(art));

    // Dropping the frame argument brings PlainDoor in, whose 2 frames don't reach 3. The last call
    // asks for "door" on frame 3, past the end of the two-frame Game, so the child itself is
    // reported missing and not its frame count.
    contract.forClass("GameClass")
        .childFrame("door", 3)
        .childLabels("door", {"open_1"})
        .childFrame("machine/door", 5)
        .childFrame("lid", 2)
        .childFrame("door", 2, 3);
    auto faults = contract.check(art);
    const std::string where = "class \"GameClass\" (symbol \"Game\", fixture): ";
    // The lines don't follow the order of the second batch: "machine/door", already named in the
    // first batch, comes before "door". An absent child such as "lid" gives a single line, with
    // none about the frame it would be moved to.
    const std::vector<std::string> expected = {
        where + "child \"machine/door\" (symbol \"Door\") has 4 frames, the code moves it to frame 5",
        where + "child \"door\" (symbol \"PlainDoor\") has 2 frames, the code moves it to frame 3",
        where + "child \"door\" (symbol \"PlainDoor\"): missing label \"open_1\"",
        where + "missing child \"lid\"",
        where + "missing child \"door\" on frame 3",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

TEST(ArtContract, APersistentChildSpansItsFramesAsOneInstance) {
    ArtLibrary art;
    addButtonSymbol(art, "Panel");
    addButtonSymbol(art, "Other");
    SymbolDef& root = addSymbol(art, "Root", "", 10);
    // Start 2 with span 9 covers frames 2 to 10, the whole range asked about below.
    addKeyframe(root, "one", 2, 9).instances.push_back(instance("Panel", "whole"));
    // Two keyframes that meet, 2 to 5 and 6 to 10, with the same symbol and name: the child counts
    // as one instance across the join.
    addKeyframe(root, "split", 2, 4).instances.push_back(instance("Panel", "split"));
    addKeyframe(root, "split", 6, 5).instances.push_back(instance("Panel", "split"));
    // This pair covers 2 to 4 and 6 to 10. Frame 5 is empty, which ends the first instance.
    addKeyframe(root, "gap", 2, 3).instances.push_back(instance("Panel", "gap"));
    addKeyframe(root, "gap", 6, 5).instances.push_back(instance("Panel", "gap"));
    // The frames meet as in "split", but the symbol changes at frame 6, so the same name stands
    // for a different instance from there on.
    addKeyframe(root, "swap", 2, 4).instances.push_back(instance("Panel", "swap"));
    addKeyframe(root, "swap", 6, 5).instances.push_back(instance("Other", "swap"));
    struct Case {
        const char* name;
        bool persists;
    };
    // Both ends of the range are inclusive: 2 and 10 are checked along with the frames between
    // them.
    for (Case c : {Case{"whole", true}, Case{"split", true}, Case{"gap", false}, Case{"swap", false}}) {
        EXPECT_EQ(ArtContract::persists(root, c.name, 2, 10), c.persists) << c.name;
    }
    // Only the frames asked about count. From 6 on "gap" is unbroken, while "whole" fails from
    // frame 1 because it starts at 2.
    EXPECT_TRUE(ArtContract::persists(root, "gap", 6, 10));
    EXPECT_FALSE(ArtContract::persists(root, "whole", 1, 10));
}

// The art of every class: the kit's, the shell's, the menus' and every room's.
struct ShippedArt {
    // The load result is kept and not asserted here, because a fatal gtest assertion can't be used
    // in a constructor. A test that reads the art has to check loaded.ok first.
    ShippedArt() {
        registerGameClasses(registry);
        loaded = loadArtDirectory(POSY_ART_DIR, art);
        declareGameArtContracts(contract);
    }
    ClassRegistry registry;
    ArtLibrary art;
    ArtLoadResult loaded;
    ArtContract contract;
};

TEST(ArtContract, TheShippedArtHonoursEveryDeclaration) {
    ShippedArt shipped;
    ASSERT_TRUE(shipped.loaded.ok) << shipped.loaded.error;
    auto faults = shipped.contract.check(shipped.art);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(ArtContract, EveryRegisteredClassDeclaresWhatItNeeds) {
    ShippedArt shipped;
    // Needs only the registry and the declarations, so the load result is not checked. A class
    // that wants nothing from the art must still be declared, or its name fails here.
    for (const std::string& name : shipped.registry.names()) {
        EXPECT_TRUE(shipped.contract.classes().count(name)) << "class \"" << name << "\" has no art declaration";
    }
}

// Each activity of the catalogue sits on its root frame as the symbol it names, whose class (or,
// for a clip that holds the activity's screens, its first frame's screen's class) is one of the
// activity's own classes (or the placeholder card while it has none), all registered.
TEST(ArtContract, EveryActivitySitsOnItsFrameWithItsRegisteredClass) {
    ShippedArt shipped;
    ASSERT_TRUE(shipped.loaded.ok) << shipped.loaded.error;
    const SymbolDef& root = shipped.art.symbols().at("Root");
    for (const activities::Activity& a : activities::Catalogue) {
        const InstanceDef* placed = nullptr;
        for (const LayerDef& layer : root.layers) {
            for (const KeyframeDef& k : layer.keyframes) {
                if (k.start > a.frame || a.frame >= k.start + k.span) continue;
                for (const InstanceDef& inst : k.instances) {
                    if (inst.symbol == a.symbol) placed = &inst;
                }
            }
        }
        ASSERT_TRUE(placed) << a.id << ": symbol \"" << a.symbol << "\" is not on root frame " << a.frame;
        EXPECT_EQ(placed->name, a.instance) << a.id;
        const SymbolDef& symbol = shipped.art.symbols().at(a.symbol);
        // A clip without a class may hold the activity's screens on its frames (its first
        // frame's screen is the one entered).
        std::string cls = symbol.className;
        for (const LayerDef& layer : symbol.layers) {
            for (const KeyframeDef& k : layer.keyframes) {
                if (!cls.empty() || k.start != 1) continue;
                for (const InstanceDef& inst : k.instances) {
                    const std::string& inner = shipped.art.symbols().at(inst.symbol).className;
                    if (cls.empty() && !inner.empty()) cls = inner;
                }
            }
        }
        bool own = false;
        for (const char* c : a.classes) {
            if (!c) break;
            EXPECT_TRUE(shipped.registry.has(c)) << a.id << ": class \"" << c << "\" is not registered";
            own = own || cls == c;
        }
        EXPECT_TRUE(own || (cls == "PlaceholderCard" && !a.classes[0]))
            << a.id << ": symbol \"" << a.symbol << "\" has class \"" << cls << "\"";
    }
}

}  // namespace
}  // namespace pv::test
