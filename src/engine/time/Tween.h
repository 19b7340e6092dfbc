// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Property tweens (x, y, scaleX, scaleY, rotation, alpha) of any TweenTarget; display objects
// are tween targets, so the scheduler runs their tweens without knowing the display list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/Easing.h"

namespace pv {

// The properties a tween drives; unset ones are left alone.
struct TweenProps {
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

// What a tween drives: an object with the six properties that lives in a std::shared_ptr
// (tweens hold it weakly, so a tween of a destroyed object ends silently).
class TweenTarget {
public:
    // Scoped and prefixed, so that the names stay out of the way in display object classes.
    enum class TweenProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Count };
    virtual double tweenValue(TweenProperty p) const = 0;
    virtual void setTweenValue(TweenProperty p, double v) = 0;
    // The shared_ptr that holds this object; empty when none does (it cannot be tweened).
    virtual std::shared_ptr<TweenTarget> sharedTweenTarget() = 0;
    // The object's name, for messages.
    virtual std::string tweenTargetName() const = 0;

protected:
    ~TweenTarget() = default;
};

struct TweenSpec {
    double duration = 0;  // seconds
    TweenProps to;
    Easing easing;        // empty: quadratic ease-out (power1-out)
    double delay = 0;     // seconds
    std::function<void()> onComplete;
};

}  // namespace pv
