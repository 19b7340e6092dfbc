// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app's icon, drawn from the shipped art's "AppIcon" at the sizes the desktop asks for.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/art/ArtLoader.h"
#include "engine/art/ClassRegistry.h"
#include "host/AppIcon.h"
#include "host/HostFixture.h"
#include "host/Registration.h"

namespace pv {
namespace {

TEST(AppIcon, IsDrawnFromTheArtAtEachSizeWithTransparentCorners) {
    Runtime rt;
    registerGameClasses(rt.classes());
    ArtLoadResult art = loadArtDirectory(POSY_ART_DIR, rt.art(), rt.classes().names());
    ASSERT_TRUE(art.ok) << art.error;
    for (int size : {48, 64, 256}) {
        SCOPED_TRACE(size);
        auto icon = drawAppIcon(rt, size);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        EXPECT_EQ(icon->getPixel32(0, 0) >> 24, 0u) << "the tile's rounded corner";
        // The flower's yellow heart, a little right of its centre (143, 86 of 256).
        std::uint32_t heart = icon->getPixel32(143 * size / 256, 86 * size / 256);
        EXPECT_EQ(heart >> 24, 0xFFu);
        EXPECT_GT((heart >> 16) & 0xFF, 0xC0u);  // red and green high, blue low: yellow
        EXPECT_GT((heart >> 8) & 0xFF, 0xA0u);
        EXPECT_LT(heart & 0xFF, 0x90u);
    }
    // Art without an icon (the test fixture's) gives none: the window keeps the default.
    auto fixture = test::makeFixtureRuntime();
    EXPECT_FALSE(drawAppIcon(*fixture, 64));
}

}  // namespace
}  // namespace pv
