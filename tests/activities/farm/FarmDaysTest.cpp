// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The farm's day tables and its clock text.
#include <gtest/gtest.h>

#include "activities/farm/FarmDays.h"
#include "kit/Data.h"

namespace pv::test {
namespace {

namespace days = activities::farm::FarmDays;

TEST(FarmDays, TheClockReadsMinutesAndSecondsWithTwoDigitsEach) {
    // For example, 499 is 8 * 60 + 19 and reads "08:19".
    const std::pair<int, const char*> cases[] = {
        {65, "01:05"}, {60, "01:00"}, {9, "00:09"}, {0, "00:00"}, {30, "00:30"}, {119, "01:59"}, {499, "08:19"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(days::clockText(seconds), text) << seconds;
}

TEST(FarmDays, DaySevenCountsCropsTwoToSixOnFiveLines) {
    Data::reset();
    EXPECT_EQ(days::lineCount(7), 5);
    EXPECT_EQ(days::quota(7, 1), 0);
    EXPECT_EQ(days::slotOfCrop(7, 2), 1);
    EXPECT_EQ(days::slotOfCrop(7, 6), 5);
    for (int day = 1; day <= 6; ++day) {
        EXPECT_EQ(days::lineCount(day), days::quotaLength(day)) << day;
        EXPECT_EQ(days::slotOfCrop(day, 3), 3) << day;
    }
}

TEST(FarmDays, ADayOrCropOutsideTheTablesAsksForNothing) {
    Data::reset();
    Data::farm.targetArray[2].resize(1);  // a damaged table
    EXPECT_EQ(days::quota(2, 2), 0);
    EXPECT_EQ(days::quota(9, 1), 0);
    EXPECT_EQ(days::parcels(-1), 0);
    EXPECT_EQ(days::seconds(8), 0);
    Data::farm.currentLevelNr = 12;
    EXPECT_EQ(days::today(), 7);
    Data::farm.currentLevelNr = 0;
    EXPECT_EQ(days::today(), 1);
    Data::reset();
}

}  // namespace
}  // namespace pv::test
