// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Random gotos, ticks, pointer input, code removals and tweens over a small nested timeline
// whose classes move clips from constructors, frame scripts, delayed calls and listeners.
// Run under the sanitizer build, it shows that no order of these leaves a dangling object.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "engine/time/Scope.h"

using namespace pv;
using namespace pv::fixture;

namespace {

// Disturbs its own parent in several ways. Every path looks the parent up again and checks it,
// because the clip may have been removed by the time the code runs.
class Jumper : public Clip {
public:
    explicit Jumper(const ClipInit& init) : Clip(init) {
        ++made;
        auto& rt = *runtime();
        // Yields 1 to totalFrames: with 5 frames, a draw of 0.99 gives 1 + 4 = 5.
        int f = 1 + static_cast<int>(rt.random().next() * totalFrames());
        gotoAndPlay(f);
        addFrameScript(2, [this] {
            // The parent's move can remove this clip while its own script is still running.
            if (auto* holder = dynamic_cast<Clip*>(parent()); holder && runtime()->random().next() < 0.2)
                holder->gotoAndStop(1 + static_cast<int>(runtime()->random().next() * holder->totalFrames()));
        });
        // Rebuilding replaces the parent's timeline children, so the call can end the very scope
        // that is running it.
        scope().delay(0.1, [this] {
            if (auto* holder = dynamic_cast<Clip*>(parent())) holder->rebuildFrame();
        });
        // Registered through the clip's scope, since the stage outlives the clip; the removal
        // happens while the stage is still dispatching.
        scope().listen(*runtime()->stagePtr(), events::PointerDown, [this](Event&) {
            if (auto* holder = dynamic_cast<Container*>(parent())) holder->removeChild(this);
        });
        // "a" exists on frames 1 to 3, so a jump to 4 or 5 starts no tween.
        if (auto a = child("a")) {
            TweenProps to;
            to.x = 100;
            scope().tween(*a, 0.2, to);
        }
    }
    static inline int made = 0;
};

TEST(TimelineStress, RandomOperationsLeaveNothingDangling) {
    // Fixed seeds make a failing run repeatable. The operations draw from their own generator, so
    // the Jumpers' draws don't shift them.
    Runtime rt(42);
    rt.classes().add<Jumper>("Jumper");
    square(rt, "Leaf");
    symbol(rt, "Anim", {layer({key(1, 2, {inst("Leaf", "a")}), key(3, 1), key(4, 2, {inst("Leaf", "a", 5)})})});
    symbol(rt, "Jumper", {layer({key(1, 3, {inst("Leaf", "a"), inst("Anim", "anim")}), key(4, 2, {inst("Anim", "anim")})})},
           "Jumper");
    symbol(rt, "Root", {layer({key(1, 2, {inst("Jumper", "j1"), inst("Anim", "x")}), key(3, 2, {inst("Jumper", "j1")}),
                               key(5, 3, {inst("Jumper", "j2"), inst("Jumper", "j3")})}),
                        layer({key(1, 7, {inst("Anim", "persistent")})})});
    auto root = rt.startDocument("Root");
    Random pick(7);
    for (int i = 0; i < 3000; ++i) {
        double r = pick.next();
        if (r < 0.25) {
            // Gives -1 to 7, so that frames before the first are asked for as well.
            root->gotoAndStop(static_cast<int>(pick.next() * 9) - 1);
        } else if (r < 0.3) {
            root->gotoAndPlay(1 + static_cast<int>(pick.next() * 7));
        } else if (r < 0.35) {
            root->rebuildFrame();
        } else if (r < 0.45) {
            rt.stage().queuePointer(PointerAction::Down, pick.next() * 50, pick.next() * 50);
            rt.stage().queuePointer(PointerAction::Up, pick.next() * 50, pick.next() * 50);
        } else if (r < 0.5 && root->numChildren() > 0) {
            root->removeChildAt(static_cast<std::size_t>(pick.next() * root->numChildren()));
        } else {
            step(rt);
        }
    }
    EXPECT_GT(Jumper::made, 500);  // the run did exercise creation and removal
    EXPECT_GE(root->currentFrame(), 1);
    EXPECT_LE(root->currentFrame(), 7);
}

}  // namespace
