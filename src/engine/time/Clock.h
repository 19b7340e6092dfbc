// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The one clock of a Runtime: virtual (advanced by the headless host, exactly 1/rate s a
// tick) or real (the window host advances it from the system's monotonic time).
#pragma once

namespace pv {

// Clock values are sums of frame steps (1/30 s): a time within this of another counts as it.
inline constexpr double ClockSlack = 1e-9;

class Clock {
public:
    // Seconds since the runtime started.
    double now() const { return now_; }
    void advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0;
};

}  // namespace pv
