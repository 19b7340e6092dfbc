// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Notifier: a typed list of subscribers for a service's notifications (an advert loaded,
// a load error with its code, a reward with amount and type).
//
// subscribe() returns a Subscription; cancelling it (or ending the Scope that tracks it)
// removes the subscriber, also after the notifier itself is gone. Subscribing and
// cancelling during a notification is safe: a subscriber cancelled during a notification is
// not called afterwards, one added is called from the next notification on. The same
// handler subscribed twice is called twice; a caller that must not double up keeps its
// Subscription and subscribes again only when it is no longer active().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"

namespace pv {

template <class... Args>
class Notifier {
public:
    using Handler = std::function<void(Args...)>;

    Notifier() : table_(std::make_shared<Table>()) {}
    ~Notifier() { table_->alive = false; }
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    Subscription subscribe(Handler fn) {
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        table_->entries.push_back(entry);
        std::weak_ptr<Table> weakTable = table_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakTable, weakEntry] {
            auto e = weakEntry.lock();
            if (!e) return;
            e->active = false;
            if (auto t = weakTable.lock()) t->prune();
        });
    }

    // Calls every active subscriber in subscription order. A subscriber may destroy the
    // notifier: the notification then stops.
    void notify(Args... args) {
        auto table = table_;
        std::vector<std::shared_ptr<Entry>> snapshot = table->entries;
        for (auto& e : snapshot) {
            if (!table->alive) return;
            if (e->active) e->fn(args...);
        }
    }

    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (auto& e : table_->entries) n += e->active ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Handler fn;
        bool active = true;
    };
    struct Table {
        std::vector<std::shared_ptr<Entry>> entries;
        bool alive = true;
        void prune() {
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return !e->active; });
        }
    };
    std::shared_ptr<Table> table_;
};

}  // namespace pv
