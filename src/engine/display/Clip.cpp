// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Clip.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/Runtime.h"
#include "engine/art/ArtModel.h"
#include "engine/base/Trace.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"

namespace pv {

namespace {

// What a timeline child was made from, in stacking order within a keyframe: the drawing
// below the named texts below the instances.
enum ItemKind { DrawingItem = 0, TextItem = 1, InstanceItem = 2 };

// The part of a placement that motion interpolates. Exact equality is intended: it shows whether
// anything but the timeline has changed a child.
struct Xf {
    double x = 0, y = 0, sx = 1, sy = 1, rot = 0, alpha = 1;
    bool operator==(const Xf&) const = default;
};

// Where a timeline child stands in the stacking order: by layer, then kind, then item.
long long itemKey(int layer, int kind, int item) {
    // The layer sits above bit 40, the kind above bit 32 and the item below, so comparing keys
    // compares layer first. Items must not be negative, or their sign bits would overwrite the
    // rest.
    return (static_cast<long long>(layer) << 40) | (static_cast<long long>(kind) << 32) | item;
}

Xf xfOf(const InstanceDef& d) { return {d.x, d.y, d.scaleX, d.scaleY, d.rotation, d.alpha}; }
Xf xfOf(const DisplayObject& o) { return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()}; }

void applyXf(DisplayObject& o, const Xf& t) {
    o.setPosition(t.x, t.y);
    o.setScaleX(t.sx);
    o.setScaleY(t.sy);
    o.setRotation(t.rot);
    o.setAlpha(t.alpha);
}

void applyPlacement(DisplayObject& o, const InstanceDef& d) {
    o.setName(d.name);
    applyXf(o, xfOf(d));
    o.setVisible(d.visible);
    o.setMouseEnabled(d.mouseEnabled);
    if (auto* box = dynamic_cast<Container*>(&o)) box->setMouseChildren(d.mouseChildren);
    o.setButtonMode(d.buttonMode);
    o.setBlendMode(d.blend);
    o.setCacheAsBitmap(d.cacheAsBitmap);
    if (!d.filters.empty()) o.setFilters(d.filters);
}

// The subtraction relies on keyframeAt returning a pointer into this same vector; -1 means the
// layer has nothing on that frame.
int keyframeIndexAt(const LayerDef& layer, int frame) {
    const KeyframeDef* k = layer.keyframeAt(frame);
    return k ? static_cast<int>(k - layer.keyframes.data()) : -1;
}

// The item of `to` that continues item `item` of `from`: the same one of the items that are
// `same` as it, counting repeats in order; or -1.
template <class Def, class Same>
int matchRepeat(const std::vector<Def>& from, int item, const std::vector<Def>& to, Same same) {
    const Def& d = from[static_cast<std::size_t>(item)];
    auto isLike = [&](const Def& e) { return same(e, d); };
    // Counts the alike items before this one, so repeats pair up by position. Going from a, b, a
    // to a, a, b, the last a has one before it and so continues as item 1.
    auto occ = std::count_if(from.begin(), from.begin() + item, isLike);
    for (std::size_t j = 0; j < to.size(); ++j)
        if (isLike(to[j]) && occ-- == 0) return static_cast<int>(j);
    return -1;
}

// The item of `to` that continues item `item` of `from` (instances by name and symbol, texts
// by name), or -1.
int matchItem(const KeyframeDef& from, int kind, int item, const KeyframeDef& to) {
    if (kind == InstanceItem)
        return matchRepeat(from.instances, item, to.instances, [](const InstanceDef& a, const InstanceDef& b) {
            return a.name == b.name && a.symbol == b.symbol;
        });
    if (kind == TextItem)
        return matchRepeat(from.texts, item, to.texts, [](const TextDef& a, const TextDef& b) { return a.name == b.name; });
    return -1;  // a drawing belongs to its keyframe alone
}

// A keyframe starting at 1 with span 5 touches only one starting at 6; a gap ends the continuity
// of its items.
bool adjacent(const KeyframeDef& a, const KeyframeDef& b) { return a.start + a.span == b.start; }

// Follows an item across adjacent keyframes of a layer; its index in keyframe `to`, or -1
// when the run of keyframes is broken or the item does not continue.
int followItem(const LayerDef& layer, int from, int kind, int item, int to) {
    // Steps one keyframe at a time in either direction, because an item missing from any keyframe
    // on the way has ended, even if a like one appears later. Both the broken run and the lost
    // match give -1.
    int k = from;
    while (k != to && item >= 0) {
        int n = k < to ? k + 1 : k - 1;
        const auto& lo = layer.keyframes[static_cast<std::size_t>(std::min(k, n))];
        const auto& hi = layer.keyframes[static_cast<std::size_t>(std::max(k, n))];
        if (!adjacent(lo, hi)) return -1;
        item = matchItem(layer.keyframes[static_cast<std::size_t>(k)], kind, item,
                         layer.keyframes[static_cast<std::size_t>(n)]);
        k = n;
    }
    return item;
}

// The transform of an instance on a frame, interpolated when its keyframe has motion.
Xf xfAt(const LayerDef& layer, int ki, int item, int frame) {
    const auto& kf = layer.keyframes[static_cast<std::size_t>(ki)];
    Xf a = xfOf(kf.instances[static_cast<std::size_t>(item)]);
    if (!kf.motion || static_cast<std::size_t>(ki + 1) >= layer.keyframes.size()) return a;
    const auto& next = layer.keyframes[static_cast<std::size_t>(ki + 1)];
    if (!adjacent(kf, next)) return a;
    int j = matchItem(kf, InstanceItem, item, next);
    if (j < 0) return a;
    Xf b = xfOf(next.instances[static_cast<std::size_t>(j)]);
    // A keyframe at 1 with span 10 gives t = 0.5 on frame 6, so x from 0 to 100 is 50. Rotation is
    // mixed as a plain number: 350 to 10 passes through 180.
    double t = std::clamp(double(frame - kf.start) / kf.span, 0.0, 1.0);
    auto mix = [t](double u, double v) { return u + (v - u) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.sx, b.sx), mix(a.sy, b.sy), mix(a.rot, b.rot), mix(a.alpha, b.alpha)};
}

}  // namespace

// The timeline's record of one child it made. The object may meanwhile have been moved to another
// parent by code, so its parent is checked before it is treated as ours.
struct Clip::Placed {
    int layer = 0;
    int keyframe = 0;  // index in the layer's keyframes
    int kind = DrawingItem;
    int item = 0;      // index in the keyframe's texts or instances
    DisplayObjectPtr obj;
    Xf lastXf;          // the transform the timeline last gave it
    bool scripted = false;  // code moved it: the timeline leaves its transform alone
    bool fresh = false;
    long long key() const { return itemKey(layer, kind, item); }
};

Clip::Clip() : runtime_(Runtime::currentOrNull()), life_(std::make_shared<char>()) {
    if (runtime_) bornTick_ = runtime_->ticks();
}

Clip::Clip(const ClipInit& init)
    : runtime_(init.runtime ? init.runtime : Runtime::currentOrNull()),
      symbol_(init.symbol),
      life_(std::make_shared<char>()) {
    if (runtime_) bornTick_ = runtime_->ticks();
    // Parent and placement come before the first frame is built, so that the constructors of
    // nested children and the first script can already see them. The flag tells the building
    // parent not to apply the placement again.
    if (init.parent) setParentInternal(init.parent);
    if (init.placement) {
        applyPlacement(*this, *init.placement);
        placementApplied_ = true;
    }
    playing_ = symbol_ && !isStopFrame(1);
    frame_ = 1;
    showFrame(1, false);
    requestScript();
    runQueuedGotos();
}

Clip::~Clip() { life_.reset(); }

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->totalFrames) : 1; }

std::string Clip::currentLabel() const {
    if (!symbol_) return "";
    std::string best;
    int bestFrame = 0;
    // The nearest label at or before the frame wins: with labels on 1 and 10, frame 7 reports the
    // one on 1. Before the first label the result is empty.
    for (const auto& [label, f] : symbol_->labels)
        if (f <= frame_ && f > bestFrame) best = label, bestFrame = f;
    return best;
}

int Clip::frameOfLabel(const std::string& label) const { return symbol_ ? symbol_->frameOf(label) : 0; }

int Clip::clampFrame(int frame) const { return std::clamp(frame, 1, totalFrames()); }

bool Clip::isStopFrame(int frame) const {
    return symbol_ && std::find(symbol_->stops.begin(), symbol_->stops.end(), frame) != symbol_->stops.end();
}

// True means the call was stored and the caller must return without acting. The stored call goes
// through the same public method again later.
bool Clip::deferWhileBuilding(std::function<void()> op) {
    if (!building_) return false;
    queuedGotos_.push_back(std::move(op));
    return true;
}

void Clip::runQueuedGotos() {
    // Each call is taken off the queue before it runs, since it enters a frame and so may come
    // back into this loop. A new build stops the loop and leaves the rest queued.
    while (!queuedGotos_.empty() && !building_) {
        auto op = std::move(queuedGotos_.front());
        queuedGotos_.erase(queuedGotos_.begin());
        op();
    }
}

void Clip::gotoAndStop(int frame) {
    if (deferWhileBuilding([this, frame] { gotoAndStop(frame); })) return;
    // Set before entering, so that the target frame's script can still call play() and have the
    // last word.
    playing_ = false;
    enterFrame(clampFrame(frame));
}

void Clip::gotoAndPlay(int frame) {
    if (deferWhileBuilding([this, frame] { gotoAndPlay(frame); })) return;
    // Entering a stop frame clears this again, so playing from such a frame halts there unless its
    // script restarts it.
    playing_ = true;
    enterFrame(clampFrame(frame));
}

// Returns 0 for an unknown label, which makes the label forms of goto leave the clip as it was,
// including whether it plays.
int Clip::labelFrame(const char* call, const std::string& label) const {
    int f = frameOfLabel(label);
    if (f == 0 && runtime_)
        runtime_->trace().line(std::string(call) + ": no label \"" + label + "\" in clip \"" + name() + "\"");
    return f;
}

void Clip::gotoAndStop(const std::string& label) {
    if (int f = labelFrame("gotoAndStop", label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = labelFrame("gotoAndPlay", label)) gotoAndPlay(f);
}

void Clip::play() { playing_ = true; }

void Clip::stop() { playing_ = false; }

void Clip::nextFrame() {
    if (deferWhileBuilding([this] { nextFrame(); })) return;
    playing_ = false;
    // On the last frame the clip only stops; the frame is not entered again, so its script does
    // not rerun.
    if (frame_ < totalFrames()) enterFrame(frame_ + 1);
}

void Clip::prevFrame() {
    if (deferWhileBuilding([this] { prevFrame(); })) return;
    playing_ = false;
    if (frame_ > 1) enterFrame(frame_ - 1);
}

// Replaces all timeline children with new ones, even those the frame would have kept; children
// added by code stay.
void Clip::rebuildFrame() {
    if (deferWhileBuilding([this] { rebuildFrame(); })) return;
    enterFrame(frame_, true);
}

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn)
        scripts_[frame] = std::move(fn);
    else
        scripts_.erase(frame);
}

bool Clip::advancePlayhead() {
    if (!playing_ || building_ || totalFrames() <= 1) return false;
    // Wraps from the last frame to the first. Single-frame clips were turned away above, so their
    // script is not rerun on every tick.
    enterFrame(frame_ >= totalFrames() ? 1 : frame_ + 1);
    return true;
}

void Clip::enterFrame(int frame, bool rebuild) {
    DisplayObjectPtr keep = weak_from_this().lock();  // a listener may drop the last owner
    showFrame(frame, rebuild);
    if (isStopFrame(frame)) playing_ = false;  // the art's stop action, before the script
    requestScript();
    runQueuedGotos();
}

void Clip::requestScript() {
    // Only a flag is kept, not the frame. Several moves before the script runs thus lead to one
    // run, for the frame the clip is on by then.
    pendingScript_ = true;
    if (!runtime_) {
        runPendingScript();
        return;
    }
    if (!queued_) {
        queued_ = true;
        runtime_->queueFrameScript(this);
    }
    runtime_->runFrameScriptsIfIdle();
}

void Clip::runPendingScript() {
    if (!pendingScript_) return;
    // Cleared before the call, so that a goto inside the script can request the next frame's
    // script.
    pendingScript_ = false;
    auto it = scripts_.find(frame_);
    if (it == scripts_.end()) return;
    auto fn = it->second;  // the script may replace itself
    ++scriptDepth_;
    // The destructor lowers the depth even when the script throws.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{scriptDepth_};
    fn();
}

void Clip::removeTimelineChild(DisplayObject& obj) {
    if (obj.parent() != this) return;  // code took it elsewhere: it is code's now
    if (stage()) announceRemovedFromStage(obj);
    obj.endScopes();
    // Checked again because the announcement or endScopes may have run code that gave the child
    // another parent.
    if (obj.parent() == this) detachInternal(&obj);
}

void Clip::showFrame(int frame, bool rebuild) {
    int previous = frame_;
    frame_ = frame;
    if (!symbol_) return;
    if (!rebuild && built_ && displaysSameAs(previous, frame)) return;
    built_ = true;
    building_ = true;
    removeChildrenAbsentFrom(frame, rebuild);
    createChildrenMissingFrom(frame);
    restackTimelineChildren();
    applyTimelineProperties(frame);
    building_ = false;
    announceFreshChildren();
}

bool Clip::displaysSameAs(int previous, int frame) const {
    // Moving within the same keyframes (no motion) changes nothing on the display.
    for (const auto& layer : symbol_->layers) {
        const KeyframeDef* a = layer.keyframeAt(previous);
        if (a != layer.keyframeAt(frame) || (a && a->motion && !a->instances.empty())) return false;
    }
    return true;
}

void Clip::removeChildrenAbsentFrom(int frame, bool rebuild) {
    // Which of the current timeline children the new frame still places.
    const auto& layers = symbol_->layers;
    std::vector<std::unique_ptr<Placed>> kept, gone;
    for (auto& p : placed_) {
        bool keep = false;
        if (!rebuild && static_cast<std::size_t>(p->layer) < layers.size()) {
            const LayerDef& layer = layers[static_cast<std::size_t>(p->layer)];
            int kg = keyframeIndexAt(layer, frame);
            if (kg == p->keyframe) {
                keep = true;
            } else if (kg >= 0) {
                int item = followItem(layer, p->keyframe, p->kind, p->item, kg);
                if (item >= 0) {
                    p->keyframe = kg;
                    p->item = item;
                    keep = true;
                }
            }
        }
        p->fresh = false;
        (keep ? kept : gone).push_back(std::move(p));
    }
    placed_ = std::move(kept);
    for (auto& p : gone) removeTimelineChild(*p->obj);
}

void Clip::createChildrenMissingFrom(int frame) {
    // Create what the frame places and is not there yet.
    const auto& layers = symbol_->layers;
    std::unordered_set<long long> present;
    for (auto& p : placed_)
        if (keyframeIndexAt(layers[static_cast<std::size_t>(p->layer)], frame) == p->keyframe) present.insert(p->key());
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const LayerDef& layer = layers[li];
        int kg = keyframeIndexAt(layer, frame);
        if (kg < 0) continue;
        const KeyframeDef& kf = layer.keyframes[static_cast<std::size_t>(kg)];
        auto add = [&](int kind, int item, DisplayObjectPtr obj) {
            // Listed at once (the final order comes in restackTimelineChildren), so that the
            // constructors of later instances find the ones made before them.
            childrenInternal().push_back(obj);
            obj->setParentInternal(this);
            auto p = std::make_unique<Placed>();
            p->layer = static_cast<int>(li);
            p->keyframe = kg;
            p->kind = kind;
            p->item = item;
            p->obj = std::move(obj);
            p->fresh = true;
            placed_.push_back(std::move(p));
        };
        auto missing = [&](int kind, int item) { return !present.count(itemKey(static_cast<int>(li), kind, item)); };
        if (!kf.drawing.empty() && missing(DrawingItem, 0)) {
            auto shape = std::make_shared<Shape>();
            shape->graphics().setCommands(kf.drawing, kf.drawingBounds);
            shape->setArtKey(symbol_->id + "#" + std::to_string(li) + "#" + std::to_string(kf.start));
            if (!kf.voices.empty()) {
                shape->setVoices(kf.voices);
                if (runtime_) runtime_->noteVoiced(shape);
            }
            add(DrawingItem, 0, shape);
        }
        for (std::size_t ti = 0; ti < kf.texts.size(); ++ti) {
            if (!missing(TextItem, static_cast<int>(ti))) continue;
            const TextDef& d = kf.texts[ti];
            auto tf = std::make_shared<TextField>();
            tf->setName(d.name);
            tf->setPosition(d.x, d.y);
            tf->setBox(d.width, d.height);
            tf->setText(d.text);
            tf->setFontSize(d.size);
            tf->setColor(d.color);
            tf->setAlpha(d.alpha);  // the alpha byte of a "#rrggbbaa" colour
            tf->setAlign(d.align);
            tf->setBold(d.bold);
            if (d.voice) {
                tf->setVoices({*d.voice});
                if (runtime_) runtime_->noteVoiced(tf);
            }
            add(TextItem, static_cast<int>(ti), tf);
        }
        for (std::size_t ii = 0; ii < kf.instances.size(); ++ii) {
            if (!missing(InstanceItem, static_cast<int>(ii))) continue;
            const InstanceDef& d = kf.instances[ii];
            DisplayObjectPtr obj = runtime_ ? runtime_->instantiateIn(d.symbol, this, &d) : nullptr;
            if (!obj) continue;
            auto* clip = dynamic_cast<Clip*>(obj.get());
            if (!clip || !clip->placementApplied()) applyPlacement(*obj, d);
            add(InstanceItem, static_cast<int>(ii), obj);
            placed_.back()->lastXf = xfOf(d);
        }
    }
}

void Clip::restackTimelineChildren() {
    // Stacking order: timeline children by layer and item; children added by code keep
    // their places among them (above all of them when no timeline child was there before).
    std::sort(placed_.begin(), placed_.end(), [](const auto& a, const auto& b) { return a->key() < b->key(); });
    std::unordered_map<const DisplayObject*, std::size_t> rank;
    std::vector<char> include(placed_.size(), 0);
    std::unordered_set<const DisplayObject*> fresh;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        DisplayObject* o = placed_[i]->obj.get();
        if (placed_[i]->fresh) fresh.insert(o);
        if (o->parent() == this) {
            rank[o] = i;
            include[i] = 1;
        }
    }
    auto& kids = childrenInternal();
    // New children go to their places among the kept ones.
    kids.erase(std::remove_if(kids.begin(), kids.end(), [&](const DisplayObjectPtr& c) { return fresh.count(c.get()) != 0; }),
               kids.end());
    std::vector<DisplayObjectPtr> order;
    order.reserve(kids.size() + placed_.size());
    std::size_t next = 0;
    auto emitUpTo = [&](std::size_t r) {
        for (; next <= r && next < placed_.size(); ++next)
            if (include[next]) {
                order.push_back(placed_[next]->obj);
                include[next] = 0;
            }
    };
    bool anyKeptChild = std::any_of(kids.begin(), kids.end(), [&](auto& c) { return rank.count(c.get()) != 0; });
    if (!anyKeptChild) emitUpTo(placed_.size());
    for (auto& c : kids) {
        auto it = rank.find(c.get());
        if (it == rank.end()) {
            order.push_back(c);
        } else if (include[it->second]) {
            emitUpTo(it->second);
        }
    }
    emitUpTo(placed_.size());
    kids = std::move(order);
    markChanged();
}

void Clip::applyTimelineProperties(int frame) {
    // Masks of new instances, and the timeline's transforms (keyframes and motion) of the
    // instances no script has moved.
    const auto& layers = symbol_->layers;
    for (auto& p : placed_) {
        if (p->kind != InstanceItem) continue;
        const LayerDef& layer = layers[static_cast<std::size_t>(p->layer)];
        const InstanceDef& d = layer.keyframes[static_cast<std::size_t>(p->keyframe)].instances[static_cast<std::size_t>(p->item)];
        if (p->fresh && !d.maskName.empty()) {
            for (auto& q : placed_)
                if (q->kind == InstanceItem && q->obj->name() == d.maskName && q->obj->parent() == this) {
                    p->obj->setMask(q->obj);
                    break;
                }
        }
        if (!p->scripted && xfOf(*p->obj) != p->lastXf) p->scripted = true;
        if (p->scripted) continue;
        Xf t = xfAt(layer, p->keyframe, p->item, frame);
        applyXf(*p->obj, t);
        p->lastXf = t;
    }
}

void Clip::announceFreshChildren() {
    if (!stage()) return;
    std::vector<DisplayObjectPtr> added;
    for (auto& p : placed_)
        if (p->fresh) added.push_back(p->obj);
    for (auto& o : added)
        if (o->parent() == this && stage()) announceAddedToStage(*o);
}

}  // namespace pv
