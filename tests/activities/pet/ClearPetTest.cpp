// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ClearPet on the care fixture: registered and made from art, its pick-up rule, the wider
// brush, the hint after the first step, and "done" after a second, once.
#include <gtest/gtest.h>

#include "activities/pet/ClearPet.h"
#include "kit/CatchGame.h"
#include "support/CareWorld.h"

namespace pv::test {
namespace {

using activities::pet::ClearPet;

TEST(ClearPet, OnlyOpaqueItemsArePickedAndDeliveredOnesStayAtNinetySevenPercent) {
    CareWorld w("ClearPet");
    ASSERT_TRUE(dynamic_cast<ClearPet*>(&w.game()));
    w.downOn(*w.child("tool_1"));
    w.move(400, 400);
    EXPECT_EQ(w.plays("PinsSound"), 1);
    w.move(1000, 600);
    EXPECT_DOUBLE_EQ(w.child("move_1_1")->alpha(), 0.97);
    EXPECT_TRUE(w.child("move_1_1")->visible());
    EXPECT_EQ(w.plays("SparkleSound"), 1);
    w.frames(3);
    EXPECT_EQ(w.state().selectedMove, nullptr);  // never picked again where it lies
}

TEST(ClearPet, AfterTheFirstStepAReleasedPaintToolNoLongerBringsTheHintBack) {
    CareWorld w("ClearPet");
    ASSERT_TRUE(w.completeStep());
    EXPECT_TRUE(w.state().endMove);
    EXPECT_EQ(w.game().settings().paint.brushWidth, 125);
    auto hint = w.child("hint_mc");
    w.downOn(*w.child("drawTool_2"));
    w.move(550, 350);
    w.up(550, 350);
    w.frames(12);
    EXPECT_FALSE(hint->visible());
}

TEST(ClearPet, DoneLeavesAfterASecondOnceWithoutSaving) {
    CareWorld w("ClearPet");
    for (int step = 1; step <= 5; ++step) ASSERT_TRUE(w.completeStep()) << step;
    auto done = w.child("done");
    w.clickOn(*done);
    w.clickOn(*done);
    w.frames(20);
    EXPECT_EQ(w.root().currentLabel(), "game");
    w.frames(12);
    EXPECT_EQ(w.root().currentLabel(), "loading");
    EXPECT_EQ(w.plays("ButtonSound"), 1);
    EXPECT_FALSE(w.stateSaved());
}

}  // namespace
}  // namespace pv::test

namespace pv::test {
namespace {

using activities::pet::ClearPet;

// The fixture with the pet's own pieces (tests/fixtures/art/care/catch.json): "follow_mc" on
// the find step (frame 5), and on step 1 "minigame_btn" with the mini-game "minigame_mc" at
// x 100 (its coordinates are not the stage's), whose bucket stands at (400, 560).
CareWorldOptions withPetPieces() {
    CareWorldOptions options;
    options.editArt = [](ArtLibrary& art) {
        for (auto& layer : art.mutableSymbols()["CareGame"].layers) {
            if (layer.name != "steps") continue;
            for (auto& kf : layer.keyframes) {
                auto add = [&kf](const char* symbol, const char* name, double x, double y) {
                    InstanceDef def;
                    def.symbol = symbol;
                    def.name = name;
                    def.x = x;
                    def.y = y;
                    kf.instances.push_back(def);
                };
                if (kf.start == 5) add("Follow", "follow_mc", 0, 0);
                if (kf.start == 1) {
                    add("CatchButton", "minigame_btn", 1100, 250);
                    add("CatchPanel", "minigame_mc", 100, 0);
                }
            }
        }
    };
    return options;
}

struct PetWorld : CareWorld {
    PetWorld() : CareWorld("ClearPet", withPetPieces()) {}
    ClearPet& pet() { return dynamic_cast<ClearPet&>(game()); }
    CatchGame& catchGame() { return *pet().miniGame(); }
    DisplayObjectPtr part(const std::string& path) const {
        DisplayObjectPtr at = child("minigame_mc");
        std::size_t start = 0;
        while (at && start <= path.size()) {
            std::size_t slash = std::min(path.find('/', start), path.size());
            at = dynamic_cast<Container&>(*at).child(path.substr(start, slash - start));
            start = slash + 1;
        }
        return at;
    }
    int frameOf(const std::string& path) const { return dynamic_cast<Clip&>(*part(path)).currentFrame(); }
    void startCatch() { clickOn(*child("minigame_btn")); }
    // Ticks until the game holds `count` items.
    void untilItems(std::size_t count) {
        for (int i = 0; i < 500 && catchGame().items().size() < count; ++i) frame();
        ASSERT_EQ(catchGame().items().size(), count);
    }
    // Puts an item of the kind `kind` where the next tick's fall brings it onto the hitbox.
    void onHitbox(Clip& item, int kind) {
        item.gotoAndStop(kind);
        auto bucket = part("bucket_mc");
        item.setPosition(bucket->x(), bucket->y() - 30 - CatchGame::FallStep);
    }
    // One good catch: waits for an item and drops it into the bucket.
    void goodCatch() {
        untilItems(1);
        onHitbox(*catchGame().items()[0], 1);
        frame();
    }
};

TEST(ClearPetFind, ThingsAreFoundByTappingTheirInvisibleSelvesOnceEachUnderTheFollowingMagnifier) {
    PetWorld w;
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(w.completeStep()) << step;
    auto first = w.child("clickItem_1"), second = w.child("clickItem_2"), follow = w.child("follow_mc");
    EXPECT_DOUBLE_EQ(first->alpha(), 0);
    w.move(first->x(), first->y());
    EXPECT_DOUBLE_EQ(follow->x(), first->x());
    EXPECT_DOUBLE_EQ(follow->y(), first->y());
    w.clickOn(*first);  // through the magnifier at the pointer
    EXPECT_DOUBLE_EQ(first->alpha(), 1);
    EXPECT_EQ(w.plays("Poc"), 1);
    EXPECT_DOUBLE_EQ(w.child("anim_mc")->x(), first->x());
    EXPECT_EQ(w.state().moveIteration, 1);
    w.clickOn(*first);  // found already: nothing
    EXPECT_EQ(w.plays("Poc"), 1);
    EXPECT_EQ(w.state().moveIteration, 1);
    w.clickOn(*second);
    EXPECT_FALSE(follow->visible());
    w.move(10, 700);
    EXPECT_DOUBLE_EQ(follow->x(), first->x());  // no longer following
    EXPECT_TRUE(w.child("tranz_mc")->visible());
    w.seconds(1.6);
    EXPECT_EQ(w.game().step(), 6);
}

TEST(ClearPetCatch, TheBucketFollowsThePointerInTheMiniGamesCoordinatesWithinItsRoom) {
    PetWorld w;
    EXPECT_FALSE(w.child("minigame_mc")->visible());
    w.startCatch();
    EXPECT_TRUE(w.child("minigame_mc")->visible());
    EXPECT_TRUE(w.catchGame().running());
    const struct {
        double stageX, bucketX;
    } cases[] = {{0, 135}, {200, 135}, {500, 400}, {760, 660}, {1280, 660}};
    for (auto c : cases) {
        w.move(c.stageX, 600);
        EXPECT_DOUBLE_EQ(w.part("bucket_mc")->x(), c.bucketX) << c.stageX;
    }
}

TEST(ClearPetCatch, ItemsComeEvery41TicksAndEachFallsSevenEveryTickEvenWhenOthersGoInThatTick) {
    PetWorld w;
    w.startCatch();  // its tick is the game's first
    w.frames(39);
    EXPECT_TRUE(w.catchGame().items().empty());
    w.frame();
    ASSERT_EQ(w.catchGame().items().size(), 1u);
    auto firstItem = w.catchGame().items()[0];
    EXPECT_DOUBLE_EQ(firstItem->y(), CatchGame::SpawnY + CatchGame::FallStep);
    EXPECT_GE(firstItem->x(), 100);
    EXPECT_LT(firstItem->x(), 700);
    w.untilItems(3);
    auto items = w.catchGame().items();
    for (auto& item : items) item->gotoAndStop(1);
    w.onHitbox(*items[0], 1);  // caught in the next tick
    items[1]->setY(649);       // below 650 after the next tick
    items[1]->setX(700);       // clear of the bucket
    double before = items[2]->y();
    w.frame();
    ASSERT_EQ(w.catchGame().items().size(), 1u);
    EXPECT_EQ(w.catchGame().items()[0], items[2]);
    EXPECT_DOUBLE_EQ(items[2]->y(), before + CatchGame::FallStep);
    EXPECT_EQ(items[0]->parent(), nullptr);
    EXPECT_EQ(items[1]->parent(), nullptr);
    EXPECT_EQ(w.frameOf("loader_mc"), 2);  // the caught one, not the fallen one
}

TEST(ClearPetCatch, ABadCatchAfterGoodOnesEmptiesTheBucketAndTheLoaderWithTheWrongSound) {
    PetWorld w;
    w.startCatch();
    w.goodCatch();
    w.goodCatch();
    EXPECT_EQ(w.frameOf("loader_mc"), 3);
    EXPECT_EQ(w.frameOf("bucket_mc/anim"), 3);
    EXPECT_EQ(w.plays("Bell"), 2);
    EXPECT_EQ(w.frameOf("stars"), 2);
    w.untilItems(1);
    w.onHitbox(*w.catchGame().items()[0], 3);  // the last frame: the bad kind
    w.frame();
    EXPECT_EQ(w.frameOf("loader_mc"), 1);
    EXPECT_EQ(w.frameOf("bucket_mc/anim"), 1);
    EXPECT_EQ(w.plays("WrongSound"), 1);
    EXPECT_EQ(w.plays("Bell"), 2);
    EXPECT_TRUE(w.catchGame().running());
}

TEST(ClearPetCatch, TheLastGoodCatchMovesToTheNextStepInThatTickWithoutTheTransition) {
    PetWorld w;
    w.startCatch();
    w.goodCatch();
    w.goodCatch();
    ASSERT_EQ(w.game().step(), 1);
    w.goodCatch();  // the loader's fourth and last frame
    EXPECT_EQ(w.game().step(), 2);
    EXPECT_FALSE(w.child("tranz_mc")->visible());
    EXPECT_FALSE(w.catchGame().running());
    EXPECT_TRUE(w.child("drawTool_2"));  // the next step is scanned
    EXPECT_EQ(w.state().currentTool, w.child("drawTool_2"));
    w.frames(60);  // nothing of the game acts any more
    EXPECT_EQ(w.game().step(), 2);
}

TEST(ClearPetCatch, ATapOnTheButtonWhileTheGameRunsIsIgnored) {
    PetWorld w;
    w.startCatch();
    w.untilItems(2);
    auto items = w.catchGame().items();
    w.startCatch();
    EXPECT_EQ(w.catchGame().items(), items);
    for (auto& item : items) EXPECT_NE(item->parent(), nullptr);
}

}  // namespace
}  // namespace pv::test
