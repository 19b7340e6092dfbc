// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The advert facade of the root clip: set-up of the advertising service, the banner, the
// interstitial and rewarded adverts, tracking authorisation and consent. Every request is
// made for a child audience: the request configuration is applied before each advert object
// is created. Failures are swallowed; at most a line goes to the debug trace.
#include "engine/Runtime.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Services.h"
#include "engine/platform/Tracking.h"
#include "engine/time/Scope.h"
#include "kit/Data.h"
#include "shell/MainClass.h"

namespace pv {

namespace {

const char* boolText(bool b) { return b ? "true" : "false"; }

// The advertising identifier belongs to a child's device: the trace shows only its last
// four characters, enough to tell two devices apart while debugging.
std::string maskedIdentifier(const std::string& id) {
    const std::size_t shown = 4;
    // An identifier of four characters or fewer is starred entirely, as its tail would be the
    // whole of it. "abcdefgh" becomes "****efgh".
    if (id.size() <= shown) return std::string(id.size(), '*');
    return std::string(id.size() - shown, '*') + id.substr(id.size() - shown);
}

// The one place where the child audience settings are built; applyRequestConfiguration passes a
// fresh copy to the service before each creation.
AdRequestConfiguration childAudience() {
    AdRequestConfiguration c;
    c.tagForChildDirectedTreatment = true;
    c.tagForUnderAgeOfConsent = true;
    c.maxAdContentRating = MaxAdContentRating::G;
    return c;
}

}  // namespace

// The single gate to the advertising service: nullptr stands for no runtime, no service or an
// unsupported one, so callers need one check for all three.
AdService* MainClass::adService() const {
    if (!runtime()) return nullptr;
    AdService* ads = runtime()->services().ads.get();
    return ads && ads->isSupported() ? ads : nullptr;
}

void MainClass::applyRequestConfiguration() {
    if (AdService* ads = adService()) ads->setRequestConfiguration(childAudience());
}

void MainClass::initAds() {
    _bannerId = Data::adMobBanner;
    _interstitialId = Data::adMobInterstitial;
    _rewardId = Data::adMobReward;
    if (AppLink::advertsOff(*this)) {
        // The family edition asks no advertising or tracking service for anything.
        trace("Adverts off (family edition)");
        return;
    }
    AdService* ads = adService();
    if (!ads) {
        trace("Ads not supported on this platform");
        return;
    }
    if (!ads->isPlatformSupported(AdPlatform::AdMob)) {
        trace("AdMob not supported");
        return;
    }
    ads->setup(AdPlatform::AdMob);
    applyRequestConfiguration();
    scope().track(ads->initialised.subscribe([this] { initialisedHandler(); }));
    ads->initialise();
}

// Creates the interstitial and rewarded adverts, tracking and consent first, then the banner. Each
// part checks for its own support, so one that is absent does not hold back the others.
void MainClass::initialisedHandler() {
    trace("Admob setup complete");
    initAdmob();
    showAdTop();
}

void MainClass::initAdmob() {
    AdService* ads = adService();
    if (!ads) return;

    if (ads->interstitialsSupported()) {
        applyRequestConfiguration();
        interstitial_ = ads->createInterstitialAd();
        if (interstitial_) {
            trace("Interstitials isSupported");
            interstitial_->setAdUnitId(_interstitialId);
            interstitial_->load();
            scope().track(interstitial_->loaded.subscribe([this] { subscribeInterstitialLifeCycle(); }));
            // Failed loads are dropped here on purpose: interstitial_ stays set, and
            // showInterstitialAd asks for a new load when it next finds none ready.
            scope().track(interstitial_->loadError.subscribe([](AdError) {}));
        }
    }

    // An empty reward identifier turns rewarded adverts off: rewardedVideoAd_ stays null and
    // showRewardAd only leaves a trace line.
    if (!_rewardId.empty() && ads->rewardedAdsSupported()) {
        applyRequestConfiguration();
        rewardedVideoAd_ = ads->createRewardedAd();
        if (rewardedVideoAd_) {
            trace("rewardedVideoAds isSupported");
            rewardedVideoAd_->setAdUnitId(_rewardId);
            rewardVideoLoadNewOne();
            scope().track(rewardedVideoAd_->loaded.subscribe([this] { trace("Reward Received"); }));
            scope().track(rewardedVideoAd_->loadError.subscribe([this](AdError e) {
                trace("ERROR receiving Reward Ad, error code: '" + std::to_string(e.code) + "'");
            }));
            scope().track(rewardedVideoAd_->reward.subscribe([this](AdReward r) {
                trace("Reward amount " + std::to_string(r.amount) + " won for type " + r.type);
            }));
        }
    }

    // No null check on the runtime is needed here, because adService returned a service and it
    // does so only with a runtime.
    TrackingService* tracking = runtime()->services().tracking.get();
    if (tracking && tracking->isSupported()) {
        trace(std::string("IDFA Supported: ") + boolText(tracking->isSupported()));
        trace("IDFA Version:   " + tracking->version());
        // The advertising identifier is requested only after the user has authorised tracking; any
        // other status ends the chain here.
        scope().track(tracking->authorisationCompleted.subscribe([this, tracking](TrackingAuthorisationStatus s) {
            if (s == TrackingAuthorisationStatus::Authorised) tracking->requestAdvertisingId();
        }));
        scope().track(tracking->advertisingIdReceived.subscribe([this](AdvertisingId id) {
            trace("identifier: " + maskedIdentifier(id.identifier));
            trace(std::string("isLimitAdTrackingEnabled: ") + boolText(id.isLimitAdTrackingEnabled));
        }));
        // Requested last, once both listeners are in place to carry the answer on.
        tracking->requestAuthorisation();
    }

    consentInformation_ = ads->consentInformation();
    if (consentInformation_) {
        // The handlers below capture this plain pointer, so the consentInformation_ member has to
        // keep the object alive for as long as they can run.
        ConsentInformation* consent = consentInformation_.get();
        // Consent runs as a chain in which each step starts the next: information updated, form
        // available, form loaded, consent required, form shown. It stops quietly at the first
        // condition that does not hold.
        scope().track(consent->updateSuccess.subscribe([this, consent] {
            if (!consent->isConsentFormAvailable()) return;
            trace("consent information has been updated");
            scope().track(consent->formLoaded.subscribe([this, consent] {
                trace(" Form loaded and ready to be shown");
                // A loaded form is shown only while consent is still required, so a user whose
                // status is anything else is not asked.
                if (consent->consentStatus() != ConsentStatus::Required) return;
                trace(" Form loaded and ready to be showed");
                scope().track(consent->formDismissed.subscribe([this] { trace(" Handle form dismissal"); }));
                consent->showConsentForm();
            }));
            scope().track(consent->formLoadFailure.subscribe([this](AdError) { trace(" An error occurred"); }));
            consent->loadConsentForm();
        }));
        scope().track(consent->updateFailure.subscribe([this](AdError e) {
            trace("ERROR: [" + std::to_string(e.code) + "] " + e.message);
        }));
        // This request starts the chain, after the handlers for both of its outcomes are attached.
        consent->requestConsentInfoUpdate();
    }
}

// Creates, places and shows the banner. An empty identifier, an absent service or a failed
// creation leaves adView_ null, which hideBannerAd accepts.
void MainClass::showAdTop() {
    if (_bannerId.empty()) {
        trace("[WARNING] no banner Id set in constructor!");
        return;
    }
    AdService* ads = adService();
    // hideBannerAd keeps the object, so a banner that was hidden also counts as existing and is
    // not created again.
    if (!ads || adView_) return;  // one banner per run
    applyRequestConfiguration();
    adView_ = ads->createAdView();
    if (!adView_) {
        trace("FAILED TO CREATE ADVIEW");
        return;
    }
    adView_->setAdUnitId(_bannerId);
    adView_->setAdSize(AdSize::Adaptive);
    adView_->setHorizontalAlign(HorizontalAlign::Centre);
    adView_->setVerticalAlign(VerticalAlign::Top);
    scope().track(adView_->loaded.subscribe([this] { trace("adView_loadedHandler"); }));
    scope().track(adView_->error.subscribe([this](AdError e) { trace("adView_errorHandler: " + std::to_string(e.code)); }));
    adView_->load();
    adView_->show();
}

// Called from many frame scripts, on frames where there may be no banner yet, hence the null
// check.
void MainClass::hideBannerAd() {
    if (!adView_) return;
    adView_->hide();
    trace("hide ad.**");
}

// Runs after every successful load, while the interstitial object stays the same. Each active()
// check keeps one handler per notification; without them a second load would add a second
// dismissal handler, and one dismissal would then request two loads.
void MainClass::subscribeInterstitialLifeCycle() {
    if (!interstitial_) return;
    if (!interstitialShown_.active()) {
        interstitialShown_ = scope().track(interstitial_->shown.subscribe([this] { trace("interstitial_showHandler"); }));
    }
    if (!interstitialShowError_.active()) {
        interstitialShowError_ = scope().track(interstitial_->showError.subscribe(
            [this](AdError e) { trace("interstitial_showHandler: " + std::to_string(e.code)); }));
    }
    if (!interstitialDismissed_.active()) {
        interstitialDismissed_ = scope().track(interstitial_->dismissed.subscribe([this] {
            trace("interstitial_dismissedHandler");
            // Dismissal fetches the next interstitial at once, so that one can be ready before the
            // next request to show it. Its loaded notification leads back into
            // subscribeInterstitialLifeCycle.
            loadInterstitialAd();
        }));
    }
}

// What the facade traces about a full-screen advert at each step; nullptr: nothing.
struct FullScreenAdLines {
    const char* absentOnLoad;
    const char* loadCall;
    const char* notLoaded;  // followed by the reason
    const char* absentOnShow;
    const char* showCall;
    bool traceIsLoaded;  // the answer of isLoaded(), as "true" or "false"
    const char* show;
    const char* notYetLoaded;
};

namespace {

constexpr FullScreenAdLines InterstitialLines{"Interstitials Ad not supported", "interstitial load function call",
                                              "Interstitials not loaded", "Interstitials not supported",
                                              "Interstitials call", true, "Interstitials show", nullptr};
constexpr FullScreenAdLines RewardLines{nullptr, "Reward load function call", "Reward not loaded",
                                        "Reward Ad not supported", "Reward call", false, "Show Reward Ad",
                                        "The rewarded video is not yet preloaded!"};

}  // namespace

void MainClass::traceIfAny(const char* line) {
    if (line) trace(line);
}

void MainClass::loadFullScreenAd(InterstitialAd* ad, const FullScreenAdLines& lines) {
    if (!ad) {
        traceIfAny(lines.absentOnLoad);
        return;
    }
    trace(lines.loadCall);
    AdCallResult result = ad->load();
    if (!result.ok) trace(lines.notLoaded + result.error);
}

// Shows the advert when one has loaded, and otherwise loads one for the next occasion.
void MainClass::showFullScreenAd(InterstitialAd* ad, const FullScreenAdLines& lines) {
    if (!ad) {
        trace(lines.absentOnShow);
        return;
    }
    trace(lines.showCall);
    const bool loaded = ad->isLoaded();
    if (lines.traceIsLoaded) trace(boolText(loaded));
    if (loaded) {
        trace(lines.show);
        ad->show();
    } else {
        traceIfAny(lines.notYetLoaded);
        loadFullScreenAd(ad, lines);
    }
}

void MainClass::loadInterstitialAd() { loadFullScreenAd(interstitial_.get(), InterstitialLines); }

void MainClass::showInterstitialAd() { showFullScreenAd(interstitial_.get(), InterstitialLines); }

// Unlike showInterstitialAd, this tells the caller what happened and starts no load when none is
// ready. Shown means that show was called, not that the advert has been seen or dismissed.
AppLink::InterstitialOutcome MainClass::showInterstitial() {
    if (!interstitial_) return InterstitialOutcome::Absent;
    if (!interstitial_->isLoaded()) return InterstitialOutcome::NotLoaded;
    interstitial_->show();
    return InterstitialOutcome::Shown;
}

void MainClass::rewardVideoLoadNewOne() { loadFullScreenAd(rewardedVideoAd_.get(), RewardLines); }

void MainClass::showRewardAd() { showFullScreenAd(rewardedVideoAd_.get(), RewardLines); }

}  // namespace pv
