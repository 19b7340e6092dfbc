// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// EggResults: the five decorated eggs as the game state holds them for the run (never saved):
// egg N's pattern frame in Data::eggs.patArray[N] and its picture in Data::eggs.bitmapToTransferN.
#pragma once

#include <memory>

namespace pv {
class BitmapData;
}

namespace pv::activities::eggs {

namespace EggResults {

inline constexpr int Eggs = 5;
// The pattern frame that shows no pattern (the pattern clips' last frame).
inline constexpr int NoPattern = 12;

// Egg n's picture (nullptr when none is stored, or n names no egg).
std::shared_ptr<BitmapData> picture(int n);
// Stores egg n's picture; false (and nothing stored) when n is not 1 to 5.
bool setPicture(int n, std::shared_ptr<BitmapData> picture);
// Egg n's pattern frame (NoPattern past the table's end).
int pattern(int n);
// Sets entry n of patArray when the table has it; false otherwise.
bool setPattern(int n, int frame);
// Every egg back to no pattern and no picture.
void clear();

}  // namespace EggResults

}  // namespace pv::activities::eggs
