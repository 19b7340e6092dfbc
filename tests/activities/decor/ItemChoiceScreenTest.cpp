// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The three item-choice decorators (the avatar's dress-up, the dog house, the garden) on the
// shipped art: set-up from the stored tables, stepping a slot (with its second layer, the
// dress rule and the saving), unlocking a slot with each interstitial outcome, and the finish.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/decor/DecorWorld.h"
#include "activities/decor/DogHouseDeco.h"
#include "activities/decor/DressupGirl.h"
#include "activities/decor/Posyyard.h"
#include "engine/display/Stage.h"
#include "kit/IdleHint.h"
#include "support/HintHandAt.h"
#include "support/LeavePanel.h"

namespace pv::test {
namespace {

using activities::decor::DogHouseDeco;
using activities::decor::DressupGirl;
using activities::decor::ItemChoiceScreen;
using activities::decor::ItemChoiceSettings;
using activities::decor::Posyyard;

struct Decorator {
    const char* name;
    int rootFrame;       // 0: the dress-up holder's second frame
    const char* path;    // the screen from the root
    const ItemChoiceSettings& settings;
};

const Decorator decorators[] = {
    {"avatar", 0, "dressup_mc/dressupGirl", DressupGirl::settingsRecord()},
    {"dog house", DecorWorld::DogHouseFrame, "dogHouse_mc", DogHouseDeco::settingsRecord()},
    {"garden", DecorWorld::GardenFrame, "garden_mc", Posyyard::settingsRecord()},
};

// Opens a decorator: the avatar's by moving the dress-up holder on from the catch game.
void open(DecorWorld& w, const Decorator& d) {
    if (d.rootFrame) {
        w.enter(d.rootFrame);
        return;
    }
    w.enter(DecorWorld::DressupFrame);
    w.clip("dressup_mc")->gotoAndStop(2);
    w.frame();
}

std::string slot(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }

int frameOf(DecorWorld& w, const Decorator& d, const std::string& child) {
    auto c = w.clip(std::string(d.path) + "/" + child);
    return c ? c->currentFrame() : -1;
}

TEST(ItemChoiceScreen, SetUpShowsTheStoredFramesAndOnlyTheLockedOverlays) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w;
        const ItemChoiceSettings& s = d.settings;
        for (int n = 1; n <= s.slots; ++n) Data::setEntry(s.choices, n, 1 + n % 3);
        int unlocked = s.locked.back();
        Data::setEntry(s.locks, unlocked, 1);
        open(w, d);
        ASSERT_TRUE(w.find(d.path)) << d.path;
        for (int n = 1; n <= s.slots; ++n) EXPECT_EQ(frameOf(w, d, slot("holder_", n)), 1 + n % 3) << n;
        for (int n : s.extras) EXPECT_EQ(frameOf(w, d, slot("extra_", n)), 1 + n % 3) << n;
        for (int n : s.locked) {
            EXPECT_EQ(w.find(std::string(d.path) + "/" + slot("ad_", n))->visible(), n != unlocked) << n;
        }
    }
}

TEST(ItemChoiceScreen, AButtonStepsItsSlotWithItsSecondLayerWrapsToTheFirstAndSavesEachStep) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w;
        // The slot with a second layer where there is one, else an unlocked one.
        int n = d.settings.extras.empty() ? d.settings.slots : d.settings.extras.front();
        for (int locked : d.settings.locked) Data::setEntry(d.settings.locks, locked, 1);
        open(w, d);
        auto holder = w.clip(std::string(d.path) + "/" + slot("holder_", n));
        ASSERT_TRUE(holder);
        int variants = holder->totalFrames();
        ASSERT_GE(variants, 3);
        std::size_t sounds = w.plays("ButtonSound");
        for (int step = 1; step <= variants; ++step) {
            w.tap(std::string(d.path) + "/" + slot("button_", n));
            int expected = step % variants + 1;  // 2, 3, ..., variants, then back to 1
            EXPECT_EQ(holder->currentFrame(), expected) << "step " << step;
            if (!d.settings.extras.empty()) {
                EXPECT_EQ(frameOf(w, d, slot("extra_", n)), expected);
            }
            EXPECT_EQ(Data::entry(d.settings.choices, n), expected);
            EXPECT_EQ(w.plays("ButtonSound"), sounds + step);
            // Saved at once: what the store holds is what the screen shows.
            Data::reset();
            Data::initData(&w.rt());
            EXPECT_EQ(Data::entry(d.settings.choices, n), expected) << "step " << step;
        }
    }
}

TEST(ItemChoiceScreen, TheAvatarsTopAndBottomTakeOffTheDressAndTheDressPutsItBackOnTheHubToo) {
    struct Case {
        int button;
        bool dress;
    };
    for (Case c : {Case{4, false}, Case{6, true}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.button);
        DecorWorld w;
        Data::dress = !c.dress;
        open(w, decorators[0]);
        w.tap(slot("dressup_mc/dressupGirl/button_", c.button));
        EXPECT_EQ(Data::dress, c.dress);
        for (const char* twoPiece : {"holder_4", "holder_5", "extra_4"}) {
            EXPECT_EQ(w.find(std::string("dressup_mc/dressupGirl/") + twoPiece)->visible(), !c.dress) << twoPiece;
        }
        EXPECT_EQ(w.find("dressup_mc/dressupGirl/holder_6")->visible(), c.dress);
        Data::reset();
        Data::initData(&w.rt());
        EXPECT_EQ(Data::dress, c.dress);
        w.enter(6);  // the hub
        EXPECT_EQ(w.find("levelSelect/girl/holder_4")->visible(), !c.dress);
        EXPECT_EQ(w.find("levelSelect/girl/holder_6")->visible(), c.dress);
    }
}

// A slot button pictures what its slot shows: the dog house's parts and the avatar's shoes,
// top, bottom and dress, from the stored choice on and at every step.
TEST(ItemChoiceScreen, AButtonsPictureShowsItsSlotsVariant) {
    struct Case {
        const Decorator& d;
        int slot;
    };
    for (const Case& c : {Case{decorators[1], 1}, Case{decorators[1], 4}, Case{decorators[0], 3}}) {
        SCOPED_TRACE(std::string(c.d.name) + " " + std::to_string(c.slot));
        DecorWorld w;
        for (int locked : c.d.settings.locked) Data::setEntry(c.d.settings.locks, locked, 1);
        Data::setEntry(c.d.settings.choices, c.slot, 2);
        open(w, c.d);
        auto icon = w.clip(std::string(c.d.path) + "/" + slot("button_", c.slot) + "/icon");
        ASSERT_TRUE(icon);
        auto holder = w.clip(std::string(c.d.path) + "/" + slot("holder_", c.slot));
        EXPECT_EQ(icon->totalFrames(), holder->totalFrames());
        EXPECT_EQ(icon->currentFrame(), 2);
        for (int step = 0; step < holder->totalFrames(); ++step) {
            w.tap(std::string(c.d.path) + "/" + slot("button_", c.slot));
            EXPECT_EQ(icon->currentFrame(), holder->currentFrame());
        }
    }
}

// On the avatar, the top's, the bottom's or the dress's button puts on that piece as its
// button shows it when it is not worn; only a tap on the piece worn steps it.
TEST(ItemChoiceScreen, APieceNotWornIsPutOnAsItsButtonShowsIt) {
    struct Case {
        int button;
        bool dressBefore;
    };
    for (Case c : {Case{5, true}, Case{4, true}, Case{6, false}}) {
        SCOPED_TRACE(c.button);
        DecorWorld w;
        Data::dress = c.dressBefore;
        open(w, decorators[0]);
        const std::string screen = decorators[0].path;
        auto holder = w.clip(screen + "/" + slot("holder_", c.button));
        auto icon = w.clip(screen + "/" + slot("button_", c.button) + "/icon");
        ASSERT_TRUE(icon);
        ASSERT_EQ(holder->currentFrame(), 1);
        w.tap(screen + "/" + slot("button_", c.button));
        EXPECT_TRUE(holder->visible());
        EXPECT_EQ(holder->currentFrame(), 1) << "the piece the button shows";
        EXPECT_EQ(icon->currentFrame(), 1);
        EXPECT_EQ(Data::dress, c.button == 6);
        Data::reset();
        Data::initData(&w.rt());
        EXPECT_EQ(Data::dress, c.button == 6) << "saved";
        w.tap(screen + "/" + slot("button_", c.button));
        EXPECT_EQ(holder->currentFrame(), 2) << "worn, it steps";
    }
}

TEST(ItemChoiceScreen, ALockedSlotsButtonIsUnderItsOverlay) {
    DecorWorld w;
    open(w, decorators[2]);
    auto holder = w.clip("garden_mc/holder_1");
    w.tap("garden_mc/button_1");  // the overlay over it takes the tap
    EXPECT_EQ(holder->currentFrame(), 1);
    EXPECT_EQ(w.plays("ButtonSound"), 0u);
}

// Adverts off (the family edition): no slot is locked, every button answers at once, and the
// stored lock table is left as it was (a publisher's edition later finds its own locks).
TEST(ItemChoiceScreen, WithAdvertsOffEverySlotIsFreeAndTheLockTableIsLeftAlone) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w(decorOptions(AdsMode::Off));
        w.seconds(4);  // time for any advert to load, were one asked for
        open(w, d);
        for (int n : d.settings.locked) {
            EXPECT_FALSE(w.find(std::string(d.path) + "/" + slot("ad_", n))->visible()) << n;
            auto holder = w.clip(std::string(d.path) + "/" + slot("holder_", n));
            int before = holder->currentFrame();
            w.tap(std::string(d.path) + "/" + slot("button_", n));
            EXPECT_NE(holder->currentFrame(), before) << n;
            EXPECT_EQ(Data::entry(d.settings.locks, n), 0) << n;
        }
        EXPECT_FALSE(w.find("adOverlay"));
        EXPECT_FALSE(w.find("adBanner"));
    }
}

// Unlocking with each answer of the interstitial: none at all (the overlay stays and nothing
// is stored), one not loaded (unlocked, nothing shown), one loaded (shown and unlocked).
TEST(ItemChoiceScreen, AnOverlayUnlocksItsSlotForGoodUnlessThereIsNoInterstitialAtAll) {
    struct Case {
        const char* name;
        std::optional<AdsMode> ads;
        double wait;  // seconds before the tap
        bool unlocks;
        bool advertShown;
    };
    const Case cases[] = {
        {"absent", std::nullopt, 0, false, false},
        {"not loaded", AdsMode::Fail, 4, true, false},
        {"loaded", AdsMode::Available, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Decorator& d : decorators) {
            SCOPED_TRACE(d.name);
            DecorWorld w(decorOptions(c.ads));
            w.seconds(c.wait);
            open(w, d);
            int n = d.settings.locked.front();
            std::string overlay = std::string(d.path) + "/" + slot("ad_", n);
            w.tap(overlay);
            w.frame();
            EXPECT_EQ(w.find(overlay)->visible(), !c.unlocks);
            EXPECT_EQ(Data::entry(d.settings.locks, n), c.unlocks ? 1 : 0);
            EXPECT_EQ(bool(w.find("adOverlay")), c.advertShown);
            Data::reset();
            Data::initData(&w.rt());
            EXPECT_EQ(Data::entry(d.settings.locks, n), c.unlocks ? 1 : 0) << "stored";
            if (!c.unlocks) continue;
            // The slot's button answers now, and the overlay stays off on the next visit.
            if (c.advertShown) w.tap("adOverlay/close_btn");
            w.enter(6);  // the hub
            open(w, d);
            EXPECT_FALSE(w.find(overlay)->visible());
            auto holder = w.clip(std::string(d.path) + "/" + slot("holder_", n));
            w.tap(std::string(d.path) + "/" + slot("button_", n));
            EXPECT_EQ(holder->currentFrame(), 2);
        }
    }
}

TEST(ItemChoiceScreen, DoneCelebratesOnceAndReturnsToTheHubOneAndAHalfSecondsLater) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w;
        open(w, d);
        std::size_t bells = w.plays("Bell");
        w.tap(std::string(d.path) + "/done");
        EXPECT_EQ(w.plays("Bell"), bells + 1);
        EXPECT_GE(w.clip("rewardAnim")->currentFrame(), 2);
        w.frames(10);
        w.tap(std::string(d.path) + "/done");  // a second tap during the wait does nothing
        EXPECT_EQ(w.plays("Bell"), bells + 1);
        const int hub = w.root->frameOfLabel("LS");
        w.frames(30);
        EXPECT_NE(w.root->currentFrame(), hub);
        w.frames(4);
        EXPECT_EQ(w.root->currentFrame(), hub);
        w.seconds(2);
        EXPECT_EQ(w.root->currentFrame(), hub);
        EXPECT_EQ(w.plays("Bell"), bells + 1);
    }
}

TEST(ItemChoiceScreen, AReturnDueAfterTheScreenIsLeftDoesNothing) {
    DecorWorld w;
    open(w, decorators[1]);
    w.tap("dogHouse_mc/done");
    w.enter(DecorWorld::GardenFrame);  // left before the 1.5 s are up
    w.seconds(3);
    EXPECT_EQ(w.root->currentFrame(), DecorWorld::GardenFrame);
}

// Where the art places an instance of a symbol.
Point placedAt(DecorWorld& w, const std::string& symbol, const std::string& name) {
    for (const LayerDef& layer : w.rt().art().symbols().at(symbol).layers) {
        for (const KeyframeDef& k : layer.keyframes) {
            for (const InstanceDef& inst : k.instances) {
                if (inst.name == name) return {inst.x, inst.y};
            }
        }
    }
    ADD_FAILURE() << symbol << " places no " << name;
    return {};
}

TEST(ItemChoiceScreen, TheDogFollowsThePointerWithItsEyesAtRadiusFive) {
    DecorWorld w;
    open(w, decorators[1]);
    auto black = w.find("dogHouse_mc/black");
    auto black2 = w.find("dogHouse_mc/black2");
    Point rest = placedAt(w, "DogHouseScreen", "black"), rest2 = placedAt(w, "DogHouseScreen", "black2");
    w.rt().stage().queuePointer(PointerAction::Move, 1280, 0);
    w.frames(3);
    double dx = black->x() - rest.x, dy = black->y() - rest.y;
    EXPECT_NEAR(std::hypot(dx, dy), 5, 1e-9);
    EXPECT_GT(dx, 0);
    EXPECT_LT(dy, 0);
    EXPECT_NEAR(black2->x() - rest2.x, dx, 1e-9);
    EXPECT_NEAR(black2->y() - rest2.y, dy, 1e-9);
}

}  // namespace
}  // namespace pv::test

namespace pv::test {
namespace {

// The idle hint: the hand taps at the first item button not tried on this visit (never at a
// locked slot), in turn, and at "done" once all have been; a tap where it points (it takes no
// press) works.
TEST(ItemChoiceScreen, AfterTheIdleTimeTheHandTapsAtAnItemNotYetTriedThenAtDone) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w;
        open(w, d);
        auto screen = std::dynamic_pointer_cast<ItemChoiceScreen>(w.find(d.path));
        ASSERT_TRUE(screen);
        std::vector<int> free;
        for (int n = 1; n <= d.settings.slots; ++n) {
            auto lock = screen->child(slot("ad_", n));
            if (!lock || !lock->visible()) free.push_back(n);
        }
        ASSERT_GE(free.size(), 2u);
        HintHand& hand = screen->idleHint().hand();
        w.seconds(IdleHint::IdleSeconds - 0.5);
        EXPECT_FALSE(hand.shown());
        w.seconds(1);
        EXPECT_TRUE(handPointsAt(hand, *screen, slot("button_", free[0])));
        const int before = frameOf(w, d, slot("holder_", free[0]));
        Point p = handOnStage(hand, *screen);
        w.down(p.x, p.y);
        w.up(p.x, p.y);
        EXPECT_NE(frameOf(w, d, slot("holder_", free[0])), before);
        w.seconds(IdleHint::IdleSeconds + 0.1);
        EXPECT_TRUE(handPointsAt(hand, *screen, slot("button_", free[1])));
        for (int n : free) screen->chengeItem(n);
        w.seconds(IdleHint::IdleSeconds + 0.1);
        EXPECT_TRUE(handPointsAt(hand, *screen, "done"));
    }
}

// The way out of every game: "back" opens the leave-game panel, "no" closes it with the screen
// as it was, "yes" leaves through the loading screen to the hub; a choice made before is kept.
TEST(ItemChoiceScreen, BackAsksAndYesLeavesForTheHubKeepingTheChoices) {
    for (const Decorator& d : decorators) {
        SCOPED_TRACE(d.name);
        DecorWorld w;
        const int n = d.settings.slots;  // never locked
        open(w, d);
        const std::string screen(d.path);
        w.tap(screen + "/" + slot("button_", n));
        const int chosen = Data::entry(d.settings.choices, n);
        ASSERT_NO_FATAL_FAILURE(
            leaveThroughTheBackPanel(w, screen, [&] { EXPECT_TRUE(w.find(screen)) << "\"no\" stays"; }));
        Data::reset();
        Data::initData(&w.rt());
        EXPECT_EQ(Data::entry(d.settings.choices, n), chosen);
    }
}

}  // namespace
}  // namespace pv::test
