// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Calls posted by a simulated service, made on the main thread between frame ticks: a pump
// of Runtime::advanceTime runs each one once the Runtime's clock reaches its due time, in
// due order (posting order for equal times). A call posted while the pump runs, due at
// once, runs at the next pump, so a notification never arrives inside the call that caused it.
#pragma once

#include <functional>
#include <memory>

namespace pv {

class Runtime;

class DeliveryQueue {
public:
    explicit DeliveryQueue(Runtime& rt);
    ~DeliveryQueue();
    DeliveryQueue(const DeliveryQueue&) = delete;
    DeliveryQueue& operator=(const DeliveryQueue&) = delete;

    void post(double delaySeconds, std::function<void()> fn);
    double now() const;
    std::size_t pending() const;
    // Runs the calls that are due (the pump does this on each advanceTime).
    void runDue();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace pv
