// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The flower shop on the shipped art: set-up, the phone call, taps on the shelves, the clock,
// the end panel, the next level and the replay (always a fresh shop), and leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "activities/flowershop/FlowerEng.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "kit/Data.h"
#include "kit/Sounds.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

using activities::flowershop::FlowerEng;

WorldOptions shippedSounds() {
    WorldOptions o;
    o.soundArtDir = POSY_ART_DIR;
    return o;
}

// The app on the shipped art, sent to the flower shop at a level.
struct ShopWorld : World {
    explicit ShopWorld(int level = 1) : World(shippedSounds()) {
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        root = start();
        root->gotoAndStop(2);  // the title: the shell's start-up
        Data::flowerShop.currentLevel = level;
        root->gotoAndStop("flowerShop");
        frame();
    }
    std::shared_ptr<FlowerEng> shop() { return std::dynamic_pointer_cast<FlowerEng>(find("flowerShop/shop")); }
    DisplayObjectPtr part(const std::string& path) { return find("flowerShop/shop/" + path); }
    ClipPtr clip(const std::string& path) { return std::dynamic_pointer_cast<Clip>(part(path)); }
    std::string clockText() {
        auto text = std::dynamic_pointer_cast<TextField>(part("time_mc/time_txt"));
        return text ? text->text() : "(no clock)";
    }
    void tap(const std::string& path) { click(*part(path)); }
    std::size_t plays(const std::string& asset) { return playsOf(asset).size(); }
    // Plays through the phone call until the shelves answer.
    void untilPlay() {
        for (int i = 0; i < 600 && !shop()->canPlay(); ++i) frame();
        ASSERT_TRUE(shop()->canPlay());
    }
    // The bouquet's flowers that are showing, by name.
    std::vector<std::string> placed() {
        std::vector<std::string> out;
        for (const auto& f : clip("flower_mc")->children()) {
            if (f->visible()) out.push_back(f->name());
        }
        return out;
    }
    ClipPtr root;
};

TEST(FlowerShop, SetUpShowsTheLevelAndAnEmptyBouquetAndWaitsForThePhone) {
    ShopWorld w(2);
    auto shop = w.shop();
    ASSERT_TRUE(shop);
    for (const char* perLevel : {"level_mc", "order_mc", "flower_mc"}) {
        EXPECT_EQ(w.clip(perLevel)->currentFrame(), 2) << perLevel;
    }
    EXPECT_EQ(shop->totalItems(), 4);  // d_1, a_4 and two b_2
    EXPECT_EQ(w.clip("flower_mc")->numChildren(), 4u);
    EXPECT_TRUE(w.part("flower_mc")->visible());
    EXPECT_TRUE(w.placed().empty());
    for (const char* hidden : {"order_mc", "msg_mc", "end_mc", "done"}) {
        EXPECT_FALSE(w.part(hidden)->visible()) << hidden;
    }
    EXPECT_EQ(shop->timeNr(), 40);
    EXPECT_FALSE(shop->canPlay());
    EXPECT_FALSE(shop->clockRunning());
    EXPECT_EQ(w.clockText(), "");  // written by the first tick of the clock
    EXPECT_EQ(w.clip("phone_mc")->currentFrame(), 1);
    EXPECT_FALSE(w.clip("phone_mc")->isPlaying());
}

TEST(FlowerShop, ThePhoneRingsThenTheMessageAndOrderPopUpAndPlayBegins) {
    ShopWorld w;
    auto phone = w.clip("phone_mc");
    w.seconds(0.9);
    EXPECT_FALSE(phone->isPlaying());
    EXPECT_EQ(w.plays("PhoneS"), 0u);
    for (int i = 0; i < 30 && !phone->isPlaying(); ++i) w.frame();
    EXPECT_TRUE(phone->isPlaying());
    ASSERT_EQ(w.plays("PhoneS"), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("PhoneS")[0].gain, Sounds::effectGain());

    // The message pops up when the phone reaches its frame 74, 73 ticks after it started.
    int ticks = 0;
    while (!w.part("msg_mc")->visible() && ticks < 200) {
        w.frame();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 73, 2);
    EXPECT_GE(phone->currentFrame(), 74);
    EXPECT_EQ(w.clip("msg_mc")->currentFrame(), 1);
    EXPECT_EQ(w.playsOf("PhoneS")[0].outcome, PlaybackRecord::Outcome::Ended);  // the ringing is over
    w.seconds(0.4);
    EXPECT_DOUBLE_EQ(w.part("msg_mc")->scaleX(), 1);
    EXPECT_FALSE(phone->isPlaying());  // at rest on its frame 75

    w.seconds(1.0);
    EXPECT_FALSE(w.part("order_mc")->visible());
    w.seconds(0.2);
    EXPECT_TRUE(w.part("order_mc")->visible());
    w.seconds(2.3);
    EXPECT_EQ(w.clip("msg_mc")->currentFrame(), 1);
    w.seconds(0.2);
    EXPECT_EQ(w.clip("msg_mc")->currentFrame(), 2);
    EXPECT_TRUE(w.part("msg_mc")->visible());
    w.seconds(1.8);
    EXPECT_FALSE(w.shop()->canPlay());
    w.seconds(0.2);
    EXPECT_TRUE(w.shop()->canPlay());
    EXPECT_TRUE(w.shop()->clockRunning());
    EXPECT_FALSE(w.part("msg_mc")->visible());
    EXPECT_TRUE(w.part("order_mc")->visible());
    EXPECT_EQ(phone->currentFrame(), 1);
}

TEST(FlowerShop, TapsDuringThePhoneCallDoNothingAndMakeNoSound) {
    ShopWorld w;
    double now = 0;
    for (double at : {0.5, 3.0, 6.0}) {  // before the ring, while ringing, with the message up
        w.seconds(at - now);
        now = at;
        w.tap("a_1");  // a flower the bouquet needs
        w.tap("e_6");  // one it does not
        EXPECT_FALSE(w.shop()->canPlay()) << at;
    }
    EXPECT_TRUE(w.placed().empty());
    EXPECT_EQ(w.shop()->totalItems(), 3);
    EXPECT_EQ(w.plays("SparkleSound"), 0u);
    EXPECT_EQ(w.plays("WrongSound"), 0u);
}

TEST(FlowerShop, ATapPlacesEveryHiddenFlowerOfItsNameOrSoundsWrongAndChangesNothing) {
    ShopWorld w(2);  // the bouquet: d_1, a_4, b_2, b_2
    w.untilPlay();
    struct Case {
        const char* tap;
        int left;
        std::vector<std::string> placed;
        const char* sound;
    };
    const Case cases[] = {
        {"b_2", 2, {"b_2", "b_2"}, "SparkleSound"},        // one tap, both places
        {"b_2", 2, {"b_2", "b_2"}, "WrongSound"},          // every b_2 place is filled
        {"e_6", 2, {"b_2", "b_2"}, "WrongSound"},          // not in this bouquet
        {"d_1", 1, {"d_1", "b_2", "b_2"}, "SparkleSound"},
    };
    for (const Case& c : cases) {
        std::size_t sparkles = w.plays("SparkleSound"), wrongs = w.plays("WrongSound");
        w.tap(c.tap);
        EXPECT_EQ(w.shop()->totalItems(), c.left) << c.tap;
        EXPECT_EQ(w.placed(), c.placed) << c.tap;
        bool sparkled = w.plays("SparkleSound") == sparkles + 1 && w.plays("WrongSound") == wrongs;
        bool wronged = w.plays("WrongSound") == wrongs + 1 && w.plays("SparkleSound") == sparkles;
        EXPECT_TRUE(std::string(c.sound) == "SparkleSound" ? sparkled : wronged) << c.tap;
        EXPECT_TRUE(w.shop()->clockRunning()) << c.tap;
        EXPECT_FALSE(w.part("done")->visible()) << c.tap;
    }
    EXPECT_EQ(w.plays("Bell2"), 0u);
}

TEST(FlowerShop, AFlowerTheBouquetDoesNotNeedShakesBrieflyAndComesToRestAsItWas) {
    ShopWorld w(2);  // the bouquet: d_1, a_4, b_2, b_2
    w.untilPlay();
    auto wrong = w.part("e_6"), right = w.part("d_1");
    const double x = wrong->x(), y = wrong->y();
    w.tap("e_6");
    w.tap("d_1");
    w.frames(2);
    EXPECT_GT(std::abs(wrong->rotation()), 5);
    EXPECT_DOUBLE_EQ(right->rotation(), 0);
    w.seconds(0.5);
    EXPECT_DOUBLE_EQ(wrong->rotation(), 0);
    EXPECT_DOUBLE_EQ(wrong->x(), x);
    EXPECT_DOUBLE_EQ(wrong->y(), y);
    EXPECT_EQ(w.plays("WrongSound"), 1u);
}

// The hand of the idle hint: at the first shelf flower the bouquet still needs, at once on
// the first order, on every order after the idle time without a touch.
TEST(FlowerShop, TheHintHandPointsAtTheNextFlowerTheBouquetNeeds) {
    for (int level : {1, 2}) {
        ShopWorld w(level);
        w.untilPlay();
        HintHand& hand = w.shop()->idleHint().hand();
        auto handAt = [&](const std::string& flower) {
            auto f = w.part(flower);
            return hand.shown() && hand.hand()->x() == f->x() && hand.hand()->y() == f->y();
        };
        const std::string first = level == 1 ? "a_1" : "d_1", second = level == 1 ? "b_3" : "a_4";
        EXPECT_EQ(hand.shown(), level == 1) << level;
        EXPECT_EQ(handAt(first), level == 1) << level;
        w.tap(first);
        EXPECT_FALSE(hand.shown()) << level;
        w.seconds(IdleHint::IdleSeconds - 0.5);
        EXPECT_FALSE(hand.shown()) << level;
        w.seconds(1);
        EXPECT_TRUE(handAt(second)) << level;
        EXPECT_FALSE(hand.hand()->mouseEnabled());
        // It takes no press: a tap at the flower under it still lands.
        w.tap(second);
        EXPECT_EQ(w.placed().size(), 2u) << level;
    }
}

TEST(FlowerShop, TheLastFlowerStopsTheClockShowsDoneAndRingsTheBell) {
    ShopWorld w;  // a_1, b_3, c_2
    w.untilPlay();
    w.tap("a_1");
    w.tap("b_3");
    w.seconds(2);
    w.tap("c_2");
    EXPECT_EQ(w.shop()->totalItems(), 0);
    EXPECT_FALSE(w.shop()->clockRunning());
    EXPECT_TRUE(w.part("done")->visible());
    ASSERT_EQ(w.plays("Bell2"), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("Bell2")[0].gain, Sounds::effectGain());
    std::string shown = w.clockText();
    w.seconds(3);
    EXPECT_EQ(w.clockText(), shown);  // the clock stays stopped
    w.tap("c_2");                     // the shelves still answer, but nothing fits
    EXPECT_EQ(w.plays("WrongSound"), 1u);
    EXPECT_EQ(w.plays("Bell2"), 1u);

    w.tap("done");
    EXPECT_EQ(w.plays("ButtonSound"), 1u);
    EXPECT_TRUE(w.part("end_mc")->visible());
    w.seconds(0.4);
    EXPECT_DOUBLE_EQ(w.part("end_mc")->scaleX(), 1);
    EXPECT_EQ(w.clip("end_mc/title")->currentFrame(), 1);
    EXPECT_TRUE(w.part("end_mc/flower_mc")->visible());
    EXPECT_EQ(w.clip("end_mc/flower_mc")->currentFrame(), 1);
    EXPECT_TRUE(w.part("end_mc/done")->visible());
    EXPECT_FALSE(w.part("end_mc/replay")->visible());
    ASSERT_EQ(w.plays("GJ"), 1u);
    EXPECT_DOUBLE_EQ(w.playsOf("GJ")[0].gain, Sounds::effectGain());
}

TEST(FlowerShop, TheClockCountsWholeSecondsAndTimeUpShowsThePanelWithoutBouquetOrDone) {
    ShopWorld w;
    w.untilPlay();
    w.seconds(1.02);
    EXPECT_EQ(w.clockText(), "29");
    w.tap("a_1");
    w.seconds(27);
    EXPECT_EQ(w.clockText(), "2");
    EXPECT_FALSE(w.part("end_mc")->visible());
    w.seconds(2);
    EXPECT_EQ(w.clockText(), "0");
    EXPECT_EQ(w.shop()->timeNr(), 0);
    EXPECT_FALSE(w.shop()->clockRunning());
    EXPECT_TRUE(w.part("end_mc")->visible());
    EXPECT_EQ(w.clip("end_mc/title")->currentFrame(), 2);
    EXPECT_FALSE(w.part("end_mc/flower_mc")->visible());
    EXPECT_EQ(w.clip("end_mc/flower_mc")->currentFrame(), 1);
    EXPECT_FALSE(w.part("end_mc/done")->visible());
    EXPECT_TRUE(w.part("end_mc/replay")->visible());
    EXPECT_FALSE(w.part("done")->visible());
    EXPECT_EQ(w.plays("GJ"), 0u);
    w.seconds(3);
    EXPECT_EQ(w.clockText(), "0");  // no tick after the end

    // The panel covers the shelves: a tap there reaches no flower.
    w.tap("b_3");
    EXPECT_EQ(w.placed(), std::vector<std::string>{"a_1"});
    EXPECT_EQ(w.plays("WrongSound"), 0u);
}

TEST(FlowerShop, ReplayAndNextLevelEachBuildAFreshShopThatReadsTheLevelAgain) {
    ShopWorld w;
    std::vector<std::shared_ptr<FlowerEng>> shops{w.shop()};
    // Time up, replay (twice: the second from a shop that a replay built), then deliver.
    for (int replay = 0; replay < 2; ++replay) {
        shops.back()->showEnd(2);
        w.seconds(0.4);
        w.tap("end_mc/replay");
        w.frame();
        shops.push_back(w.shop());
        ASSERT_TRUE(shops.back());
        EXPECT_NE(shops.back(), shops[shops.size() - 2]) << "replay " << replay;
        EXPECT_EQ(Data::flowerShop.currentLevel, 1);
        EXPECT_EQ(w.clip("level_mc")->currentFrame(), 1);
        EXPECT_FALSE(w.part("end_mc")->visible());
    }
    shops.back()->showEnd(1);
    w.seconds(0.4);
    w.tap("end_mc/done");
    w.frame();
    EXPECT_EQ(Data::flowerShop.currentLevel, 2);
    ASSERT_TRUE(w.shop());
    EXPECT_NE(w.shop(), shops.back());
    EXPECT_EQ(w.clip("level_mc")->currentFrame(), 2);
    EXPECT_EQ(w.shop()->timeNr(), 40);
    EXPECT_EQ(w.plays("ButtonSound"), 3u);

    // Only the newest shop's phone call and clock act: one ring in the next seconds.
    std::size_t rings = w.plays("PhoneS");
    w.untilPlay();
    EXPECT_EQ(w.plays("PhoneS"), rings + 1);
}

TEST(FlowerShop, DeliveringLevelEightLeadsToTheHubAndTheNextVisitStartsAtLevelOne) {
    ShopWorld w(8);
    EXPECT_EQ(w.shop()->totalItems(), 8);
    EXPECT_EQ(w.shop()->timeNr(), 50);
    w.shop()->showEnd(1);
    w.seconds(0.4);
    w.tap("end_mc/done");
    EXPECT_EQ(Data::flowerShop.currentLevel, 1);
    EXPECT_EQ(w.root->currentLabel(), "loading");
    w.seconds(2);
    EXPECT_EQ(w.root->currentLabel(), "LS");
    w.root->gotoAndStop("flowerShop");
    w.frame();
    EXPECT_EQ(w.clip("level_mc")->currentFrame(), 1);
}

// The end panel waits hidden with the level's bouquet already in it, so the drawing made
// ahead of it holds the bouquet and "Done!" rasterises nothing of the panel as it grows in.
TEST(FlowerShop, TheEndPanelHoldsTheLevelsBouquetBeforeItShows) {
    for (int level : {1, 8}) {
        ShopWorld w(level);
        EXPECT_EQ(w.clip("end_mc/flower_mc")->currentFrame(), level) << "level " << level;
        Renderer renderer;
        Surface target = Surface::argb(1280, 800);
        auto draw = [&] {
            // The shell's speaker button follows the panel's words as they grow: only the
            // panel's own drawings count here.
            if (auto speaker = w.rt().stage().child("speaker_btn")) speaker->setVisible(false);
            renderer.render(w.rt().stage(), target.get());
            return renderer.stats().rasterised;
        };
        draw();
        w.frame();
        draw();
        w.shop()->showEnd(1);
        int rasterised = draw();
        for (int i = 0; i < 12; ++i) {
            w.frame();
            rasterised += draw();
        }
        EXPECT_DOUBLE_EQ(w.part("end_mc")->scaleX(), 1) << "level " << level;
        EXPECT_EQ(rasterised, 0) << "level " << level;
    }
}

TEST(FlowerShop, LeavingByYesSavesAndStartsTheNextVisitAtLevelOneAndTheOldShopNeverActs) {
    for (double leaveAt : {0.5, 2.0, 12.0}) {  // before the ring, during it, while playing
        ShopWorld w(3);
        w.seconds(leaveAt);
        std::size_t rings = w.plays("PhoneS");
        w.tap("back");
        w.seconds(0.4);
        w.tap("back_pannel/yes");
        EXPECT_EQ(Data::flowerShop.currentLevel, 1) << leaveAt;
        EXPECT_EQ(w.root->currentLabel(), "loading") << leaveAt;
        EXPECT_TRUE(std::filesystem::exists(w.dataDir() / "PosyvaleV2.json")) << leaveAt;
        EXPECT_FALSE(w.find("flowerShop")) << leaveAt;
        w.seconds(12);  // past every call the shop had scheduled
        EXPECT_EQ(w.plays("PhoneS"), rings) << leaveAt;
        EXPECT_EQ(w.root->currentLabel(), "LS") << leaveAt;
        w.root->gotoAndStop("flowerShop");
        w.frame();
        EXPECT_EQ(w.clip("level_mc")->currentFrame(), 1) << leaveAt;
    }
}

}  // namespace
}  // namespace pv::test
