// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// EventDispatcher: listeners by event type. Adding or removing listeners during a dispatch
// is safe (a listener removed during a dispatch is not called afterwards; one added is
// called from the next dispatch on). The dispatcher may be destroyed during a dispatch of
// its own listeners: the dispatch then stops.
//
// Game code subscribes through a Scope (time/Scope.h), never directly, so that every
// subscription ends with its screen. The Subscription handle returned here is what the
// Scope keeps; cancelling it after the dispatcher is gone is harmless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"

namespace pv {

using Listener = std::function<void(Event&)>;

// A cancellable handle on one registration (listener, tick subscriber, timer, tween,
// delayed call). Copies share the registration. Default-constructed: inactive.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancelFn);
    // Ends the registration; idempotent.
    void cancel();
    bool active() const;

private:
    struct State {
        bool active = true;
        std::function<void()> cancel;
    };
    std::shared_ptr<State> state_;
};

class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers a listener. Engine code may call this directly; screens use Scope::listen.
    Subscription addListener(const std::string& type, Listener fn);
    // Registers a listener removed after its first call.
    Subscription addListenerOnce(const std::string& type, Listener fn);
    bool hasListener(const std::string& type) const;

    // Calls this object's listeners of ev.type (no bubbling: DisplayObject::dispatch bubbles).
    // Sets ev.currentTarget to this object when it is a DisplayObject.
    void dispatchHere(Event& ev);
    // Dispatches a fresh event of the given type here (custom events such as "show").
    void dispatchEvent(const std::string& type);

protected:
    // Hook so DisplayObject can set currentTarget; returns nullptr for plain dispatchers.
    virtual DisplayObject* asDisplayObject() { return nullptr; }

private:
    struct Entry {
        std::uint64_t id;
        std::string type;
        std::shared_ptr<Listener> fn;  // shared: a call survives the entry's removal
        bool once;
        bool removed;
        Subscription sub;  // the handle given out, so a once-listener's handle goes inactive
    };
    struct Table {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;
        bool alive = true;
    };
    std::shared_ptr<Table> table_;
    Subscription add(const std::string& type, Listener fn, bool once);
};

}  // namespace pv
