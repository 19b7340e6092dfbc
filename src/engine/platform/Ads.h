// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The advertising service as the adverts code sees it, shaped after the mobile advertising
// SDK's own concepts so that a bridge to the Android and iOS SDKs can replace the
// simulator (AdSimulator.h) without touching the code that uses it.
//
// Availability: a device without the advertising service has an AdService whose
// isSupported() is false (the simulator in mode "none" is such a service); nothing else
// works there (every create call returns nullptr). A Runtime whose Services::ads is nullptr
// (a bare test runtime) means the same.
//
// Every notification is delivered on the main thread between frame ticks (from a pump
// of Runtime::advanceTime), never from inside the call that caused it. Notifications are
// Notifier members (Notifier.h); their Subscriptions are cancellable and may be tracked by
// a Scope.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events/Notifier.h"

namespace pv {

// Advert networks a service may support.
enum class AdPlatform { AdMob };

enum class MaxAdContentRating { G, PG, T, MA };
// "G", "PG", "T", "MA".
const char* maxAdContentRatingName(MaxAdContentRating r);

// The service-wide request configuration, applied to every later advert request.
struct AdRequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::MA;
    bool operator==(const AdRequestConfiguration&) const = default;
};

// An error reported by the network: its code and a readable message.
struct AdError {
    int code = 0;
    std::string message;
};

// The result of a call that the SDK may refuse at once (a load without a unit id).
struct AdCallResult {
    bool ok = true;
    std::string error;  // the reason when !ok
    static AdCallResult success() { return {}; }
    static AdCallResult failure(std::string why) { return {false, std::move(why)}; }
};

struct AdReward {
    int amount = 0;
    std::string type;
};

// Banner: 320 x 50. Adaptive: the network picks the size for the screen (the simulator
// shows 320 x 50 too).
enum class AdSize { Banner, Adaptive };
enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A banner view. It appears once shown and loaded; hide() removes it from the screen.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual void setAdSize(AdSize size) = 0;
    virtual void setHorizontalAlign(HorizontalAlign a) = 0;
    virtual void setVerticalAlign(VerticalAlign a) = 0;
    virtual AdCallResult load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Shown (and not hidden since).
    virtual bool isShown() const = 0;

    Notifier<> loaded;
    Notifier<AdError> error;
};

// An interstitial: a full-screen advert, loaded ahead and shown on an occasion.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual AdCallResult load() = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded advert; when none is loaded, reports showError.
    virtual void show() = 0;

    Notifier<> loaded;
    Notifier<AdError> loadError;
    Notifier<> shown;
    Notifier<AdError> showError;
    Notifier<> dismissed;
};

// A rewarded advert: as an interstitial, and it grants a reward before its dismissal.
class RewardedAd : public InterstitialAd {
public:
    Notifier<AdReward> reward;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// The network's consent service for this device and its consent form.
class ConsentInformation {
public:
    virtual ~ConsentInformation() = default;
    // Requests an update with default parameters: updateSuccess or updateFailure.
    virtual void requestConsentInfoUpdate() = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual bool isConsentFormAvailable() const = 0;
    // formLoaded or formLoadFailure.
    virtual void loadConsentForm() = 0;
    // Shows the loaded form; formDismissed when the user closes it.
    virtual void showConsentForm() = 0;

    Notifier<> updateSuccess;
    Notifier<AdError> updateFailure;
    Notifier<> formLoaded;
    Notifier<AdError> formLoadFailure;
    Notifier<> formDismissed;
};

class AdService {
public:
    virtual ~AdService() = default;

    // The advertising service exists on this device.
    virtual bool isSupported() const = 0;
    virtual bool isPlatformSupported(AdPlatform p) const = 0;
    virtual void setup(AdPlatform p) = 0;
    // Starts the initialisation: `initialised` follows.
    virtual void initialise() = 0;
    virtual bool isInitialised() const = 0;
    Notifier<> initialised;

    virtual void setRequestConfiguration(const AdRequestConfiguration& c) = 0;
    virtual AdRequestConfiguration requestConfiguration() const = 0;

    // nullptr when the service refuses (unavailable, or not initialised).
    virtual std::shared_ptr<BannerView> createAdView() = 0;
    virtual bool interstitialsSupported() const = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitialAd() = 0;
    virtual bool rewardedAdsSupported() const = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd() = 0;
    // nullptr when the service is unavailable.
    virtual std::shared_ptr<ConsentInformation> consentInformation() = 0;
};

}  // namespace pv
