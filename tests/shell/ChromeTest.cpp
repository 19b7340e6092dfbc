// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The shared game chrome: the leave-game panel, the reward fanfare and the finish to the hub,
// the stored-choice and avatar displays, and the googly eyes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Scope.h"
#include "kit/Data.h"
#include "kit/GooglyEyes.h"
#include "kit/IndexedName.h"
#include "kit/ItemStepping.h"
#include "kit/LeaveGamePanel.h"
#include "kit/RewardFanfare.h"
#include "kit/StoredChoices.h"
#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// A game that composes the leave-game panel; what it does on "yes" is set per test.
struct PanelGame : Clip {
    static inline bool saves = true;
    static inline int cleanUps = 0;
    explicit PanelGame(const ClipInit& init)
        : Clip(init), panel(*this, LeaveGamePanel::Options{"back", saves, [] { ++cleanUps; }, {"ends/won"}}) {}
    LeaveGamePanel panel;
};

struct PanelWorld : World {
    explicit PanelWorld(bool saves) {
        PanelGame::saves = saves;
        PanelGame::cleanUps = 0;
        rt().classes().add<PanelGame>("PanelGame");
        addRootArt();
        ArtLibrary& art = rt().art();
        addButtonSymbol(art, "YesBtn");
        addButtonSymbol(art, "NoBtn");
        addButtonSymbol(art, "WonPanel");
        SymbolDef& ends = addSymbol(art, "Ends");
        addKeyframe(ends, "panels", 1).instances.push_back(instance("WonPanel", "won", 640, 400));
        SymbolDef& panelArt = addSymbol(art, "BackPanel");
        auto& kf = addKeyframe(panelArt, "buttons", 1);
        addBox(kf, -300, -200, 600, 400);
        kf.instances.push_back(instance("YesBtn", "yes", -120, 0));
        kf.instances.push_back(instance("NoBtn", "no", 120, 0));
        SymbolDef& game = addSymbol(art, "Game", "PanelGame");
        auto& g = addKeyframe(game, "ui", 1);
        g.instances.push_back(instance("BackButton", "back", 80, 80));
        g.instances.push_back(instance("Ends", "ends"));
        g.instances.push_back(instance("BackPanel", "back_pannel", 640, 400));
        for (auto& layer : art.mutableSymbols()["Root"].layers) {
            for (auto& k : layer.keyframes) {
                if (k.start == 7 && !k.instances.empty()) k.instances[0] = instance("Game", "game");
            }
        }
        root = std::dynamic_pointer_cast<MainClass>(start());
        root->gotoAndStop(2);  // the title hides the quit panel
        root->gotoAndStop(7);
        frame();
        panel = find("game/back_pannel");
        end = find("game/ends/won");
        end->setVisible(false);
    }
    std::shared_ptr<MainClass> root;
    DisplayObjectPtr panel, end;
};

// Follows one full open and close. The panel rests hidden at scale 0, and "no" must bring it back
// to that state without leaving frame 7.
TEST(LeaveGamePanel, OpensWithABackOutTweenAndClosesWithBackInThenHides) {
    PanelWorld w(true);
    ASSERT_TRUE(w.panel);
    EXPECT_FALSE(w.panel->visible());
    EXPECT_EQ(w.panel->scaleX(), 0);
    EXPECT_EQ(w.panel->scaleY(), 0);

    w.click(*w.find("game/back"));
    EXPECT_TRUE(w.panel->visible());
    EXPECT_EQ(w.playsOf("PanelSound").size(), 1u);
    // The overshoot lies between the start and the end of the tween, so the scale is sampled on
    // each frame; the final value alone would be 1 with or without it.
    double peak = 0;
    for (int i = 0; i < 12; ++i) {
        w.frame();
        peak = std::max(peak, w.panel->scaleX());
    }
    EXPECT_GT(peak, 1.0);  // back-out overshoots before settling
    EXPECT_DOUBLE_EQ(w.panel->scaleX(), 1);
    EXPECT_DOUBLE_EQ(w.panel->scaleY(), 1);

    w.click(*w.find("game/back_pannel/no"));
    EXPECT_EQ(w.playsOf("PanelSound").size(), 2u);
    // The 4 frames here and the 8 below make up the 12 that the closing is given. Hiding waits for
    // the tween to end, or the panel would vanish at once instead of shrinking.
    w.frames(4);
    EXPECT_TRUE(w.panel->visible());  // still closing
    w.frames(8);
    EXPECT_FALSE(w.panel->visible());
    EXPECT_DOUBLE_EQ(w.panel->scaleX(), 0);
    EXPECT_EQ(w.root->currentFrame(), 7);
}

// Guards the hide that ends the closing tween: reopening must cancel it, or it would hide the
// panel that was just opened again.
TEST(LeaveGamePanel, BackDuringTheClosingTweenReopensAndStaysOpen) {
    PanelWorld w(true);
    w.click(*w.find("game/back"));
    w.frames(12);
    w.click(*w.find("game/back_pannel/no"));
    // Seven frames in, the scale is between 0 and 1 and the hide has yet to come.
    w.frames(7);
    double midway = w.panel->scaleX();
    EXPECT_LT(midway, 1);  // on its way down (back-in first swells a little)
    EXPECT_GT(midway, 0);
    EXPECT_TRUE(w.panel->visible());
    w.click(*w.find("game/back"));
    // Runs past the point where the interrupted closing would have ended, at most 5 frames on, so
    // a leftover hide would show up here.
    w.frames(15);
    EXPECT_TRUE(w.panel->visible());
    EXPECT_DOUBLE_EQ(w.panel->scaleX(), 1);
}

// Runs "yes" with saving on and off. The clean-up, the button sound and the way out through
// "loading" are the same in both; only the store file differs.
TEST(LeaveGamePanel, YesCleansUpSavesPerTheGameAndLeavesThroughLoading) {
    for (bool saves : {true, false}) {
        PanelWorld w(saves);
        Data::decoArray[2] = 4;
        w.click(*w.find("game/back"));
        w.frames(12);
        w.click(*w.find("game/back_pannel/yes"));
        EXPECT_EQ(PanelGame::cleanUps, 1);
        EXPECT_EQ(w.root->currentLabel(), "loading");
        EXPECT_FALSE(w.find("game"));
        EXPECT_EQ(w.playsOf("ButtonSound").size(), 1u);
        // Read right after the click, before time moves on, so the save has to happen on leaving
        // and not later. With saving off the file must not exist at all.
        EXPECT_EQ(std::filesystem::exists(w.dataDir() / "PosyvaleV2.json"), saves) << "saves " << saves;
        w.seconds(2);
        EXPECT_EQ(w.root->currentLabel(), "LS");
    }
}

TEST(LeaveGamePanel, WithAnEndPanelUpBackLeadsHomeAtOnce) {
    PanelWorld w(true);
    w.end->setVisible(true);
    w.click(*w.find("game/back"));
    EXPECT_EQ(PanelGame::cleanUps, 1);
    EXPECT_EQ(w.root->currentLabel(), "loading");
    EXPECT_TRUE(w.playsOf("PanelSound").empty());
    EXPECT_TRUE(std::filesystem::exists(w.dataDir() / "PosyvaleV2.json"));
}

TEST(LeaveGamePanel, AnOpenPanelClosesAtOnceWhenAnEndPanelComesUp) {
    struct Case {
        const char* name;
        int ticksOpen;  // after "back": mid-tween or settled
        bool endParentHidden;
    };
    for (const Case& c : {Case{"while opening", 3, false}, Case{"open", 12, false}, Case{"end's parent hidden", 12, true}}) {
        SCOPED_TRACE(c.name);
        PanelWorld w(true);
        w.click(*w.find("game/back"));
        w.frames(c.ticksOpen);
        ASSERT_TRUE(w.panel->visible());
        w.end->setVisible(true);
        if (c.endParentHidden) w.find("game/ends")->setVisible(false);
        w.frames(15);
        EXPECT_EQ(w.panel->visible(), c.endParentHidden);
        if (c.endParentHidden) continue;
        EXPECT_EQ(w.panel->scaleX(), 0);
        // The end's own buttons take the taps; "back" still leads home directly.
        w.click(*w.find("game/back"));
        EXPECT_FALSE(w.panel->visible());
        EXPECT_EQ(w.root->currentLabel(), "loading");
    }
}

TEST(RewardFanfare, PlaysTheRootFanfareFromFrameTwoAndTheBell) {
    PanelWorld w(true);
    auto fanfare = w.findClip("rewardAnim");
    ASSERT_TRUE(fanfare);
    EXPECT_EQ(fanfare->currentFrame(), 1);
    // The fanfare sits on the root, yet the call is handed the game clip: a game can start it
    // without holding the root itself.
    RewardFanfare::playRewardFanfare(*w.find("game"));
    EXPECT_EQ(fanfare->currentFrame(), 2);
    EXPECT_TRUE(fanfare->isPlaying());
    auto bells = w.playsOf("Bell");
    ASSERT_EQ(bells.size(), 1u);
    EXPECT_DOUBLE_EQ(bells[0].gain, 0.5);
}

TEST(RewardFanfare, FinishToHubGoesToTheHubAfterOneAndAHalfSeconds) {
    PanelWorld w(true);
    RewardFanfare::gotols(*w.find("game"));
    // 1.4 seconds is just short of the delay, and the further 0.2 makes 1.6, so the two checks
    // bracket the 1.5 seconds.
    w.seconds(1.4);
    EXPECT_EQ(w.root->currentFrame(), 7);
    w.seconds(0.2);
    EXPECT_EQ(w.root->currentLabel(), "LS");
}

TEST(RewardFanfare, AFinishDueAfterItsScreenWasLeftDoesNotAct) {
    PanelWorld w(true);
    RewardFanfare::gotols(*w.find("game"));
    // Leaves the game's screen while the finish is still pending. If the timer outlived that
    // screen, it would pull the player from frame 8 to the hub within the 2 seconds.
    w.root->gotoAndStop(8);
    w.seconds(2);
    EXPECT_EQ(w.root->currentFrame(), 8);
}

// A container of variant clips (5 frames each) named as given.
ClipPtr choiceArt(World& w, const std::vector<std::string>& names) {
    ArtLibrary& art = w.rt().art();
    SymbolDef& variants = addSymbol(art, "Variants", "", 5, {1});
    // One keyframe spans all 5 frames, so each frame number a test stores can be shown.
    addBox(addKeyframe(variants, "art", 1, 5), 0, 0, 10, 10);
    SymbolDef& holder = addSymbol(art, "Choices");
    auto& kf = addKeyframe(holder, "items", 1);
    for (const auto& n : names) kf.instances.push_back(instance("Variants", n));
    return std::dynamic_pointer_cast<Clip>(w.rt().instantiate("Choices"));
}

// The name must be one the container was built with, as the child is used at once.
int frameOf(const ClipPtr& c, const std::string& name) { return c->childAs<Clip>(name)->currentFrame(); }

TEST(StoredChoices, ScanningShowsEachHolderAndItsExtraAtTheStoredFrame) {
    World w;
    // Set after the World, whose constructor puts the tables back to their defaults. Holder n
    // reads entry n and slot 0 has no holder, so holder_1 shows frame 2 and holder_4 shows frame
    // 5.
    Data::dogHouseArray = {0, 2, 3, 4, 5};
    // extra_2 stands before holder_2 on purpose: it takes entry 2, which is 3, wherever it comes
    // in the list.
    auto c = choiceArt(w, {"holder_1", "extra_2", "holder_2", "holder_3", "decor", "holder_4"});
    StoredChoices::showStoredChoices(*c, Data::Table::DogHouse);
    EXPECT_EQ(frameOf(c, "holder_1"), 2);
    EXPECT_EQ(frameOf(c, "holder_2"), 3);
    EXPECT_EQ(frameOf(c, "extra_2"), 3);
    EXPECT_EQ(frameOf(c, "holder_3"), 4);
    EXPECT_EQ(frameOf(c, "holder_4"), 5);
    EXPECT_EQ(frameOf(c, "decor"), 1);  // not a holder: left alone
    EXPECT_FALSE(c->childAs<Clip>("holder_4")->isPlaying());
}

TEST(StoredChoices, TheFixedRangeNeedsEveryHolderAndTracesAMissingOne) {
    World w;
    Data::decoArray = {0, 2, 3, 4, 5, 1, 1, 1, 1, 1};
    auto c = choiceArt(w, {"holder_1", "holder_2", "holder_4", "extra_4"});
    // The range form asks for holder_1 to holder_4 by name instead of scanning the children. The
    // absent holder_3 costs a trace line, and the walk goes on to holder_4 and its extra.
    StoredChoices::showStoredChoices(*c, Data::Table::Deco, 1, 4);
    EXPECT_EQ(frameOf(c, "holder_1"), 2);
    EXPECT_EQ(frameOf(c, "holder_4"), 5);
    EXPECT_EQ(frameOf(c, "extra_4"), 5);
    EXPECT_TRUE(w.traced("art: \"\" has no child \"holder_3\""));
}

TEST(StoredChoices, TheAvatarWearsTheDressOrTheTwoPieces) {
    for (bool dress : {true, false}) {
        World w;
        Data::dress = dress;
        // Entry 6 is the dress, while entries 4 and 5 are the two pieces. The values differ from
        // the first frame so that the frame checks below can't pass by chance.
        Data::dressupArray = {0, 2, 2, 2, 3, 3, 4, 1, 1};
        auto girl = choiceArt(w, {"holder_1", "holder_2", "extra_2", "holder_3", "holder_4", "extra_4", "holder_5",
                                  "holder_6"});
        StoredChoices::showAvatarOutfit(*girl);
        EXPECT_EQ(girl->child("holder_6")->visible(), dress);
        for (const char* part : {"holder_4", "holder_5", "extra_4"}) {
            EXPECT_EQ(girl->child(part)->visible(), !dress) << part;
        }
        // Frames are set whether or not the part is visible: extra_4 takes entry 4, which is 3,
        // and holder_6 takes entry 6, which is 4, in both rounds.
        EXPECT_EQ(frameOf(girl, "extra_4"), 3);
        EXPECT_EQ(frameOf(girl, "holder_6"), 4);
        EXPECT_TRUE(girl->child("holder_3")->visible());
    }
}

TEST(IndexedName, TheNumberIsTheTextAfterTheFirstUnderscore) {
    EXPECT_EQ(IndexedName::number("holder_3"), 3);
    EXPECT_EQ(IndexedName::number("holder_12"), 12);
    EXPECT_EQ(IndexedName::number("holder_"), std::nullopt);
    // The text after the first underscore is "holder_3", which is no number, so the name has none.
    // A number followed by other text, as in "3b", is refused as a whole.
    EXPECT_EQ(IndexedName::number("my_holder_3"), std::nullopt);
    EXPECT_EQ(IndexedName::number("holder_3b"), std::nullopt);
}

TEST(IndexedName, TwoNumberNamesGiveEveryPart) {
    EXPECT_EQ(IndexedName::numbers("move_1_7"), (std::vector<int>{1, 7}));
    EXPECT_EQ(IndexedName::numbers("drawTool_5"), (std::vector<int>{5}));
    // One bad part empties the result. The 1 is not returned alone, so a caller never gets a
    // half-read name.
    EXPECT_EQ(IndexedName::numbers("move_1_x"), std::vector<int>{});
    EXPECT_EQ(IndexedName::numbers("move"), std::vector<int>{});
    EXPECT_EQ(IndexedName::make("holder_", 3), "holder_3");
}

TEST(ItemStepping, StepsToTheNextVariantAndFromTheLastBackToTheFirst) {
    World w;
    SymbolDef& item = addSymbol(w.rt().art(), "Item", "", 3, {1});
    for (int f = 1; f <= 3; ++f) addBox(addKeyframe(item, "art", f), 0, 0, 10 * f, 10);
    ClipPtr clip = w.rt().startDocument("Item");
    ASSERT_TRUE(clip);
    std::vector<int> shown;
    // next() returns the frame it moved to. Starting on frame 1 of 3, four steps give 2, 3, then 1
    // again, then 2.
    for (int i = 0; i < 4; ++i) shown.push_back(ItemStepping::next(*clip));
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2}));
}

struct EyesClip : Clip {
    // The 5 is the radius: a pupil moves at most that far from its rest position.
    explicit EyesClip(const ClipInit& init) : Clip(init), eyes(*this, 5) {}
    GooglyEyes eyes;
};

struct EyesWorld : World {
    EyesWorld() {
        rt().classes().add<EyesClip>("EyesClip");
        ArtLibrary& art = rt().art();
        addButtonSymbol(art, "Pupil");
        SymbolDef& eyesArt = addSymbol(art, "GooglyEyes", "EyesClip");
        auto& kf = addKeyframe(eyesArt, "pupils", 1);
        kf.instances.push_back(instance("Pupil", "black", 0, 0));
        kf.instances.push_back(instance("Pupil", "black2", 30, 0));
        eyes = std::dynamic_pointer_cast<Clip>(rt().instantiate("GooglyEyes"));
        // Placed off the stage origin, so that the eyes have to turn stage coordinates into their
        // own before measuring.
        eyes->setPosition(400, 300);
        rt().stage().addChild(eyes);
        black = eyes->child("black");
        black2 = eyes->child("black2");
    }
    // Takes a point in the eyes' own coordinates and adds their position. The move is only queued,
    // so a frame has to run before the pupils can react.
    void pointerAt(double localX, double localY) {
        rt().stage().queuePointer(PointerAction::Move, 400 + localX, 300 + localY);
        frame();
    }
    ClipPtr eyes;
    DisplayObjectPtr black, black2;
};

TEST(GooglyEyes, APointerWithinTheRadiusMovesNothing) {
    EyesWorld w;
    w.pointerAt(3, 4);  // exactly rad away: not greater
    EXPECT_EQ(w.black->x(), 0);
    EXPECT_EQ(w.black->y(), 0);
    EXPECT_EQ(w.black2->x(), 30);
}

TEST(GooglyEyes, BothPupilsShareOneOffsetOfLengthRadMeasuredFromTheDisplacedPupil) {
    EyesWorld w;
    // The direction is (1, 0), so the offset is (5, 0). The second pupil takes the same offset
    // from its own rest at 30 and lands on 35, without a direction of its own.
    w.pointerAt(100, 0);
    EXPECT_NEAR(w.black->x(), 5, 1e-9);
    EXPECT_NEAR(w.black->y(), 0, 1e-9);
    EXPECT_NEAR(w.black2->x(), 35, 1e-9);
    // Straight below the displaced pupil (5, 0): the direction is straight down, which it
    // would not be when measured from the rest position (0, 0).
    w.pointerAt(5, 100);
    // From (5, 0) to (5, 100) is straight down, giving (0, 5). Measured from rest, x would be
    // about 0.25. The new offset replaces the old one, so the second pupil is back at x 30.
    EXPECT_NEAR(w.black->x(), 0, 1e-9);
    EXPECT_NEAR(w.black->y(), 5, 1e-9);
    EXPECT_NEAR(w.black2->x(), 30, 1e-9);
    EXPECT_NEAR(w.black2->y(), 5, 1e-9);
    // Within rad of the displaced pupil but farther than rad from its rest: nothing moves.
    w.pointerAt(0, 9);
    // The pupil is at (0, 5) and the pointer at (0, 9), 4 apart and so within the radius, although
    // it is 9 from the rest position.
    EXPECT_NEAR(w.black->y(), 5, 1e-9);
    EXPECT_NEAR(std::hypot(w.black->x(), w.black->y()), 5, 1e-9);
}

}  // namespace
}  // namespace pv::test
