// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The promotion screen's strip and the small buttons: rate buttons of both kinds, the
// cross-promotion open button and the sibling app's download button.
#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "menus/MenuFixture.h"
#include "menus/Mobile.h"
#include "menus/PromoScreen.h"

namespace pv::test {
namespace {

// Goes straight to the promotion screen by its label instead of tapping through the menus. The one
// frame run afterwards also starts the strip's sweep, so tests that need an exact position set x
// themselves.
struct Promo : MenuWorld {
    Promo() {
        toTitle();
        root().gotoAndStop("promo");
        frame();
    }
    std::shared_ptr<PromoScreen> screen() { return findAs<PromoScreen>("promo_mc"); }
    DisplayObjectPtr strip() { return find("promo_mc/buttons_mc"); }
};

TEST(PromoScreen, TheDragBoundsComeFromTheStripsWidth) {
    Promo w;
    ASSERT_TRUE(w.screen());
    const StripLimits& l = w.screen()->scroller().limits();
    // The width is measured in the screen's coordinates, the space in which the strip is moved.
    double width = w.strip()->getBounds(w.screen().get()).width;
    EXPECT_GT(width, 4000);
    // The wider the strip, the further left it may go: a width of 4010 would give a left bound of
    // -3690.
    EXPECT_DOUBLE_EQ(l.dragBounds.x, 320 - width);
    EXPECT_DOUBLE_EQ(l.dragBounds.right(), 1300);
    EXPECT_DOUBLE_EQ(l.dragBounds.y, 155);
    EXPECT_DOUBLE_EQ(w.strip()->x(), -3);  // placed at 0, one sweep step taken
}

TEST(PromoScreen, ReleasedBeyondItsSpringLimitsItSpringsBackTo0OrMinus3690) {
    // 200 lies right of the limit at 0, and -3800 lies left of the limit at -3690, so each end is
    // tested once.
    for (auto [start, rest] : {std::pair{200.0, 0.0}, std::pair{-3800.0, -3690.0}}) {
        Promo w;
        w.strip()->setX(start);
        // Press and release share one point, so the pointer itself moves nothing and the change in
        // x comes from the spring.
        w.down(640, 620);  // below the cards, on the strip
        w.up(640, 620);
        w.frames(10);
        EXPECT_DOUBLE_EQ(w.strip()->x(), rest) << start;
    }
}

TEST(PromoScreen, EveryCardOnTheStripOpensTheSiblingAppsStorePageAlsoAfterADrag) {
    struct Case {
        const char* card;
        double stripX;
        int moves;
    } cases[] = {{"download_btn", -3700, 8}, {"download_btn", -3690, 0}, {"promo_1", 0, 0},
                 {"promo_3", -900, 6}, {"promo_7", -3000, 2}};
    for (const auto& c : cases) {
        Promo w;
        w.strip()->setX(c.stripX);
        auto card = w.find(std::string("promo_mc/buttons_mc/") + c.card);
        ASSERT_TRUE(card) << c.card;
        EXPECT_TRUE(card->buttonMode()) << c.card;
        // The centre is taken after the strip is placed; taken earlier, it would point at where
        // the card used to be.
        Point p = w.centreOf(*card);
        w.down(p.x, p.y);
        // Each move goes 10 further left and the strip follows one to one: eight moves from -3700
        // end at -3780. The release still counts as a tap on the card, because the card has
        // travelled with the pointer.
        for (int i = 1; i <= c.moves; ++i) w.move(p.x - 10 * i, p.y);
        EXPECT_DOUBLE_EQ(w.strip()->x(), c.stripX - 10 * c.moves) << c.card;
        w.up(p.x - 10 * c.moves, p.y);
        ASSERT_EQ(w.opened().size(), 1u) << c.card << " after " << c.moves << " moves";
        EXPECT_EQ(w.opened()[0], "market://details?id=com.posyvale.sibling");
    }
}

TEST(PromoScreen, AReleaseAwayFromTheStripEndsTheDrag) {
    Promo w;
    w.down(640, 620);
    w.move(600, 700);
    w.move(560, 760);  // below the strip, still on the stage
    EXPECT_TRUE(w.screen()->scroller().dragging());
    w.up(560, 760);
    EXPECT_FALSE(w.screen()->scroller().dragging());
    // The stage must let go of the strip as well as the scroller, or the strip would keep
    // following the pointer.
    EXPECT_EQ(w.rt().stage().dragged(), nullptr);
}

TEST(PromoScreen, BackReturnsToTheHubWithoutASound) {
    Promo w;
    w.tap(*w.find("promo_mc/back"));
    EXPECT_EQ(w.root().currentLabel(), "LS");
    EXPECT_EQ(w.playCount("ButtonSound"), 0);
}

// The count of sounds runs over the whole test. It is 0 after the second kind and 1 at the end, so
// closing the prompt and going back, which happen in between, are silent too.
TEST(SmallButtons, RateButtonsShowThePromptTheFirstKindWithASound) {
    Promo w;
    w.tap(*w.find("promo_mc/rate_btn"));  // the second kind
    EXPECT_TRUE(w.find("rate_mc")->visible());
    EXPECT_EQ(w.playCount("ButtonSound"), 0);
    w.tap(*w.find("rate_mc/later"));
    w.tap(*w.find("promo_mc/back"));
    w.tap(*w.find("levelSelect/rate_btn"));  // the first kind
    EXPECT_TRUE(w.find("rate_mc")->visible());
    EXPECT_EQ(w.playCount("ButtonSound"), 1);
}

TEST(SmallButtons, TheCrossPromotionButtonOpensTheCarouselAndHidesTheBanner) {
    // Uses MenuWorld itself because the adverts have to be switched on for there to be a banner to
    // hide.
    MenuWorld w(MenuOptions{AdsMode::Available});
    w.toTitle();
    w.frames(60);  // the banner is made and shown once the adverts are ready
    w.root().gotoAndStop("LS");
    w.frame();
    w.tap(*w.find("levelSelect/crosspromo_btn"));
    EXPECT_TRUE(w.find("ad_mc2")->visible());
    EXPECT_TRUE(w.traced("hide ad.**"));
}

}  // namespace
}  // namespace pv::test
