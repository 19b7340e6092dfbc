// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// What the code looks up in the art is what its art contract declares: every child found by
// name while the shipped art's screens are built is declared by the contract of the class (or
// symbol) it was looked up from, so a change of the art that drops it fails the contract test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activities/Catalogue.h"
#include "engine/art/ArtContract.h"
#include "engine/display/ChildLookups.h"
#include "engine/display/Clip.h"
#include "host/Registration.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// Records every child found by name while it is alive. A look-up is seen from each clip above
// it that has a symbol, as the path from that clip ("buttons_mc/play_3" from the hub).
class LookupRecorder : public ChildLookupObserver {
public:
    struct View {
        const SymbolDef* symbol;
        std::string path;
    };
    using Lookup = std::vector<View>;

    LookupRecorder() : before_(childLookups::setObserver(this)) {}
    ~LookupRecorder() override { childLookups::setObserver(before_); }
    LookupRecorder(const LookupRecorder&) = delete;
    LookupRecorder& operator=(const LookupRecorder&) = delete;

    void lookedUp(const Container& in, const std::string& name, const DisplayObject* found) override {
        if (!found) return;  // a child the code can do without (the contract cannot demand it)
        Lookup lookup;
        std::string path = name;
        for (const DisplayObject* o = &in; o; o = o->parent()) {
            if (auto clip = dynamic_cast<const Clip*>(o); clip && clip->symbol()) lookup.push_back({clip->symbol(), path});
            if (o->name().empty()) break;  // no path goes through an unnamed object
            path = o->name() + "/" + path;
        }
        if (!lookup.empty()) lookups_.push_back(std::move(lookup));
    }
    const std::vector<Lookup>& lookups() const { return lookups_; }

private:
    ChildLookupObserver* before_;
    std::vector<Lookup> lookups_;
};

bool declares(const ArtNeeds& needs, const std::string& path) {
    auto covers = [&](const std::string& declared) {
        return declared == path || declared.rfind(path + "/", 0) == 0;
    };
    for (const auto& c : needs.childList())
        if (covers(c.path)) return true;
    for (const auto& p : needs.persistentList())
        if (covers(p.name)) return true;
    for (const auto& t : needs.childTimelineList())
        if (covers(t.path)) return true;
    return false;
}

bool declares(const ArtContract& contract, const LookupRecorder::View& view) {
    auto byClass = contract.classes().find(view.symbol->className);
    if (!view.symbol->className.empty() && byClass != contract.classes().end() && declares(byClass->second, view.path))
        return true;
    auto bySymbol = contract.symbols().find(view.symbol->id);
    return bySymbol != contract.symbols().end() && declares(bySymbol->second, view.path);
}

// One message per child the code found in the art that no contract along its way declares.
// Children the code placed itself (no such path in the art) are not the art's to hold.
std::vector<std::string> undeclaredLookups(const LookupRecorder& recorder, const ArtContract& contract,
                                           const ArtLibrary& art) {
    std::set<std::string> out;
    for (const auto& lookup : recorder.lookups()) {
        bool inArt = false, declared = false;
        for (const auto& view : lookup) {
            inArt = inArt || ArtContract::hasPath(art, *view.symbol, view.path);
            declared = declared || declares(contract, view);
        }
        if (!inArt || declared) continue;
        const auto& first = lookup.front();
        std::string who = first.symbol->className.empty() ? "symbol \"" + first.symbol->id + "\""
                                                          : "class \"" + first.symbol->className + "\" (symbol \"" +
                                                                first.symbol->id + "\")";
        out.insert(who + " looks up \"" + first.path + "\", which its art contract does not declare");
    }
    return {out.begin(), out.end()};
}

// A class that finds three children, of which its contract declares one.
class Peeker : public Clip {
public:
    explicit Peeker(const ClipInit& init) : Clip(init) {
        child("lid");
        if (auto box = childAs<Container>("box")) box->child("key");
        child("absent");  // not in the art: the code does without it
    }
};

TEST(ArtLookups, AFoundChildThatTheContractDoesNotDeclareIsNamed) {
    Runtime rt;
    rt.classes().add<Peeker>("Peeker");
    ArtLibrary& art = rt.art();
    addButtonSymbol(art, "Part");
    SymbolDef& box = addSymbol(art, "Box");
    addKeyframe(box, "parts", 1).instances.push_back(instance("Part", "key"));
    SymbolDef& peeker = addSymbol(art, "PeekerArt", "Peeker");
    auto& parts = addKeyframe(peeker, "parts", 1);
    parts.instances.push_back(instance("Part", "lid"));
    parts.instances.push_back(instance("Box", "box"));
    SymbolDef& root = addSymbol(art, "Root");
    addKeyframe(root, "screens", 1).instances.push_back(instance("PeekerArt", "peeker"));

    struct Case {
        std::vector<std::string> declared;
        std::vector<std::string> faults;
    } cases[] = {
        {{"lid", "box/key"}, {}},
        {{"lid"}, {"class \"Peeker\" (symbol \"PeekerArt\") looks up \"box\", which its art contract does not declare",
                   "symbol \"Box\" looks up \"key\", which its art contract does not declare"}},
        {{"box/key"}, {"class \"Peeker\" (symbol \"PeekerArt\") looks up \"lid\", which its art contract does not declare"}},
    };
    for (const Case& c : cases) {
        ArtContract contract;
        contract.forClass("Peeker").children(c.declared);
        LookupRecorder recorder;
        auto top = rt.startDocument("Root");
        EXPECT_EQ(undeclaredLookups(recorder, contract, art), c.faults) << c.declared.front();
    }
}

// Every screen of the shipped art: each root frame entered in turn, with the classes it builds,
// and each frame of an activity's clip.
TEST(ArtLookups, TheShippedArtsScreensLookUpOnlyWhatTheirContractsDeclare) {
    World w(WorldOptions::shippedSounds());
    std::string error;
    ASSERT_TRUE(w.loadShippedArt(&error)) << error;
    ArtContract contract;
    declareGameArtContracts(contract);
    LookupRecorder recorder;
    auto root = w.start();
    ASSERT_TRUE(root);
    for (int frame = 1; frame <= activities::RootFrames; ++frame) {
        root->gotoAndStop(frame);
        w.frames(2);
    }
    // The activities whose clip holds several screens, one a frame: each of those too.
    for (const activities::Activity& a : activities::Catalogue) {
        root->gotoAndStop(a.frame);
        w.frames(2);
        auto holder = w.findClip(a.instance);
        if (!holder || holder->totalFrames() < 2) continue;
        for (int frame = 2; frame <= holder->totalFrames(); ++frame) {
            if (!(holder = w.findClip(a.instance))) break;
            holder->gotoAndStop(frame);
            w.frames(2);
        }
    }
    auto faults = undeclaredLookups(recorder, contract, w.rt().art());
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace pv::test
