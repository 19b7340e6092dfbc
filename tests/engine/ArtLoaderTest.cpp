// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A valid multi-file library loads into the model with every field in place.
#include <gtest/gtest.h>

#include "engine/art/ArtLoader.h"
#include "engine/display/BitmapData.h"
#include "ArtTestUtil.h"

namespace pv {
namespace {

using arttest::ScratchDir;
using Kind = GraphicsCommand::Kind;

// Gives each test a fresh copy of the fixture library, loaded into lib. The copy is needed because
// SetUp adds a picture to it, which must not land in the source tree.
class ArtLibraryRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(POSY_SOURCE_DIR) + "/tests/fixtures/art/library", dir.path(),
                              std::filesystem::copy_options::recursive);
        // A 4 x 2 picture of opaque red.
        arttest::writePng(dir.file("images/dot.png"), 4, 2, 1, 0, 0, 1);
        // The picture has to be on disk by now, since the drawings refer to it. A failed ASSERT in
        // SetUp also keeps the test body from running.
        ArtLoadResult r = loadArtDirectory(dir.path().string(), lib);
        ASSERT_TRUE(r.ok) << r.error;
    }
    const SymbolDef& symbol(const std::string& id) {
        auto it = lib.symbols().find(id);
        EXPECT_NE(it, lib.symbols().end()) << id;
        return it->second;
    }

    ScratchDir dir;
    ArtLibrary lib;
};

TEST_F(ArtLibraryRoundTrip, MergesFilesAndKeepsSymbolHeaders) {
    EXPECT_EQ(lib.symbols().size(), 4u);
    EXPECT_EQ(lib.baseDir(), dir.path().string());
    const SymbolDef& root = symbol("Root");
    EXPECT_EQ(root.className, "MainClass");
    EXPECT_EQ(root.file, "10_root.json");
    EXPECT_EQ(symbol("Star").file, "20_parts.json");
    EXPECT_EQ(root.totalFrames, 2);  // computed from the keyframes
    EXPECT_EQ(root.labels, (std::map<std::string, int>{{"title", 1}, {"menu", 2}}));
    EXPECT_EQ(root.stops, (std::vector<int>{1, 2}));
    EXPECT_EQ(symbol("Logo").totalFrames, 100);  // given, past the last keyframe
    EXPECT_EQ(symbol("Star").totalFrames, 1);
    EXPECT_EQ(symbol("PlayButton").className, "SimpleButton");
    EXPECT_TRUE(symbol("Star").overlay);
    EXPECT_FALSE(symbol("Logo").overlay);
    ASSERT_EQ(root.layers.size(), 3u);
    EXPECT_EQ(root.layers[0].name, "background");
    EXPECT_EQ(root.layers[1].name, "screens");
    EXPECT_EQ(root.layers[2].name, "");
}

TEST_F(ArtLibraryRoundTrip, KeyframesAreSortedWithSpansAndMotion) {
    const LayerDef& art = symbol("Logo").layers.at(0);
    ASSERT_EQ(art.keyframes.size(), 2u);
    EXPECT_EQ(art.keyframes[0].start, 1);
    // Spans leave no gap here: frames 1 to 30 belong to the first keyframe and the second starts
    // at 31. Motion is a flag of the keyframe a tween starts from, so the second has none.
    EXPECT_EQ(art.keyframes[0].span, 30);
    EXPECT_TRUE(art.keyframes[0].motion);
    EXPECT_DOUBLE_EQ(art.keyframes[0].instances.at(0).scaleX, 0.2);
    EXPECT_DOUBLE_EQ(art.keyframes[0].instances.at(0).scaleY, 1);
    EXPECT_EQ(art.keyframes[1].start, 31);
    EXPECT_EQ(art.keyframes[1].span, 60);
    EXPECT_FALSE(art.keyframes[1].motion);
    EXPECT_DOUBLE_EQ(art.keyframes[1].instances.at(0).rotation, 360);
}

TEST_F(ArtLibraryRoundTrip, InstancesCarryEveryProperty) {
    const LayerDef& screens = symbol("Root").layers.at(1);
    const InstanceDef& logo = screens.keyframes.at(0).instances.at(0);
    EXPECT_EQ(logo.symbol, "Logo");
    EXPECT_EQ(logo.name, "logo");
    EXPECT_DOUBLE_EQ(logo.x, 640);
    EXPECT_DOUBLE_EQ(logo.y, 400);
    EXPECT_DOUBLE_EQ(logo.scaleX, 0.5);  // "scale" sets both, "scaleY" overrides
    EXPECT_DOUBLE_EQ(logo.scaleY, 2);
    EXPECT_DOUBLE_EQ(logo.rotation, 15);
    EXPECT_DOUBLE_EQ(logo.alpha, 0.25);
    EXPECT_FALSE(logo.visible);
    EXPECT_FALSE(logo.mouseEnabled);
    EXPECT_FALSE(logo.mouseChildren);
    EXPECT_FALSE(logo.buttonMode);
    EXPECT_EQ(logo.blend, BlendMode::Normal);

    const KeyframeDef& second = screens.keyframes.at(1);
    ASSERT_EQ(second.instances.size(), 2u);
    const InstanceDef& play = second.instances[0];
    EXPECT_TRUE(play.buttonMode);
    EXPECT_TRUE(play.mouseChildren);
    EXPECT_TRUE(play.cacheAsBitmap);
    EXPECT_EQ(play.blend, BlendMode::Layer);
    ASSERT_EQ(play.filters.size(), 2u);
    EXPECT_EQ(play.filters[0].kind, Filter::Kind::Glow);
    EXPECT_EQ(play.filters[0].color, 0xFF0000u);
    EXPECT_NEAR(play.filters[0].alpha, 128.0 / 255, 1e-9);
    EXPECT_DOUBLE_EQ(play.filters[0].blurX, 6);
    EXPECT_DOUBLE_EQ(play.filters[0].blurY, 7);
    EXPECT_DOUBLE_EQ(play.filters[0].strength, 2);
    EXPECT_EQ(play.filters[1].kind, Filter::Kind::Blur);
    EXPECT_DOUBLE_EQ(play.filters[1].blurX, 3);
    EXPECT_DOUBLE_EQ(play.filters[1].blurY, 4);
    const InstanceDef& hole = second.instances[1];
    EXPECT_EQ(hole.blend, BlendMode::Erase);
    EXPECT_EQ(hole.maskName, "play_button");
}

TEST_F(ArtLibraryRoundTrip, FiguresBecomeLineFillFigureSequences) {
    const std::vector<GraphicsCommand>& d = symbol("Root").layers.at(0).keyframes.at(0).drawing;
    std::vector<Kind> kinds;
    for (const GraphicsCommand& c : d) kinds.push_back(c.kind);
    // The order matters because a line style stays in force until it is changed. The circle sets
    // one, so the rectangle after it needs NoLine to have no outline; the first rectangle comes
    // before any line style and needs none.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BeginFill, Kind::Rect, Kind::EndFill,                      // filled
                                        Kind::LineStyle, Kind::BeginFill, Kind::Circle, Kind::EndFill,   // fill + stroke
                                        Kind::NoLine, Kind::BeginFill, Kind::Rect, Kind::EndFill,        // invisible
                                        Kind::Image, Kind::Image}));
    // The indexes follow the list above: 0 to 2 are the first rectangle, 3 to 6 the circle, 7 to
    // 10 the invisible rectangle, and 11 and 12 the images.
    EXPECT_EQ(d[0].paint.color, 0xBDE7FFu);
    EXPECT_DOUBLE_EQ(d[1].w, 1280);
    EXPECT_DOUBLE_EQ(d[1].h, 800);
    EXPECT_DOUBLE_EQ(d[3].width, 4);
    EXPECT_EQ(d[3].paint.color, 0xC98A00u);
    EXPECT_EQ(d[4].paint.color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(d[4].paint.alpha, 0.5);
    EXPECT_DOUBLE_EQ(d[5].x, 100);
    EXPECT_DOUBLE_EQ(d[5].y, 120);
    EXPECT_DOUBLE_EQ(d[5].r, 40);
    EXPECT_DOUBLE_EQ(d[8].paint.alpha, 0);  // no fill, no stroke: transparent, still hit-testable
}

TEST_F(ArtLibraryRoundTrip, ImagesAreDecodedOncePerPathAndSizedByDefault) {
    const std::vector<GraphicsCommand>& d = symbol("Root").layers.at(0).keyframes.at(0).drawing;
    const GraphicsCommand& a = d.at(11);
    const GraphicsCommand& b = d.at(12);
    ASSERT_TRUE(a.image);
    // Both commands must hold the same picture, not two equal copies of it.
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.image->width(), 4);
    EXPECT_EQ(a.image->height(), 2);
    // The bottom right pixel of the 4 x 2 picture, as 0xAARRGGBB: opaque red.
    EXPECT_EQ(a.image->getPixel32(3, 1), 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(a.x, 5);
    // The first image takes its size from the picture, 4 x 2; the second is drawn at twice that, 8
    // x 4.
    EXPECT_DOUBLE_EQ(a.w, 4);
    EXPECT_DOUBLE_EQ(a.h, 2);
    EXPECT_DOUBLE_EQ(b.w, 8);
    EXPECT_DOUBLE_EQ(b.h, 4);
}

TEST_F(ArtLibraryRoundTrip, NamedTextsBecomeTextDefsAndOthersTextCommands) {
    const KeyframeDef& k = symbol("Root").layers.at(2).keyframes.at(0);
    // Both texts come from one keyframe. The named one goes to texts, where it keeps its name, and
    // the plain one becomes a command in drawing, so each list holds exactly one.
    ASSERT_EQ(k.texts.size(), 1u);
    const TextDef& t = k.texts[0];
    EXPECT_EQ(t.name, "title_txt");
    EXPECT_EQ(t.text, "Hello");
    EXPECT_DOUBLE_EQ(t.x, -100);
    EXPECT_DOUBLE_EQ(t.width, 200);
    EXPECT_DOUBLE_EQ(t.height, 44);
    EXPECT_DOUBLE_EQ(t.size, 32);
    EXPECT_EQ(t.color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(t.alpha, 0.8);
    EXPECT_EQ(t.align, TextAlign::Center);
    EXPECT_TRUE(t.bold);
    ASSERT_EQ(k.drawing.size(), 1u);
    const GraphicsCommand& plain = k.drawing[0];
    EXPECT_EQ(plain.kind, Kind::Text);
    EXPECT_EQ(plain.text, "Plain");
    EXPECT_DOUBLE_EQ(plain.fontSize, 20);
    EXPECT_EQ(plain.paint.color, 0u);
    EXPECT_EQ(plain.align, TextAlign::Right);
    EXPECT_FALSE(plain.bold);
}

TEST_F(ArtLibraryRoundTrip, PolygonsPathsLinesAndGradients) {
    const std::vector<GraphicsCommand>& d = symbol("Star").layers.at(0).keyframes.at(0).drawing;
    std::vector<Kind> kinds;
    for (const GraphicsCommand& c : d) kinds.push_back(c.kind);
    // A polygon, a path, a line and an ellipse, in that order. The line is only stroked, so it has
    // no fill commands, and its style is ended by NoLine before the ellipse.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BeginFill, Kind::Polygon, Kind::EndFill,
                                        Kind::BeginGradientFill, Kind::Path, Kind::EndFill,
                                        Kind::LineStyle, Kind::MoveTo, Kind::LineTo,
                                        Kind::NoLine, Kind::BeginGradientFill, Kind::Ellipse, Kind::EndFill}));
    ASSERT_EQ(d[1].points.size(), 3u);
    EXPECT_DOUBLE_EQ(d[1].points[2].x, 48);
    const Gradient& g = d[3].gradient;
    EXPECT_EQ(g.kind, Gradient::Kind::Linear);
    EXPECT_DOUBLE_EQ(g.y2, 20);
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[1].paint.color, 0x0088FFu);
    // Works out at 0.5 * 128 / 255, about 0.251. The first stop is opaque itself, so it keeps the
    // plain 0.5.
    EXPECT_NEAR(g.stops[1].paint.alpha, 0.5 * 128 / 255, 1e-9);  // fillAlpha times the stop's alpha
    EXPECT_DOUBLE_EQ(g.stops[0].paint.alpha, 0.5);
    // The path stays as its text in the command; no segments are stored here.
    EXPECT_EQ(d[4].text, "M 0 0 L 10 0 Q 20 10 10 20 A 5 5 0 0 1 0 20 Z");
    EXPECT_DOUBLE_EQ(d[6].width, 2);
    EXPECT_DOUBLE_EQ(d[6].paint.alpha, 0.5);
    EXPECT_DOUBLE_EQ(d[7].y, 2);
    EXPECT_DOUBLE_EQ(d[8].x, 3);
    const Gradient& radial = d[10].gradient;
    EXPECT_EQ(radial.kind, Gradient::Kind::Radial);
    EXPECT_DOUBLE_EQ(radial.x1, 5);
    EXPECT_DOUBLE_EQ(radial.y1, 6);
    EXPECT_DOUBLE_EQ(radial.r, 7);
    EXPECT_DOUBLE_EQ(d[11].w, 3);
    EXPECT_DOUBLE_EQ(d[11].h, 4);
}

TEST(ArtLoader, FailedLoadLeavesTheLibraryAsItWas) {
    ArtLibrary lib;
    ASSERT_TRUE(loadArtText("a.json", arttest::artDoc(R"("A": {})"), lib).ok);
    // "layers" must be a list, so the number 3 makes the second document fail. Neither B nor a
    // change to A may remain from it.
    ArtLoadResult r = loadArtText("b.json", arttest::artDoc(R"("B": {"layers": 3})"), lib);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(lib.symbols().size(), 1u);
    EXPECT_EQ(lib.symbols().count("A"), 1u);
}

TEST(ArtLoader, ListedFilesAndDirectoriesReportUnreadableInput) {
    ScratchDir dir;
    ArtLibrary lib;
    // Only the start of this message is compared, so what follows it is left open.
    EXPECT_EQ(loadArtDirectory(dir.file("nowhere"), lib).error.rfind(dir.file("nowhere") + ": cannot read the art directory", 0), 0u);
    EXPECT_EQ(loadArtDirectory(dir.path().string(), lib).error,
              dir.path().string() + ": no art files (*.json) in the directory");
    // A file listed by the caller is named by the path given, while the directory loads below name
    // an entry by its file name alone.
    EXPECT_EQ(loadArtFiles({dir.file("gone.json")}, lib).error, dir.file("gone.json") + ": cannot read the file (no such file)");
    // A *.json that is not a file is named, not passed over.
    std::filesystem::create_directories(dir.file("folder.json"));
    EXPECT_EQ(loadArtDirectory(dir.path().string(), lib).error,
              "folder.json: cannot read the file (a directory, not a regular file)");
    // Each bad entry is removed before the next is made, so that every message can come from one
    // cause only.
    std::filesystem::remove(dir.file("folder.json"));
    // The link points to itself, so following it never reaches a file and the system's own reason
    // ends up in the message.
    std::filesystem::create_symlink("loop.json", dir.file("loop.json"));
    EXPECT_EQ(loadArtDirectory(dir.path().string(), lib).error,
              "loop.json: cannot read the file (Too many levels of symbolic links)");
    std::filesystem::remove(dir.file("loop.json"));
    arttest::writeText(dir.file("one.json"), arttest::artDoc(R"("A": {})"));
    arttest::writeText(dir.file("two.json"), arttest::artDoc(R"("B": {})"));
    // Neither file defines "Unused", and the load still succeeds. The count of two also shows that
    // the failed loads above left nothing in lib.
    ArtLoadResult r = loadArtFiles({dir.file("one.json"), dir.file("two.json")}, lib, {"Unused"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(lib.symbols().size(), 2u);
}

}  // namespace
}  // namespace pv

namespace pv {
namespace {

TEST(ArtLoader, ShippedPlaceholderArtLoads) {
    // The art is generated by the build and may be absent; the stamp file tells whether it is
    // there. Without it the test is skipped, not failed.
    if (!std::filesystem::exists(std::string(POSY_ART_DIR) + "/.stamp")) GTEST_SKIP() << "no generated art";
    ArtLibrary lib;
    ArtLoadResult r = loadArtDirectory(POSY_ART_DIR, lib);
    ASSERT_TRUE(r.ok) << r.error;
    const SymbolDef* root = lib.find("Root");
    ASSERT_NE(root, nullptr);
    // The same class name as in the fixture library's Root, here checked on the real art.
    EXPECT_EQ(root->className, "MainClass");
}

}  // namespace
}  // namespace pv
