// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmDays.h"

#include <algorithm>
#include <vector>

#include "kit/Data.h"

namespace pv::activities::farm {

namespace {

int at(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

const std::vector<int>& quotas(int day) {
    static const std::vector<int> none;
    const auto& table = Data::farm.targetArray;
    return day >= 0 && day < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(day)] : none;
}

}  // namespace

namespace FarmDays {

int today() { return std::clamp(Data::farm.currentLevelNr, 1, LastDay); }

int parcels(int day) { return at(Data::farm.parcelsArray, day); }

int seconds(int day) { return at(Data::farm.timeArray, day); }

// Crops count from 1 and the list from 0: crop 3 reads entry 2, and crop 0 becomes index -1, which
// reads as 0.
int quota(int day, int crop) { return at(quotas(day), crop - 1); }

int quotaLength(int day) { return static_cast<int>(quotas(day).size()); }

// Six entries on day 7 make five lines, because crop 1 has none there.
int lineCount(int day) { return quotaLength(day) - (day == DayWithoutFirstCrop ? 1 : 0); }

// On day 7 crop 2 is counted in slot 1; on other days it has slot 2.
int slotOfCrop(int day, int crop) { return day == DayWithoutFirstCrop ? crop - 1 : crop; }

bool addsSeedKind(int day) { return day == 2 || day == 4 || day == 5 || day == 6; }

std::string clockText(int secondsLeft) {
    // For 125 seconds this gives 2 minutes and 5 seconds, shown as "02:05".
    int minutes = secondsLeft / 60;
    int seconds = secondsLeft - 60 * minutes;
    std::string text = "0";
    text += std::to_string(minutes);
    text += seconds >= 10 ? ":" : ":0";
    text += std::to_string(seconds);
    return text;
}

}  // namespace FarmDays

}  // namespace pv::activities::farm
