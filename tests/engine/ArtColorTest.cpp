// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Colour strings of the art format.
#include <gtest/gtest.h>

#include "engine/art/ArtColor.h"

namespace pv {
namespace {

// An accepted string with the 0xRRGGBB colour and the 0..1 alpha it must give.
struct ColorCase {
    const char* text;
    std::uint32_t color;
    double alpha;
};

TEST(ArtColor, ParsesTheThreeForms) {
    // Three digits are doubled one by one, so "#f80" gives FF, 88, 00. In the eight-digit form the
    // last pair is alpha: 80 is 128, hence 128 / 255. Without that pair alpha is 1.
    const ColorCase cases[] = {
        {"#000", 0x000000, 1},          {"#fff", 0xFFFFFF, 1},          {"#f80", 0xFF8800, 1},
        {"#1a2B3c", 0x1A2B3C, 1},       {"#FFD23F", 0xFFD23F, 1},       {"#12345600", 0x123456, 0},
        {"#123456ff", 0x123456, 1},     {"#abcdef80", 0xABCDEF, 128.0 / 255},
    };
    for (const ColorCase& c : cases) {
        Paint p;
        ASSERT_TRUE(parseArtColor(c.text, p)) << c.text;
        EXPECT_EQ(p.color, c.color) << c.text;
        EXPECT_DOUBLE_EQ(p.alpha, c.alpha) << c.text;
    }
}

TEST(ArtColor, RejectsEverythingElseAndLeavesThePaint) {
    for (const char* bad : {"", "#", "#12", "#1234", "#12345", "#1234567", "#123456789", "123456", "#12345g",
                            " #123", "#123 ", "red", "#-12", "##123"}) {
        // Starts from a recognisable paint, so that a colour or alpha written before the text is
        // rejected would show.
        Paint p{0x010203, 0.5};
        EXPECT_FALSE(parseArtColor(bad, p)) << bad;
        EXPECT_EQ(p.color, 0x010203u) << bad;
        EXPECT_DOUBLE_EQ(p.alpha, 0.5) << bad;
    }
}

}  // namespace
}  // namespace pv
