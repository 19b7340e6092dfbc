// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The catch-and-dress game on the shipped art: set-up, the tutorial, the falling items (when
// they come, where, how they move and go), catching good and bad items, the end, "done", the
// item stepping that stores nothing, and leaving in the middle of the game.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "activities/decor/DecorWorld.h"
#include "activities/decor/Dressup.h"

namespace pv::test {
namespace {

using activities::decor::Dressup;

struct CatchWorld : DecorWorld {
    // `before` sets the game state up before the screen is entered.
    explicit CatchWorld(const std::function<void()>& before = {}) {
        if (before) before();
        enter(DressupFrame);
    }
    std::shared_ptr<Dressup> screen() { return std::dynamic_pointer_cast<Dressup>(find("dressup_mc/dressup")); }
    CatchGame& game() { return *screen()->game(); }
    DisplayObjectPtr part(const std::string& path) { return find("dressup_mc/dressup/" + path); }
    ClipPtr partClip(const std::string& path) { return std::dynamic_pointer_cast<Clip>(part(path)); }
    // Starts the mini-game with the catcher far off to the left, where nothing falls.
    void startGame() {
        tap("dressup_mc/dressup/tut/next");
        part("minigame_mc/bucket_mc")->setX(-1000);
    }
    // Runs ticks until the game holds `count` items.
    void untilItems(std::size_t count) {
        for (int i = 0; i < 1000 && game().items().size() < count; ++i) frame();
        ASSERT_EQ(game().items().size(), count);
    }
    // Puts an item right on the catcher, to be caught by the next tick.
    void onBucket(Clip& item) {
        auto bucket = part("minigame_mc/bucket_mc");
        item.setPosition(bucket->x(), bucket->y() - CatchGame::FallStep);
    }
    // Catches one item for each of the loader's frames after its first: the basket is full and
    // the game ends.
    void fillTheBasket() {
        auto loader = partClip("minigame_mc/loader_mc");
        for (int i = 1; i < loader->totalFrames(); ++i) {
            untilItems(1);
            game().items()[0]->gotoAndStop(1);
            onBucket(*game().items()[0]);
            frame();
        }
    }
    int loader() { return partClip("minigame_mc/loader_mc")->currentFrame(); }
    int basket() { return partClip("minigame_mc/rabbit_mc/m")->currentFrame(); }
};

TEST(Dressup, SetUpShowsTheTutorialWithTheDressedAvatarAndHidesTheRest) {
    CatchWorld w([] {
        Data::dress = false;
        // The stored value is also the frame shown: entry 4 set to 3 puts holder_4 on frame 3.
        // Nothing is set here for entry 6, and its holder stays hidden.
        Data::setEntry(Data::Table::Dressup, 4, 3);
    });
    ASSERT_TRUE(w.screen());
    ASSERT_TRUE(w.screen()->game());
    EXPECT_TRUE(w.part("tut")->visible());
    EXPECT_TRUE(w.part("girl")->visible());
    EXPECT_TRUE(w.part("girl/holder_4")->visible());
    EXPECT_FALSE(w.part("girl/holder_6")->visible());
    EXPECT_EQ(w.partClip("girl/holder_4")->currentFrame(), 3);
    for (const char* hidden : {"minigame_mc", "end_mc", "done"}) EXPECT_FALSE(w.part(hidden)->visible()) << hidden;
    EXPECT_EQ(w.loader(), 1);
    EXPECT_EQ(w.basket(), 1);
    EXPECT_EQ(w.partClip("minigame_mc/stars")->currentFrame(), 1);
    // The catcher is transparent rather than invisible; what the player sees moving is the rabbit
    // that follows it.
    EXPECT_EQ(w.part("minigame_mc/bucket_mc")->alpha(), 0);
    auto kite = w.partClip("kite_holder");
    EXPECT_EQ(kite->currentFrame(), kite->totalFrames());
    // The layer under the kite is compared with the kite's own frame count, since the two have to
    // step together.
    EXPECT_EQ(w.partClip("kiteUnder_holder")->currentFrame(), kite->totalFrames());
}

TEST(Dressup, TheFirstItemFallsOnTheGamesFortyFirstTickThenOneEveryFortyOne) {
    CatchWorld w;
    w.startGame();  // the tap's tick is the game's first
    EXPECT_FALSE(w.part("tut")->visible());
    EXPECT_FALSE(w.part("girl")->visible());
    EXPECT_TRUE(w.part("minigame_mc")->visible());
    // The tap's tick plus these 39 make 40, one short of the first item.
    w.frames(39);
    EXPECT_TRUE(w.game().items().empty());
    w.frame();  // the 41st
    ASSERT_EQ(w.game().items().size(), 1u);
    // The tick that makes an item also moves it, so it is already one step below its starting
    // height.
    EXPECT_DOUBLE_EQ(w.game().items()[0]->y(), CatchGame::SpawnY + CatchGame::FallStep);
    // These end on tick 81; the second item is due on tick 82, twice 41.
    w.frames(40);
    EXPECT_EQ(w.game().items().size(), 1u);
    w.frame();
    EXPECT_EQ(w.game().items().size(), 2u);
}

TEST(Dressup, ItemsFallAcrossTheFieldOnEveryKind) {
    CatchWorld w;
    w.startGame();
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        // One full interval brings exactly one new item, and new ones go to the end of the list,
        // so back() is the item just made.
        w.frames(41);
        const ClipPtr& item = w.game().items().back();
        EXPECT_GE(item->x(), CatchGame::SpawnX);
        EXPECT_LT(item->x(), CatchGame::SpawnX + Dressup::SpawnWidth);
        // The frame an item is stopped on is its kind, so a playing clip would keep changing what
        // it is.
        EXPECT_FALSE(item->isPlaying());
        EXPECT_EQ(item->parent(), w.part("minigame_mc/holder").get());
        kinds.insert(item->currentFrame());
    }
    // Each frame of the item clip has to turn up at least once among the 60 items.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(w.game().items().back()->totalFrames()));
}

TEST(Dressup, AGoodCatchFillsTheBasketWithStarsAndTheBellTheBadOneEmptiesTheProgressSilently) {
    CatchWorld w;
    w.startGame();
    for (int good = 1; good <= 2; ++good) {
        w.untilItems(1);
        // Holding the pointer keeps the item alive after the game drops it, so its missing parent
        // can still be checked.
        ClipPtr item = w.game().items()[0];
        // The first frame is a good item and the last frame a bad one; forcing it makes the
        // outcome independent of the kind that was spawned.
        item->gotoAndStop(1);
        w.onBucket(*item);
        std::size_t bells = w.plays("Bell");
        // The stars are placed from where the item is when caught, one step below where it stands
        // now.
        double x = item->x(), y = item->y() + CatchGame::FallStep;
        w.frame();
        EXPECT_TRUE(w.game().items().empty());
        EXPECT_EQ(item->parent(), nullptr);
        EXPECT_EQ(w.loader(), 1 + good);
        EXPECT_EQ(w.basket(), 1 + good);
        EXPECT_EQ(w.plays("Bell"), bells + 1);
        auto stars = w.partClip("minigame_mc/stars");
        EXPECT_DOUBLE_EQ(stars->x(), x + CatchGame::StarsDx);
        EXPECT_DOUBLE_EQ(stars->y(), y + CatchGame::StarsDy);
        EXPECT_TRUE(stars->isPlaying());
    }
    w.untilItems(1);
    ClipPtr bad = w.game().items()[0];
    bad->gotoAndStop(bad->totalFrames());
    w.onBucket(*bad);
    std::size_t bells = w.plays("Bell");
    w.frame();
    EXPECT_TRUE(w.game().items().empty());
    EXPECT_EQ(bad->parent(), nullptr);
    // Two good catches had brought both clips to frame 3; the bad one sends only the loader back
    // to 1.
    EXPECT_EQ(w.loader(), 1);
    EXPECT_EQ(w.basket(), 3);  // the basket keeps what it has
    EXPECT_EQ(w.plays("Bell"), bells);
}

TEST(Dressup, EveryItemMovesOnceATickWhileOthersAreCaughtOrFallOut) {
    CatchWorld w;
    w.startGame();
    w.untilItems(4);
    // A copy, because the tick removes entries from the game's own list and the checks below need
    // all four.
    std::vector<ClipPtr> items = w.game().items();
    for (const ClipPtr& item : items) item->gotoAndStop(1);
    // The two removed items sit between two that stay, so a loop that skips an entry after a
    // removal, or moves one twice, would show up in the heights of the first and last.
    w.onBucket(*items[1]);
    items[2]->setY(Dressup::GoneBelowY - 1);  // one step takes it past the bottom
    std::vector<double> before;
    for (const ClipPtr& item : items) before.push_back(item->y());
    w.frame();
    // The fourth item has only just arrived, so no new one is due in this tick and the count is
    // exactly the two survivors.
    ASSERT_EQ(w.game().items().size(), 2u);
    EXPECT_EQ(w.game().items()[0], items[0]);
    EXPECT_EQ(w.game().items()[1], items[3]);
    EXPECT_DOUBLE_EQ(items[0]->y(), before[0] + CatchGame::FallStep);
    EXPECT_DOUBLE_EQ(items[3]->y(), before[3] + CatchGame::FallStep);
    EXPECT_EQ(items[2]->parent(), nullptr);
    EXPECT_EQ(w.loader(), 2);
    // An item exactly at the bottom line stays one more tick.
    items[0]->setY(Dressup::GoneBelowY - CatchGame::FallStep);
    w.frame();
    EXPECT_EQ(w.game().items()[0], items[0]);
    w.frame();
    // The second step takes it past the line. The list isn't empty then: the other survivor moves
    // up to the front.
    EXPECT_NE(w.game().items()[0], items[0]);
}

TEST(Dressup, TheCatcherFollowsThePointerWithoutLimitsAndTheRabbitFollowsIt) {
    CatchWorld w;
    w.startGame();
    // The jumps go far in both directions, and a single tick has to cover each, so a catcher that
    // eased towards the pointer would fail.
    for (double x : {5.0, 1275.0, 640.0}) {
        w.rt().stage().queuePointer(PointerAction::Move, x, 400);
        w.frame();
        EXPECT_DOUBLE_EQ(w.part("minigame_mc/bucket_mc")->x(), x);
        EXPECT_DOUBLE_EQ(w.part("minigame_mc/rabbit_mc")->x(), x);
    }
}

TEST(Dressup, AFullBasketEndsTheGameAndDoneMovesOnToTheAvatarsDressUp) {
    CatchWorld w;
    w.startGame();
    w.fillTheBasket();
    EXPECT_FALSE(w.game().running());
    EXPECT_FALSE(w.part("minigame_mc")->visible());
    for (const char* shown : {"end_mc", "girl", "done"}) EXPECT_TRUE(w.part(shown)->visible()) << shown;
    EXPECT_FALSE(w.part("kite_button")->visible());
    // Nothing moves any more: no ticks, no pointer following.
    w.frames(100);
    EXPECT_TRUE(w.game().items().empty());
    w.rt().stage().queuePointer(PointerAction::Move, 100, 400);
    w.frame();
    EXPECT_NE(w.part("minigame_mc/bucket_mc")->x(), 100);

    w.tap("dressup_mc/dressup/done");
    EXPECT_EQ(w.clip("dressup_mc")->currentFrame(), 2);
    EXPECT_FALSE(w.find("dressup_mc/dressup"));
    EXPECT_TRUE(w.find("dressup_mc/dressupGirl"));
}

TEST(Dressup, AnItemButtonStepsItsItemAndTheLayerUnderItStoringNothing) {
    CatchWorld w;
    auto kite = w.partClip("kite_holder");
    auto tail = w.partClip("kiteUnder_holder");
    for (int expected : {1, 2, 3}) {
        w.tap("dressup_mc/dressup/kite_button");
        EXPECT_EQ(kite->currentFrame(), expected);
        EXPECT_EQ(tail->currentFrame(), expected);
    }
    EXPECT_EQ(w.plays("ButtonSound"), 0u);
    Data::reset();
    Data::initData(&w.rt());
    EXPECT_EQ(Data::entry(Data::Table::Dressup, 1), 1);  // nothing was saved
}

TEST(Dressup, LeavingInTheMiddleOfTheGameStopsEverything) {
    CatchWorld w;
    w.startGame();
    // Leaving with items in the air and the spawn timer running gives the game something to stop.
    w.untilItems(2);
    w.enter(6);  // the hub
    // Enough ticks for two more items to fall due, so a tick handler that outlived the screen
    // would have run many times.
    w.frames(100);
    EXPECT_EQ(w.root->currentFrame(), w.root->frameOfLabel("LS"));
}

// The way out of every game: "back" during the catch game opens the leave-game panel, whose
// "yes" stops the game and leaves through the loading screen; with the end up it leads home at
// once.
TEST(Dressup, BackLeavesDuringTheCatchGameAndFromItsEnd) {
    for (bool atEnd : {false, true}) {
        SCOPED_TRACE(atEnd);
        CatchWorld w;
        w.startGame();
        w.untilItems(1);
        if (atEnd) {
            w.fillTheBasket();
            ASSERT_TRUE(w.part("end_mc")->visible());
        }
        auto panel = w.part("back_pannel");
        ASSERT_TRUE(panel);
        w.tap("dressup_mc/dressup/back");
        EXPECT_EQ(panel->visible(), !atEnd);
        if (!atEnd) {
            EXPECT_TRUE(w.game().running()) << "the panel alone does not stop the game";
            w.frames(12);
            w.tap("dressup_mc/dressup/back_pannel/yes");
        }
        EXPECT_EQ(w.root->currentLabel(), "loading");
        w.seconds(2);
        EXPECT_EQ(w.root->currentLabel(), "LS");
    }
}

}  // namespace
}  // namespace pv::test
