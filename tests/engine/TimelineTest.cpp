// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "engine/base/Trace.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/time/Scope.h"

using namespace pv;
using namespace pv::fixture;

namespace {

// Root of 6 frames: layer "screens" holds "panel" (frames 1-2, then frames 3-4 in an
// adjacent keyframe), and a second "panel" of another symbol on frames 5-6.
// Layer "other" holds "badge" on frames 1 and 3 only, with a gap at 2.
struct TimelineFixture : ::testing::Test {
    Runtime rt;
    void SetUp() override {
        // The three squares share a drawing but are separate symbols, which is what lets the
        // "panel" on frame 5 count as a different thing from the one on frame 4.
        square(rt, "Panel");
        square(rt, "OtherPanel");
        square(rt, "Badge");
        symbol(rt, "Root",
               {layer({key(1, 2, {inst("Panel", "panel")}), key(3, 2, {inst("Panel", "panel", 50)}),
                       key(5, 2, {inst("OtherPanel", "panel")})}),
                layer({key(1, 1, {inst("Badge", "badge")}), key(3, 1, {inst("Badge", "badge")})})});
    }
    // May be called repeatedly on the same Runtime and gives a new root every time. Stopping it
    // leaves gotos as the sole way to change its frame.
    ClipPtr start() {
        auto root = rt.startDocument("Root");
        root->stop();
        return root;
    }
};

TEST_F(TimelineFixture, InstanceIdentityAcrossFrames) {
    struct Case {
        int from, to;
        const char* name;
        bool same;
    };
    const Case cases[] = {
        {1, 2, "panel", true},   // within one keyframe's span
        {1, 3, "panel", true},   // adjacent keyframe, same name and symbol: moved, kept
        {2, 4, "panel", true},
        {4, 5, "panel", false},  // same name, another symbol: a new instance
        {1, 5, "panel", false},
        {1, 3, "badge", false},  // a gap at frame 2 breaks the run
    };
    for (const auto& c : cases) {
        auto root = start();
        root->gotoAndStop(c.from);
        // Holding the old instance keeps its address from being reused, so unequal pointers really
        // mean a new object.
        auto before = root->child(c.name);
        ASSERT_NE(before, nullptr);
        root->gotoAndStop(c.to);
        auto after = root->child(c.name);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(before == after, c.same) << c.name << " " << c.from << "->" << c.to;
        // Takes this row's root off the stage before the next row starts another.
        rt.stage().removeAllChildren();
    }
}

// Keyframe 1 places the panel at x 0 and keyframe 3 at x 50. The same object follows both until
// setX; after that the jump to 3 no longer applies its 50.
TEST_F(TimelineFixture, KeptInstanceTakesTheNewKeyframeTransformUnlessCodeMovedIt) {
    auto root = start();
    auto panel = root->child("panel");
    root->gotoAndStop(3);
    EXPECT_EQ(panel->x(), 50);
    root->gotoAndStop(1);
    EXPECT_EQ(panel->x(), 0);
    panel->setX(7);  // code owns the transform from now on
    root->gotoAndStop(3);
    EXPECT_EQ(panel->x(), 7);
}

TEST_F(TimelineFixture, RemovalAndCreationFollowTheFrames) {
    auto root = start();
    EXPECT_NE(root->child("badge"), nullptr);
    root->gotoAndStop(2);
    EXPECT_EQ(root->child("badge"), nullptr);
    root->gotoAndStop(3);
    EXPECT_NE(root->child("badge"), nullptr);
}

TEST_F(TimelineFixture, FramesAreClampedToTheTimeline) {
    auto root = start();
    // Leaving frame 1 first makes the result 1 below the effect of the clamped goto and not a
    // leftover.
    root->gotoAndStop(3);
    root->gotoAndStop(0);
    EXPECT_EQ(root->currentFrame(), 1);
    root->gotoAndStop(-4);
    EXPECT_EQ(root->currentFrame(), 1);
    root->gotoAndStop(99);
    EXPECT_EQ(root->currentFrame(), 6);
    // The clamped goto also builds the last frame, whose panel is there to be found.
    EXPECT_EQ(root->child("panel")->name(), "panel");
}

TEST_F(TimelineFixture, RebuildFrameMakesFreshObjectsAndEndsTheOldScopes) {
    auto root = start();
    // Held by the test, so the object can still be examined after the timeline has let go of it.
    auto old = root->child("panel");
    bool oldActed = false;
    // Due after about three ticks, well within the five stepped below. It stays silent because the
    // removed clip's scope has ended.
    old->scope().delay(0.1, [&] { oldActed = true; });
    root->rebuildFrame();
    auto fresh = root->child("panel");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_TRUE(old->scope().ended());
    step(rt, 5);
    EXPECT_FALSE(oldActed);
}

TEST_F(TimelineFixture, ChildrenAddedByCodeStay) {
    auto root = start();
    auto extra = std::make_shared<Shape>();
    extra->setName("extra");
    root->addChild(extra);
    // The panel is replaced and the badge is gone by frame 5, yet the shape added by code stays
    // and remains topmost.
    root->gotoAndStop(5);
    EXPECT_EQ(root->child("extra"), extra);
    EXPECT_EQ(root->childIndex(extra.get()), static_cast<int>(root->numChildren()) - 1);
}

// Frame scripts: run on every entry, by goto, by nextFrame and by playing.
TEST(FrameScripts, RunOnEveryEntry) {
    Runtime rt;
    symbol(rt, "Root", {layer({key(1, 3)})});
    auto root = rt.startDocument("Root");
    root->stop();
    step(rt);
    std::vector<int> log;
    // Frame 1 was entered before its script existed, and adding a script doesn't run it for the
    // frame on show, so the log starts empty. The frame number is captured by value because f
    // changes with the loop.
    for (int f = 1; f <= 3; ++f) root->addFrameScript(f, [&log, f] { log.push_back(f); });

    root->gotoAndStop(2);
    EXPECT_EQ(log, (std::vector<int>{2}));
    root->gotoAndStop(2);  // the frame already shown is entered again
    EXPECT_EQ(log, (std::vector<int>{2, 2}));
    root->nextFrame();
    EXPECT_EQ(log, (std::vector<int>{2, 2, 3}));
    root->prevFrame();
    EXPECT_EQ(log, (std::vector<int>{2, 2, 3, 2}));
    root->play();
    step(rt);  // plays into 3
    step(rt);  // loops to 1
    EXPECT_EQ(log, (std::vector<int>{2, 2, 3, 2, 3, 1}));
    EXPECT_EQ(root->currentFrame(), 1);
}

TEST(FrameScripts, GotoInsideAScriptIsCarriedOutAfterIt) {
    Runtime rt;
    symbol(rt, "Target");
    // Labels map a name to a frame number; they are set on the returned definition before the
    // document starts.
    symbol(rt, "Root", {layer({key(1, 4), key(5, 1, {inst("Target", "target")})})}).labels["shop"] = 5;
    auto root = rt.startDocument("Root");
    root->stop();
    std::vector<std::string> log;
    // The goto in the middle changes the frame and its children immediately, but the script of
    // frame 5 waits until this one has returned. That is why "3 out" comes before "5" in the log.
    root->addFrameScript(3, [&] {
        log.push_back("3 in");
        root->gotoAndStop("shop");
        // The move has happened: the new frame's children are there already.
        log.push_back(root->child("target") ? "3 sees target" : "3 no target");
        log.push_back("3 out");
    });
    root->addFrameScript(5, [&] { log.push_back("5"); });
    // Both scripts have run by the time this call returns; no tick is needed.
    root->gotoAndStop(3);
    EXPECT_EQ(log, (std::vector<std::string>{"3 in", "3 sees target", "3 out", "5"}));
    EXPECT_EQ(root->currentFrame(), 5);
    EXPECT_EQ(root->currentLabel(), "shop");
}

TEST(FrameScripts, StopActionsStopBeforeTheScriptAndOneFrameClipsDoNotRepeat) {
    Runtime rt;
    symbol(rt, "Blink", {layer({key(1, 1)})});
    auto& anim = symbol(rt, "Anim", {layer({key(1, 4, {inst("Blink", "blink")})})});
    // Playback halts on entering frame 3, although the clip has four frames.
    anim.stops = {3};
    symbol(rt, "Root", {layer({key(1, 1, {inst("Anim", "anim")})})});
    auto root = rt.startDocument("Root");
    auto animClip = root->childAs<Clip>("anim");
    auto blink = animClip->childAs<Clip>("blink");
    ASSERT_TRUE(animClip && blink);
    // Starts as true, so a false at the end proves both that the script ran and that the clip had
    // already stopped by then.
    bool playingInScript = true;
    int blinkRuns = 0, rootRuns = 0;
    animClip->addFrameScript(3, [&] { playingInScript = animClip->isPlaying(); });
    blink->addFrameScript(1, [&] { ++blinkRuns; });
    root->addFrameScript(1, [&] { ++rootRuns; });
    // Seven steps would carry a looping four-frame clip past frame 3 and round again, so ending on
    // 3 shows that the stop held.
    step(rt, 7);
    EXPECT_EQ(animClip->currentFrame(), 3);
    EXPECT_FALSE(animClip->isPlaying());
    EXPECT_FALSE(playingInScript);
    EXPECT_EQ(blinkRuns, 0);  // a playing one-frame clip never re-enters its frame
    EXPECT_EQ(rootRuns, 0);
    // A stop isn't used up: playing from 1 passes through 2 and halts at 3 once more, with a step
    // to spare.
    animClip->gotoAndPlay(1);
    step(rt, 4);
    EXPECT_EQ(animClip->currentFrame(), 3);  // stops there again after playing through 2
}

// A class-linked clip: its constructor finds the children of its first frame.
class Screen : public Clip {
public:
    // Runs after the first frame's children are made and with the parent already set, so lookups
    // work here. What was found is stored in the members for the test to read afterwards.
    explicit Screen(const ClipInit& init) : Clip(init) {
        button = childAs<Clip>("button");
        label = childAs<TextField>("label");
        parentSeen = parent();
        siblingSeen = parent() && parent()->child("backdrop") != nullptr;
        // The listener has to be registered here, since the clip is put on the stage before the
        // test can get hold of it.
        scope().listen(*this, events::AddedToStage, [this](Event&) { addedToStage = true; });
        stop();
    }
    ClipPtr button;
    std::shared_ptr<TextField> label;
    // Compared with the root and never dereferenced by the test.
    Container* parentSeen = nullptr;
    bool siblingSeen = false;
    bool addedToStage = false;
};

TEST(ClassLinkage, ConstructorFindsFirstFrameChildrenAndGetsAddedToStage) {
    Runtime rt;
    rt.classes().add<Screen>("Screen");
    square(rt, "Button");
    // The first keyframe carries an instance, a text and a drawing, one of each kind of content a
    // constructor may look for.
    KeyframeDef k = key(1, 2, {inst("Button", "button", 5, 6)});
    TextDef t;
    t.name = "label";
    t.text = "Hello";
    k.texts.push_back(t);
    k.drawing = {rect(0, 0, 100, 100)};
    // The last argument links the symbol to the class registered under that name; without it a
    // plain Clip would be made.
    symbol(rt, "Screen", {layer({k})}, "Screen");
    // Frame 1 is empty on both layers, so backdrop and screen are created together by the goto.
    // The first layer is the lowest and is built first, which lets the screen see its sibling.
    symbol(rt, "Root", {layer({key(1, 1), key(2, 1, {inst("Button", "backdrop")})}),
                        layer({key(1, 1), key(2, 1, {inst("Screen", "screen")})})});
    auto root = rt.startDocument("Root");
    root->stop();
    root->gotoAndStop(2);
    auto screen = root->childAs<Screen>("screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->button, nullptr);
    EXPECT_EQ(screen->button->x(), 5);
    ASSERT_NE(screen->label, nullptr);
    EXPECT_EQ(screen->label->text(), "Hello");
    EXPECT_EQ(screen->parentSeen, root.get());
    EXPECT_TRUE(screen->siblingSeen);  // made before it, on a lower layer
    EXPECT_EQ(root->childIndex(root->child("backdrop").get()), 0);
    EXPECT_TRUE(screen->addedToStage);
    EXPECT_FALSE(screen->isPlaying());
    // The keyframe's drawing is one unnamed Shape at the bottom, keyed for the renderer.
    auto shape = std::dynamic_pointer_cast<Shape>(screen->childAt(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->name(), "");
    EXPECT_EQ(shape->artKey(), "Screen#0#1");
}

TEST(ClassLinkage, UnknownSymbolOrClassIsATraceLineAndNoObject) {
    Runtime rt;
    // The symbol exists but its class was not registered, a different case from the missing symbol
    // below; each leaves its own trace line.
    symbol(rt, "Ghost", {}, "NoSuchClass");
    EXPECT_EQ(rt.instantiate("Ghost"), nullptr);
    EXPECT_EQ(rt.instantiate("Missing"), nullptr);
    EXPECT_TRUE(rt.trace().contains("instantiate: symbol \"Ghost\" names unknown class \"NoSuchClass\""));
    EXPECT_TRUE(rt.trace().contains("instantiate: unknown symbol \"Missing\""));
}

TEST(Tick, NewClipEntersFrameOneInTheSameTickAndAdvancesFromTheNext) {
    Runtime rt;
    symbol(rt, "Anim", {layer({key(1, 5)})});
    symbol(rt, "Root", {layer({key(1, 1), key(2, 1, {inst("Anim", "anim")})})});
    auto root = rt.startDocument("Root");
    root->stop();
    // Within one tick the press creates the clip, its frame-1 script runs, and the tick callback
    // sees frame 1. The clip moves to frame 2 in the following tick, although the root itself
    // stays stopped.
    std::vector<std::string> log;
    // The root moves on a pointer press, in the input phase of the tick.
    rt.stage().addListener(events::PointerDown, [&](Event&) { root->gotoAndStop(2); });
    rt.scheduler().onTick([&] {
        if (auto a = root->childAs<Clip>("anim")) log.push_back("tick sees frame " + std::to_string(a->currentFrame()));
    });
    rt.stage().queuePointer(PointerAction::Down, 1, 1);
    bool scriptRanInTick = false;
    // Depends on being registered after the listener above: the clip it looks up is created by
    // that one, for the same press.
    rt.stage().addListener(events::PointerDown, [&](Event&) {
        root->childAs<Clip>("anim")->addFrameScript(1, [&] { scriptRanInTick = rt.inTick(); });
    });
    step(rt);
    EXPECT_TRUE(scriptRanInTick);
    step(rt);
    EXPECT_EQ(log, (std::vector<std::string>{"tick sees frame 1", "tick sees frame 2"}));
}

TEST(Motion, TransformIsInterpolatedOverTheSpan) {
    Runtime rt;
    square(rt, "Star");
    KeyframeDef a = key(1, 4, {inst("Star", "star", 0, 0)});
    // Set on the keyframe that starts the span; the values run towards those of the next keyframe,
    // at frame 5.
    a.motion = true;
    a.instances[0].alpha = 0;
    KeyframeDef b = key(5, 1, {inst("Star", "star", 100, 40)});
    symbol(rt, "Logo", {layer({a, b})});
    auto logo = std::dynamic_pointer_cast<Clip>(rt.instantiate("Logo"));
    logo->stop();
    auto star = logo->child("star");
    // Frame f lies (f - 1) / 4 of the way along. At frame 3 that is one half: x 50, y 20 and alpha
    // 0.5. The same star is moved throughout and never made anew.
    const double xs[] = {0, 25, 50, 75, 100};
    for (int f = 1; f <= 5; ++f) {
        logo->gotoAndStop(f);
        EXPECT_EQ(logo->child("star"), star);
        EXPECT_DOUBLE_EQ(star->x(), xs[f - 1]) << "frame " << f;
        EXPECT_DOUBLE_EQ(star->y(), xs[f - 1] * 0.4);
        EXPECT_DOUBLE_EQ(star->alpha(), f == 5 ? 1 : xs[f - 1] / 100);
    }
}

TEST(Masks, InstanceMaskNamesASibling) {
    Runtime rt;
    square(rt, "Pic");
    square(rt, "Hole");
    KeyframeDef k = key(1, 1, {inst("Hole", "hole"), inst("Pic", "pic")});
    // The mask is given by instance name and resolved among the siblings; index 1 is "pic", the
    // one to be masked.
    k.instances[1].maskName = "hole";
    symbol(rt, "Root", {layer({k})});
    auto root = rt.startDocument("Root");
    EXPECT_EQ(root->child("pic")->mask(), root->child("hole"));
    EXPECT_TRUE(root->child("hole")->isMask());
}

}  // namespace

namespace {

// Moves its parent on in its constructor, while the parent is still building the frame.
class Redirector : public Clip {
public:
    // At this point the parent is in the middle of making this very object for frame 1, a frame
    // the goto abandons.
    explicit Redirector(const ClipInit& init) : Clip(init) {
        if (auto* holder = dynamic_cast<Clip*>(parent())) holder->gotoAndStop(3);
    }
};

// Moves itself on in its constructor and finds the new frame's child at once.
class SelfMover : public Clip {
public:
    // Children change during the constructor, as soon as the goto is made, but the script of frame
    // 2 is held back until construction has ended. It is registered before the goto so that it is
    // in place when the frame is entered.
    explicit SelfMover(const ClipInit& init) : Clip(init) {
        addFrameScript(2, [this] { scriptSawSecond = child("second") != nullptr; });
        gotoAndStop(2);
        sawSecond = child("second") != nullptr;
        sawFirst = child("first") != nullptr;
    }
    // Each flag starts as the opposite of what the test expects, so a step that never runs shows
    // up as a failure.
    bool sawFirst = true, sawSecond = false, scriptSawSecond = false;
};

TEST(FrameScripts, GotosInConstructorsAreCarriedOut) {
    Runtime rt;
    rt.classes().add<Redirector>("Redirector");
    rt.classes().add<SelfMover>("SelfMover");
    square(rt, "Target");
    symbol(rt, "Redirector", {}, "Redirector");
    symbol(rt, "Mover", {layer({key(1, 1, {inst("Target", "first")}), key(2, 1, {inst("Target", "second")})})},
           "SelfMover");
    // The mover sits on the frame reached through the redirect, so its own goto is made while
    // another one is being carried out.
    symbol(rt, "Root", {layer({key(1, 1, {inst("Redirector", "redirect")}), key(2, 1),
                               key(3, 1, {inst("Target", "t"), inst("Mover", "mover")})})});
    auto root = rt.startDocument("Root");
    // The document has settled on frame 3 when startDocument returns, and the instance that caused
    // the move is gone.
    EXPECT_EQ(root->currentFrame(), 3);
    EXPECT_EQ(root->child("redirect"), nullptr);
    auto mover = root->childAs<SelfMover>("mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->sawSecond);
    EXPECT_FALSE(mover->sawFirst);
    EXPECT_TRUE(mover->scriptSawSecond);  // its frame script ran once construction was over
}

TEST(FrameScripts, AFailingScriptIsATraceLineAndARemovedClipsScriptNeverRuns) {
    Runtime rt;
    symbol(rt, "Child", {layer({key(1, 1)})});
    symbol(rt, "Root", {layer({key(1, 1), key(2, 1, {inst("Child", "child")}), key(3, 1)})});
    auto root = rt.startDocument("Root");
    root->stop();
    // The exception doesn't leave the goto below; it ends as a trace line, and the root stays on
    // the frame it reached.
    root->addFrameScript(2, [] { throw std::runtime_error("boom"); });
    root->gotoAndStop(2);
    EXPECT_TRUE(rt.trace().contains("frame script of \"\" at frame 2 failed: boom"));
    EXPECT_EQ(root->currentFrame(), 2);

    // The child enters frame 1 during a tick, then the root leaves frame 2 in the same
    // input phase: the child's frame-1 script must not run.
    root->gotoAndStop(1);
    bool childScriptRan = false;
    ClipPtr kept;  // held, so only its ended scope tells that it was removed
    rt.stage().addListener(events::PointerDown, [&](Event&) {
        root->addFrameScript(2, {});
        root->gotoAndStop(2);
        kept = root->childAs<Clip>("child");
        // The script belongs to the frame the child has just entered and is therefore waiting to
        // run. The next line removes the child before its turn comes.
        kept->addFrameScript(1, [&] { childScriptRan = true; });
        root->gotoAndStop(3);
    });
    // Queued and not sent directly, so that the listener runs inside a tick, where entered frames'
    // scripts wait for the input to be handled.
    rt.stage().queuePointer(PointerAction::Down, 0, 0);
    step(rt);
    EXPECT_FALSE(childScriptRan);
}

}  // namespace

namespace {

// The nesting limit cuts off the innermost copy, so the outermost call still returns an object.
TEST(ClassLinkage, ASymbolThatContainsItselfStopsWithATraceLine) {
    Runtime rt;
    symbol(rt, "Loop", {layer({key(1, 1, {inst("Loop", "again")})})});
    auto obj = rt.instantiate("Loop");
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(rt.trace().contains("instantiate: symbol \"Loop\" nested more than 100 deep (does it contain itself?)"));
}

}  // namespace

namespace {

class ScriptedOnFrameOne : public Clip {
public:
    // Counts entries into frame 1 from a script added in the constructor, when that frame has
    // already been entered.
    explicit ScriptedOnFrameOne(const ClipInit& init) : Clip(init) {
        addFrameScript(1, [this] { ++runs; });
    }
    int runs = 0;
};

TEST(FrameScripts, AClipMadeWithoutTheRegistryRunsItsFirstScriptOnceMade) {
    Runtime rt;
    symbol(rt, "Plain", {layer({key(1, 2)})});
    // Constructed directly from a ClipInit, so no registry is there to run the waiting script when
    // the constructor is done. Adding the clip to the stage doesn't run it either; the next tick
    // does, once.
    auto clip = std::make_shared<ScriptedOnFrameOne>(ClipInit{&rt, rt.art().find("Plain")});
    rt.stage().addChild(clip);
    EXPECT_EQ(clip->runs, 0);  // registered in the constructor, after frame 1 was entered
    rt.tick();
    EXPECT_EQ(clip->runs, 1);
}

}  // namespace
