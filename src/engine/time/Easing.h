// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Easing functions: progress t in [0, 1] to eased progress.
#pragma once

#include <functional>
#include <string>

namespace pv {

using Easing = std::function<double(double)>;

namespace ease {
double linear(double t);
double power1Out(double t);  // quadratic ease-out, the default of every tween
double power2Out(double t);  // cubic ease-out
double backIn(double t);     // overshoot 1.70158
double backOut(double t);    // overshoot 1.70158
// "linear", "power1-out", "power2-out", "back-in", "back-out"; nullptr-like empty
// function for an unknown name.
Easing byName(const std::string& name);
}  // namespace ease

}  // namespace pv
