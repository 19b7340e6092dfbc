// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/time/Easing.h"

namespace pv::ease {

namespace {
constexpr double Overshoot = 1.70158;
}

double linear(double t) { return t; }

double power1Out(double t) {
    double u = 1 - t;
    return 1 - u * u;
}

double power2Out(double t) {
    double u = 1 - t;
    return 1 - u * u * u;
}

// Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double backIn(double t) { return t * t * ((Overshoot + 1) * t - Overshoot); }

double backOut(double t) {
    double u = t - 1;
    return u * u * ((Overshoot + 1) * u + Overshoot) + 1;
}

Easing byName(const std::string& name) {
    if (name == "linear") return linear;
    if (name == "power1-out") return power1Out;
    if (name == "power2-out") return power2Out;
    if (name == "back-in") return backIn;
    if (name == "back-out") return backOut;
    return {};
}

}  // namespace pv::ease
