// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// MainClass: the root clip. Its frames are the app's screens; it owns start-up, the frame
// scripts that hide the banner or redirect, pausing and quitting, and the advert facade
// (AdvertFacade.cpp) through which every screen reaches the adverts.
//
// Frame scripts: 2 runs the initialisation sequence (initSequence); 3-14 and 20-23 hide the
// banner; the hub frame + level of an activity placed elsewhere (15, 16, 17) goes to its label
// ("flowerShop", "gardening", "farm", from the catalogue); 1, 18, 19 have none.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundSystem.h"
#include "engine/display/Clip.h"
#include "engine/time/Timer.h"
#include "kit/AppLink.h"

namespace pv {

class VoicePrompts;

class AdService;
class BannerView;
class InterstitialAd;
class RewardedAd;
struct FullScreenAdLines;
class ConsentInformation;
class CrossPromotionService;

class MainClass : public Clip, public AppLink {
public:
    static constexpr int FrameRate = 30;
    // The background quit timer: 59 periods of 1000 ms.
    static constexpr double QuitTimerPeriodMs = 1000;
    static constexpr int QuitTimerRepeats = 59;
    static constexpr const char* SilentLoopAsset = "ClothSound";
    static constexpr int SilentLoopCount = 2147483647;

    // Hands out the cross-promotion service at frame 2 (Mobile.getInstance); empty: none.
    static std::function<CrossPromotionService*(MainClass&)> mobileFactory;

    explicit MainClass(const ClipInit& init);
    ~MainClass() override;

    // The root clip that `from` is shown under, when it is a MainClass; else nullptr.
    static MainClass* of(const DisplayObject& from);
    // The root clip, whatever its class (AppLink::rootOf).
    static Clip* rootOf(const DisplayObject& from) { return AppLink::rootOf(from); }

    // --- the app as games see it (AppLink) ---
    void goToHub() override;
    void goToLoading() override;
    void playRewardFanfare() override;
    InterstitialOutcome showInterstitial() override;
    void saveState() override;

    void activateListener();
    void deactivateListener();
    void exitGame();

    // --- advert facade (AdvertFacade.cpp) ---
    void initAds();
    void initialisedHandler();
    void initAdmob();
    void showAdTop();
    void hideBannerAd();
    void showInterstitialAd();
    void loadInterstitialAd();
    void showRewardAd();
    void rewardVideoLoadNewOne();

    // The interstitial, or nullptr where the service has none (not available, not yet
    // initialised, or interstitials unsupported). Direct users must check for nullptr and
    // abandon their action when it is absent; showInterstitial does that for them.
    const std::shared_ptr<InterstitialAd>& interstitial() const { return interstitial_; }
    // The rewarded advert (nullptr: none), whose `reward` notification screens subscribe to.
    const std::shared_ptr<RewardedAd>& rewardedVideoAd() const { return rewardedVideoAd_; }
    const std::shared_ptr<BannerView>& adView() const { return adView_; }


    CrossPromotionService* mobile() const { return mobile_; }
    const std::shared_ptr<Timer>& exitTimer() const { return _exit_timer; }
    const SoundChannelPtr& loopChannel() const { return _loop_channel; }

private:
    void initSequence();
    void attachFrameScripts();
    void hideChild(const std::string& name);
    void trace(const std::string& line);
    AdService* adService() const;
    void applyRequestConfiguration();
    void subscribeInterstitialLifeCycle();
    void traceIfAny(const char* line);
    void loadFullScreenAd(InterstitialAd* ad, const FullScreenAdLines& lines);
    void showFullScreenAd(InterstitialAd* ad, const FullScreenAdLines& lines);

    CrossPromotionService* mobile_ = nullptr;
    std::shared_ptr<Timer> _exit_timer;
    Subscription exitTimerDone_;
    std::string _loop_sound = SilentLoopAsset;
    SoundChannelPtr _loop_channel;
    Subscription activateSub_, deactivateSub_;

    std::string _bannerId, _interstitialId, _rewardId;
    std::shared_ptr<BannerView> adView_;
    std::shared_ptr<InterstitialAd> interstitial_;
    std::shared_ptr<RewardedAd> rewardedVideoAd_;
    std::shared_ptr<ConsentInformation> consentInformation_;
    Subscription interstitialShown_, interstitialShowError_, interstitialDismissed_;
    std::unique_ptr<VoicePrompts> voices_;
};

}  // namespace pv
