// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/SdlMixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/SampleGain.h"
#include "engine/audio/SoundAssets.h"
#include "engine/base/Trace.h"
#include "host/HeadlessSound.h"

namespace pv {

namespace {

constexpr int InitialChannels = 16;

// Channel ends reported by SDL_mixer (on its audio thread, or inside Mix_HaltChannel);
// the finished callback takes no user data, so the queue is global, like the mixer.
std::mutex finishedMutex;
std::vector<int> finishedChannels;
// Set by open once the device is up and cleared by ~State; it keeps a second instance from taking
// over the global callback.
bool mixerInUse = false;

// Only queues the number: dispatching events or touching slots from the audio thread would race
// the main thread.
void onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(finishedMutex);
    finishedChannels.push_back(channel);
}

// The factor by which a channel's samples are scaled (gain x global volume); read on the
// audio thread.
struct GainCell {
    std::atomic<float> factor{1};
};

// The mixer's per-channel effect: the device takes 16-bit samples (checked at open).
void gainEffect(int, void* stream, int len, void* udata) {
    // Read once, so the whole block gets one factor; relaxed order is enough because the factor
    // guards no other data. len is in bytes: 4096 of them are 2048 samples.
    const float f = static_cast<GainCell*>(udata)->factor.load(std::memory_order_relaxed);
    scaleSamples(static_cast<std::int16_t*>(stream), std::size_t(len) / sizeof(std::int16_t), f);
}

// Declared ahead because State's slots hold it, while its own inline methods need State complete.
class SdlChannel;

}  // namespace

struct SdlMixerSound::State {
    struct Slot {
        std::shared_ptr<SdlChannel> owner;  // busy until its end has been delivered
        // On the heap because the effect keeps a raw pointer to the cell: growing slots moves the
        // Slot but not the cell.
        std::unique_ptr<GainCell> gain = std::make_unique<GainCell>();
    };

    Runtime* rt;
    SoundAssets assets;
    double volume = 1;
    int frequency = 44100;
    int outChannels = 2;
    std::map<std::string, Mix_Chunk*> chunks;
    // Keyed by asset and byte offset, so start times that fall in the same frame share one view.
    std::map<std::pair<std::string, Uint32>, Mix_Chunk*> offsetChunks;
    // The index is the mixer's channel number.
    std::vector<Slot> slots;
    std::vector<std::shared_ptr<SdlChannel>> endNow;  // playbacks with nothing to play

    State(Runtime& r, std::string artDir) : rt(&r), assets(std::move(artDir)) {}
    ~State();
    Mix_Chunk* chunk(const std::string& asset);
    Mix_Chunk* chunkFrom(const std::string& asset, Mix_Chunk* whole, double startMs);
    int freeSlot();
    void applyGain(int slot, double gain) {
        slots[std::size_t(slot)].gain->factor.store(float(gain * volume), std::memory_order_relaxed);
    }
    void deliverEnds();
};

namespace {

class SdlChannel : public SoundChannel {
public:
    // A slot of -1 marks a playback that never reached the mixer.
    SdlChannel(std::weak_ptr<SdlMixerSound::State> s, int slot, std::string asset, double gain)
        : state_(std::move(s)), slot_(slot), asset_(std::move(asset)), gain_(gain) {}

    const std::string& asset() const override { return asset_; }
    double gain() const override { return gain_; }
    void setGain(double g) override {
        gain_ = sanitizeGain(g);
        auto s = state_.lock();
        // After an end or a stop the slot may go to another sound, whose gain must not change;
        // playing_ guards against that.
        if (s && playing_ && slot_ >= 0) s->applyGain(slot_, gain_);
    }
    void stop() override {
        if (!playing_) return;
        // Cleared before the halt, so the end report it queues finds nothing to dispatch in
        // ended().
        playing_ = false;
        // The finished report this causes frees the slot at the next delivery.
        if (state_.lock() && slot_ >= 0) Mix_HaltChannel(slot_);
    }
    bool playing() const override { return playing_; }

    // An end reported by the mixer: Complete unless stopped first.
    void ended() {
        if (!playing_) return;
        playing_ = false;
        dispatchEvent(events::Complete);
    }

private:
    std::weak_ptr<SdlMixerSound::State> state_;
    int slot_;
    std::string asset_;
    double gain_;
    bool playing_ = true;
};

}  // namespace

SdlMixerSound::State::~State() {
    // Detached first, so the halt below queues no ends.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : offsetChunks) Mix_FreeChunk(c);  // views into the chunks below
    for (auto& [key, c] : chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard<std::mutex> lock(finishedMutex);
    // Channel numbers left here would be taken for slots of the next mixer.
    finishedChannels.clear();
    mixerInUse = false;
}

Mix_Chunk* SdlMixerSound::State::chunk(const std::string& asset) {
    auto it = chunks.find(asset);
    if (it != chunks.end()) return it->second;
    if (!assets.infoOrTrace(asset, rt->trace())) return nullptr;
    // The samples are converted to the device's format, so alen counts device bytes, as chunkFrom
    // expects. A failed load is not cached: the next play tries again.
    Mix_Chunk* c = Mix_LoadWAV(assets.pathOf(asset).c_str());
    if (!c) {
        rt->trace().line("sound: cannot load \"" + asset + "\": " + Mix_GetError());
        return nullptr;
    }
    chunks.emplace(asset, c);
    return c;
}

// A chunk that starts startMs into the asset (a view sharing the samples), so every loop
// replays from there. nullptr when nothing is left to play.
Mix_Chunk* SdlMixerSound::State::chunkFrom(const std::string& asset, Mix_Chunk* whole, double startMs) {
    if (startMs <= 0) return whole;
    // Flooring to whole frames keeps the channels in step: 500 ms at 44100 Hz in stereo is 22050
    // frames of 4 bytes, offset 88200. The offset stays a double until it is known to be below
    // alen, since converting a huge one to Uint32 would be undefined.
    const double frameBytes = double(outChannels) * double(sizeof(Sint16));
    const double offset = std::floor(startMs / 1000.0 * frequency) * frameBytes;
    if (offset >= double(whole->alen)) return nullptr;
    const Uint32 off = Uint32(offset);
    auto key = std::make_pair(asset, off);
    auto it = offsetChunks.find(key);
    if (it != offsetChunks.end()) return it->second;
    Mix_Chunk* view = Mix_QuickLoad_RAW(whole->abuf + off, whole->alen - off);
    if (view) offsetChunks.emplace(key, view);
    return view;
}

// Returns the lowest slot without an owner, or doubles the pool: with 16 busy it grows to 32 and
// slot 16 is returned. The slot is not reserved until the caller sets its owner; -1 leaves slots
// unchanged.
int SdlMixerSound::State::freeSlot() {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].owner) return int(i);
    const int grown = int(slots.size()) * 2;
    if (Mix_AllocateChannels(grown) != grown) return -1;
    const int first = int(slots.size());
    slots.resize(std::size_t(grown));
    return first;
}

void SdlMixerSound::State::deliverEnds() {
    std::vector<int> done;
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        // Swapped out so that no listener runs under the lock: one that calls stop could re-enter
        // onChannelFinished and block on a mutex its own thread holds.
        done.swap(finishedChannels);
    }
    std::vector<std::shared_ptr<SdlChannel>> ended;
    // A listener that starts another sound past its end adds to endNow again; that one waits for
    // the next call.
    ended.swap(endNow);
    for (int ch : done) {
        if (ch < 0 || std::size_t(ch) >= slots.size() || !slots[std::size_t(ch)].owner) continue;
        // Owners are moved out before any listener runs, so a sound started from a Complete
        // handler can reuse these slots or grow the vector.
        ended.push_back(std::move(slots[std::size_t(ch)].owner));
    }
    for (auto& c : ended) c->ended();
}

std::unique_ptr<SdlMixerSound> SdlMixerSound::open(Runtime& rt, std::string artDir, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlMixerSound> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (mixerInUse) return fail("the mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        // Copied before the shutdown, which may overwrite SDL's error text.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // The device may have settled on another rate or channel count, and chunkFrom must compute
    // with the real ones.
    Mix_QuerySpec(&freq, &format, &chans);
    if (format != AUDIO_S16SYS || chans <= 0 || freq <= 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("the device does not take 16-bit samples");
    }
    mixerInUse = true;
    auto state = std::make_shared<State>(rt, std::move(artDir));
    state->frequency = freq;
    state->outChannels = chans;
    const int allocated = Mix_AllocateChannels(InitialChannels);
    if (allocated <= 0) return fail("no mixer channels");  // the state's destructor closes the device
    state->slots.resize(std::size_t(allocated));
    Mix_ChannelFinished(onChannelFinished);
    std::weak_ptr<State> weak = state;
    rt.addPump([weak] {
        if (auto s = weak.lock()) s->deliverEnds();
    });
    return std::unique_ptr<SdlMixerSound>(new SdlMixerSound(std::move(state)));
}

SdlMixerSound::SdlMixerSound(std::shared_ptr<State> s) : state_(std::move(s)) {}

SdlMixerSound::~SdlMixerSound() = default;

SoundChannelPtr SdlMixerSound::play(const std::string& asset, double startMs, int loops, double gain) {
    auto& st = *state_;
    Mix_Chunk* whole = st.chunk(asset);
    if (!whole) return nullptr;
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    gain = sanitizeGain(gain);
    Mix_Chunk* c = st.chunkFrom(asset, whole, startMs);
    if (!c) {  // started at or past the end: it ends at once
        auto ch = std::make_shared<SdlChannel>(state_, -1, asset, gain);
        // The caller has no handle to listen on yet, so Complete waits for the next delivery.
        st.endNow.push_back(ch);
        return ch;
    }
    const int slot = st.freeSlot();
    if (slot < 0) {
        st.rt->trace().line("sound: no mixer channel for \"" + asset + "\": " + Mix_GetError());
        return nullptr;
    }
    // Set before the mixer starts, so the first block already has this gain.
    st.applyGain(slot, gain);
    // An effect left over from a play that failed would scale the samples a second time.
    Mix_UnregisterAllEffects(slot);
    Mix_RegisterEffect(slot, gainEffect, nullptr, st.slots[std::size_t(slot)].gain.get());
    // Full volume here leaves all scaling to gainEffect.
    Mix_Volume(slot, MIX_MAX_VOLUME);
    // SDL_mixer counts the plays after the first; loops <= 2147483647 keeps this in range.
    const int extraPlays = std::max(loops, 1) - 1;
    if (Mix_PlayChannel(slot, c, extraPlays) < 0) {
        st.rt->trace().line("sound: cannot play \"" + asset + "\": " + Mix_GetError());
        return nullptr;
    }
    auto ch = std::make_shared<SdlChannel>(state_, slot, asset, gain);
    // A very short sound may already have ended on the audio thread; its report waits in the queue
    // until deliverEnds, when the owner is set.
    st.slots[std::size_t(slot)].owner = ch;
    return ch;
}

void SdlMixerSound::setGlobalVolume(double v) {
    // Sounds in progress get the new product at once: gain 0.5 at volume 0.8 gives factor 0.4.
    // Free slots are skipped, since play applies the volume when it takes one.
    state_->volume = sanitizeGain(v);
    for (std::size_t i = 0; i < state_->slots.size(); ++i)
        if (auto& o = state_->slots[i].owner) state_->applyGain(int(i), o->gain());
}

double SdlMixerSound::globalVolume() const { return state_->volume; }

bool SdlMixerSound::hasAsset(const std::string& asset) const { return state_->assets.has(asset); }

double SdlMixerSound::lengthMs(const std::string& asset) const { return state_->assets.lengthMs(asset); }

int SdlMixerSound::allocatedChannels() const { return int(state_->slots.size()); }

void SdlMixerSound::deliverEnds() { state_->deliverEnds(); }

std::unique_ptr<SoundSystem> openDeviceSound(Runtime& rt, const std::string& artDir) {
    std::string why;
    if (auto s = SdlMixerSound::open(rt, artDir, &why)) return s;
    rt.trace().line("sound: no audio device (" + why + "); sounds are silent");
    return std::make_unique<HeadlessSound>(rt, artDir);
}

}  // namespace pv
