// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/DeliveryQueue.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Runtime.h"

namespace pv {

struct DeliveryQueue::State {
    struct Call {
        double due;
        std::uint64_t seq;
        std::function<void()> fn;
    };
    Runtime* rt;
    std::vector<Call> calls;
    std::uint64_t nextSeq = 0;

    void runDue() {
        const double t = rt->clock().now();
        std::vector<Call> due;
        auto split = std::stable_partition(calls.begin(), calls.end(),
                                           [t](const Call& c) { return c.due > t; });
        // A running call may post another and so reallocate calls, which would break a loop over
        // that list.
        std::move(split, calls.end(), std::back_inserter(due));
        calls.erase(split, calls.end());
        std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        for (auto& c : due) c.fn();
    }
};

DeliveryQueue::DeliveryQueue(Runtime& rt) : state_(std::make_shared<State>()) {
    state_->rt = &rt;
    std::weak_ptr<State> weak = state_;
    rt.addPump([weak] {
        if (auto s = weak.lock()) s->runDue();
    });
}

DeliveryQueue::~DeliveryQueue() = default;

void DeliveryQueue::post(double delaySeconds, std::function<void()> fn) {
    // A negative or NaN delay fails this comparison and becomes 0.
    const double delay = delaySeconds > 0 ? delaySeconds : 0;
    state_->calls.push_back({now() + delay, state_->nextSeq++, std::move(fn)});
}

double DeliveryQueue::now() const { return state_->rt->clock().now(); }

std::size_t DeliveryQueue::pending() const { return state_->calls.size(); }

void DeliveryQueue::runDue() {
    auto keep = state_;  // a call may destroy this queue's owner
    keep->runDue();
}

}  // namespace pv
