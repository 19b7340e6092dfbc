// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/Runtime.h"
#include "host/AdSimulator.h"
#include "host/DeliveryQueue.h"

namespace pv {

namespace {
constexpr double AnswerSeconds = 0.5;
}

// Held apart from the simulator so that callbacks can refer to it weakly: a pending answer neither
// keeps it alive nor reaches a destroyed simulator.
struct TrackingSimulator::Shared {
    TrackingMode mode;
    DeliveryQueue queue;
    TrackingSimulator* owner = nullptr;
    TrackingAuthorisationStatus status = TrackingAuthorisationStatus::NotDetermined;
    Shared(Runtime& rt, TrackingMode m) : mode(m), queue(rt) {}
};

TrackingSimulator::TrackingSimulator(Runtime& rt, TrackingMode mode)
    : shared_(std::make_shared<Shared>(rt, mode)) {
    shared_->owner = this;
}

// A callback that is running may hold Shared a little longer, so the pointer back is cleared.
TrackingSimulator::~TrackingSimulator() { shared_->owner = nullptr; }

bool TrackingSimulator::isSupported() const { return shared_->mode != TrackingMode::Absent; }

std::string TrackingSimulator::version() const { return isSupported() ? "14.0" : ""; }

void TrackingSimulator::requestAuthorisation() {
    if (!isSupported()) return;
    std::weak_ptr<Shared> weak = shared_;
    shared_->queue.post(AnswerSeconds, [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Only the first answer decides; later requests notify again with the same status.
        if (s->status == TrackingAuthorisationStatus::NotDetermined)
            s->status = s->mode == TrackingMode::Authorised ? TrackingAuthorisationStatus::Authorised
                                                            : TrackingAuthorisationStatus::Denied;
        if (s->owner) s->owner->authorisationCompleted.notify(s->status);
    });
}

TrackingAuthorisationStatus TrackingSimulator::status() const { return shared_->status; }

void TrackingSimulator::requestAdvertisingId() {
    if (!isSupported()) return;
    std::weak_ptr<Shared> weak = shared_;
    shared_->queue.post(0, [weak] {
        auto s = weak.lock();
        if (!s || !s->owner) return;
        // Read at delivery, not at the request: an id delivered before the permission answer is
        // ZeroIdentifier, even in Authorised mode.
        const bool authorised = s->status == TrackingAuthorisationStatus::Authorised;
        s->owner->advertisingIdReceived.notify(
            {authorised ? SimulatedIdentifier : ZeroIdentifier, !authorised});
    });
}

}  // namespace pv
