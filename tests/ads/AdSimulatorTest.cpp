// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "host/AdPlaceholders.h"
#include "host/AdSimulator.h"

namespace pv {
namespace {

// Differs from a default-made configuration, so a request log entry equal to this one proves that
// the configuration set on the simulator was the one recorded.
const AdRequestConfiguration ChildAudience{true, true, MaxAdContentRating::G};

class AdSimulatorTest : public ::testing::Test {
protected:
    // Calling this again replaces the simulator: the new one is built first, then the old one is
    // destroyed, both on the same Runtime.
    void make(AdsMode mode, AdSimTiming timing = {}) {
        ads = std::make_unique<AdSimulator>(rt, mode, timing);
    }
    // Sets the service up for the network and waits for its initialisation.
    void initialise(AdsMode mode) {
        // Uses the default timing, whose initialisation takes one second; the wait below matches
        // it. Adverts can be created only after that, because the create calls return null before
        // initialisation.
        make(mode);
        ads->setup(AdPlatform::AdMob);
        ads->setRequestConfiguration(ChildAudience);
        ads->initialise();
        rt.advanceTime(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so a test would
        // carry on with an uninitialised simulator and fail again further down.
        ASSERT_TRUE(ads->isInitialised());
    }
    // Down and up at the same point make the stage send a Click as well, so one call gives three
    // events: down, up and click.
    void click(double x, double y) {
        rt.stage().pointerAction(PointerAction::Down, x, y);
        rt.stage().pointerAction(PointerAction::Up, x, y);
    }
    void clickCentreOf(const DisplayObjectPtr& obj) {
        // The bounds are copied before the press, since the press may take the object off the
        // stage. Bounds at x 100 with width 40 give a click at x 120.
        const Rect b = obj->boundsInStage();
        click(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A game button under the adverts, covering the whole stage, counting its clicks.
    int* gameButtonBeneath() {
        auto face = std::make_shared<Shape>();
        face->graphics().beginFill(0x00FF00);
        face->graphics().drawRect(0, 0, Stage::Width, Stage::Height);
        face->graphics().endFill();
        auto button = std::make_shared<Container>();
        button->setName("gameButton");
        button->addChild(face);
        // The listeners outlive this function, so they hold a pointer to the fixture's counter and
        // not to a local. Down and click both add one, so a full click that reaches the button
        // counts 2, and a press that leaks only halfway still shows up as 1.
        auto* clicks = &gameClicks;
        button->addListener(events::Click, [clicks](Event&) { ++*clicks; });
        button->addListener(events::PointerDown, [clicks](Event&) { ++*clicks; });
        // The button goes on top of whatever is already on the stage, so call this before an
        // advert appears or move the button to the bottom afterwards.
        rt.stage().addChild(button);
        return clicks;
    }
    DisplayObjectPtr onStage(const std::string& name) { return rt.stage().child(name); }
    // The last child is the one in front. The count is checked first because an empty stage would
    // otherwise ask for index -1.
    bool topOfStage(const std::string& name) {
        auto& st = rt.stage();
        return st.numChildren() > 0 && st.childAt(st.numChildren() - 1)->name() == name;
    }

    // Declared before the simulator so that it is destroyed after it; the simulator is constructed
    // on this Runtime.
    Runtime rt;
    std::unique_ptr<AdSimulator> ads;
    int gameClicks = 0;
};

// Separates two questions: whether the advert service exists at all, and whether the network can
// be used. NoAdmob is the case that tells them apart: consent information is available, yet
// initialisation never reports and no advert can be created.
TEST_F(AdSimulatorTest, ModesSayWhatTheDeviceOffers) {
    struct Case {
        AdsMode mode;
        bool service, network;
    } cases[] = {{AdsMode::None, false, false},
                 {AdsMode::NoAdmob, true, false},
                 {AdsMode::Available, true, true},
                 {AdsMode::Fail, true, true},
                 {AdsMode::Consent, true, true}};
    for (auto& c : cases) {
        // Zero delays let the half second below cover the initialisation in the modes that have a
        // network.
        make(c.mode, {0, 0, 0});
        const char* name = adsModeName(c.mode);
        EXPECT_EQ(ads->isSupported(), c.service) << name;
        EXPECT_EQ(ads->isPlatformSupported(AdPlatform::AdMob), c.network) << name;
        EXPECT_EQ(ads->interstitialsSupported(), c.network) << name;
        EXPECT_EQ(ads->rewardedAdsSupported(), c.network) << name;
        EXPECT_EQ(ads->consentInformation() != nullptr, c.service) << name;
        int initialised = 0;
        ads->initialised.subscribe([&] { ++initialised; });
        ads->setup(AdPlatform::AdMob);
        ads->initialise();
        rt.advanceTime(0.5);
        EXPECT_EQ(initialised, c.network ? 1 : 0) << name;
        EXPECT_EQ(ads->createAdView() != nullptr, c.network) << name;
        EXPECT_EQ(ads->createInterstitialAd() != nullptr, c.network) << name;
        EXPECT_EQ(ads->createRewardedAd() != nullptr, c.network) << name;
    }
}

// The steps add up to exactly 1 and then 2 seconds, with a check halfway or just short of each, so
// both an early and a late notification would fail.
TEST_F(AdSimulatorTest, AvailableInitialisesAfterOneSecondAndLoadsAfterTwo) {
    make(AdsMode::Available);
    int initialised = 0;
    ads->initialised.subscribe([&] { ++initialised; });
    EXPECT_EQ(ads->createInterstitialAd(), nullptr);  // not before initialisation
    ads->setup(AdPlatform::AdMob);
    ads->setRequestConfiguration(ChildAudience);
    ads->initialise();
    ads->initialise();  // a second call starts nothing more
    rt.advanceTime(0.5);
    EXPECT_EQ(initialised, 0);
    rt.advanceTime(0.5);
    EXPECT_EQ(initialised, 1);

    auto ad = ads->createInterstitialAd();
    ASSERT_TRUE(ad);
    int loaded = 0;
    ad->loaded.subscribe([&] { ++loaded; });
    ad->setAdUnitId("unit-i");
    EXPECT_TRUE(ad->load().ok);
    rt.advanceTime(1.5);
    EXPECT_FALSE(ad->isLoaded());
    rt.advanceTime(0.5);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(loaded, 1);
    // Long enough for a repeat to show itself: neither the second initialise() nor the finished
    // load may notify again.
    rt.advanceTime(5);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(loaded, 1);

    ASSERT_EQ(ads->requests().size(), 1u);
    const auto& r = ads->requests()[0];
    EXPECT_EQ(r.kind, AdKind::Interstitial);
    EXPECT_EQ(r.unitId, "unit-i");
    EXPECT_EQ(r.config, ChildAudience);
    // The time is that of the load() call, 0.5 + 0.5 = 1, and not 3, when the advert finished
    // loading.
    EXPECT_DOUBLE_EQ(r.time, 1);
}

// The interstitial is created while the child configuration is in force but loaded after the
// change, and it records the new one. The configuration is therefore taken at load(), not at
// creation, and it must be set before the first load. No time passes here, so requests are logged
// inside load() itself.
TEST_F(AdSimulatorTest, EveryRequestRecordsTheConfigurationInForce) {
    initialise(AdsMode::Available);
    auto banner = ads->createAdView();
    auto rewarded = ads->createRewardedAd();
    auto inter = ads->createInterstitialAd();
    banner->setAdUnitId("b");
    rewarded->setAdUnitId("r");
    inter->setAdUnitId("i");
    banner->load();
    rewarded->load();
    ads->setRequestConfiguration({});  // an adult audience from here on
    inter->load();

    const auto& r = ads->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, AdKind::Banner);
    EXPECT_EQ(r[0].unitId, "b");
    EXPECT_EQ(r[1].kind, AdKind::Rewarded);
    EXPECT_EQ(r[2].kind, AdKind::Interstitial);
    EXPECT_EQ(r[0].config, ChildAudience);
    EXPECT_EQ(r[1].config, ChildAudience);
    EXPECT_FALSE(r[2].config.tagForChildDirectedTreatment);
    EXPECT_STREQ(maxAdContentRatingName(r[1].config.maxAdContentRating), "G");
}

// The refusal comes back only in the return value: neither notification fires, even after longer
// than a load takes, and no request is logged.
TEST_F(AdSimulatorTest, LoadWithoutUnitIdIsRefusedAtOnce) {
    initialise(AdsMode::Available);
    auto ad = ads->createInterstitialAd();
    int notified = 0;
    ad->loaded.subscribe([&] { ++notified; });
    ad->loadError.subscribe([&](AdError) { ++notified; });
    auto result = ad->load();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no ad unit id set");
    rt.advanceTime(3);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(ads->requests().empty());
}

// Initialisation still succeeds in this mode; only what follows fails. The banner reports through
// error, the other two through loadError, and the three failed loads are logged as requests all
// the same.
TEST_F(AdSimulatorTest, FailModeFailsEveryLoadWithNoFill) {
    initialise(AdsMode::Fail);
    auto banner = ads->createAdView();
    auto inter = ads->createInterstitialAd();
    auto rewarded = ads->createRewardedAd();
    std::vector<int> codes;
    banner->error.subscribe([&](AdError e) { codes.push_back(e.code); });
    inter->loadError.subscribe([&](AdError e) { codes.push_back(e.code); });
    rewarded->loadError.subscribe([&](AdError e) { codes.push_back(e.code); });
    banner->setAdUnitId("b");
    inter->setAdUnitId("i");
    rewarded->setAdUnitId("r");
    banner->load();
    banner->show();
    inter->load();
    rewarded->load();
    rt.advanceTime(2);
    EXPECT_EQ(codes, (std::vector<int>{3, 3, 3}));
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_FALSE(rewarded->isLoaded());
    auto strip = onStage("adBanner");
    // Passes both when no strip was ever made and when one exists but is hidden.
    EXPECT_FALSE(strip && strip->visible());  // shown, but never filled: nothing to see
    EXPECT_EQ(ads->requests().size(), 3u);

    // The consent update fails in this mode too, with its own code and a message that is not
    // empty.
    std::vector<AdError> consentErrors;
    auto consent = ads->consentInformation();
    consent->updateFailure.subscribe([&](AdError e) { consentErrors.push_back(e); });
    consent->requestConsentInfoUpdate();
    rt.advanceTime(1);
    ASSERT_EQ(consentErrors.size(), 1u);
    EXPECT_EQ(consentErrors[0].code, AdSimulator::ConsentErrorCode);
    EXPECT_FALSE(consentErrors[0].message.empty());
}

// Follows one advert from load to dismissal and checks two separate things: when notifications
// arrive, and who gets the pointer. The overlay comes and goes at once, while shown and dismissed
// wait for time to advance.
TEST_F(AdSimulatorTest, InterstitialTakesAllInputUntilItsCloseButton) {
    initialise(AdsMode::Available);
    int* game = gameButtonBeneath();
    auto ad = ads->createInterstitialAd();
    std::vector<std::string> events;
    ad->shown.subscribe([&] { events.push_back("shown"); });
    ad->dismissed.subscribe([&] { events.push_back("dismissed"); });
    ad->setAdUnitId("i");
    ad->load();
    rt.advanceTime(2);
    ASSERT_TRUE(ad->isLoaded());

    ad->show();
    EXPECT_TRUE(events.empty());  // delivered between ticks, not inside show()
    rt.advanceTime(1.0 / 30);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    // Showing uses up the loaded advert.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(ads->showCount(AdKind::Interstitial), 1);
    auto overlay = std::dynamic_pointer_cast<Container>(onStage("adOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(topOfStage("adOverlay"));

    // Listening on the stage itself catches events that bubble up from the overlay, which the game
    // button's counter alone would miss.
    int stageEvents = 0;
    for (const char* type : {events::PointerDown, events::PointerUp, events::Click})
        rt.stage().addListener(type, [&](Event&) { ++stageEvents; });
    for (auto [x, y] : {std::pair{10.0, 10.0}, {640.0, 400.0}, {1270.0, 790.0}}) click(x, y);
    EXPECT_EQ(*game, 0);
    EXPECT_EQ(stageEvents, 0);
    rt.advanceTime(1);
    EXPECT_EQ(events.size(), 1u);

    auto close = overlay->child("close_btn");
    ASSERT_TRUE(close);
    clickCentreOf(close);
    // The overlay leaves the stage during the click, before any time passes.
    EXPECT_EQ(onStage("adOverlay"), nullptr);
    EXPECT_EQ(*game, 0);
    EXPECT_EQ(events.size(), 1u);  // dismissal follows at the next pump
    rt.advanceTime(1.0 / 30);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "dismissed"}));

    // The closing press stayed with the overlay as well: its down, up and click did not get
    // through to the stage.
    EXPECT_EQ(stageEvents, 0);
    click(640, 400);
    EXPECT_EQ(*game, 2);  // down and click reach the game again
    EXPECT_EQ(stageEvents, 3);
}

// Both notifications write to one list, so the comparison fixes their order: code that handles the
// dismissal can count on the reward having been delivered already.
TEST_F(AdSimulatorTest, RewardedAdvertRewardsBeforeItsDismissal) {
    initialise(AdsMode::Available);
    auto ad = ads->createRewardedAd();
    std::vector<std::string> events;
    ad->reward.subscribe([&](AdReward r) {
        std::string e = "reward ";
        e += std::to_string(r.amount);
        e += " ";
        e += r.type;
        events.push_back(e);
    });
    ad->dismissed.subscribe([&] { events.push_back("dismissed"); });
    ad->setAdUnitId("r");
    ad->load();
    rt.advanceTime(2);
    ad->show();
    rt.advanceTime(0.1);
    auto overlay = std::dynamic_pointer_cast<Container>(onStage("adOverlay"));
    ASSERT_TRUE(overlay);
    clickCentreOf(overlay->child("close_btn"));
    rt.advanceTime(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward 10 coins", "dismissed"}));
    EXPECT_EQ(ads->showCount(AdKind::Rewarded), 1);
}

// Covers two different refusals in one list of codes: the first show() has nothing loaded, and the
// later one finds another advert on the stage. Being refused as busy does not use up the advert,
// so it stays loaded.
TEST_F(AdSimulatorTest, ShowWithoutALoadedAdvertReportsAnError) {
    initialise(AdsMode::Available);
    auto first = ads->createInterstitialAd();
    auto second = ads->createInterstitialAd();
    std::vector<int> codes;
    first->showError.subscribe([&](AdError e) { codes.push_back(e.code); });
    second->showError.subscribe([&](AdError e) { codes.push_back(e.code); });
    first->show();
    rt.advanceTime(0.1);
    EXPECT_EQ(onStage("adOverlay"), nullptr);

    first->setAdUnitId("i");
    second->setAdUnitId("i");
    first->load();
    second->load();
    rt.advanceTime(2);
    first->show();
    second->show();  // one full-stage advert at a time
    rt.advanceTime(0.1);
    EXPECT_EQ(codes, (std::vector<int>{AdSimulator::NotReadyCode, AdSimulator::BusyCode}));
    EXPECT_TRUE(second->isLoaded());
}

// Being shown and being visible are different here: show() only records the wish, and the strip
// appears once the advert has loaded too. That is why show() may be called before the load
// finishes.
TEST_F(AdSimulatorTest, BannerIsAStripAtTheTopCentreWhileShownAndLoaded) {
    initialise(AdsMode::Available);
    auto banner = ads->createAdView();
    int loaded = 0;
    banner->loaded.subscribe([&] { ++loaded; });
    banner->setAdUnitId("b");
    banner->setAdSize(AdSize::Adaptive);
    banner->setHorizontalAlign(HorizontalAlign::Centre);
    banner->setVerticalAlign(VerticalAlign::Top);
    banner->load();
    banner->show();
    EXPECT_TRUE(banner->isShown());
    // Nothing shows until the advert has loaded, as with a real banner view.
    EXPECT_FALSE(onStage("adBanner") && onStage("adBanner")->visible());
    rt.advanceTime(2);
    EXPECT_EQ(loaded, 1);
    auto strip = onStage("adBanner");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->visible());
    auto label = std::dynamic_pointer_cast<Container>(strip)->childAs<TextField>("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), BannerLoadedText);
    EXPECT_DOUBLE_EQ(strip->x(), (Stage::Width - AdSimulator::BannerWidth) / 2);
    EXPECT_DOUBLE_EQ(strip->y(), 0);
    EXPECT_TRUE(topOfStage("adBanner"));

    banner->hide();
    EXPECT_FALSE(banner->isShown());
    EXPECT_FALSE(strip->visible());
    // The advert stayed loaded while hidden, so the strip returns at once, without another load or
    // any passing of time.
    banner->show();
    EXPECT_TRUE(strip->visible());

    // A full-stage advert covers the banner.
    auto ad = ads->createInterstitialAd();
    ad->setAdUnitId("i");
    ad->load();
    rt.advanceTime(2);
    ad->show();
    // Checked without advancing time: the overlay is placed inside show(), though its notification
    // comes later.
    EXPECT_TRUE(topOfStage("adOverlay"));
    // This drops the test's only reference to the view. The strip object itself is still held by
    // the local pointer above, so what is checked is its removal from the stage.
    banner.reset();
    EXPECT_EQ(onStage("adBanner"), nullptr);  // a destroyed view leaves the stage
}

// Walks the status from Unknown through Required to Obtained. The order matters: the update makes
// a form available, the form is then loaded, and only then shown. The update and the form load are
// each given half a second.
TEST_F(AdSimulatorTest, ConsentModeShowsAFormDismissedWithItsButton) {
    initialise(AdsMode::Consent);
    auto consent = ads->consentInformation();
    std::vector<std::string> events;
    consent->updateSuccess.subscribe([&] { events.push_back("updated"); });
    consent->formLoaded.subscribe([&] { events.push_back("form loaded"); });
    consent->formDismissed.subscribe([&] { events.push_back("dismissed"); });
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
    consent->requestConsentInfoUpdate();
    rt.advanceTime(0.5);
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(consent->isConsentFormAvailable());
    consent->loadConsentForm();
    rt.advanceTime(0.5);
    consent->showConsentForm();
    auto form = std::dynamic_pointer_cast<Container>(onStage("consentForm"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(topOfStage("consentForm"));
    int* game = gameButtonBeneath();
    // The button was added after the form and would lie in front of it; at index 0 it is beneath,
    // where the form has to keep the clicks from it.
    rt.stage().setChildIndex(onStage("gameButton").get(), 0);
    click(100, 700);
    EXPECT_EQ(*game, 0);
    clickCentreOf(form->child("close_btn"));
    EXPECT_EQ(onStage("consentForm"), nullptr);
    EXPECT_EQ(*game, 0);
    click(100, 700);
    // The same point that the form blocked now reaches the game, counted once for down and once
    // for click.
    EXPECT_EQ(*game, 2);
    rt.advanceTime(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "form loaded", "dismissed"}));
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::Obtained);
}

// The update succeeds even though no consent is needed; asking for a form anyway ends in a failure
// notification, not in silence.
TEST_F(AdSimulatorTest, AvailableModeNeedsNoConsentAndHasNoForm) {
    initialise(AdsMode::Available);
    auto consent = ads->consentInformation();
    std::vector<int> failures;
    int updated = 0;
    consent->updateSuccess.subscribe([&] { ++updated; });
    consent->formLoadFailure.subscribe([&](AdError e) { failures.push_back(e.code); });
    consent->requestConsentInfoUpdate();
    rt.advanceTime(0.5);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(consent->consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(consent->isConsentFormAvailable());
    consent->loadConsentForm();
    rt.advanceTime(0.5);
    EXPECT_EQ(failures, (std::vector<int>{AdSimulator::NoFormCode}));
}

// Even with zero delays a notification waits for the next advance of time, however small. Callers
// can rely on their own call having returned before a handler runs.
TEST_F(AdSimulatorTest, NotificationsNeverArriveInsideTheCallThatCausedThem) {
    make(AdsMode::Available, {0, 0, 0});
    int initialised = 0;
    ads->initialised.subscribe([&] { ++initialised; });
    ads->setup(AdPlatform::AdMob);
    ads->initialise();
    EXPECT_EQ(initialised, 0);
    rt.advanceTime(0.001);
    EXPECT_EQ(initialised, 1);
    auto ad = ads->createInterstitialAd();
    int loaded = 0;
    ad->loaded.subscribe([&] { ++loaded; });
    ad->setAdUnitId("i");
    ad->load();
    EXPECT_EQ(loaded, 0);
    rt.advanceTime(0.001);
    EXPECT_EQ(loaded, 1);
}

// The test still owns the advert after the simulator is gone. The load pending at that moment is
// dropped without a notification, a new load() is refused through its result, and show() must cope
// with having no simulator behind it.
TEST_F(AdSimulatorTest, AdvertsOutlivingTheSimulatorAreHarmless) {
    initialise(AdsMode::Available);
    auto ad = ads->createInterstitialAd();
    int notified = 0;
    ad->loaded.subscribe([&] { ++notified; });
    ad->setAdUnitId("i");
    ad->load();
    // Destroyed before the two-second load is due, so the three seconds below pass the moment when
    // it would have reported.
    ads.reset();
    rt.advanceTime(3);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(ad->load().ok);
    ad->show();
    rt.advanceTime(1);
    EXPECT_EQ(notified, 0);
}

}  // namespace
}  // namespace pv
