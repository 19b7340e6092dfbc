// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/VoicePrompts.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/base/Messages.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Services.h"
#include "kit/Buttons.h"
#include "kit/Sounds.h"

namespace pv {

VoicePrompts::VoicePrompts(Runtime& rt, Scope& scope) : rt_(rt), scope_(scope) {
    scope_.onTick([this] { update(); });
    scope_.listen(rt_.stage(), events::PointerDown, [this](Event& e) { pressed({e.stageX, e.stageY}); });
    scope_.listen(rt_.stage(), events::PointerMove, [this](Event& e) {
        if (std::hypot(e.stageX - pressAt_.x, e.stageY - pressAt_.y) > HoldSlop) holdTimer_.cancel();
    });
    scope_.listen(rt_.stage(), events::PointerUp, [this](Event& e) { released({e.stageX, e.stageY}); });
}

VoicePrompts::~VoicePrompts() {
    channelEnd_.cancel();
    if (channel_) channel_->stop();
    Sounds::voiceSpeaking = false;
}

std::string VoicePrompts::assetOf(const std::string& key) { return "voices/" + Messages::language() + "/" + key; }

const Voices* VoicePrompts::voicesOf(const DisplayObject& obj) {
    if (auto* shape = dynamic_cast<const Shape*>(&obj)) return &shape->voices();
    if (auto* text = dynamic_cast<const TextField*>(&obj)) return &text->voices();
    return nullptr;
}

bool VoicePrompts::shownOnStage(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o; o = o->parent()) {
        if (!o->visible() || o->alpha() <= 0) return false;
        if (dynamic_cast<const Stage*>(o)) return true;
    }
    return false;
}

Voices VoicePrompts::appearing(const Voices& all, bool onHold) {
    Voices out;
    for (const VoiceDef& v : all)
        if (v.onHold == onHold) out.push_back(v);
    return out;
}

void VoicePrompts::update() {
    for (auto& obj : rt_.takeVoiced()) watched_.push_back({std::move(obj), false});
    Voices toSay;
    std::shared_ptr<DisplayObject> newest;
    for (Watched& w : watched_) {
        auto obj = w.obj.lock();
        if (!obj) continue;
        const bool shown = shownOnStage(*obj);
        if (shown && !w.shown) {
            Voices said = appearing(*voicesOf(*obj), false);
            if (!said.empty()) {
                toSay.insert(toSay.end(), said.begin(), said.end());
                newest = obj;
            }
        }
        w.shown = shown;
    }
    std::erase_if(watched_, [](const Watched& w) { return w.obj.expired(); });
    if (!toSay.empty()) {
        lastPrompt_ = newest;
        say(toSay);
    }
    placeSpeaker();
}

void VoicePrompts::say(const Voices& voices) {
    stopVoice();
    for (const VoiceDef& v : voices)  // a label's shadow repeats its text: said once
        if (std::find(queue_.begin(), queue_.end(), v.key) == queue_.end()) queue_.push_back(v.key);
    playNext();
}

void VoicePrompts::playNext() {
    channelEnd_.cancel();
    channel_.reset();
    current_.clear();
    Sounds::voiceSpeaking = false;
    SoundSystem* sound = rt_.services().sound.get();
    const double gain = Sounds::effectGain();
    if (!sound || gain <= 0) queue_.clear();  // with the effects at 0 nothing is said
    while (!queue_.empty() && !channel_) {
        current_ = queue_.front();
        queue_.pop_front();
        channel_ = sound->play(assetOf(current_), 0, 1, gain);  // a missing file: a trace line
    }
    if (!channel_) {
        current_.clear();
        return;
    }
    Sounds::voiceSpeaking = true;
    channelEnd_ = scope_.listen(*channel_, events::Complete, [this](Event&) { playNext(); });
}

void VoicePrompts::stopVoice() {
    channelEnd_.cancel();
    if (channel_) channel_->stop();
    channel_.reset();
    queue_.clear();
    current_.clear();
    Sounds::voiceSpeaking = false;
}

void VoicePrompts::placeSpeaker() {
    auto prompt = lastPrompt_.lock();
    if (!prompt || !shownOnStage(*prompt)) {
        if (speaker_) speaker_->setVisible(false);
        return;
    }
    if (!speaker_) {
        if (speakerTried_) return;
        speakerTried_ = true;  // art without the button: prompts are said all the same
        speaker_ = rt_.instantiate(SpeakerSymbol);
        if (!speaker_) return;
        speaker_->setName(SpeakerName);
        rt_.stage().addChild(speaker_);
        Buttons::wire(scope_, speaker_, [this] {
            if (auto p = lastPrompt_.lock()) say(appearing(*voicesOf(*p), false));
        });
    }
    // Beside the prompt's right end, or its left one where the stage ends or a button lies
    // there (a panel's "no" must never be covered); at its middle height. With buttons on both
    // sides the speaker stays away: a tap on the prompt still says it again.
    const double r = 40;
    Rect b = promptBounds(*prompt);
    const double y = std::clamp(b.y + b.height / 2, r, Stage::Height - r);
    speaker_->setVisible(false);
    for (double x : {b.x + b.width + r + 8, b.x - r - 8}) {
        if (x < r || x > Stage::Width - r || coversAButton({x, y})) continue;
        speaker_->setPosition(x, y);
        speaker_->setVisible(true);
        return;
    }
}

bool VoicePrompts::coversAButton(Point at) const {
    DisplayObjectPtr under = rt_.stage().pointerTarget(at.x, at.y);
    return under && under.get() != &rt_.stage() && (under->buttonMode() || under->hasListener(events::Click));
}

Rect VoicePrompts::promptBounds(const DisplayObject& obj) {
    auto* shape = dynamic_cast<const Shape*>(&obj);
    if (!shape) return obj.boundsInStage();
    // The drawing's texts, not the whole drawing: a panel's title, not the panel.
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const GraphicsCommand& c : shape->graphics().commands()) {
        if (c.kind != GraphicsCommand::Kind::Text) continue;
        for (Point p : {Point{c.x, c.y}, Point{c.x + c.w, c.y}, Point{c.x, c.y + c.h}, Point{c.x + c.w, c.y + c.h}}) {
            Point g = shape->localToGlobal(p);
            l = std::min(l, g.x), r = std::max(r, g.x), t = std::min(t, g.y), b = std::max(b, g.y);
        }
    }
    return l <= r ? Rect::of(l, t, r - l, b - t) : obj.boundsInStage();
}

std::shared_ptr<DisplayObject> VoicePrompts::promptAt(Point at, bool onHold) const {
    for (auto it = watched_.rbegin(); it != watched_.rend(); ++it) {  // the newest first
        auto obj = it->obj.lock();
        if (!obj || !it->shown || appearing(*voicesOf(*obj), onHold).empty()) continue;
        // A name said on hold answers anywhere on its picture; a prompt on its words.
        Rect b = onHold ? obj->boundsInStage() : promptBounds(*obj);
        if (at.x >= b.x && at.x <= b.x + b.width && at.y >= b.y && at.y <= b.y + b.height) return obj;
    }
    return nullptr;
}

void VoicePrompts::pressed(Point at) {
    holdTimer_.cancel();
    pressAt_ = at;
    if (auto held = promptAt(at, true)) {
        std::weak_ptr<DisplayObject> weak = held;
        holdTimer_ = scope_.delay(HoldSeconds, [this, weak] {
            if (auto obj = weak.lock(); obj && shownOnStage(*obj)) {
                say(appearing(*voicesOf(*obj), true));
                rt_.stage().withholdClick();  // lifting the finger now opens nothing
            }
        });
    }
}

void VoicePrompts::released(Point at) {
    holdTimer_.cancel();
    // A tap on a prompt says it again (the speaker button answers for itself).
    if (std::hypot(at.x - pressAt_.x, at.y - pressAt_.y) > HoldSlop) return;
    if (speaker_ && speaker_->visible()) {
        Rect s = speaker_->boundsInStage();
        if (at.x >= s.x && at.x <= s.x + s.width && at.y >= s.y && at.y <= s.y + s.height) return;
    }
    if (auto prompt = promptAt(at, false)) {
        lastPrompt_ = prompt;
        say(appearing(*voicesOf(*prompt), false));
    }
}

}  // namespace pv
