// Property tweens of display objects (x, y, scaleX, scaleY, rotation, alpha).
#pragma once

#include <functional>
#include <optional>

#include "engine/time/Easing.h"

namespace pv {

// The properties a tween drives; unset ones are left alone.
struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

struct TweenSpec {
    double duration = 0;  // seconds
    TweenProps to;
    Easing easing;        // empty: quadratic ease-out (power1-out)
    double delay = 0;     // seconds
    std::function<void()> onComplete;
};

}  // namespace pv
