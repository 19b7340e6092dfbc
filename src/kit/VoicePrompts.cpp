// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/VoicePrompts.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/base/Messages.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Services.h"
#include "engine/render/TextLayout.h"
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
                if (!newest || inView(*obj)) newest = obj;  // one in view before one beneath a panel
            }
        }
        w.shown = shown;
    }
    std::erase_if(watched_, [](const Watched& w) { return w.obj.expired(); });
    if (!toSay.empty()) {
        // A prompt said beneath a panel or a veil does not take the speaker from one in view.
        auto current = lastPrompt_.lock();
        if (inView(*newest) || !current || !inView(*current)) lastPrompt_ = newest;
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
    // Beside the prompt's right end, or its left one where the stage ends or where it would lie
    // over anything a finger aims at, at its middle height; failing both, just beside the words
    // inside their box. This is looked at every frame, so a panel that opens beneath the speaker
    // later (a leave panel, an end panel, a tutorial's "Play!") moves it aside or sends it away
    // as well. With targets all round it stays away: a tap on the prompt still says it again.
    const double r = SpeakerRadius;
    const Anchor anchor = speakerAnchor(*prompt);
    if (promptCovered(*prompt, anchor.words)) {  // a panel or a veil laid over it: the speaker goes too
        speaker_->setVisible(false);
        return;
    }
    const double y = std::clamp(anchor.words.y + anchor.words.height / 2, r, Stage::Height - r);
    const Rect own = speaker_->getBounds(speaker_.get());  // its picture about its own origin
    const std::vector<Rect> targets = targetsOnStage();
    speaker_->setVisible(false);
    for (const Rect& b : {anchor.beside, anchor.words})
        for (double x : {b.right() + r + 8, b.x - r - 8}) {
            if (x < r || x > Stage::Width - r) continue;
            const Rect area = Rect::of(x + own.x - TargetGap, y + own.y - TargetGap, own.width + 2 * TargetGap,
                                       own.height + 2 * TargetGap);
            if (std::any_of(targets.begin(), targets.end(), [&](const Rect& t) { return t.intersects(area); }))
                continue;
            speaker_->setPosition(x, y);
            speaker_->setVisible(true);
            return;
        }
}

namespace {

// Adds the drawn bounds of the targets in o's shown subtree to `out`, passing over `skip` and
// what it holds; true when the subtree asks for the pointer anywhere. A container that asks for
// presses and holds a target of its own (a strip of cards, a panel) is not one itself, and a
// field bigger than VoicePrompts::MaxTargetArea (a painting area, a scene taking stray taps) is
// ground the speaker may stand on.
bool collectTargets(const DisplayObject& o, const DisplayObject* skip, std::vector<Rect>& out) {
    if (&o == skip || !o.visible() || o.isMask()) return false;
    bool inner = false;
    if (o.isContainer() && static_cast<const Container&>(o).mouseChildren())
        for (const auto& child : static_cast<const Container&>(o).children()) inner |= collectTargets(*child, skip, out);
    const bool asks = o.mouseEnabled() && o.interactive() && Stage::asksForPointer(o);
    if (asks && !inner) {
        Rect b = o.boundsInStage();
        if (b.valid && b.width * b.height <= VoicePrompts::MaxTargetArea) out.push_back(b);
    }
    return asks || inner;
}

}  // namespace

std::vector<Rect> VoicePrompts::targetsOnStage() const {
    std::vector<Rect> out;
    const DisplayObject* carried = rt_.stage().dragged();  // it follows the finger, not a place to aim at
    for (const auto& child : rt_.stage().children())
        if (child.get() != speaker_.get() && child.get() != carried) collectTargets(*child, carried, out);
    return out;
}

bool VoicePrompts::inView(const DisplayObject& prompt) const {
    return shownOnStage(prompt) && !promptCovered(prompt, speakerAnchor(prompt).words);
}

bool VoicePrompts::promptCovered(const DisplayObject& prompt, const Rect& words) const {
    DisplayObjectPtr top =
        rt_.stage().topmostDrawnAt(words.x + words.width / 2, words.y + words.height / 2, speaker_.get());
    if (!top || !shownOnStage(*top)) return false;  // a see-through overlay lets it show
    // What the prompt's own clip draws over it (the label over its shadow) is part of it.
    const DisplayObject* own = prompt.parent() ? prompt.parent() : &prompt;
    for (const DisplayObject* o = top.get(); o; o = o->parent())
        if (o == own) return false;
    return true;
}

namespace {

// The stage bounds of a rectangle in obj's own space.
Rect inStage(const DisplayObject& obj, const Rect& r) { return obj.concatenatedMatrix().applyBounds(r); }

}  // namespace

Rect VoicePrompts::promptBounds(const DisplayObject& obj) {
    auto* shape = dynamic_cast<const Shape*>(&obj);
    if (!shape) return obj.boundsInStage();
    // The drawing's texts, not the whole drawing: a panel's title, not the panel.
    Rect out;
    for (const GraphicsCommand& c : shape->graphics().commands())
        if (c.kind == GraphicsCommand::Kind::Text) out = out.united(inStage(obj, Rect::of(c.x, c.y, c.w, c.h)));
    return out.valid ? out : obj.boundsInStage();
}

VoicePrompts::Anchor VoicePrompts::speakerAnchor(const DisplayObject& obj) {
    Rect words, box;
    if (auto* text = dynamic_cast<const TextField*>(&obj)) {
        words = inStage(obj, textInk(textStyleOf(*text)));
        box = obj.boundsInStage();
    } else if (auto* shape = dynamic_cast<const Shape*>(&obj)) {
        for (const GraphicsCommand& c : shape->graphics().commands()) {
            if (c.kind != GraphicsCommand::Kind::Text) continue;
            Rect ink = textInk(textStyleOf(c));
            if (!ink.valid) continue;
            words = inStage(obj, Rect::of(c.x + ink.x, c.y + ink.y, ink.width, ink.height));
            box = inStage(obj, Rect::of(c.x, c.y, c.w, c.h));
            break;
        }
    }
    if (!words.valid) {
        Rect all = promptBounds(obj);
        return {all, all};
    }
    const double reach = 2 * SpeakerRadius;
    const double l = words.x - box.x < reach ? std::min(box.x, words.x) : words.x;
    const double r = box.right() - words.right() < reach ? std::max(box.right(), words.right()) : words.right();
    return {words, Rect::of(l, words.y, r - l, words.height)};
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
