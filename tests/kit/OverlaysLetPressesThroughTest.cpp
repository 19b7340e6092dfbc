// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Hints, hands and speech bubbles of the shipped games, probed tick by tick while they play:
// wherever one is drawn, a press goes to what lies beneath it, never to the overlay or a child.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/display/Stage.h"
#include "kit/Data.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

bool within(const DisplayObject* o, const DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

struct Probe {
    const char* what;
    std::variant<int, const char*> rootFrame;  // the game's frame or label on the root
    const char* overlay;                       // the hint's path
    const char* target;                        // what must take a press under it ("" = anything else)
    int ticks;                                 // how long the hint is watched: one loop of it at least
    int lead = 0;                              // ticks played before the hint shows
    const char* screen = nullptr;              // a clip of the game moved to the label below first
    const char* label = nullptr;
};

struct ProbeWorld : World {
    explicit ProbeWorld(const Probe& p) : World(WorldOptions::shippedSounds()) {
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        auto root = start();
        root->gotoAndStop(2);  // the title: the shell's start-up
        if (auto* n = std::get_if<int>(&p.rootFrame))
            root->gotoAndStop(*n);
        else
            root->gotoAndStop(std::get<const char*>(p.rootFrame));
        frame();
        frames(p.lead);
        if (p.screen) {
            findClip(p.screen)->gotoAndStop(p.label);
            frame();
        }
    }
};

TEST(Overlays, APressWhereAHintIsDrawnReachesWhatLiesBeneathOnEveryTick) {
    const Probe probes[] = {
        {"the pony's hand over its first tool", 8, "horse_mc/hint_mc", "horse_mc/tool_1", 24},
        {"the puppy's hand over its first tool", 9, "pet_mc/hint_mc", "pet_mc/tool_1", 24},
        {"the bath's hand", 7, "bath_mc/hint_mc", "", 60},
        {"the hand over egg 1", "easter", "easter_mc/deco/tapAn", "easter_mc/deco/egg_1", 30, 0, "easter_mc", "eggs"},
        {"the customer's speech bubble over the shelf", "flowerShop", "flowerShop/shop/msg_mc", "", 20, 120},
    };
    for (const Probe& p : probes) {
        Data::eggs.showAnim = true;
        ProbeWorld w(p);
        auto overlay = w.find(p.overlay);
        ASSERT_TRUE(overlay) << p.what;
        DisplayObjectPtr target = *p.target ? w.find(p.target) : nullptr;
        if (*p.target) {
            ASSERT_TRUE(target) << p.what;
        }
        const Stage& stage = w.rt().stage();
        int probed = 0, onTarget = 0;
        for (int tick = 0; tick < p.ticks; ++tick) {
            w.frame();
            Rect b = overlay->boundsInStage();
            for (double y = b.y; y <= b.y + b.height; y += 4) {
                for (double x = b.x; x <= b.x + b.width; x += 4) {
                    if (!stage.topmostDrawnAt(x, y, nullptr, overlay.get())) continue;
                    ++probed;
                    DisplayObjectPtr hit = stage.pointerTarget(x, y);
                    ASSERT_FALSE(within(hit.get(), *overlay))
                        << p.what << ": tick " << tick << " at (" << x << ", " << y << ") the press goes to "
                        << hit->name();
                    if (target && stage.topmostDrawnAt(x, y, overlay.get(), target.get())) {
                        ++onTarget;
                        EXPECT_TRUE(within(hit.get(), *target)) << p.what << ": tick " << tick << " at (" << x
                                                               << ", " << y << ")";
                    }
                }
            }
        }
        EXPECT_GT(probed, 0) << p.what << ": the hint was never drawn";
        if (target) {
            EXPECT_GT(onTarget, 0) << p.what << ": the hint never lay over its target";
        }
    }
}

}  // namespace
}  // namespace pv::test
