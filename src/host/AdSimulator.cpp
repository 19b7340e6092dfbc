// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/AdSimulator.h"

#include <functional>
#include <type_traits>

#include "engine/Runtime.h"
#include "engine/display/Stage.h"
#include "host/AdPlaceholders.h"
#include "host/DeliveryQueue.h"

namespace pv {

const char* adKindName(AdKind k) {
    switch (k) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "?";
}

namespace {
// Declared early so that Shared can hold a shared_ptr to it; the class itself needs Shared to be
// complete.
class SimConsent;
}

struct AdSimulator::Shared {
    std::weak_ptr<Stage> stage;  // the placeholders go on it; it may go first at shutdown
    AdsMode mode;
    AdSimTiming timing;
    DeliveryQueue queue;
    // Lets the delayed initialise task reach the service's signal. Null once the service has been
    // destroyed.
    AdSimulator* owner = nullptr;
    bool setupDone = false;
    bool initialising = false;
    bool initialised = false;
    AdRequestConfiguration config;
    std::vector<AdRequestRecord> requests;
    // Indexed by the value of AdKind. The banner entry stays 0, since only full-stage adverts
    // count their shows.
    int shows[3] = {0, 0, 0};
    ContainerPtr fullScreen;  // the advert or consent form covering the stage now
    // Owned here, while the consent object points back weakly; two strong pointers would keep each
    // other alive for ever.
    std::shared_ptr<SimConsent> consent;

    Shared(Runtime& r, AdsMode m, AdSimTiming t)
        : stage(r.stagePtr()), mode(m), timing(t), queue(r) {}
    bool serviceExists() const { return mode != AdsMode::None && mode != AdsMode::Off; }
    bool platformSupported() const { return serviceExists() && mode != AdsMode::NoAdmob; }
    bool loadsFail() const { return mode == AdsMode::Fail; }
    void record(AdKind k, const std::string& unitId) {
        requests.push_back({k, unitId, config, queue.now()});
    }
    // Puts a full-stage placeholder on top of everything.
    void cover(const ContainerPtr& panel) {
        fullScreen = panel;
        if (auto st = stage.lock()) st->addChild(panel);
    }
    void uncover(const ContainerPtr& panel) {
        if (!panel) return;
        removeFromStage(stage, panel);
        if (fullScreen == panel) fullScreen.reset();
    }
    // Takes a placeholder that is up off the stage for good; false when none is up.
    bool takeDown(ContainerPtr& panel) {
        if (!panel) return false;
        uncover(panel);
        panel.reset();
        return true;
    }
    static void removeFromStage(const std::weak_ptr<Stage>& stage, const ContainerPtr& obj) {
        if (auto st = stage.lock(); st && obj) st->removeChild(obj.get());
    }
};

namespace {

using Shared = AdSimulator::Shared;

// Callers pass the result of locking their weak pointer, so null means the record is gone. They
// return on a failure before recording anything, which keeps refused loads out of requests().
AdCallResult checkLoad(const std::shared_ptr<Shared>& s, const std::string& unitId) {
    if (!s) return AdCallResult::failure("the advertising service is gone");
    if (!s->initialised) return AdCallResult::failure("the advertising service is not initialised");
    if (unitId.empty()) return AdCallResult::failure("no ad unit id set");
    return AdCallResult::success();
}

AdError noFill() { return {AdSimulator::NoFillCode, "No fill."}; }

// The loads of one simulated advert. A load the network would refuse fails at once; any other
// is recorded and settles after the load time, unless the advert is gone or a newer load has
// replaced it: then onSettled(arrived) runs, after an arrived advert has been marked loaded.
class SimLoads {
public:
    bool loaded() const { return loaded_; }
    // Showing uses the loaded advert up.
    void spend() { loaded_ = false; }

    AdCallResult start(const std::weak_ptr<Shared>& shared, AdKind kind, const std::string& unitId,
                       std::weak_ptr<const void> advert, std::function<void(bool arrived)> onSettled) {
        auto s = shared.lock();
        auto ok = checkLoad(s, unitId);
        if (!ok.ok) return ok;
        s->record(kind, unitId);
        const auto gen = ++generation_;
        const bool fail = s->loadsFail();
        // `this` lives inside the advert, so it is valid whenever `advert` still is.
        s->queue.post(s->timing.loadSeconds, [this, advert = std::move(advert), gen, fail,
                                              onSettled = std::move(onSettled)] {
            const auto alive = advert.lock();
            if (!alive || generation_ != gen) return;
            if (!fail) loaded_ = true;
            onSettled(!fail);
        });
        return ok;
    }

private:
    bool loaded_ = false;
    std::uint64_t generation_ = 0;
};

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::weak_ptr<Shared> s, std::weak_ptr<Stage> stage)
        : shared_(std::move(s)), stage_(std::move(stage)) {}
    ~SimBanner() override { Shared::removeFromStage(stage_, strip_); }

    void setAdUnitId(const std::string& id) override { unitId_ = id; }
    void setAdSize(AdSize size) override { size_ = size; }
    void setHorizontalAlign(HorizontalAlign a) override {
        h_ = a;
        refresh();
    }
    void setVerticalAlign(VerticalAlign a) override {
        v_ = a;
        refresh();
    }
    AdCallResult load() override {
        return loads_.start(shared_, AdKind::Banner, unitId_, shared_from_this(), [this](bool arrived) {
            if (!arrived) {
                error.notify(noFill());
                return;
            }
            refresh();
            loaded.notify();
        });
    }
    void show() override {
        shown_ = true;
        refresh();
    }
    void hide() override {
        shown_ = false;
        refresh();
    }
    bool isShown() const override { return shown_; }

private:
    // The strip is on the stage while the banner is shown and its advert has loaded: a real
    // banner view shows nothing until then.
    void refresh() {
        auto s = shared_.lock();
        auto stage = stage_.lock();
        if (!s || !stage) return;
        if (!shown_ || !loads_.loaded()) {
            if (strip_) strip_->setVisible(false);
            return;
        }
        const double w = AdSimulator::BannerWidth, h = AdSimulator::BannerHeight;
        if (!strip_) strip_ = makeBannerStrip(w, h);
        strip_->setX(h_ == HorizontalAlign::Left ? 0 : h_ == HorizontalAlign::Right ? Stage::Width - w
                                                                                     : (Stage::Width - w) / 2);
        strip_->setY(v_ == VerticalAlign::Top ? 0 : v_ == VerticalAlign::Bottom ? Stage::Height - h
                                                                                : (Stage::Height - h) / 2);
        strip_->setVisible(true);
        if (stage->childIndex(strip_.get()) < 0) {
            // Below a full-stage advert that is showing, above everything else.
            const int below = s->fullScreen ? stage->childIndex(s->fullScreen.get()) : -1;
            if (below >= 0)
                stage->addChildAt(strip_, std::size_t(below));
            else
                stage->addChild(strip_);
        }
    }

    std::weak_ptr<Shared> shared_;
    std::weak_ptr<Stage> stage_;
    std::string unitId_;
    AdSize size_ = AdSize::Banner;
    HorizontalAlign h_ = HorizontalAlign::Centre;
    VerticalAlign v_ = VerticalAlign::Top;
    SimLoads loads_;
    bool shown_ = false;
    ContainerPtr strip_;
};

// Interstitial and rewarded adverts: a full-stage placeholder until its close button.
template <class Base>
class SimFullScreenAd : public Base, public std::enable_shared_from_this<SimFullScreenAd<Base>> {
    // Settled at compile time from the interface being implemented; it selects the recorded kind,
    // the panel title and whether closing gives a reward.
    static constexpr bool Rewarded = std::is_same_v<Base, RewardedAd>;
    static constexpr AdKind Kind = Rewarded ? AdKind::Rewarded : AdKind::Interstitial;

public:
    explicit SimFullScreenAd(std::weak_ptr<Shared> s) : shared_(std::move(s)) {}
    // Dropping the advert while its panel is up removes the panel and frees the stage for the next
    // one, but no dismissal is reported.
    ~SimFullScreenAd() override {
        if (auto s = shared_.lock()) s->uncover(panel_);
    }

    void setAdUnitId(const std::string& id) override { unitId_ = id; }
    AdCallResult load() override {
        return loads_.start(shared_, Kind, unitId_, this->weak_from_this(), [this](bool arrived) {
            if (arrived)
                this->loaded.notify();
            else
                this->loadError.notify(noFill());
        });
    }
    bool isLoaded() const override { return loads_.loaded(); }
    void show() override {
        auto s = shared_.lock();
        if (!s) return;
        auto weak = this->weak_from_this();
        if (!loads_.loaded() || s->fullScreen) {
            AdError e = !loads_.loaded() ? AdError{AdSimulator::NotReadyCode, "The advert is not ready."}
                                   : AdError{AdSimulator::BusyCode, "Another advert is showing."};
            s->queue.post(0, [weak, e] {
                if (auto ad = weak.lock()) ad->showError.notify(e);
            });
            return;
        }
        loads_.spend();
        ++s->shows[int(Kind)];
        panel_ = makeFullStagePanel("adOverlay", Rewarded ? "Rewarded advert (test)" : "Advert (test)",
                                    "A placeholder for the advertising network's advert.", "Close",
                                    [weak] {
                                        if (auto ad = weak.lock()) ad->close();
                                    });
        s->cover(panel_);
        s->queue.post(0, [weak] {
            if (auto ad = weak.lock()) ad->shown.notify();
        });
    }

private:
    void close() {
        auto s = shared_.lock();
        if (!s || !s->takeDown(panel_)) return;
        auto weak = this->weak_from_this();
        s->queue.post(0, [weak] {
            auto ad = weak.lock();
            if (!ad) return;
            if constexpr (Rewarded) ad->reward.notify({AdSimulator::RewardAmount, AdSimulator::RewardType});
            ad->dismissed.notify();
        });
    }

    std::weak_ptr<Shared> shared_;
    std::string unitId_;
    SimLoads loads_;
    ContainerPtr panel_;
};

class SimConsent : public ConsentInformation, public std::enable_shared_from_this<SimConsent> {
public:
    explicit SimConsent(std::weak_ptr<Shared> s) : shared_(std::move(s)) {}
    ~SimConsent() override {
        if (auto s = shared_.lock()) s->uncover(form_);
    }

    void requestConsentInfoUpdate() override {
        auto s = shared_.lock();
        if (!s) return;
        std::weak_ptr<SimConsent> weak = shared_from_this();
        const AdsMode mode = s->mode;
        s->queue.post(s->timing.consentSeconds, [weak, mode] {
            auto c = weak.lock();
            if (!c) return;
            if (mode == AdsMode::Fail) {
                c->updateFailure.notify(
                    {AdSimulator::ConsentErrorCode, "Consent information update failed (test)."});
                return;
            }
            const bool required = mode == AdsMode::Consent;
            // Consent once obtained survives later updates. In mode Consent the form becomes
            // available all the same, so it can be loaded and shown again.
            if (c->status_ != ConsentStatus::Obtained)
                c->status_ = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
            c->formAvailable_ = required;
            c->updateSuccess.notify();
        });
    }
    ConsentStatus consentStatus() const override { return status_; }
    bool isConsentFormAvailable() const override { return formAvailable_; }
    void loadConsentForm() override {
        auto s = shared_.lock();
        if (!s) return;
        std::weak_ptr<SimConsent> weak = shared_from_this();
        s->queue.post(s->timing.consentSeconds, [weak] {
            auto c = weak.lock();
            if (!c) return;
            // Tested on delivery, not when the load was asked for, so an update that finishes in
            // the meantime counts.
            if (!c->formAvailable_) {
                c->formLoadFailure.notify({AdSimulator::NoFormCode, "No consent form is available."});
                return;
            }
            c->formReady_ = true;
            c->formLoaded.notify();
        });
    }
    void showConsentForm() override {
        auto s = shared_.lock();
        // A call while this form is already up is ignored and queues no dismissal of its own.
        if (!s || form_) return;
        std::weak_ptr<SimConsent> weak = shared_from_this();
        if (!formReady_ || s->fullScreen) {  // nothing to show: dismissed at once
            s->queue.post(0, [weak] {
                if (auto c = weak.lock()) c->formDismissed.notify();
            });
            return;
        }
        // A loaded form serves for one showing; the next needs loadConsentForm() again.
        formReady_ = false;
        form_ = makeFullStagePanel("consentForm", "Consent form (test)",
                                   "A placeholder for the advertising network's consent form.", "OK",
                                   [weak] {
                                       if (auto c = weak.lock()) c->close();
                                   });
        s->cover(form_);
    }

private:
    void close() {
        auto s = shared_.lock();
        if (!s || !s->takeDown(form_)) return;
        status_ = ConsentStatus::Obtained;
        std::weak_ptr<SimConsent> weak = shared_from_this();
        s->queue.post(0, [weak] {
            if (auto c = weak.lock()) c->formDismissed.notify();
        });
    }

    std::weak_ptr<Shared> shared_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    bool formReady_ = false;
    ContainerPtr form_;
};

}  // namespace

AdSimulator::AdSimulator(Runtime& rt, AdsMode mode, AdSimTiming timing)
    : shared_(std::make_shared<Shared>(rt, mode, timing)) {
    shared_->owner = this;
}

// The record can briefly outlive the service while some call holds a locked pointer to it, so the
// way back is cut here.
AdSimulator::~AdSimulator() { shared_->owner = nullptr; }

AdsMode AdSimulator::mode() const { return shared_->mode; }

bool AdSimulator::isSupported() const { return shared_->serviceExists(); }

bool AdSimulator::isPlatformSupported(AdPlatform) const { return shared_->platformSupported(); }

void AdSimulator::setup(AdPlatform) {
    // On an unsupported platform the call leaves no trace, so initialise() then returns early and
    // isInitialised() stays false.
    if (shared_->platformSupported()) shared_->setupDone = true;
}

void AdSimulator::initialise() {
    auto& s = *shared_;
    // Repeated calls are ignored both while the start is pending and after it, so initialised is
    // notified at most once.
    if (!s.setupDone || s.initialising || s.initialised) return;
    s.initialising = true;
    std::weak_ptr<Shared> weak = shared_;
    s.queue.post(s.timing.initialiseSeconds, [weak] {
        auto sh = weak.lock();
        if (!sh) return;
        // Both flags are set before the notification, so a listener can create adverts straight
        // away.
        sh->initialising = false;
        sh->initialised = true;
        if (sh->owner) sh->owner->initialised.notify();
    });
}

bool AdSimulator::isInitialised() const { return shared_->initialised; }

void AdSimulator::setRequestConfiguration(const AdRequestConfiguration& c) { shared_->config = c; }

AdRequestConfiguration AdSimulator::requestConfiguration() const { return shared_->config; }

std::shared_ptr<BannerView> AdSimulator::createAdView() {
    // Null until initialisation has been delivered, not merely requested; the other two advert
    // factories follow the same rule.
    if (!shared_->platformSupported() || !shared_->initialised) return nullptr;
    return std::make_shared<SimBanner>(shared_, shared_->stage);
}

bool AdSimulator::interstitialsSupported() const { return shared_->platformSupported(); }

std::shared_ptr<InterstitialAd> AdSimulator::createInterstitialAd() {
    if (!interstitialsSupported() || !shared_->initialised) return nullptr;
    return std::make_shared<SimFullScreenAd<InterstitialAd>>(shared_);
}

bool AdSimulator::rewardedAdsSupported() const { return shared_->platformSupported(); }

std::shared_ptr<RewardedAd> AdSimulator::createRewardedAd() {
    if (!rewardedAdsSupported() || !shared_->initialised) return nullptr;
    return std::make_shared<SimFullScreenAd<RewardedAd>>(shared_);
}

std::shared_ptr<ConsentInformation> AdSimulator::consentInformation() {
    if (!shared_->serviceExists()) return nullptr;
    // Created on first use and then shared by all callers, so they see one status. It does not
    // wait for initialisation.
    if (!shared_->consent) shared_->consent = std::make_shared<SimConsent>(shared_);
    return shared_->consent;
}

// Refers to the live log: later loads append to it, which can invalidate iterators and references
// to its elements.
const std::vector<AdRequestRecord>& AdSimulator::requests() const { return shared_->requests; }

int AdSimulator::showCount(AdKind k) const { return shared_->shows[int(k)]; }

}  // namespace pv
