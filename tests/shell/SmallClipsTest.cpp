// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The phone clip, the pointer-transparent overlay and the button wiring.
#include <gtest/gtest.h>

#include "engine/time/Scope.h"
#include "kit/Buttons.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

TEST(PhoneClip, RestsUntilPlayedThenAnnouncesShowAtFrame74AndStopsAt75) {
    World w;
    // The art itself stops only on frame 1. The stop on 75 and the "show" event must therefore
    // come from the PhoneClip class.
    SymbolDef& phone = addSymbol(w.rt().art(), "Phone", "PhoneClip", 90, {1});
    addBox(addKeyframe(phone, "art", 1, 90), 0, 0, 50, 50);
    auto clip = std::dynamic_pointer_cast<Clip>(w.rt().instantiate("Phone"));
    ASSERT_TRUE(clip);
    w.rt().stage().addChild(clip);
    int shows = 0;
    int frameAtShow = 0;
    Scope scope(&w.rt());
    scope.listen(*clip, "show", [&](Event&) {
        ++shows;
        frameAtShow = clip->currentFrame();
    });
    w.frames(5);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndPlay(2);
    // From frame 2 the clip needs 73 ticks to reach 75. The remaining ticks show that it stays
    // there and does not announce itself again.
    w.frames(100);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(frameAtShow, 74);
    EXPECT_EQ(clip->currentFrame(), 75);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(PointerTransparentOverlay, ClicksReachWhatLiesBeneath) {
    World w;
    ArtLibrary& art = w.rt().art();
    addButtonSymbol(art, "Target");
    SymbolDef& overlay = addSymbol(art, "Overlay", "PointerTransparentOverlay");
    auto& kf = addKeyframe(overlay, "art", 1);
    // The overlay has both a drawing of its own and a child lying exactly over the button, so
    // neither of the two may take the click.
    addBox(kf, 0, 0, 1280, 800);
    kf.instances.push_back(instance("Target", "inner", 640, 400));
    SymbolDef& scene = addSymbol(art, "Scene");
    auto& s = addKeyframe(scene, "layers", 1);
    s.instances.push_back(instance("Target", "button", 640, 400));
    // The overlay is placed after the button and so lies above it; in the other order the test
    // would prove nothing.
    s.instances.push_back(instance("Overlay", "overlay"));
    auto clip = std::dynamic_pointer_cast<Clip>(w.rt().instantiate("Scene"));
    w.rt().stage().addChild(clip);
    w.frame();
    int clicks = 0;
    Scope scope(&w.rt());
    scope.listen(*clip->child("button"), events::Click, [&](Event&) { ++clicks; });
    w.click(*clip->child("button"));
    EXPECT_EQ(clicks, 1);
    // The hit test itself has to name the button, not only pass the click along to it.
    EXPECT_EQ(w.rt().stage().hitObject(640, 400), clip->child("button"));
}

TEST(Buttons, AWiredButtonShowsTheHandAndAnswersEachClickUntilItsScopeEnds) {
    World w;
    addButtonSymbol(w.rt().art(), "Target");
    auto button = w.rt().instantiate("Target");
    button->setPosition(640, 400);
    w.rt().stage().addChild(button);
    int clicks = 0;
    auto scope = std::make_unique<Scope>(&w.rt());
    Subscription sub = Buttons::wire(*scope, button, [&] { ++clicks; });
    EXPECT_TRUE(sub.active());
    EXPECT_TRUE(button->buttonMode());
    w.click(*button);
    w.click(*button);
    EXPECT_EQ(clicks, 2);
    // The subscription object is still held here, and the button is still on the stage. Ending the
    // scope alone must cut the wiring, so the third click is not counted.
    scope.reset();
    w.click(*button);
    EXPECT_EQ(clicks, 2);
}

// A null object gives an inactive subscription instead of a failure, so callers may wire a child
// that a screen does not have.
TEST(Buttons, AMissingObjectIsPassedOver) {
    World w;
    Scope scope(&w.rt());
    EXPECT_FALSE(Buttons::wire(scope, DisplayObjectPtr{}, [] {}).active());
}

}  // namespace
}  // namespace pv::test
