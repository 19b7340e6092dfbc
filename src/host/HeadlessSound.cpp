// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/HeadlessSound.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/audio/SampleGain.h"
#include "engine/audio/SoundAssets.h"
#include "engine/base/Trace.h"

namespace pv {

namespace {
// State lists channels and channels call State, so one has to be declared ahead of the other.
class HeadlessChannel;
}  // namespace

struct HeadlessSound::State {
    Runtime* rt;
    SoundAssets assets;
    double volume = 1;
    // Entries are added but not removed, so a channel can keep its record's index; a pointer would
    // break when the vector grows.
    std::vector<PlaybackRecord> records;
    std::vector<GainChange> volumeChanges;
    // Keeps a playing channel alive even if the caller drops what play() returned, so its Complete
    // event still comes.
    std::vector<std::shared_ptr<HeadlessChannel>> active;

    State(Runtime& r, std::string artDir) : rt(&r), assets(std::move(artDir)) {}
    double now() const { return rt->clock().now(); }
    void finish(HeadlessChannel* ch, PlaybackRecord::Outcome how);
    void deliverEnds();
};

namespace {

class HeadlessChannel : public SoundChannel {
public:
    HeadlessChannel(std::weak_ptr<HeadlessSound::State> s, std::size_t record, std::string asset,
                    double gain, double endTime)
        : state_(std::move(s)), record_(record), asset_(std::move(asset)), gain_(gain),
          endTime_(endTime) {}

    const std::string& asset() const override { return asset_; }
    double gain() const override { return gain_; }
    void setGain(double g) override {
        gain_ = sanitizeGain(g);
        // The sanitized gain is what gets recorded, even after the sound has ended.
        if (auto s = state_.lock()) s->records[record_].gainChanges.push_back({s->now(), gain_});
    }
    void stop() override {
        // A channel that has ended or been stopped keeps its recorded outcome. Stopping sends no
        // Complete event.
        if (!playing_) return;
        auto s = state_.lock();
        playing_ = false;
        // finish() may drop the backend's reference to this channel: nothing after it.
        if (s) s->finish(this, PlaybackRecord::Outcome::Stopped);
    }
    bool playing() const override { return playing_; }

    double endTime() const { return endTime_; }
    std::size_t record() const { return record_; }
    void markDone() { playing_ = false; }

private:
    // A shared pointer here would form a cycle with State's active list, and neither would be
    // freed.
    std::weak_ptr<HeadlessSound::State> state_;
    std::size_t record_;
    std::string asset_;
    double gain_;
    double endTime_;
    bool playing_ = true;
};

}  // namespace

// A natural end is recorded at its calculated time, not when the pump noticed it: due at 1.01 s
// and seen at 1.03 s, it is written as 1.01. Erasing from active comes last because it may free
// the channel, so a caller that goes on using it must hold its own reference.
void HeadlessSound::State::finish(HeadlessChannel* ch, PlaybackRecord::Outcome how) {
    auto& rec = records[ch->record()];
    rec.outcome = how;
    rec.endTime = how == PlaybackRecord::Outcome::Ended ? ch->endTime() : now();
    ch->markDone();
    std::erase_if(active, [ch](const auto& p) { return p.get() == ch; });
}

void HeadlessSound::State::deliverEnds() {
    // Channels started by a Complete handler wait for the next pump, so a handler that
    // restarts its sound cannot spin here.
    const double t = now();
    // finish() erases from active and a handler may add to it, so the loop below runs over copies,
    // which also keep each channel alive during its event.
    std::vector<std::shared_ptr<HeadlessChannel>> due;
    for (auto& ch : active)
        if (ch->endTime() <= t) due.push_back(ch);
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->endTime() < b->endTime(); });
    for (auto& ch : due) {
        if (!ch->playing()) continue;  // stopped by an earlier handler
        // Closed before the event, so a handler already finds playing() false.
        finish(ch.get(), PlaybackRecord::Outcome::Ended);
        ch->dispatchEvent(events::Complete);
    }
}

HeadlessSound::HeadlessSound(Runtime& rt, std::string artDir)
    : state_(std::make_shared<State>(rt, std::move(artDir))) {
    std::weak_ptr<State> weak = state_;
    rt.addPump([weak] {
        if (auto s = weak.lock()) s->deliverEnds();
    });
}

HeadlessSound::~HeadlessSound() = default;

SoundChannelPtr HeadlessSound::play(const std::string& asset, double startMs, int loops, double gain) {
    auto info = state_->assets.infoOrTrace(asset, state_->rt->trace());
    if (!info) return nullptr;
    // A spoken prompt shows in the trace, so that a run can tell what was said.
    if (asset.rfind("voices/", 0) == 0) state_->rt->trace().line("voice: " + asset);
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    const double plays = std::max(loops, 1);
    const double onePlayMs = std::max(0.0, info->lengthMs() - startMs);
    const double start = state_->now();
    const double end = start + onePlayMs * plays / 1000.0;

    PlaybackRecord rec;
    rec.asset = asset;
    rec.gain = sanitizeGain(gain);
    rec.loops = loops;
    rec.startMs = startMs;
    rec.startTime = start;
    rec.endTime = end;
    state_->records.push_back(rec);
    auto ch = std::make_shared<HeadlessChannel>(state_, state_->records.size() - 1, asset, rec.gain, end);
    state_->active.push_back(ch);
    return ch;
}

void HeadlessSound::setGlobalVolume(double v) {
    state_->volume = sanitizeGain(v);
    // Channel gains in the records are not scaled by this volume.
    state_->volumeChanges.push_back({state_->now(), state_->volume});
}

double HeadlessSound::globalVolume() const { return state_->volume; }

bool HeadlessSound::hasAsset(const std::string& asset) const { return state_->assets.has(asset); }

double HeadlessSound::lengthMs(const std::string& asset) const { return state_->assets.lengthMs(asset); }

const std::vector<PlaybackRecord>& HeadlessSound::records() const { return state_->records; }

const std::vector<GainChange>& HeadlessSound::globalVolumeChanges() const {
    return state_->volumeChanges;
}

// A channel past its end time still counts until deliverEnds() has run.
int HeadlessSound::playingCount() const { return int(state_->active.size()); }

void HeadlessSound::deliverEnds() { state_->deliverEnds(); }

}  // namespace pv
