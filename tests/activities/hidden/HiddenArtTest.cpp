// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The hidden things of the shipped art are fair for a young child in every garden: each is
// at least a fingertip across, has a tap area as large, and shows at least half of itself
// whatever variant the garden's pieces show (rendered: the pixels that change when the thing
// is hidden, against the pixels it draws on its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activities/hidden/HiddenObject.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Clip.h"
#include "kit/Data.h"
#include "shell/ShellFixture.h"

namespace pv::test {
namespace {

using activities::hidden::HiddenObject;

constexpr double Fingertip = 40;
constexpr double LeastShown = 0.5;
constexpr int Variants = 5;

// The pixels of the game within a stage rectangle.
BitmapData renderRegion(const DisplayObject& game, const Rect& r) {
    BitmapData out(static_cast<int>(r.width) + 1, static_cast<int>(r.height) + 1, true, 0);
    out.draw(game, Matrix::translation(-r.x, -r.y) * game.localMatrix());
    return out;
}

bool differs(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return true;
    }
    return false;
}

struct Drawn {
    int pixels = 0;
    int width = 0, height = 0;  // of the drawn pixels' bounding box
};

// What the thing draws on its own, in stage units (its scale included).
Drawn drawnAlone(const DisplayObject& thing, const Rect& r) {
    BitmapData alone(static_cast<int>(r.width) + 1, static_cast<int>(r.height) + 1, true, 0);
    alone.draw(thing, Matrix::translation(-r.x, -r.y) * thing.parent()->localMatrix() * thing.localMatrix());
    Drawn d;
    int x0 = alone.width(), y0 = alone.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if ((alone.getPixel32(x, y) >> 24) < 128) continue;
            ++d.pixels;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    d.width = x1 - x0 + 1;
    d.height = y1 - y0 + 1;
    return d;
}

TEST(HiddenArt, EveryThingIsAFingertipAcrossAndAtLeastHalfShownInEveryGarden) {
    for (int variant = 1; variant <= Variants; ++variant) {
        WorldOptions o;
        o.soundArtDir = POSY_ART_DIR;
        World w(o);
        std::string error;
        ASSERT_TRUE(w.loadShippedArt(&error)) << error;
        ClipPtr root = w.start();
        root->gotoAndStop(2);
        Data::decoArray.assign(HiddenObject::GardenChoices + 1, variant);
        root->gotoAndStop(14);
        w.frame();
        auto game = w.find("hidden_mc/game");
        ASSERT_TRUE(game);
        for (const char* over : {"tut", "girl"}) w.find("hidden_mc/game/" + std::string(over))->setVisible(false);

        for (int n = 1; n <= HiddenObject::ShippedThings; ++n) {
            auto thing = w.find("hidden_mc/game/obj_" + std::to_string(n));
            ASSERT_TRUE(thing) << n;
            const Rect r = thing->boundsInStage();
            SCOPED_TRACE("obj_" + std::to_string(n) + " in the garden of variant " + std::to_string(variant));
            // The tap area (the thing's bounds) is larger than a fingertip, and so is its picture.
            EXPECT_GE(std::min(r.width, r.height), Fingertip);
            const Drawn own = drawnAlone(*thing, r);
            EXPECT_GE(std::min(own.width, own.height), Fingertip);

            BitmapData shown = renderRegion(*game, r);
            thing->setVisible(false);
            BitmapData without = renderRegion(*game, r);
            thing->setVisible(true);
            int seen = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) seen += differs(shown.getPixel32(x, y), without.getPixel32(x, y));
            }
            ASSERT_GT(own.pixels, 0);
            EXPECT_GE(static_cast<double>(seen) / own.pixels, LeastShown);
        }
    }
}

}  // namespace
}  // namespace pv::test
