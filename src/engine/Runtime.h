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
#include <functional>
#include <memory>
#include <string>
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
    Runtime* previous_ = nullptr;
};

}  // namespace pv
