// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The advert facade of the root clip over the advert and tracking simulators: requests for a
// child audience, the banner's one showing, the interstitial life cycle, the rewarded advert,
// consent and tracking, and every failure swallowed with its trace line.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/AdSimulator.h"
#include "shell/MainClass.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

// Runs the root clip's advert calls against a simulated advertising service and checks the
// requests it recorded, what was shown and the exact trace lines. A test picks a mode, starts the
// app, lets simulated time pass with seconds() or frames(), and then calls the facade. Time
// matters: the advert objects appear only after set-up has finished, and a load takes longer
// still, so the same call gives different outcomes at 1.2 and at 3.5 seconds. Tests that compare
// whole traces clear them first. Those needing a misbehaving service install their own before the
// app starts.
WorldOptions withAds(AdsMode mode) {
    WorldOptions o;
    o.ads = mode;
    return o;
}

// An app on its title screen with the given advertising service (or none).
struct AdWorld : World {
    // The root art is added before start(), and the app then goes to frame 2. The cast gives null
    // if the root clip is not a MainClass, and gotoAndStop would then go through a null pointer.
    explicit AdWorld(WorldOptions o) : World(std::move(o)) {
        addRootArt();
        root = std::dynamic_pointer_cast<MainClass>(start());
        root->gotoAndStop(2);
    }
    // Counts the recorded requests of one kind since the app started, whether or not they
    // succeeded. It dereferences ads(), so it needs a world that has a service object.
    int requestsOf(AdKind kind) {
        return static_cast<int>(std::count_if(ads()->requests().begin(), ads()->requests().end(),
                                              [&](const AdRequestRecord& r) { return r.kind == kind; }));
    }
    void closeOverlay() {
        auto close = find("adOverlay/close_btn");
        // A fatal assertion returns from this helper only. The calling test carries on and fails
        // later at its own checks.
        ASSERT_TRUE(close);
        click(*close);
        // Gives the click two frames to take effect, so callers can check the dismissal straight
        // away.
        frames(2);
    }
    std::shared_ptr<MainClass> root;
};

TEST(AdvertFacade, EveryRequestIsMadeForAChildAudience) {
    AdWorld w(withAds(AdsMode::Available));
    w.seconds(4);
    w.root->showInterstitialAd();
    w.frames(2);
    w.closeOverlay();
    w.seconds(3);
    ASSERT_EQ(w.requestsOf(AdKind::Banner), 1);
    ASSERT_EQ(w.requestsOf(AdKind::Rewarded), 1);
    // One request comes from set-up and the second from the reload after the overlay was closed.
    // The banner and the rewarded advert are requested once each.
    ASSERT_EQ(w.requestsOf(AdKind::Interstitial), 2);
    for (const auto& r : w.ads()->requests()) {
        EXPECT_TRUE(r.config.tagForChildDirectedTreatment) << adKindName(r.kind);
        EXPECT_TRUE(r.config.tagForUnderAgeOfConsent) << adKindName(r.kind);
        EXPECT_EQ(r.config.maxAdContentRating, MaxAdContentRating::G) << adKindName(r.kind);
    }
    EXPECT_EQ(w.ads()->requests()[0].unitId.empty(), false);
}

TEST(AdvertFacade, SetUpTracesAndCreatesTheAdvertObjectsWhenInitialised) {
    AdWorld w(withAds(AdsMode::Available));
    EXPECT_FALSE(w.root->interstitial());
    // No time has passed yet, so the advert object does not exist and the outcome is Absent. After
    // 1.5 seconds the same call gives NotLoaded, because the object is there but its load has not
    // come in.
    EXPECT_EQ(w.root->showInterstitial(), AppLink::InterstitialOutcome::Absent);
    w.seconds(1.5);
    EXPECT_TRUE(w.traced("Admob setup complete"));
    EXPECT_TRUE(w.traced("Interstitials isSupported"));
    EXPECT_TRUE(w.traced("rewardedVideoAds isSupported"));
    EXPECT_TRUE(w.traced("Reward load function call"));
    ASSERT_TRUE(w.root->interstitial());
    ASSERT_TRUE(w.root->rewardedVideoAd());
    EXPECT_EQ(w.root->showInterstitial(), AppLink::InterstitialOutcome::NotLoaded);
    w.seconds(3);
    EXPECT_TRUE(w.traced("adView_loadedHandler"));
    // No rewarded advert has been shown in this test, so this line comes from the load arriving
    // and not from a reward being won.
    EXPECT_TRUE(w.traced("Reward Received"));
}

TEST(AdvertFacade, TheBannerIsShownOnceOverWhateverScreenAndNeverAgainOnceHidden) {
    AdWorld w(withAds(AdsMode::Available));
    w.root->gotoAndStop(19);  // a frame that does not hide the banner
    w.seconds(3.5);
    ASSERT_TRUE(w.root->adView());
    EXPECT_TRUE(w.root->adView()->isShown());
    EXPECT_TRUE(w.find("adBanner"));
    EXPECT_FALSE(w.traced("hide ad.**"));
    // Entering this frame hides the banner and traces it. The view object remains, so it can be
    // compared later.
    w.root->gotoAndStop(7);
    EXPECT_FALSE(w.root->adView()->isShown());
    EXPECT_TRUE(w.traced("hide ad.**"));
    auto view = w.root->adView();
    // Visits further screens and lets time pass on them, to show that none brings the banner back.
    for (const char* label : {"LS", "loading"}) {
        w.root->gotoAndStop(label);
        w.seconds(2);
    }
    w.root->gotoAndStop(18);
    w.seconds(1);
    // The same pointer and a request count of one together show that the banner was neither built
    // anew nor loaded again.
    EXPECT_EQ(w.root->adView(), view);
    EXPECT_FALSE(view->isShown());
    EXPECT_EQ(w.requestsOf(AdKind::Banner), 1);
}

TEST(AdvertFacade, ShowInterstitialBeforeALoadStartsOneAndAfterItShowsIt) {
    AdWorld w(withAds(AdsMode::Available));
    w.seconds(1.2);  // initialised; the first load is still on its way
    w.trace().clear();
    w.root->showInterstitialAd();
    // The second line is the loaded flag. With "false" the call goes on to start a load, and with
    // "true", as further down, it shows the advert instead.
    EXPECT_EQ(w.trace().lines(), (std::vector<std::string>{"Interstitials call", "false",
                                                           "interstitial load function call"}));
    EXPECT_EQ(w.ads()->showCount(AdKind::Interstitial), 0);
    w.seconds(2.5);
    w.trace().clear();
    w.root->showInterstitialAd();
    EXPECT_EQ(w.trace().lines(), (std::vector<std::string>{"Interstitials call", "true", "Interstitials show"}));
    w.frames(2);
    // One showing in total, so the load started by the earlier call did not show the advert by
    // itself when it arrived.
    EXPECT_EQ(w.ads()->showCount(AdKind::Interstitial), 1);
    EXPECT_TRUE(w.traced("interstitial_showHandler"));
    EXPECT_TRUE(w.find("adOverlay"));
}

TEST(AdvertFacade, ADismissedInterstitialIsReloadedAtOnce) {
    AdWorld w(withAds(AdsMode::Available));
    w.seconds(3.5);
    // Taken as a starting point so that the check below measures just the one request caused by
    // the dismissal, whatever set-up asked for.
    int before = w.requestsOf(AdKind::Interstitial);
    EXPECT_EQ(w.root->showInterstitial(), AppLink::InterstitialOutcome::Shown);
    w.frames(2);
    w.closeOverlay();
    EXPECT_TRUE(w.traced("interstitial_dismissedHandler"));
    EXPECT_EQ(w.requestsOf(AdKind::Interstitial), before + 1);
    // The reload needs time like the first load did. Showing again at once would find the advert
    // not loaded.
    w.seconds(2.5);
    EXPECT_TRUE(w.root->interstitial()->isLoaded());
    // A second showing: the life-cycle handlers were not doubled by the second load.
    w.trace().clear();
    w.root->showInterstitialAd();
    w.frames(2);
    w.closeOverlay();
    // The count must be exactly one, as a handler attached again on reload would trace its line
    // twice. A plain traced() check would not notice that.
    EXPECT_EQ(std::count(w.trace().lines().begin(), w.trace().lines().end(), "interstitial_dismissedHandler"), 1);
    EXPECT_EQ(std::count(w.trace().lines().begin(), w.trace().lines().end(), "interstitial_showHandler"), 1);
}

TEST(AdvertFacade, TheRewardedAdvertShowsWhenPreloadedAndReportsItsReward) {
    AdWorld w(withAds(AdsMode::Available));
    w.seconds(1.2);
    // At this point the preload has not arrived, so the call reports that instead of showing
    // anything.
    w.root->showRewardAd();
    EXPECT_TRUE(w.traced("Reward call"));
    EXPECT_TRUE(w.traced("The rewarded video is not yet preloaded!"));
    w.seconds(2.5);
    w.trace().clear();
    w.root->showRewardAd();
    EXPECT_EQ(w.trace().lines(), (std::vector<std::string>{"Reward call", "Show Reward Ad"}));
    w.frames(2);
    w.closeOverlay();
    bool rewardLine = std::any_of(w.trace().lines().begin(), w.trace().lines().end(), [](const std::string& l) {
        // A search from position 0 that yields 0 means the line starts with the text. The amount
        // and type are left open, so the test does not depend on the simulator's values.
        return l.rfind("Reward amount ", 0) == 0 && l.find(" won for type ") != std::string::npos;
    });
    EXPECT_TRUE(rewardLine);
}

TEST(AdvertFacade, AnEmptyRewardIdMeansNoRewardedAdvert) {
    WorldOptions o = withAds(AdsMode::Available);
    o.rewardId = "";
    AdWorld w(o);
    w.seconds(4);
    EXPECT_FALSE(w.root->rewardedVideoAd());
    EXPECT_FALSE(w.traced("rewardedVideoAds isSupported"));
    EXPECT_EQ(w.requestsOf(AdKind::Rewarded), 0);
    // Asking for the advert with no object behind it must end in a trace line, not in a call
    // through a null pointer.
    w.root->showRewardAd();
    EXPECT_TRUE(w.traced("Reward Ad not supported"));
}

TEST(AdvertFacade, AnEmptyBannerIdMeansNoBanner) {
    WorldOptions o = withAds(AdsMode::Available);
    o.bannerId = "";
    AdWorld w(o);
    w.seconds(4);
    EXPECT_FALSE(w.root->adView());
    EXPECT_TRUE(w.traced("[WARNING] no banner Id set in constructor!"));
    w.root->hideBannerAd();
    // The hide line is traced when there is a banner to hide. Without a view the call leaves no
    // such line.
    EXPECT_FALSE(w.traced("hide ad.**"));
}

TEST(AdvertFacade, ARefusedLoadRequestIsTracedWithItsReason) {
    WorldOptions o = withAds(AdsMode::Available);
    o.interstitialId = "";
    AdWorld w(o);
    w.seconds(1.5);
    w.trace().clear();
    w.root->showInterstitialAd();
    ASSERT_EQ(w.trace().lines().size(), 4u);
    EXPECT_EQ(w.trace().lines()[2], "interstitial load function call");
    EXPECT_EQ(w.trace().lines()[3].rfind("Interstitials not loaded", 0), 0u);
    // Being longer than the fixed text shows that a reason was appended, without tying the test to
    // its wording.
    EXPECT_GT(w.trace().lines()[3].size(), std::string("Interstitials not loaded").size());
}

TEST(AdvertFacade, FailuresAreSwallowedWithTheirTraceLines) {
    AdWorld w(withAds(AdsMode::Fail));
    w.seconds(4);
    std::string code = std::to_string(AdSimulator::NoFillCode);
    EXPECT_TRUE(w.traced("adView_errorHandler: " + code));
    EXPECT_TRUE(w.traced("ERROR receiving Reward Ad, error code: '" + code + "'"));
    EXPECT_TRUE(w.traced("ERROR: [" + std::to_string(AdSimulator::ConsentErrorCode) +
                         "] Consent information update failed (test)."));
    EXPECT_FALSE(w.traced("consent information has been updated"));
    // A failed load leaves the object in place but not loaded. This differs from having no
    // service, where the outcome is Absent.
    ASSERT_TRUE(w.root->interstitial());
    EXPECT_FALSE(w.root->interstitial()->isLoaded());
    w.root->showInterstitialAd();
    // This is the loaded flag that showInterstitialAd traces before it decides between showing and
    // loading.
    EXPECT_TRUE(w.traced("false"));
    EXPECT_EQ(w.ads()->showCount(AdKind::Interstitial), 0);
    // The screen flow goes on: the loading screen still returns to the hub.
    w.root->gotoAndStop("loading");
    w.seconds(2);
    EXPECT_EQ(w.root->currentLabel(), "LS");
}

// Goes through three ways of having no adverts, which differ in the set-up line they trace. After
// that the facade must answer alike in each: its "not supported" lines, no banner view and an
// Absent interstitial. The text in what names the failing case in the output.
TEST(AdvertFacade, WithoutAnAdvertisingServiceEveryOperationQuietlyDoesNothing) {
    struct Case {
        const char* what;
        WorldOptions options;
        const char* setupLine;
    };
    for (const Case& c : {Case{"no service object", WorldOptions{}, "Ads not supported on this platform"},
                          Case{"service unavailable", withAds(AdsMode::None), "Ads not supported on this platform"},
                          Case{"no AdMob", withAds(AdsMode::NoAdmob), "AdMob not supported"}}) {
        AdWorld w(c.options);
        w.seconds(4);
        EXPECT_TRUE(w.traced(c.setupLine)) << c.what;
        EXPECT_FALSE(w.traced("Admob setup complete")) << c.what;
        // These calls run after four seconds, so they meet the state that set-up has settled into
        // and not one still in progress.
        w.root->hideBannerAd();
        w.root->showInterstitialAd();
        w.root->loadInterstitialAd();
        w.root->showRewardAd();
        EXPECT_TRUE(w.traced("Interstitials not supported")) << c.what;
        EXPECT_TRUE(w.traced("Interstitials Ad not supported")) << c.what;
        EXPECT_TRUE(w.traced("Reward Ad not supported")) << c.what;
        EXPECT_FALSE(w.root->adView()) << c.what;
        EXPECT_EQ(w.root->showInterstitial(), AppLink::InterstitialOutcome::Absent) << c.what;
        // Some worlds have no service object at all, so the request list can be read only where
        // one exists.
        if (w.ads()) {
            EXPECT_TRUE(w.ads()->requests().empty()) << c.what;
        }
    }
}

TEST(AdvertFacade, ARequiredConsentFormIsLoadedShownAndItsDismissalTraced) {
    AdWorld w(withAds(AdsMode::Consent));
    w.seconds(3);
    EXPECT_TRUE(w.traced("consent information has been updated"));
    EXPECT_TRUE(w.traced(" Form loaded and ready to be shown"));
    // This line and the one before differ in their last word, and they are two separate trace
    // lines. Tests for a form that isn't needed or doesn't load check for one or the other to be
    // absent.
    EXPECT_TRUE(w.traced(" Form loaded and ready to be showed"));
    auto close = w.find("consentForm/close_btn");
    ASSERT_TRUE(close);
    w.click(*close);
    w.frames(2);
    EXPECT_TRUE(w.traced(" Handle form dismissal"));
}

// A consent service that offers a form which then fails to load.
class UnloadableConsentForm : public ConsentInformation {
public:
    // Reports success from within the call itself, so handlers have to be attached before the
    // update is requested.
    void requestConsentInfoUpdate() override { updateSuccess.notify(); }
    ConsentStatus consentStatus() const override { return ConsentStatus::Required; }
    bool isConsentFormAvailable() const override { return true; }
    // Answers with the failure signal in place of a loaded form, although the two methods above
    // promised that one was available and required.
    void loadConsentForm() override { formLoadFailure.notify({7, "form unavailable"}); }
    void showConsentForm() override { ++shown; }
    // Static because the service creates the form object itself and the test holds no pointer to
    // it. The count therefore outlives a single object and has to be reset before use.
    static inline int shown = 0;
};

struct UnloadableConsentAds : AdSimulator {
    using AdSimulator::AdSimulator;
    std::shared_ptr<ConsentInformation> consentInformation() override {
        return std::make_shared<UnloadableConsentForm>();
    }
};

TEST(AdvertFacade, AConsentFormThatFailsToLoadIsTracedAndNeverShown) {
    World w;  // the advertising service is put in below
    // Installed before start(), so that the app's set-up finds this service and not the default
    // one. The pointer is handed over, and the services own it from here.
    w.rt().services().ads = std::make_unique<UnloadableConsentAds>(w.rt(), AdsMode::Available);
    UnloadableConsentForm::shown = 0;
    w.addRootArt();
    w.start();
    w.seconds(3);
    EXPECT_TRUE(w.traced("consent information has been updated"));
    EXPECT_TRUE(w.traced(" An error occurred"));
    EXPECT_FALSE(w.traced(" Form loaded and ready to be shown"));
    EXPECT_EQ(UnloadableConsentForm::shown, 0);
    EXPECT_TRUE(w.traced("Interstitials isSupported"));  // the adverts go on regardless
}

// A rewarded advert whose load request the network refuses every time.
class RefusedRewardedAd : public RewardedAd {
public:
    void setAdUnitId(const std::string&) override {}
    // The reason begins with its own colon, so joined to "Reward not loaded" it gives the full
    // line "Reward not loaded: refused (test)".
    AdCallResult load() override { return AdCallResult::failure(": refused (test)"); }
    // Never loaded, so a request to show the advert takes the path that tries to load it again.
    bool isLoaded() const override { return false; }
    void show() override {}
};

struct RefusedRewardAds : AdSimulator {
    using AdSimulator::AdSimulator;
    // Replaces just the rewarded advert. The banner, interstitial and consent parts still come
    // from the simulator.
    std::shared_ptr<RewardedAd> createRewardedAd() override { return std::make_shared<RefusedRewardedAd>(); }
};

TEST(AdvertFacade, ARefusedRewardLoadIsTracedWithItsReasonAtSetUpAndOnShow) {
    World w;
    w.rt().services().ads = std::make_unique<RefusedRewardAds>(w.rt(), AdsMode::Available);
    w.addRootArt();
    auto root = std::dynamic_pointer_cast<MainClass>(w.start());
    w.seconds(1.5);
    EXPECT_TRUE(w.traced("rewardedVideoAds isSupported"));
    EXPECT_TRUE(w.traced("Reward not loaded: refused (test)"));
    w.trace().clear();
    root->showRewardAd();
    // Showing an advert that isn't loaded starts a new load, which is refused as well. The order
    // of the four lines shows that the refusal belongs to this second attempt, as the trace was
    // cleared before it.
    EXPECT_EQ(w.trace().lines(), (std::vector<std::string>{"Reward call", "The rewarded video is not yet preloaded!",
                                                           "Reward load function call",
                                                           "Reward not loaded: refused (test)"}));
}

TEST(AdvertFacade, ConsentNotRequiredShowsNoForm) {
    AdWorld w(withAds(AdsMode::Available));
    w.seconds(3);
    EXPECT_FALSE(w.traced(" Form loaded and ready to be showed"));
    EXPECT_FALSE(w.find("consentForm"));
}

// Runs the same checks for both answers and compares them with authorised, so a denied request
// must leave out the very lines that an authorised one traces.
TEST(AdvertFacade, TrackingAuthorisationAsksForTheIdentifierOnlyWhenAuthorised) {
    for (TrackingMode mode : {TrackingMode::Authorised, TrackingMode::Denied}) {
        WorldOptions o = withAds(AdsMode::Available);
        o.tracking = mode;
        AdWorld w(o);
        w.seconds(3);
        EXPECT_TRUE(w.traced("IDFA Supported: true"));
        bool versionLine = std::any_of(w.trace().lines().begin(), w.trace().lines().end(),
                                       [](const std::string& l) { return l.rfind("IDFA Version:   ", 0) == 0; });
        EXPECT_TRUE(versionLine);
        bool authorised = mode == TrackingMode::Authorised;
        // The identifier is traced masked: only its last four characters are shown.
        std::string id = TrackingSimulator::SimulatedIdentifier;
        // An identifier of ten characters becomes six stars and its last four characters. The
        // length must be at least four, or the unsigned subtraction would wrap.
        std::string masked = std::string(id.size() - 4, '*') + id.substr(id.size() - 4);
        EXPECT_EQ(w.traced("identifier: " + masked), authorised);
        // Searches inside the lines rather than for whole ones, so the full identifier would be
        // found even in the middle of another message. This holds for both modes.
        bool inClear = std::any_of(w.trace().lines().begin(), w.trace().lines().end(),
                                   [&](const std::string& l) { return l.find(id) != std::string::npos; });
        EXPECT_FALSE(inClear);
        EXPECT_EQ(w.traced("isLimitAdTrackingEnabled: false"), authorised);
    }
}

}  // namespace
}  // namespace pv::test
