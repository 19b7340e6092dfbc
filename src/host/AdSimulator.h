// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A simulated advertising network and tracking service for development and tests. They sit
// in the host, beside its drawing, because they put placeholders on the stage; screens see
// only the platform interfaces AdService and TrackingService.
//
// Modes (AdsMode, from the config or `--ads`):
//   off        the family edition: as none here; the app also shows nothing that adverts
//              would lock or badge
//   none       no advertising service on the device: isSupported() is false, nothing works
//   no-admob   the service exists but does not support AdMob
//   available  initialises after 1 s; every load succeeds after 2 s; consent not required
//   fail       as available, but every load fails (code 3, no fill) after 2 s, and so
//              does the consent-information update (code 2)
//   consent    as available, and consent is required: showing the consent form puts a
//              placeholder form on the stage, dismissed with its button
//
// The placeholder adverts are display objects added on top of the stage:
//   "adBanner"      a 320 x 50 strip "Banner advert (test)" at the top centre while the
//                   banner is shown and its advert has loaded (nothing shows before)
//   "adOverlay"     a full-stage panel "Advert (test)" (or "Rewarded advert (test)") that
//                   takes every pointer press until its "close_btn" is clicked
//   "consentForm"   a full-stage placeholder consent form with "close_btn"
// Closing an overlay reports (rewarded: reward, then) dismissed at the next pump.
//
// Every advert request (load) is recorded with the request configuration in force, so
// tests can check that every request was made for a child audience.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Ads.h"
#include "engine/platform/Config.h"
#include "engine/platform/Tracking.h"

namespace pv {

class Runtime;

enum class AdKind { Banner, Interstitial, Rewarded };
const char* adKindName(AdKind k);

struct AdRequestRecord {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdRequestConfiguration config;  // in force when the request was made
    double time = 0;                // clock seconds
};

struct AdSimTiming {
    double initialiseSeconds = 1;
    double loadSeconds = 2;
    double consentSeconds = 0.5;  // consent update and form load
};

class AdSimulator : public AdService {
public:
    static constexpr int NoFillCode = 3;        // every load in mode "fail"
    static constexpr int NotReadyCode = 4;      // show() without a loaded advert
    static constexpr int ConsentErrorCode = 2;  // the consent update in mode "fail"
    static constexpr int NoFormCode = 1;        // loadConsentForm() without a form
    static constexpr int BusyCode = 5;          // show() while another advert is showing
    static constexpr int RewardAmount = 10;
    static constexpr const char* RewardType = "coins";
    static constexpr double BannerWidth = 320;
    static constexpr double BannerHeight = 50;

    // rt: its clock times the simulated network, its stage shows the placeholders and a
    // pump of its advanceTime delivers the notifications.
    AdSimulator(Runtime& rt, AdsMode mode, AdSimTiming timing = {});
    ~AdSimulator() override;

    AdsMode mode() const;

    bool isSupported() const override;
    bool isPlatformSupported(AdPlatform p) const override;
    void setup(AdPlatform p) override;
    void initialise() override;
    bool isInitialised() const override;
    void setRequestConfiguration(const AdRequestConfiguration& c) override;
    AdRequestConfiguration requestConfiguration() const override;
    std::shared_ptr<BannerView> createAdView() override;
    bool interstitialsSupported() const override;
    std::shared_ptr<InterstitialAd> createInterstitialAd() override;
    bool rewardedAdsSupported() const override;
    std::shared_ptr<RewardedAd> createRewardedAd() override;
    std::shared_ptr<ConsentInformation> consentInformation() override;

    // What tests look at.
    const std::vector<AdRequestRecord>& requests() const;
    int showCount(AdKind k) const;

    struct Shared;  // state shared with the simulated advert objects

private:
    std::shared_ptr<Shared> shared_;
};

// The tracking-authorisation service: absent (isSupported() false), or present and
// answering authorised or denied half a second after the request.
class TrackingSimulator : public TrackingService {
public:
    static constexpr const char* SimulatedIdentifier = "5e1f0a5e-7e57-4c0d-a1d5-000000000001";
    static constexpr const char* ZeroIdentifier = "00000000-0000-0000-0000-000000000000";

    TrackingSimulator(Runtime& rt, TrackingMode mode);
    ~TrackingSimulator() override;

    bool isSupported() const override;
    std::string version() const override;
    void requestAuthorisation() override;
    TrackingAuthorisationStatus status() const override;
    void requestAdvertisingId() override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace pv
