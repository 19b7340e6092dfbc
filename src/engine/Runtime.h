// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Runtime: one app instance's stage, clock, scheduler, random source, art library, class
// registry and platform services. Tests build a fresh one; the last one constructed (and
// still alive) is Runtime::current().
//
// One tick (tick()), in this order: pointer input queued since the last tick; playheads of
// playing clips advance (children removed and created, constructors run); frame scripts of
// entered frames; tick subscribers; tweens and delayed calls due. Drawing is the host's.
// Timers and service notifications (downloads, sound ends, adverts) run from advanceTime,
// which the host calls between ticks, also while the frame rate is 0.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/ArtModel.h"
#include "engine/art/ClassRegistry.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"

namespace pv {

struct Services;
class Trace;

class Runtime {
public:
    explicit Runtime(std::uint64_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static Runtime* currentOrNull();

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    Random& random() { return random_; }
    ArtLibrary& art() { return art_; }
    ClassRegistry& classes() { return classes_; }
    Services& services() { return *services_; }
    Trace& trace();

    // Creates an instance of a symbol: its registered class, or a plain Clip when the symbol
    // names no class. nullptr (and a trace line) for an unknown symbol or class.
    DisplayObjectPtr instantiate(const std::string& symbolId);
    // Engine internal (timelines): an instance being placed into `parent` with a placement.
    DisplayObjectPtr instantiateIn(const std::string& symbolId, Container* parent, const InstanceDef* placement);
    // Instantiates the document symbol and puts it on the stage as the root clip.
    ClipPtr startDocument(const std::string& symbolId = "Root");
    // The root clip (the stage's first child), or nullptr.
    ClipPtr root() const;

    // Advances the clock, fires due timers and runs the service pumps (main-thread
    // delivery of downloads, sound ends and advert notifications).
    void advanceTime(double seconds);
    // One frame tick, in the order above.
    void tick();
    std::uint64_t ticks() const { return ticks_; }
    // Services register their main-thread delivery here.
    void addPump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }
    void runPumps();

    // Frame scripts. A clip that enters a frame queues its script here. Outside a tick the
    // queue runs as soon as no script or constructor is running (so a goto made by a timer
    // handler or a test runs its scripts before it returns); during a tick it runs in the
    // script phase. Scripts queued while scripts run are run after them, in order.
    void queueFrameScript(Clip* clip);
    void runFrameScriptsIfIdle();
    void runFrameScripts();
    bool inTick() const { return inTick_; }

    // Objects the art made that carry a spoken prompt (Shape, TextField), as they are made;
    // the prompt service takes them to watch when they appear.
    void noteVoiced(const DisplayObjectPtr& obj) { voiced_.push_back(obj); }
    std::vector<std::weak_ptr<DisplayObject>> takeVoiced() { return std::exchange(voiced_, {}); }

private:
    Clock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    Random random_;
    ArtLibrary art_;
    ClassRegistry classes_;
    std::unique_ptr<Services> services_;
    StagePtr stage_;
    std::vector<std::function<void()>> pumps_;
    std::uint64_t ticks_ = 0;
    struct QueuedScript {
        Clip* clip;
        std::weak_ptr<void> life;
    };
    std::deque<QueuedScript> scriptQueue_;
    bool inTick_ = false;
    bool runningScripts_ = false;
    int constructing_ = 0;
    std::vector<std::weak_ptr<DisplayObject>> voiced_;
};

}  // namespace pv
