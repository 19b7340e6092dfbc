// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "shell/ShellFixture.h"

#include <cstdint>
#include <fstream>

#include "engine/art/ArtLoader.h"
#include "engine/base/Trace.h"
#include "engine/display/Clip.h"
#include "host/ObjectPath.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"
#include "menus/MenuClasses.h"
#include "shell/MainClass.h"

namespace pv::test {

namespace fs = std::filesystem;

// Writes a silent 16-bit mono file whose length in time is what matters. At 8000 samples a second,
// 250 ms gives 2000 samples and 4000 data bytes.
void writeWav(const fs::path& file, double ms) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(rate * ms / 1000.0);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        // Bytes go out lowest first whatever the host's byte order, as the WAV format requires.
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The size field leaves out its own 8 header bytes: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data header make 36, plus the samples. With 4000 data bytes it is 4036.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);            // PCM
    u16(1);            // mono
    u32(rate);
    u32(rate * 2);     // byte rate
    u16(2);            // block align
    u16(16);           // bits per sample
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Creates the symbol or, when the id already exists, overwrites these fields and leaves its layers
// in place. The reference is to the library's own entry, so later changes through it take effect
// there.
SymbolDef& addSymbol(ArtLibrary& art, const std::string& id, const std::string& className, int frames,
                     std::vector<int> stops) {
    SymbolDef& s = art.mutableSymbols()[id];
    s.id = id;
    s.className = className;
    s.file = "fixture";
    s.totalFrames = frames;
    s.stops = std::move(stops);
    return s;
}

// Appends to the layer of that name, creating it on first use, so repeated calls build up one
// timeline. Keyframes are kept in call order and are not checked for overlap. The reference points
// into the layer's container: fill the keyframe before adding more to the symbol.
KeyframeDef& addKeyframe(SymbolDef& s, const std::string& layer, int start, int span) {
    LayerDef* found = nullptr;
    for (auto& l : s.layers) {
        if (l.name == layer) found = &l;
    }
    if (!found) {
        s.layers.push_back(LayerDef{layer, {}});
        found = &s.layers.back();
    }
    found->keyframes.push_back(KeyframeDef{});
    KeyframeDef& kf = found->keyframes.back();
    kf.start = start;
    kf.span = span;
    // Frames count from 1, so start 2 with span 22 ends at 2 + 22 - 1 = 23. The symbol grows to
    // fit but never shrinks below the length it was given.
    s.totalFrames = std::max(s.totalFrames, start + span - 1);
    return kf;
}

InstanceDef instance(const std::string& symbol, const std::string& name, double x, double y) {
    InstanceDef i;
    i.symbol = symbol;
    i.name = name;
    i.x = x;
    i.y = y;
    return i;
}

namespace {

GraphicsCommand command(GraphicsCommand::Kind kind) {
    GraphicsCommand c;
    c.kind = kind;
    return c;
}

}  // namespace

// Gives a keyframe something with an area, which World::click needs to find a centre. The
// rectangle must stand between the begin and end of the fill.
void addBox(KeyframeDef& kf, double x, double y, double w, double h) {
    GraphicsCommand fill = command(GraphicsCommand::Kind::BeginFill);
    fill.paint = {0x3366CC, 1};
    GraphicsCommand rect = command(GraphicsCommand::Kind::Rect);
    rect.x = x;
    rect.y = y;
    rect.w = w;
    rect.h = h;
    kf.drawing.push_back(fill);
    kf.drawing.push_back(rect);
    kf.drawing.push_back(command(GraphicsCommand::Kind::EndFill));
}

void addButtonSymbol(ArtLibrary& art, const std::string& id, const std::string& className) {
    SymbolDef& s = addSymbol(art, id, className);
    // The box is centred on the registration point: an instance at (640, 500) covers 590 to 690 by
    // 450 to 550, and its centre is the position it was placed at.
    addBox(addKeyframe(s, "art", 1), -50, -50, 100, 100);
}

World::World(WorldOptions options) {
    Data::reset();
    Sounds::reset();
    MainClass::mobileFactory = nullptr;
    dataDir_ = options.dataDir.empty() ? data_.path() : options.dataDir;

    fs::create_directories(art_.path() / "sounds");
    for (const char* effect : {"ButtonSound", "PanelSound", "Poc", "Bell", "ScratchSound", "ShovelSound",
                               "ShowerSound", "ShowerLongSound", "DetergentSound", "DoorOpenSound",
                               "DoorCloseSound", "WashingSound", "TraySound", "PinsSound", "SparkleSound",
                               "WrongSound"}) {
        writeWav(art_.path() / "sounds" / (std::string(effect) + ".wav"), EffectMs);
    }
    writeWav(art_.path() / "sounds" / "ClothSound.wav", SilentLoopMs);
    writeWav(art_.path() / "sounds" / "Music.wav", MusicMs);

    rt_ = std::make_unique<Runtime>(1);
    Services& s = rt_->services();
    auto config = std::make_unique<Config>();
    config->adMobBanner = options.bannerId;
    config->adMobInterstitial = options.interstitialId;
    config->adMobReward = options.rewardId;
    // The mode in force, as the app sets it; no simulator at all is the device without the
    // service ("none"), not the family edition.
    config->adsMode = options.ads.value_or(AdsMode::None);
    s.config = std::move(config);
    std::string soundDir = options.soundArtDir.empty() ? art_.path().string() : options.soundArtDir;
    auto sound = std::make_unique<HeadlessSound>(*rt_, soundDir);
    sound_ = sound.get();
    s.sound = std::move(sound);
    auto stores = std::make_unique<StoreService>(dataDir_, s.trace);
    stores_ = stores.get();
    s.stores = std::move(stores);
    auto app = std::make_unique<AppControl>();
    app_ = app.get();
    s.app = std::move(app);
    if (options.ads) {
        auto ads = std::make_unique<AdSimulator>(*rt_, *options.ads);
        ads_ = ads.get();
        s.ads = std::move(ads);
    } else {
        s.ads.reset();
    }
    if (options.tracking != TrackingMode::Absent) {
        s.tracking = std::make_unique<TrackingSimulator>(*rt_, options.tracking);
    } else {
        s.tracking.reset();
    }
    rt_->art().setBaseDir(art_.path().string());
    // Every class of the shipped art: the kit's, the shell's, the menus' and the rooms'.
    registerGameClasses(rt_->classes());
}

World::~World() {
    // This body runs before the members are destroyed, so the statics are cleared while the
    // runtime still exists.
    Sounds::reset();
    MainClass::mobileFactory = nullptr;
}

// Fills the library with the symbols first and then lays them out on the root's timeline.
// Instances refer to symbols by id, so the strings here must match. Call it before start, which
// looks for "Root".
void World::addRootArt() {
    ArtLibrary& art = rt_->art();
    SymbolDef& root = addSymbol(art, "Root", "MainClass", 23);
    // The frame numbers must agree with the "screens" keyframes below: "LS" at 6 is the hub, and
    // 20 to 22 are cards.
    root.labels = {{"loading", 3}, {"promo", 4},       {"easter", 5}, {"LS", 6},
                   {"flowerShop", 20}, {"gardening", 21}, {"farm", 22}};

    SymbolDef& logo = addSymbol(art, "Logo", "LogoClip", 88);
    addBox(addKeyframe(logo, "art", 1, 88), 0, 0, 200, 100);

    addButtonSymbol(art, "PlayButton");
    SymbolDef& title = addSymbol(art, "TitleScreen", "Titlescreen");
    addKeyframe(title, "buttons", 1).instances.push_back(instance("PlayButton", "play_button", 640, 500));

    SymbolDef& loading = addSymbol(art, "LoadingScreen", "LoadingClip", 44);
    addBox(addKeyframe(loading, "art", 1, 44), 0, 0, 100, 100);

    addButtonSymbol(art, "BackButton");
    SymbolDef& card = addSymbol(art, "Card", "PlaceholderCard");
    addKeyframe(card, "buttons", 1).instances.push_back(instance("BackButton", "back", 100, 100));

    // Stops on the first and last frames let the animation rest before and after it plays.
    SymbolDef& unlock = addSymbol(art, "UnlockAnim", "UnlockAnim", 42, {1, 42});
    addBox(addKeyframe(unlock, "art", 1, 42), -40, -40, 80, 80);
    addButtonSymbol(art, "SettingsOpenButton", "SettingsOpenButton");
    SymbolDef& hub = addSymbol(art, "Hub");
    auto& hubKf = addKeyframe(hub, "buttons", 1);
    hubKf.instances.push_back(instance("SettingsOpenButton", "settings_btn", 1200, 80));
    hubKf.instances.push_back(instance("UnlockAnim", "unlockAnim_3", 400, 400));

    SymbolDef& music = addSymbol(art, "MusicClip", "MusicHandler");
    (void)music;
    // The only stop is frame 1 and the drawing covers frames 2 to 10, so the clip shows nothing
    // until it is played.
    SymbolDef& reward = addSymbol(art, "RewardAnim", "", 10, {1});
    addBox(addKeyframe(reward, "art", 2, 9), 0, 0, 50, 50);
    addButtonSymbol(art, "AdPanel");
    addButtonSymbol(art, "RatePrompt");
    addButtonSymbol(art, "SettingsDoneButton", "SettingsDoneButton");
    addButtonSymbol(art, "ExitButton", "ExitButton");
    SymbolDef& settings = addSymbol(art, "SettingsPanel");
    auto& settingsKf = addKeyframe(settings, "buttons", 1);
    addBox(settingsKf, 200, 100, 880, 600);
    settingsKf.instances.push_back(instance("SettingsDoneButton", "done_btn", 900, 600));
    settingsKf.instances.push_back(instance("ExitButton", "exit_btn", 300, 600));
    addButtonSymbol(art, "YesButton");
    addButtonSymbol(art, "NoButton");
    SymbolDef& exitPanel = addSymbol(art, "ExitPanel", "ExitSubPanel");
    auto& exitKf = addKeyframe(exitPanel, "buttons", 1);
    exitKf.instances.push_back(instance("YesButton", "yes", 500, 400));
    exitKf.instances.push_back(instance("NoButton", "no", 780, 400));

    addKeyframe(root, "background", 1, 23);
    // Starting at frame 2 with span 22, the music clip is absent on the logo frame and then is one
    // instance through frame 23, not a new one for each screen. The reward, ad, rate, settings and
    // exit layers use the same range.
    addKeyframe(root, "music", 2, 22).instances.push_back(instance("MusicClip", "music_mc"));
    SymbolDef* r = &art.mutableSymbols()["Root"];
    addKeyframe(*r, "screens", 1).instances.push_back(instance("Logo", "logo", 540, 350));
    addKeyframe(*r, "screens", 2).instances.push_back(instance("TitleScreen", "titlescreen"));
    addKeyframe(*r, "screens", 3).instances.push_back(instance("LoadingScreen", "loading_mc", 600, 350));
    addKeyframe(*r, "screens", 4).instances.push_back(instance("Card", "promo_mc"));
    addKeyframe(*r, "screens", 5).instances.push_back(instance("Card", "easter_mc"));
    addKeyframe(*r, "screens", 6).instances.push_back(instance("Hub", "levelSelect"));
    // Frames 7 to 14 and 20 to 22 get a card named after the frame, such as "card_7", so a test
    // can tell from the child's name where the root stands. Frames 15 to 19 get no keyframe of
    // their own.
    for (int frame = 7; frame <= 14; ++frame) {
        addKeyframe(*r, "screens", frame).instances.push_back(instance("Card", "card_" + std::to_string(frame)));
    }
    for (int frame = 20; frame <= 22; ++frame) {
        addKeyframe(*r, "screens", frame).instances.push_back(instance("Card", "card_" + std::to_string(frame)));
    }
    addKeyframe(*r, "reward", 2, 22).instances.push_back(instance("RewardAnim", "rewardAnim"));
    addKeyframe(*r, "ads", 2, 22).instances.push_back(instance("AdPanel", "ad_mc", 100, 700));
    addKeyframe(*r, "ads2", 2, 22).instances.push_back(instance("AdPanel", "ad_mc2", 300, 700));
    addKeyframe(*r, "rate", 2, 22).instances.push_back(instance("RatePrompt", "rate_mc", 500, 700));
    InstanceDef settingsInst = instance("SettingsPanel", "settingsScreen");
    // The panel is on the stage from frame 2 but hidden, so it can be found by path before it is
    // opened.
    settingsInst.visible = false;
    addKeyframe(*r, "settings", 2, 22).instances.push_back(settingsInst);
    addKeyframe(*r, "exit", 2, 22).instances.push_back(instance("ExitPanel", "mcExitAnim"));
    r->totalFrames = 23;
}

// Loads the real art in place of addRootArt. It relies on the constructor having registered the
// classes, whose names go to the loader. The error text is written only on failure and only when
// the caller passed a string.
bool World::loadShippedArt(std::string* error) {
    ArtLoadResult loaded = loadArtDirectory(POSY_ART_DIR, rt_->art(), rt_->classes().names());
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok;
}

ClipPtr World::start() { return rt_->startDocument("Root"); }

DisplayObjectPtr World::find(const std::string& path) { return findByPath(rt_->stage(), path); }

// Gives null when the object at the path is not a Clip, so check the result before using it.
ClipPtr World::findClip(const std::string& path) { return std::dynamic_pointer_cast<Clip>(find(path)); }

// Returns copies in the order they were recorded, so the list does not change while the world
// plays on.
std::vector<PlaybackRecord> World::playsOf(const std::string& asset) {
    std::vector<PlaybackRecord> out;
    for (const auto& r : sound_->records()) {
        if (r.asset == asset) out.push_back(r);
    }
    return out;
}

bool World::traced(const std::string& line) const { return rt_->services().trace.contains(line); }

}  // namespace pv::test
