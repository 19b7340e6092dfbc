// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/eggs/EggResults.h"

#include "engine/display/BitmapData.h"
#include "kit/Data.h"

namespace pv::activities::eggs::EggResults {

namespace {

std::shared_ptr<BitmapData>* slot(int n) {
    switch (n) {
    case 1: return &Data::eggs.bitmapToTransfer1;
    case 2: return &Data::eggs.bitmapToTransfer2;
    case 3: return &Data::eggs.bitmapToTransfer3;
    case 4: return &Data::eggs.bitmapToTransfer4;
    case 5: return &Data::eggs.bitmapToTransfer5;
    default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<BitmapData> picture(int n) {
    auto* s = slot(n);
    return s ? *s : nullptr;
}

bool setPicture(int n, std::shared_ptr<BitmapData> pic) {
    auto* s = slot(n);
    if (!s) return false;
    *s = std::move(pic);
    return true;
}

int pattern(int n) {
    if (n < 0 || std::size_t(n) >= Data::eggs.patArray.size()) return NoPattern;
    return Data::eggs.patArray[std::size_t(n)];
}

bool setPattern(int n, int frame) {
    if (n < 0 || std::size_t(n) >= Data::eggs.patArray.size()) return false;
    Data::eggs.patArray[std::size_t(n)] = frame;
    return true;
}

void clear() {
    for (std::size_t n = 1; n < Data::eggs.patArray.size(); ++n) Data::eggs.patArray[n] = NoPattern;
    for (int n = 1; n <= Eggs; ++n) setPicture(n, nullptr);
}

}  // namespace pv::activities::eggs::EggResults
