// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Services.h"

namespace pv {

namespace {

// Function-local, so the list exists at first use, even for a Runtime built during static
// initialisation.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}

// A script that keeps re-entering frames without end must not hang the app.
constexpr int MaxScriptsPerRun = 100000;
// Symbols inside symbols deeper than this are taken for a symbol that contains itself.
constexpr int MaxNesting = 100;

// Lists parents before their children. The strong pointers keep the clips alive while tick()
// changes the tree. A clip without a shared owner is left out, but its children are still visited.
void collectClips(const DisplayObject& o, std::vector<ClipPtr>& out) {
    if (!o.isContainer()) return;
    if (auto* clip = dynamic_cast<const Clip*>(&o))
        if (auto sp = const_cast<Clip*>(clip)->weak_from_this().lock()) out.push_back(std::static_pointer_cast<Clip>(sp));
    for (auto& c : static_cast<const Container&>(o).children()) collectClips(*c, out);
}

// Restores the earlier value rather than false, and does so on an exception too.
struct Flag {
    bool& f;
    bool old;
    explicit Flag(bool& flag) : f(flag), old(flag) { f = true; }
    ~Flag() { f = old; }
};

}  // namespace

Runtime::Runtime(std::uint64_t seed)
    : scheduler_(std::make_unique<Scheduler>(clock_)),
      random_(seed),
      services_(std::make_unique<Services>()),
      stage_(std::make_shared<Stage>()) {
    liveRuntimes().push_back(this);
}

Runtime::~Runtime() {
    // Everything made through scopes ends first, while the scheduler and services exist.
    stage_->endScopes();
    stage_->removeAllChildren();
    stage_.reset();
    scriptQueue_.clear();
    pumps_.clear();
    services_.reset();
    // Left until last, so current() can still find this runtime while its clips are torn down.
    // Erased by value, since runtimes need not end in reverse order.
    auto& live = liveRuntimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Runtime& Runtime::current() {
    Runtime* rt = currentOrNull();
    if (!rt) throw std::logic_error("no Runtime exists");
    return *rt;
}

Runtime* Runtime::currentOrNull() {
    auto& live = liveRuntimes();
    return live.empty() ? nullptr : live.back();
}

Trace& Runtime::trace() { return services_->trace; }

DisplayObjectPtr Runtime::instantiate(const std::string& symbolId) { return instantiateIn(symbolId, nullptr, nullptr); }

DisplayObjectPtr Runtime::instantiateIn(const std::string& symbolId, Container* parent, const InstanceDef* placement) {
    const SymbolDef* sym = art_.find(symbolId);
    if (!sym) {
        trace().line("instantiate: unknown symbol \"" + symbolId + "\"");
        return nullptr;
    }
    // The counter is also the nesting depth, because a constructor that creates children comes
    // back here. The 101st call inside the others is refused.
    if (constructing_ >= MaxNesting) {
        trace().line("instantiate: symbol \"" + symbolId + "\" nested more than " + std::to_string(MaxNesting) +
                     " deep (does it contain itself?)");
        return nullptr;
    }
    ClipInit init{this, sym, parent, placement};
    ClipPtr clip;
    ++constructing_;
    try {
        if (sym->className.empty()) {
            clip = std::make_shared<Clip>(init);
        } else if (const auto* factory = classes_.find(sym->className)) {
            clip = (*factory)(init);
            if (!clip) trace().line("instantiate: class \"" + sym->className + "\" made no object for symbol \"" + symbolId + "\"");
        } else {
            trace().line("instantiate: symbol \"" + symbolId + "\" names unknown class \"" + sym->className + "\"");
        }
    } catch (const std::exception& e) {
        trace().line("instantiate: constructing symbol \"" + symbolId + "\" failed: " + e.what());
        clip.reset();
    }
    --constructing_;
    // Construction may leave the clip pointing at a parent that does not list it as a child. The
    // link is cleared, so the caller gets a detached clip to place.
    if (clip && clip->parent() && clip->parent()->childIndex(clip.get()) < 0) clip->setParentInternal(nullptr);
    return clip;
}

ClipPtr Runtime::startDocument(const std::string& symbolId) {
    auto obj = instantiate(symbolId);
    auto clip = std::dynamic_pointer_cast<Clip>(obj);
    if (!clip) return nullptr;
    stage_->addChild(clip);
    // Scripts queued during construction were held back by constructing_; they can run now that
    // the clip is on the stage.
    runFrameScriptsIfIdle();
    return clip;
}

ClipPtr Runtime::root() const {
    if (stage_->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<Clip>(stage_->childAt(0));
}

void Runtime::advanceTime(double seconds) {
    clock_.advance(seconds);
    scheduler_->runTimers();
    runPumps();
    runFrameScriptsIfIdle();
}

void Runtime::runPumps() {
    // The size is read on each pass, so a pump added during the loop still runs in it. The copy
    // keeps the running function alive if the vector reallocates.
    for (std::size_t i = 0; i < pumps_.size(); ++i) {
        auto pump = pumps_[i];  // a pump may register another
        pump();
    }
}

void Runtime::tick() {
    Flag during(inTick_);
    stage_->deliverQueuedInput();

    std::vector<ClipPtr> clips;
    collectClips(*stage_, clips);
    // The conditions are tested when a clip's turn comes, not when the list is made, because an
    // earlier clip's advance may have stopped it or taken it off the stage.
    for (auto& c : clips)
        if (c->isPlaying() && c->bornTick() != ticks_ && c->stage() == stage_.get()) c->advancePlayhead();

    runFrameScripts();
    scheduler_->runTickSubscribers();
    scheduler_->runTweensAndDelays();
    runFrameScripts();  // frames entered by tick subscribers, tweens and delayed calls
    ++ticks_;
}

// The weak life token lets the run detect a destroyed clip without touching the raw pointer.
void Runtime::queueFrameScript(Clip* clip) { scriptQueue_.push_back({clip, clip->lifeToken()}); }

void Runtime::runFrameScriptsIfIdle() {
    if (inTick_ || runningScripts_ || constructing_ > 0) return;
    runFrameScripts();
}

void Runtime::runFrameScripts() {
    if (runningScripts_) return;  // the outer run picks up what is queued now
    Flag running(runningScripts_);
    int budget = MaxScriptsPerRun;
    std::vector<QueuedScript> later;
    while (!scriptQueue_.empty()) {
        if (budget-- == 0) {
            trace().line("frame scripts: more than " + std::to_string(MaxScriptsPerRun) +
                         " frame entries in one run; the rest wait for the next tick");
            break;
        }
        QueuedScript q = scriptQueue_.front();
        scriptQueue_.pop_front();
        // Must come before any use of q.clip, which dangles once the token has expired.
        if (q.life.expired()) continue;
        Clip* clip = q.clip;
        DisplayObjectPtr held = clip->weak_from_this().lock();
        if (!held) {
            // No shared owner yet: its constructor is still running (made without
            // instantiate). Its script waits for the next run.
            later.push_back(q);
            continue;
        }
        // Cleared before the script runs, so a mark set by the script itself survives.
        clip->queued_ = false;
        if (clip->scopeEnded()) {
            clip->pendingScript_ = false;  // removed by a timeline: its scripts are over
            continue;
        }
        // Read beforehand, because the script may move the playhead and the message should name
        // the frame that failed.
        int frame = clip->currentFrame();
        try {
            clip->runPendingScript();
        } catch (const std::exception& e) {
            trace().line("frame script of \"" + clip->name() + "\" at frame " + std::to_string(frame) +
                         " failed: " + e.what());
        }
    }
    // Put back only after the loop; inside it they would keep the queue from emptying until the
    // budget ran out.
    scriptQueue_.insert(scriptQueue_.end(), later.begin(), later.end());
}

}  // namespace pv
