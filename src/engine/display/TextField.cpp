// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/TextField.h"

#include <cmath>

namespace pv {

TextField::TextField() = default;

void TextField::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    markChanged();
}

void TextField::setFontSize(double s) {
    // NaN, infinite, zero and negative sizes are ignored, and the previous size stays.
    if (!std::isfinite(s) || s <= 0 || s == fontSize_) return;
    fontSize_ = s;
    markChanged();
}

void TextField::setColor(std::uint32_t c) {
    // Masked before comparing, so 0xFF112233 equals a stored 0x112233.
    c &= 0xFFFFFF;
    if (c == color_) return;
    color_ = c;
    markChanged();
}

void TextField::setAlign(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    markChanged();
}

void TextField::setBold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    markChanged();
}

void TextField::setBox(double w, double h) {
    // NaN and infinities become 0, as do negative sizes.
    w = std::isfinite(w) ? std::max(0.0, w) : 0;
    h = std::isfinite(h) ? std::max(0.0, h) : 0;
    if (w == w_ && h == h_) return;
    w_ = w;
    h_ = h;
    markChanged();
}

}  // namespace pv
