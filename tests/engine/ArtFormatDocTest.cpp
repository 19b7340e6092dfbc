// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The small complete example of docs/art-format.md loads and behaves as the text around it
// says, so the document cannot drift away from the loader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ArtFixture.h"
#include "engine/art/ArtLoader.h"

namespace pv {
namespace {

// The first ```json block after the heading.
std::string jsonBlockAfter(const std::string& file, const std::string& heading) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    std::size_t at = doc.find(heading);
    if (at == std::string::npos) return "";
    std::size_t open = doc.find("```json\n", at);
    if (open == std::string::npos) return "";
    open += 8;
    std::size_t close = doc.find("\n```", open);
    return close == std::string::npos ? "" : doc.substr(open, close - open);
}

TEST(ArtFormatDoc, TheSmallCompleteExampleLoadsAndPlays) {
    const std::string json =
        jsonBlockAfter(std::string(POSY_SOURCE_DIR) + "/docs/art-format.md", "## A small complete example");
    ASSERT_FALSE(json.empty()) << "docs/art-format.md has no example block";

    Runtime rt;
    ArtLoadResult r = loadArtText("example.json", json, rt.art());
    ASSERT_TRUE(r.ok) << r.error;
    rt.classes().add<Clip>("MainClass");
    rt.classes().add<Clip>("SimpleButton");

    ClipPtr root = rt.startDocument("Root");
    ASSERT_NE(root, nullptr);
    root->stop();
    EXPECT_EQ(root->totalFrames(), 2);
    auto logo = root->childAs<Clip>("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->totalFrames(), 90);
    auto star = logo->child("star");
    ASSERT_NE(star, nullptr);
    EXPECT_DOUBLE_EQ(star->scaleX(), 0.2);

    // The star grows and turns between the logo's two keyframes, and is the same object.
    logo->gotoAndStop(16);
    EXPECT_EQ(logo->child("star"), star);
    EXPECT_GT(star->scaleX(), 0.2);
    EXPECT_LT(star->scaleX(), 1.0);
    EXPECT_GT(star->rotation(), 0.0);
    EXPECT_LT(star->rotation(), 360.0);

    root->gotoAndStop("menu");
    EXPECT_EQ(root->currentFrame(), 2);
    EXPECT_EQ(root->child("logo"), nullptr);
    auto play = root->child("play_button");
    ASSERT_NE(play, nullptr);
    EXPECT_DOUBLE_EQ(play->x(), 640);
    EXPECT_DOUBLE_EQ(play->y(), 500);
}

}  // namespace
}  // namespace pv
