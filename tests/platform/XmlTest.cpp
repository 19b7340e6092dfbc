// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The XML helper over pugixml.
#include <gtest/gtest.h>

#include "engine/platform/Xml.h"

namespace pv {
namespace {

// The first image text is trimmed of its surrounding spaces, and the CDATA text keeps its bare
// ampersand. An empty element and a missing one both read as "", so callers cannot tell them apart
// through childText.
TEST(Xml, ReadsRepeatedElementsAndTheFirstChildTexts) {
    auto r = parseXml(R"(<?xml version="1.0"?>
<games>
  <game><image> https://p.example/1.png </image><link>https://p.example/a</link><link>second</link></game>
  <game><image><![CDATA[https://p.example/2.png?a=1&b=2]]></image><landscape/></game>
</games>)");
    ASSERT_TRUE(r.ok()) << r.error;
    auto games = childElements(r.document->document_element(), "game");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(childText(games[0], "image"), "https://p.example/1.png");
    EXPECT_EQ(childText(games[0], "link"), "https://p.example/a");
    EXPECT_EQ(childText(games[1], "image"), "https://p.example/2.png?a=1&b=2");
    EXPECT_EQ(childText(games[1], "landscape"), "");
    EXPECT_EQ(childText(games[1], "link"), "");
}

// The offsets are lower bounds. In the first row "<games>" and "<game>" take 7 and 6 characters,
// so the mismatched closing tag starts at 13.
TEST(Xml, BrokenDocumentsGiveAnErrorWithItsOffset) {
    struct Case {
        const char* text;
        std::ptrdiff_t offsetAtLeast;
    };
    const Case cases[] = {
        {"<games><game></games>", 13},
        {"<games>", 0},
        {"", 0},
        {"just text", 0},
        {"<games><game a=\"1></game></games>", 13},
    };
    for (const auto& c : cases) {
        auto r = parseXml(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_GE(r.offset, c.offsetAtLeast) << c.text;
        // Searching backwards from position 0 makes this a prefix test.
        EXPECT_EQ(r.error.rfind("XML error at offset " + std::to_string(r.offset) + ": ", 0), 0u) << r.error;
    }
}

// Refusing the document is also accepted; if it parses, the replacement text must not appear.
TEST(Xml, DeclaredEntitiesAreNotExpanded) {
    auto r = parseXml(R"(<!DOCTYPE g [<!ENTITY e "EXPANDED">]><g><image>&e;</image></g>)");
    if (r.ok()) {
        EXPECT_EQ(childText(r.document->document_element(), "image").find("EXPANDED"), std::string::npos);
    }
}

}  // namespace
}  // namespace pv
