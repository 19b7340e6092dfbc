// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/events/EntryList.h"

namespace pv {

Subscription::Subscription(std::function<void()> cancelFn)
    : state_(std::make_shared<State>(State{true, std::move(cancelFn)})) {}

void Subscription::cancel() {
    if (!state_ || !state_->active) return;
    // Cleared before the function runs, so a cancel that re-enters from it returns at once.
    state_->active = false;
    auto fn = std::move(state_->cancel);
    state_->cancel = nullptr;
    if (fn) fn();
}

bool Subscription::active() const { return state_ && state_->active; }

EventDispatcher::EventDispatcher() : table_(std::make_shared<Table>()) {}

EventDispatcher::~EventDispatcher() {
    // Tells a dispatch still running on this table to stop after the current listener.
    table_->alive = false;
    // Listeners may capture objects whose destruction reaches back here; release them
    // outside the table so that nothing observes a half-cleared vector.
    std::vector<Entry> entries;
    entries.swap(table_->entries);
}

Subscription EventDispatcher::addListener(const std::string& type, Listener fn) {
    return add(type, std::move(fn), false);
}

Subscription EventDispatcher::addListenerOnce(const std::string& type, Listener fn) {
    return add(type, std::move(fn), true);
}

bool EventDispatcher::hasListener(const std::string& type) const {
    return std::any_of(table_->entries.begin(), table_->entries.end(),
                       [&](const Entry& e) { return !e.removed && e.type == type; });
}

Subscription EventDispatcher::add(const std::string& type, Listener fn, bool once) {
    // An empty function registers nothing and yields an inactive handle.
    if (!fn) return {};
    auto& t = *table_;
    std::uint64_t id = t.nextId++;
    std::weak_ptr<Table> weak = table_;
    Subscription sub([weak, id] {
        if (auto table = weak.lock()) markRemoved(table->entries, id, table->dispatchDepth > 0);
    });
    t.entries.push_back(Entry{id, type, std::make_shared<Listener>(std::move(fn)), once, false, sub});
    return sub;
}

void EventDispatcher::dispatchHere(Event& ev) {
    std::shared_ptr<Table> t = table_;  // keeps the table alive if this dispatcher dies
    if (t->entries.empty()) return;
    if (DisplayObject* self = asDisplayObject()) ev.currentTarget = self;
    ++t->dispatchDepth;
    // Listeners added during this dispatch are not called by it.
    std::size_t n = t->entries.size();
    for (std::size_t i = 0; i < n && i < t->entries.size(); ++i) {
        Entry& e = t->entries[i];
        if (e.removed || e.type != ev.type) continue;
        // The listener may add others and reallocate the vector, which leaves e dangling; this
        // copy keeps the function alive, and e is not used after the call.
        std::shared_ptr<Listener> fn = e.fn;
        // Cancelled before the call, so a nested dispatch of the same type does not call it again.
        if (e.once) {
            Subscription s = e.sub;  // copy: cancelling marks the entry removed
            s.cancel();
        }
        (*fn)(ev);
        if (!t->alive) break;
    }
    --t->dispatchDepth;
    // Erasing in a nested dispatch would shift the indices of the outer loop.
    if (t->dispatchDepth == 0 && t->alive) eraseMarked(t->entries);
}

void EventDispatcher::dispatchEvent(const std::string& type) {
    Event ev(type);
    ev.target = asDisplayObject();
    dispatchHere(ev);
}

}  // namespace pv
