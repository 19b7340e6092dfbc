// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Test helpers for the shell: a Runtime with real services (headless sound on generated WAVs,
// stores in a temporary data directory, the advert and tracking simulators, app control), and
// small art fixtures built in C++. The definitions are in tests/support/, so that every test
// program (the rooms' too) can build a World.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/art/ArtModel.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Config.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/AdSimulator.h"
#include "host/HeadlessSound.h"
#include "support/FrameStep.h"
#include "support/TempDir.h"

namespace pv::test {

// A silent 16-bit mono WAV of the given length.
void writeWav(const std::filesystem::path& file, double ms);

// Building symbols by hand.
SymbolDef& addSymbol(ArtLibrary& art, const std::string& id, const std::string& className = "", int frames = 1,
                     std::vector<int> stops = {});
// A keyframe on the named layer (created on first use, stacked above the earlier ones).
KeyframeDef& addKeyframe(SymbolDef& s, const std::string& layer, int start, int span = 1);
InstanceDef instance(const std::string& symbol, const std::string& name, double x = 0, double y = 0);
// A filled rectangle, so that the keyframe's drawing takes the pointer there.
void addBox(KeyframeDef& kf, double x, double y, double w, double h);
// A symbol that is only a tappable box of 100 x 100 around its origin.
void addButtonSymbol(ArtLibrary& art, const std::string& id, const std::string& className = "");

// Sound asset lengths of the fixture, in milliseconds.
inline constexpr double EffectMs = 300;
inline constexpr double MusicMs = 5000;
inline constexpr double SilentLoopMs = 1000;

struct WorldOptions {
    std::optional<AdsMode> ads{};  // nullopt: no advertising service at all
    TrackingMode tracking = TrackingMode::Absent;
    std::string rewardId = "reward-unit";
    std::string bannerId = "banner-unit";
    std::string interstitialId = "interstitial-unit";
    std::filesystem::path dataDir{};  // empty: a fresh temporary one
    // Sounds from this art directory instead of the generated fixture WAVs (the shipped art).
    std::string soundArtDir{};

    // The sounds of the shipped art, for games that play their own assets.
    static WorldOptions shippedSounds() {
        WorldOptions o;
        o.soundArtDir = POSY_ART_DIR;
        return o;
    }
};

// One app instance: a Runtime, its services and the art. Its frames, seconds and pointer
// actions (click at an object: the centre of its stage bounds) come from WorldSteps.
class World : public WorldSteps<World> {
public:
    explicit World(WorldOptions options = {});
    ~World();

    Runtime& rt() { return *rt_; }
    HeadlessSound& sound() { return *sound_; }
    AppControl& app() { return *app_; }
    AdSimulator* ads() { return ads_; }
    StoreService& stores() { return *stores_; }
    Trace& trace() { return rt_->services().trace; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& artDir() const { return art_.path(); }

    // The shell's root art: Root (MainClass, 23 frames) with its screens and children.
    void addRootArt();
    // Loads the shipped art (build/<preset>/art); false with the loader's message otherwise.
    bool loadShippedArt(std::string* error);
    ClipPtr start();

    // The first object at a path from the root, as the automation driver finds it (the advert
    // simulator's overlays on the stage are reached as children of the root).
    DisplayObjectPtr find(const std::string& path);
    ClipPtr findClip(const std::string& path);

    // Records of the headless sound for one asset.
    std::vector<PlaybackRecord> playsOf(const std::string& asset);
    bool traced(const std::string& line) const;

private:
    TempDir art_;
    TempDir data_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> rt_;
    HeadlessSound* sound_ = nullptr;
    AppControl* app_ = nullptr;
    AdSimulator* ads_ = nullptr;
    StoreService* stores_ = nullptr;
};

}  // namespace pv::test
