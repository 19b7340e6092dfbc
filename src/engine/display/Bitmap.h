// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Bitmap: shows a BitmapData (several Bitmaps may show the same one).
#pragma once

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"

namespace pv {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false);
    const BitmapDataPtr& bitmapData() const { return data_; }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);
    Rect contentBounds() const override;
    bool interactive() const override { return false; }

private:
    BitmapDataPtr data_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace pv
