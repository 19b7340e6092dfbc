// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Bitmap.h"

namespace pv {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setSmoothing(bool s) {
    if (s == smoothing_) return;
    smoothing_ = s;
    markChanged();
}

Rect Bitmap::contentBounds() const {
    if (!data_) return {};
    return Rect::of(0, 0, data_->width(), data_->height());
}

}  // namespace pv
