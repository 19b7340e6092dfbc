// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmDays: the farm's day tables in Data (parcels, seconds and quotas per day), read safely.
// The day is Data::farm.currentLevelNr, 1 to LastDay; a day or a crop outside its table reads as
// nothing asked (0), so a damaged state shows an empty day instead of reading past a list.
#pragma once

#include <string>

namespace pv::activities::farm {

namespace FarmDays {

inline constexpr int LastDay = 7;
inline constexpr int Crops = 6;
inline constexpr int TaskSlots = 5;
// The day whose first crop is not asked: its task-panel slot i stands for crop i + 1.
inline constexpr int DayWithoutFirstCrop = 7;

// The current day, kept within 1 .. LastDay.
int today();
int parcels(int day);
int seconds(int day);
// How many of crop (1 .. Crops) must be delivered on the day; 0 = not asked.
int quota(int day, int crop);
// Entries in the day's quota list (crops 1 .. n have an entry).
int quotaLength(int day);
// Lines of the task panel that must be done to win the day.
int lineCount(int day);
// The task-panel slot that counts a crop on the day.
int slotOfCrop(int day, int crop);
// Whether winning the day brings one more seed kind for the next.
bool addsSeedKind(int day);
// The clock's text for the seconds left: "0m:ss".
std::string clockText(int secondsLeft);

}  // namespace FarmDays

}  // namespace pv::activities::farm
