// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "ArtFixture.h"
#include "engine/display/Shape.h"

using namespace pv;
using namespace pv::fixture;

namespace {

// The rectangle is drawn at x, y in the shape's own space; the shape itself stays at its default
// position.
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Position goes to the clip and size to the unnamed shape inside it. A "button" at 10,10 with size
// 50, put into a "panel" at 100,100, therefore covers 110 to 160 on the stage. hitObject and event
// targets report the named clip, while dropTarget gives the inner shape, so drop tests look at its
// parent.
std::shared_ptr<Clip> clipWith(const std::string& name, double x, double y, double w, double h) {
    auto c = std::make_shared<Clip>();
    c->setName(name);
    c->addChild(box("", 0, 0, w, h));
    c->setPosition(x, y);
    return c;
}

// GoogleTest makes a new instance for each test, so the stage and the log start out empty.
struct PointerFixture : ::testing::Test {
    Runtime rt;
    std::vector<std::string> log;
    // Logs the object whose listener runs, then the object that was hit, as in "mouseDown@panel
    // target button". The lambda keeps the pointer type and not a copy of its text, so the string
    // must outlive the listener.
    void record(DisplayObject& o, const char* type) {
        o.addListener(type, [this, type](Event& e) {
            log.push_back(std::string(type) + "@" + e.currentTarget->name() + " target " + e.target->name());
        });
    }
};

TEST_F(PointerFixture, EventsBubbleFromTheTopmostTargetToTheStage) {
    auto panel = clipWith("panel", 100, 100, 300, 300);
    auto button = clipWith("button", 10, 10, 50, 50);
    panel->addChild(button);
    rt.stage().addChild(panel);
    // The casts give the braced list one element type; a Clip pointer and a Stage pointer side by
    // side would not let it be deduced.
    for (DisplayObject* o : {static_cast<DisplayObject*>(button.get()), static_cast<DisplayObject*>(panel.get()),
                             static_cast<DisplayObject*>(&rt.stage())})
        record(*o, events::PointerDown);
    // 120,120 on the stage is 20,20 in the panel and 10,10 in the button, so the deepest clip is
    // the target and the log runs outward from it.
    rt.stage().pointerAction(PointerAction::Down, 120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@button target button", "mouseDown@panel target button",
                                             "mouseDown@stage target button"}));
    log.clear();
    rt.stage().pointerAction(PointerAction::Down, 5, 5);  // nothing there: the stage is the target
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@stage target stage"}));
}

TEST_F(PointerFixture, PointerFlagsChooseTheTarget) {
    struct Case {
        bool panelMouseChildren, panelMouseEnabled, buttonMouseEnabled, buttonVisible;
        const char* target;
        // Last in the struct and with a default, so that rows which don't scale the button can
        // leave it out.
        double buttonScale = 1;
    };
    const Case cases[] = {
        {true, true, true, true, "button"},
        {false, true, true, true, "panel"},     // the container answers for its subtree
        {true, true, false, true, "panel"},     // the pointer passes through the button
        {false, false, true, true, "under"},    // a pointer-transparent overlay
        {true, true, true, false, "panel"},     // hidden objects are not hit
        {true, true, true, true, "panel", 0},   // a button scaled to 0 covers nothing
    };
    for (const auto& c : cases) {
        // A Runtime of its own for each row keeps the previous row's clips from being hit.
        Runtime r;
        auto under = clipWith("under", 0, 0, 500, 500);
        auto panel = clipWith("panel", 100, 100, 300, 300);
        auto button = clipWith("button", 10, 10, 50, 50);
        panel->addChild(button);
        r.stage().addChild(under);
        r.stage().addChild(panel);
        panel->setMouseChildren(c.panelMouseChildren);
        panel->setMouseEnabled(c.panelMouseEnabled);
        button->setMouseEnabled(c.buttonMouseEnabled);
        button->setVisible(c.buttonVisible);
        button->setScale(c.buttonScale);
        // The point lies inside all three clips, so the flags alone decide. With both panel flags
        // off, for example, neither panel nor button answers and "under" is found.
        auto hit = r.stage().hitObject(120, 120);
        ASSERT_NE(hit, nullptr) << c.target;
        EXPECT_EQ(hit->name(), c.target);
        // Far from the button's drawing: only a flattened transform could map it inside.
        EXPECT_FALSE(button->hitTestPoint(390, 390, true));
    }
}

TEST_F(PointerFixture, ClickNeedsDownAndUpOnTheSameObjectAndOverOutFollowThePointer) {
    auto a = clipWith("a", 0, 0, 100, 100);
    auto b = clipWith("b", 200, 0, 100, 100);
    rt.stage().addChild(a);
    rt.stage().addChild(b);
    for (auto* o : {a.get(), b.get()})
        for (const char* t : {events::Click, events::PointerOver, events::PointerOut}) record(*o, t);
    // The actions are queued and one tick works through them in order. The first move enters a,
    // the move to 250 leaves a before it enters b, and neither button press adds to the log by
    // itself.
    auto& st = rt.stage();
    st.queuePointer(PointerAction::Move, 50, 50);
    st.queuePointer(PointerAction::Down, 50, 50);
    // Released ten pixels away from the press: a click asks for the same object, not the same
    // point.
    st.queuePointer(PointerAction::Up, 60, 60);      // click on a
    st.queuePointer(PointerAction::Down, 60, 60);
    st.queuePointer(PointerAction::Move, 250, 50);
    st.queuePointer(PointerAction::Up, 250, 50);     // pressed on a, released on b: no click
    rt.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver@a target a", "click@a target a", "mouseOut@a target a",
                                             "mouseOver@b target b"}));
}

// The knob's origin is at 120,80 on the stage, from the parent's 100,50 plus 20,30. Passing true
// to startDrag keeps the distance between pointer and origin; passing false drops it.
TEST_F(PointerFixture, DragKeepsTheOffsetAndStaysInBoundsOfZeroHeight) {
    auto parent = std::make_shared<Clip>();
    parent->setPosition(100, 50);
    auto knob = clipWith("knob", 20, 30, 10, 10);
    parent->addChild(knob);
    rt.stage().addChild(parent);
    auto& st = rt.stage();
    st.pointerAction(PointerAction::Down, 125, 85);  // 5 right of and 5 below the knob's origin
    // Bounds are in the parent's space: x may run from 0 to 200 and y has the single value 30. The
    // press must come first, because the offset of 5,5 is taken from where the pointer already is.
    knob->startDrag(true, Rect::of(0, 30, 200, 0));
    // In the parent the pointer is at 65,250; less the offset that is 60,245, and y is then pulled
    // back to 30.
    st.pointerAction(PointerAction::Move, 165, 300);
    EXPECT_DOUBLE_EQ(knob->x(), 60);
    EXPECT_DOUBLE_EQ(knob->y(), 30);  // held on the line
    // 1000 becomes 900 in the parent and 895 without the offset, which the bounds cut to 200.
    st.pointerAction(PointerAction::Move, 1000, -50);
    EXPECT_DOUBLE_EQ(knob->x(), 200);
    EXPECT_DOUBLE_EQ(knob->y(), 30);
    knob->stopDrag();
    // With the drag ended, a move no longer reaches the knob, which stays where the bounds left
    // it.
    st.pointerAction(PointerAction::Move, 120, 80);
    EXPECT_DOUBLE_EQ(knob->x(), 200);

    knob->startDrag(false);  // the registration point snaps to the pointer
    // No bounds this time: 130,90 less the parent's 100,50 puts the origin at 30,40.
    st.pointerAction(PointerAction::Move, 130, 90);
    EXPECT_DOUBLE_EQ(knob->x(), 30);
    EXPECT_DOUBLE_EQ(knob->y(), 40);
}

TEST_F(PointerFixture, OutsideTheStageNothingIsHitButTheStageStillHearsThePointer) {
    // A strip that runs past the right edge, under a panel that covers only the stage.
    auto strip = clipWith("strip", 0, 300, 2000, 200);
    auto panel = clipWith("panel", 0, 0, Stage::Width, Stage::Height);
    rt.stage().addChild(strip);
    rt.stage().addChild(panel);
    auto item = clipWith("item", 600, 300, 20, 20);
    rt.stage().addChild(item);
    for (DisplayObject* o : {static_cast<DisplayObject*>(strip.get()), static_cast<DisplayObject*>(&rt.stage())})
        record(*o, events::Click);
    // The first point lies on the strip's drawing yet hits nothing, since it is past the stage's
    // edge. At 1280 the panel still answers. The item ends at x 620, so 640,400 misses it and
    // finds the panel, which lies above the strip.
    struct Case {
        double x, y;
        const char* hit;  // "" for none
    } cases[] = {{1450, 400, ""}, {-5, 400, ""}, {640, 805, ""}, {640, -1, ""}, {1280, 400, "panel"}, {640, 400, "panel"}};
    for (const Case& c : cases) {
        DisplayObjectPtr hit = rt.stage().hitObject(c.x, c.y);
        EXPECT_EQ(hit ? hit->name() : "", c.hit) << c.x << "," << c.y;
    }
    // The strip is drawn here and has a click listener too, so a single log entry shows that it
    // was passed over.
    rt.stage().pointerAction(PointerAction::Down, 1450, 400);
    rt.stage().pointerAction(PointerAction::Up, 1450, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"click@stage target stage"}));
    // A drag goes on following the pointer beyond the edge, and has no drop target there.
    item->startDrag(false);
    rt.stage().pointerAction(PointerAction::Move, 1500, 420);
    // The item is a direct child of the stage and was dragged without an offset, so its x equals
    // the pointer's.
    EXPECT_DOUBLE_EQ(item->x(), 1500);
    EXPECT_EQ(item->dropTarget(), nullptr);
}

TEST_F(PointerFixture, AnObjectThatAsksForPressesTakesThemWithinAMarginAndTheNearerWins) {
    // A screen that listens for presses itself, with two buttons 30 apart on it, a thin bar
    // that only listens for clicks, a picture that asks for nothing, and a panel over the right.
    auto screen = clipWith("screen", 0, 0, Stage::Width, Stage::Height);
    auto a = clipWith("a", 100, 100, 40, 40);
    auto b = clipWith("b", 170, 100, 40, 40);
    auto bar = clipWith("bar", 100, 300, 200, 4);
    auto picture = clipWith("picture", 500, 100, 40, 40);
    auto panel = clipWith("panel", 700, 0, 580, 800);
    auto under = clipWith("under", 720, 100, 40, 40);  // beneath the panel
    for (auto& o : {a, b, bar, picture, under}) screen->addChild(o);
    rt.stage().addChild(screen);
    rt.stage().addChild(panel);
    screen->addListener(events::PointerDown, [](Event&) {});
    a->setButtonMode(true);
    b->addListener(events::PointerDown, [](Event&) {});
    bar->addListener(events::Click, [](Event&) {});
    under->setButtonMode(true);
    struct Case {
        double x, y;
        const char* target;
    } cases[] = {
        {120, 120, "a"},                       // on its picture
        {150, 120, "a"},                       // 10 beside a, 20 beside b: the nearer
        {162, 120, "b"},                       // 22 from a, 8 from b
        {100 - Stage::HitMargin + 1, 120, "a"},  // at the margin's edge
        {100 - Stage::HitMargin - 1, 120, "screen"},
        {200, 290, "bar"},                     // 10 above a thin bar
        {520, 155, "screen"},                  // beside a picture that asks for nothing
        {705, 120, "panel"},                   // on the panel: what lies beneath it is covered
        {-5, 120, ""},                         // off the stage nothing is hit
    };
    for (const Case& c : cases) {
        DisplayObjectPtr t = rt.stage().pointerTarget(c.x, c.y);
        EXPECT_EQ(t ? t->name() : "", c.target) << c.x << "," << c.y;
    }
    // A press in the margin and its release on the picture are a click on the button.
    record(*a, events::Click);
    rt.stage().pointerAction(PointerAction::Down, 150, 120);
    rt.stage().pointerAction(PointerAction::Up, 120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"click@a target a"}));
}

TEST_F(PointerFixture, AReleasePastTheStageEdgeEndsThePressLikeOneOnTheStageButIsNoClick) {
    // A screen with a tool: the screen listens for the release, as a drag or a stroke does.
    auto screen = clipWith("screen", 0, 0, Stage::Width, Stage::Height);
    auto tool = clipWith("tool", 600, 300, 40, 40);
    screen->addChild(tool);
    rt.stage().addChild(screen);
    record(*screen, events::PointerUp);
    record(*tool, events::Click);
    record(rt.stage(), events::PointerUp);
    struct Case {
        const char* what;
        double x, y;
        std::vector<std::string> heard;
    } cases[] = {
        {"on the stage, beside the tool", 100, 100, {"mouseUp@screen target screen", "mouseUp@stage target screen"}},
        {"on the left letterbox bar", -30, 400, {"mouseUp@screen target tool", "mouseUp@stage target tool"}},
        {"past the window's bottom edge", 640, 900, {"mouseUp@screen target tool", "mouseUp@stage target tool"}},
        {"back on the tool: a click", 610, 310,
         {"mouseUp@screen target tool", "mouseUp@stage target tool", "click@tool target tool"}},
    };
    for (const Case& c : cases) {
        log.clear();
        rt.stage().pointerAction(PointerAction::Down, 610, 310);
        rt.stage().pointerAction(PointerAction::Up, c.x, c.y);
        EXPECT_EQ(log, c.heard) << c.what;
    }
    // A press that began off the stage has nothing to end: its release goes to the stage alone.
    log.clear();
    rt.stage().pointerAction(PointerAction::Down, -30, 400);
    rt.stage().pointerAction(PointerAction::Up, -30, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp@stage target stage"}));
}

TEST_F(PointerFixture, DropTargetIsTheTopmostDrawnObjectUnderTheDraggedOne) {
    auto basket = clipWith("basket", 0, 0, 200, 200);
    auto lid = clipWith("lid", 0, 0, 100, 50);
    basket->addChild(lid);
    auto item = clipWith("item", 300, 300, 20, 20);
    rt.stage().addChild(basket);
    rt.stage().addChild(item);
    item->startDrag(false);
    // The item's origin snaps to the pointer, so the item itself is the topmost drawing there and
    // has to be skipped. The lid ends at y 50, which leaves the basket's own shape.
    rt.stage().pointerAction(PointerAction::Move, 50, 150);
    auto drop = item->dropTarget();
    ASSERT_NE(drop, nullptr);  // the basket's shape, not the item itself above it
    EXPECT_EQ(drop->parent(), basket.get());
    // Now inside the lid, which was added after the basket's shape and so lies above it.
    rt.stage().pointerAction(PointerAction::Move, 50, 20);
    EXPECT_EQ(item->dropTarget()->parent(), lid.get());
    // Nothing but the dragged item is drawn here, and the stage doesn't count as a drop target.
    rt.stage().pointerAction(PointerAction::Move, 700, 700);
    EXPECT_EQ(item->dropTarget(), nullptr);
}

// A drop target looked for within a game's clip is not hidden by what lies above that clip.
TEST_F(PointerFixture, DropTargetWithinAnObjectLooksOnlyAmongItsDescendants) {
    auto game = clipWith("game", 0, 0, 400, 400);
    game->setPosition(100, 0);
    // On the stage the basket covers 150 to 250 across and 50 to 150 down, because the game sits
    // at x 100.
    auto basket = clipWith("basket", 50, 50, 100, 100);
    game->addChild(basket);
    auto item = clipWith("item", 300, 300, 20, 20);
    game->addChild(item);
    auto confetti = clipWith("confetti", 0, 0, 1280, 800);
    rt.stage().addChild(game);
    rt.stage().addChild(confetti);
    item->startDrag(false);
    rt.stage().pointerAction(PointerAction::Move, 200, 100);
    EXPECT_EQ(item->dropTarget()->parent(), confetti.get());
    EXPECT_EQ(item->dropTarget(game.get())->parent(), basket.get());
    // 20,300 within the game: left of and below the basket, but still on the game's rectangle.
    rt.stage().pointerAction(PointerAction::Move, 120, 300);
    EXPECT_EQ(item->dropTarget(game.get())->parent(), game.get());  // the game's own drawing
    rt.stage().removeChild(game.get());
    EXPECT_EQ(item->dropTarget(game.get()), nullptr);  // off the stage: nothing to drop on
}

// Turning by 90 degrees maps x,y to -y,x, so the inner box covers -10 to 0 across. Its position
// moves that to 0 to 10 in the outer clip, and scale 2 plus 100 gives 100 to 120 on the stage. The
// tolerances absorb the rounding of the rotation.
TEST_F(PointerFixture, BoundsAndCoordinateSpaces) {
    auto outer = std::make_shared<Clip>();
    outer->setPosition(100, 100);
    outer->setScale(2);
    auto inner = clipWith("inner", 10, 0, 10, 10);
    inner->setRotation(90);
    outer->addChild(inner);
    rt.stage().addChild(outer);
    Rect b = inner->boundsInStage();
    EXPECT_NEAR(b.x, 100, 1e-9);
    EXPECT_NEAR(b.y, 100, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
    // Measured in the outer clip's space its scale doesn't count, hence a width of 10 and not 20.
    Rect inOuter = inner->getBounds(outer.get());
    EXPECT_NEAR(inOuter.x, 0, 1e-9);
    EXPECT_NEAR(inOuter.width, 10, 1e-9);
    // 10,0 turns to 0,10, moves to 10,10 in the outer clip and lands on 120,120.
    Point g = inner->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 120, 1e-9);
    Point l = inner->globalToLocal(g);
    EXPECT_NEAR(l.x, 10, 1e-9);
    EXPECT_NEAR(l.y, 0, 1e-9);
    // Covers 115 to 165, so it overlaps the last five units of the inner box. The point 130,130
    // tested below lies on this clip but outside the inner one.
    auto other = clipWith("other", 115, 115, 50, 50);
    rt.stage().addChild(other);
    EXPECT_TRUE(inner->hitTestObject(*other));
    EXPECT_TRUE(inner->hitTestPoint(110, 110, true));
    EXPECT_FALSE(inner->hitTestPoint(130, 130, true));
    // A value that is not a number leaves the transform as it was.
    inner->setX(std::nan(""));
    // Infinity is refused just like NaN, so scaleX keeps its initial 1.
    inner->setScale(INFINITY);
    EXPECT_EQ(inner->x(), 10);
    EXPECT_EQ(inner->scaleX(), 1);
}

}  // namespace

namespace {

TEST(StageState, HandCursorQualityAndFrameRate) {
    Runtime rt;
    auto button = std::make_shared<Clip>();
    auto face = std::make_shared<Shape>();
    face->graphics().drawRect(0, 0, 50, 50);
    button->addChild(face);
    button->setButtonMode(true);
    rt.stage().addChild(button);
    // The pointer is over the face, a plain child; button mode set on its parent is enough for the
    // hand cursor.
    rt.stage().pointerAction(PointerAction::Move, 10, 10);
    EXPECT_TRUE(rt.stage().handCursorWanted());
    rt.stage().pointerAction(PointerAction::Move, 100, 100);
    EXPECT_FALSE(rt.stage().handCursorWanted());

    // Quality is held between 1 and 3, so 0 becomes 1 and 9 becomes 3. The first pair names the
    // element type for the braces after it.
    for (auto [in, out] : {std::pair{0, 1}, {2, 2}, {3, 3}, {9, 3}}) {
        rt.stage().setQuality(in);
        EXPECT_EQ(rt.stage().quality(), out);
    }
    // Zero is a valid rate and a negative one ends up as zero.
    rt.stage().setFrameRate(0);
    EXPECT_EQ(rt.stage().frameRate(), 0);
    rt.stage().setFrameRate(-5);
    EXPECT_EQ(rt.stage().frameRate(), 0);
    rt.stage().setFrameRate(30);
    EXPECT_EQ(rt.stage().frameRate(), 30);
}

}  // namespace
