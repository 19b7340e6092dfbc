// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Texts in their boxes: a text that fits keeps its size, one that does not is wrapped at its
// words and shrunk, never cut inside a word; and every text of the shipped art fits its box
// at a legible size in every language (the art check).
#include <gtest/gtest.h>

#include <sstream>

#include "engine/art/ArtLoader.h"
#include "engine/base/Messages.h"
#include "engine/render/TextLayout.h"

namespace pv {
namespace {

TextStyle box(std::string text, double size, double w, double h) {
    TextStyle s;
    s.text = std::move(text);
    s.fontSize = size;
    s.width = w;
    s.height = h;
    s.bold = true;
    return s;
}

TEST(TextFit, ShrinksOnlyWhatDoesNotFit) {
    struct Case {
        const char* name;
        TextStyle style;
        bool shrunk;
        bool fits;
    };
    const Case cases[] = {
        {"fits as it is", box("Done!", 30, 200, 45), false, true},
        {"wraps within its height", box("Well done you", 30, 160, 90), false, true},
        {"a second line too many", box("Fertig machen bitte", 30, 200, 45), true, true},
        {"a word wider than the box", box("Einstellungen", 30, 150, 45), true, true},
        {"too long at any legible size", box("Das ist ein viel zu langer Satz für dieses Kästchen", 30, 100, 40), true, false},
        {"empty", box("", 30, 10, 10), false, true},
    };
    for (const Case& c : cases) {
        TextFit fit = fitText(c.style);
        EXPECT_EQ(fit.fits, c.fits) << c.name;
        EXPECT_EQ(fit.fontSize < c.style.fontSize, c.shrunk) << c.name << ": " << fit.fontSize;
        EXPECT_GE(fit.fontSize, std::min(c.style.fontSize, std::max(MinLegibleTextSize, c.style.fontSize * MinTextShrink)))
            << c.name;
        if (!c.shrunk) {
            EXPECT_EQ(fit.offsetY, 0) << c.name;
        }
    }
}

TEST(TextFit, ShrunkTextStaysInsideItsBox) {
    TextStyle s = box("Seifenschublade", 24, 200, 36);
    TextFit fit = fitText(s);
    ASSERT_TRUE(fit.fits);
    Rect e = textExtents(s);
    EXPECT_GE(e.x, -1);
    EXPECT_LE(e.x + e.width, s.width + 1);
    EXPECT_GE(e.y, -1);
    EXPECT_LE(e.y + e.height, s.height + 1);
}

// Every text item of every symbol, drawn or a named field.
void forEachText(const ArtLibrary& art, const std::function<void(const SymbolDef&, const TextStyle&)>& fn) {
    for (const auto& [id, sym] : art.symbols())
        for (const LayerDef& layer : sym.layers)
            for (const KeyframeDef& kf : layer.keyframes) {
                for (const GraphicsCommand& c : kf.drawing)
                    if (c.kind == GraphicsCommand::Kind::Text) fn(sym, textStyleOf(c));
                for (const TextDef& t : kf.texts)
                    fn(sym, TextStyle{t.text, t.size, t.color, t.alpha, t.align, t.bold, t.width, t.height});
            }
}

TEST(ArtTexts, EveryTextFitsItsBoxInEveryLanguage) {
    const std::string artDir = POSY_ART_DIR;
    std::ostringstream faults;
    int checked = 0;
    for (const std::string& lang : Messages::languages()) {
        ASSERT_TRUE(Messages::select(artDir + "/locale", lang)) << lang;
        ArtLibrary art;
        ArtLoadResult r = loadArtDirectory(artDir, art);
        ASSERT_TRUE(r.ok) << lang << ": " << r.error;
        forEachText(art, [&](const SymbolDef& sym, const TextStyle& style) {
            ++checked;
            if (!fitText(style).fits)
                faults << lang << ": " << sym.file << ", symbol \"" << sym.id << "\": \"" << style.text << "\" ("
                       << style.fontSize << " px) does not fit " << style.width << " x " << style.height << "\n";
        });
    }
    Messages::select(artDir + "/locale", "en");
    EXPECT_GT(checked, 0);
    EXPECT_EQ(faults.str(), "");
}

}  // namespace
}  // namespace pv
