// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Broken art: each case is a small library and the one message its first fault gives.
#include <gtest/gtest.h>

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/art/ArtLoader.h"
#include "ArtTestUtil.h"

namespace pv {
namespace {

using arttest::artDoc;

// One row of the table that drives the parameterized test. Each pair in docs is a file name and
// the JSON text of that file, in the order they are handed to the loader. The message is compared
// in full, so it has to carry the file name, the place and the exact wording.
struct BrokenArt {
    // Becomes part of the gtest name through the generator at INSTANTIATE_TEST_SUITE_P, so it must
    // be unique in CASES and hold only letters, digits and underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> docs;
    std::string message;
    // Class names passed on to the loader. The empty default lets a row stop after its message;
    // UnknownClass is the one row that fills it, because its expected text suggests a near match
    // from this list.
    std::vector<std::string> knownClasses = {};
};

// Test listings show a case by its name rather than by its bytes.
void PrintTo(const BrokenArt& c, std::ostream* os) { *os << c.name; }

// A one-file library "hub.json" with symbols "Hub" (given) and "Button" (a plain drawing).
std::vector<std::pair<std::string, std::string>> hub(const std::string& hubBody) {
    // The body is pasted in unescaped as the value of "Hub", so it can be any JSON value: hub("3")
    // gives a symbol that is a number instead of an object. "Button" is there so that instances
    // have a valid symbol to point at, and a misspelt one has a near match.
    return {{"hub.json", artDoc(R"("Button": {}, "Hub": )" + hubBody)}};
}
// The Hub with one layer "strip" and the given keyframes.
std::vector<std::pair<std::string, std::string>> strip(const std::string& keyframes) {
    // The argument lands between the array brackets, so it may hold several keyframes separated by
    // commas, as the overlap and motion cases do. It must not bring its own brackets.
    return hub(R"({"layers": [{"name": "strip", "keyframes": [)" + keyframes + "]}]}");
}
// The Hub's strip with one keyframe on frame 3 holding one primitive.
std::vector<std::pair<std::string, std::string>> drawing(const std::string& primitive) {
    // Frame 3 rather than 1 keeps the frame number in the message apart from the keyframe's
    // position in the array, which is 1 here. The expected text for these cases therefore starts
    // with AT3.
    return strip(R"({"frame": 3, "drawing": [)" + primitive + "]}");
}

// Beginnings of the expected messages, one per nesting level. Each is built from the one before,
// and CASES uses them in turn, so they must stay in this order above the table: objects in one
// source file are initialized in the order they are defined.
const std::string HUB = R"(hub.json: symbol "Hub")";
// Has no colon at the end, so a case can go on with a deeper place. A keyframe whose "frame" is
// missing or unusable has no frame number to show and is named by its position counted from 1, as
// in ", keyframe 2: ".
const std::string STRIP = HUB + R"(, layer "strip")";
// Unlike HUB and STRIP this ends with the colon and space, so a case appends the complaint
// directly. It fits keyframes on frame 3, including a second keyframe that collides with an
// earlier one.
const std::string AT3 = STRIP + ", frame 3: ";

const BrokenArt CASES[] = {
    // Documents
    {"MalformedJson", {{"menus.json", "{\n  \"format\": \"posyvale-art/1\",\n  \"symbols\": {\n    \"A\": {]\n"}},
     "menus.json:4:11: malformed JSON: syntax error while parsing object key - unexpected ']'; expected string literal"},
    {"TruncatedJson", {{"menus.json", "{\"format\": \"posyvale-art/1\", \"symb"}},
     "menus.json:1:35: malformed JSON: syntax error while parsing object key - invalid string: missing closing quote; last read: '\"symb'; expected string literal"},
    {"NotAnObject", {{"a.json", "[1, 2]"}}, "a.json: expected a JSON object at the top, got an array"},
    {"MissingFormat", {{"a.json", R"({"symbols": {}})"}}, R"(a.json: missing key "format")"},
    {"WrongFormat", {{"a.json", R"({"format": "posyvale-art/2", "symbols": {}})"}},
     R"(a.json: key "format": expected "posyvale-art/1", got "posyvale-art/2")"},
    {"MissingSymbols", {{"a.json", R"({"format": "posyvale-art/1"})"}}, R"(a.json: missing key "symbols")"},
    {"UnknownTopKey", {{"a.json", R"({"format": "posyvale-art/1", "symbol": {}})"}},
     R"(a.json: unknown key "symbol" (did you mean "symbols"?))"},
    {"SymbolsNotAnObject", {{"a.json", R"({"format": "posyvale-art/1", "symbols": []})"}},
     R"(a.json: key "symbols": expected an object, got an array)"},
    {"SymbolTwiceAcrossFiles", {{"a.json", artDoc(R"("Hub": {})")}, {"b.json", artDoc(R"("Hub": {})")}},
     R"(b.json: symbol "Hub": defined twice (also in a.json))"},
    {"SymbolTwiceInOneFile", {{"a.json", artDoc(R"("Hub": {}, "Hub": {"frames": 2})")}},
     R"(a.json: symbol "Hub": defined twice in this file)"},
    {"KeyTwiceInOneObject", hub(R"({"frames": 1, "frames": 2})"),
     R"(hub.json: symbol "Hub": key "frames" given twice in one object)"},

    // Symbols
    {"UnknownSymbolKey", hub(R"({"layer": []})"), HUB + R"(: unknown key "layer" (did you mean "layers"?))"},
    {"SymbolNotAnObject", hub("3"), HUB + ": expected an object, got a number"},
    {"ClassNotAString", hub(R"({"class": 5})"), HUB + R"(: key "class": expected a string, got a number)"},
    {"UnknownClass", hub(R"({"class": "LevelSelct"})"),
     HUB + R"(: key "class": unknown class "LevelSelct" (did you mean "LevelSelect"?))", {"LevelSelect", "Hub"}},
    {"LabelPastTheEnd", hub(R"({"frames": 5, "labels": {"menu": 6}})"),
     HUB + R"(: key "labels": label "menu" on frame 6, past the last frame 5)"},
    {"LabelBeforeFrameOne", hub(R"({"labels": {"menu": 0}})"),
     HUB + R"(: key "labels": label "menu" on frame 0, before frame 1)"},
    {"TwoLabelsOnOneFrame", hub(R"({"frames": 3, "labels": {"a": 2, "b": 2}})"),
     HUB + R"(: key "labels": two labels on frame 2: "a" and "b")"},
    {"LabelNotAFrame", hub(R"({"labels": {"a": "2"}})"),
     HUB + R"(: key "labels": expected a whole number, got a string)"},
    {"StopPastTheEnd", hub(R"({"stops": [1, 4]})"), HUB + R"(: key "stops": stop on frame 4, outside frames 1 to 1)"},
    {"FramesBelowKeyframes", hub(R"({"frames": 2, "layers": [{"keyframes": [{"frame": 2, "span": 4}]}]})"),
     HUB + R"(: key "frames": 2 frames, but keyframes cover frames up to 5)"},
    {"FractionalFrames", hub(R"({"frames": 2.5})"), HUB + R"(: key "frames": expected a whole number, got 2.5)"},

    // Layers and keyframes
    {"UnnamedLayerByIndex", hub(R"({"layers": [{"name": "a"}, {"keyframes": [{"frame": 1, "spam": 2}]}]})"),
     HUB + R"(, layer 2, frame 1: unknown key "spam" (did you mean "span"?))"},
    {"LayerNameNotAString", hub(R"({"layers": [{"name": 7}]})"),
     HUB + R"(, layer 1: key "name": expected a string, got a number)"},
    {"MissingFrame", strip(R"({"frame": 1}, {"span": 2})"), STRIP + R"(, keyframe 2: missing key "frame")"},
    {"KeyframeBeforeFrameOne", strip(R"({"frame": 0})"),
     STRIP + R"(, keyframe 1: key "frame": keyframe on frame 0, before frame 1)"},
    {"SpanBelowOne", strip(R"({"frame": 3, "span": 0})"), AT3 + R"(key "span": span 0 is below 1)"},
    {"HugeFrame", strip(R"({"frame": 1e12})"),
     STRIP + R"(, keyframe 1: key "frame": 1000000000000.0 is out of range (at most 1000000))"},
    {"OverlappingKeyframes", strip(R"({"frame": 1, "span": 3}, {"frame": 3})"),
     AT3 + R"(key "frame": overlaps the keyframe on frames 1 to 3)"},
    {"TwoKeyframesOnOneFrame", strip(R"({"frame": 3}, {"frame": 3})"),
     AT3 + R"(key "frame": overlaps the keyframe on frames 3 to 3)"},
    {"MotionOnTheLastKeyframe", strip(R"({"frame": 1, "span": 2}, {"frame": 3, "span": 2, "motion": true})"),
     AT3 + R"(key "motion": motion needs a keyframe on frame 5, and none follows on this layer)"},
    {"MotionWithAGap", strip(R"({"frame": 3, "span": 2, "motion": true}, {"frame": 7})"),
     AT3 + R"(key "motion": motion needs the next keyframe on frame 5, it is on frame 7)"},
    {"MotionNotABoolean", strip(R"({"frame": 3, "motion": 1})"), AT3 + R"(key "motion": expected true or false, got a number)"},

    // Instances
    {"UnknownSymbol", strip(R"({"frame": 3, "instances": [{"symbol": "Buton"}]})"),
     AT3 + R"(key "symbol": unknown symbol "Buton" (did you mean "Button"?))"},
    {"MissingSymbolKey", strip(R"({"frame": 3, "instances": [{"name": "b"}]})"), AT3 + R"(missing key "symbol")"},
    {"InstancesNotAnArray", strip(R"({"frame": 3, "instances": {"symbol": "Button"}})"),
     AT3 + R"(key "instances": expected an array, got an object)"},
    {"PositionNotANumber", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "x": "10"}]})"),
     AT3 + R"(key "x": expected a number, got a string)"},
    {"AlphaOutOfRange", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "alpha": 1.5}]})"),
     AT3 + R"(key "alpha": value 1.5 outside 0..1)"},
    {"UnknownRole", hub(R"({"role": "hint"})"), HUB + R"(: key "role": unknown role "hint" (overlay))"},
    {"UnknownBlend", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "blend": "multiply"}]})"),
     AT3 + R"(key "blend": unknown blend "multiply" (normal, layer, erase))"},
    {"MaskNamesNoSibling",
     strip(R"({"frame": 3, "instances": [{"symbol": "Button", "name": "a", "mask": "m"}, {"symbol": "Button", "name": "n"}]})"),
     AT3 + R"(key "mask": no sibling instance named "m" on this keyframe)"},
    {"MaskIsItself", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "name": "a", "mask": "a"}]})"),
     AT3 + R"(key "mask": instance "a" cannot be its own mask)"},
    {"UnknownFilter", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "filters": [{"type": "shadow"}]}]})"),
     AT3 + R"(key "filters.type": unknown filter type "shadow" (glow, blur))"},
    {"FilterBadColour",
     strip(R"({"frame": 3, "instances": [{"symbol": "Button", "filters": [{"type": "glow", "color": "red"}]}]})"),
     AT3 + R"(key "filters.color": bad colour "red")"},
    {"BlurKeyOnGlowOnly",
     strip(R"({"frame": 3, "instances": [{"symbol": "Button", "filters": [{"type": "blur", "strength": 2}]}]})"),
     AT3 + R"(unknown key "filters.strength")"},

    // Cycles
    {"SymbolContainsItself", hub(R"({"layers": [{"name": "strip", "keyframes": [{"frame": 2, "instances": [{"symbol": "Hub"}]}]}]})"),
     STRIP + R"(, frame 2: key "symbol": symbol "Hub" contains itself: "Hub" > "Hub")"},
    {"CycleThroughOthers",
     {{"a.json", artDoc(R"("A": {"layers": [{"keyframes": [{"frame": 1, "instances": [{"symbol": "B"}]}]}]},
                          "B": {"layers": [{"name": "x"}, {"keyframes": [{"frame": 4, "instances": [{"symbol": "C"}]}]}]})")},
      {"c.json", artDoc(R"("C": {"layers": [{"keyframes": [{"frame": 1, "instances": [{"symbol": "A"}]}]}]})")}},
     R"(a.json: symbol "A", layer 1, frame 1: key "symbol": symbol "A" contains itself: "A" > "B" > "C" > "A")"},

    // Primitives
    // Numbers past a sane size: drawing them spins in the renderer or cannot be held.
    {"HugeRadius", drawing(R"({"type": "circle", "r": 1e30})"),
     AT3 + R"(key "r": 1e+30 is out of range (at most 1000000 in size))"},
    {"HugePosition", drawing(R"({"type": "rect", "x": -1e308, "width": 1, "height": 1})"),
     AT3 + R"(key "x": -1e+308 is out of range (at most 1000000 in size))"},
    {"HugePolygonPoint", drawing(R"({"type": "polygon", "points": [[0, 0], [1, 0], [0, 2e6]]})"),
     AT3 + R"(key "points": 2000000.0 is out of range (at most 1000000 in size))"},
    {"PathWalkingAway", drawing(R"({"type": "path", "d": "M 0 0 l 900000 0 l 900000 0"})"),
     AT3 + R"(key "d": the path reaches (1800000.0, 0.0), out of range (at most 1000000 in size))"},
    {"LongUnknownSymbolIsCut", strip(R"({"frame": 3, "instances": [{"symbol": ")" + std::string(5000, 'Q') + R"("}]})"),
     AT3 + R"(key "symbol": unknown symbol ")" + std::string(80, 'Q') + R"(..." (5000 bytes))"},
    {"HugeTextSize", drawing(R"({"type": "text", "width": 9, "height": 9, "text": "a", "size": 5000})"),
     AT3 + R"(key "size": at most 1000, got 5000)"},
    {"HugeScale", strip(R"({"frame": 3, "instances": [{"symbol": "Button", "scale": 1e4}]})"),
     AT3 + R"(key "scale": 10000.0 is out of range (at most 1000 in size))"},
    {"ScalesNestingPastTheBound",
     {{"hub.json", artDoc(R"("Dot": {}, "Mid": {"layers": [{"keyframes": [{"frame": 1, "instances": [
        {"symbol": "Dot", "name": "dot", "scale": 800}]}]}]},
        "Hub": {"layers": [{"name": "strip", "keyframes": [{"frame": 3, "instances": [
        {"symbol": "Mid", "name": "mid", "scaleY": -2}]}]}]})")}},
     AT3 + R"(key "scale": instance "mid" nests to a scale of 1600.0 (at most 1000))"},
    {"BadColour", drawing(R"({"type": "rect", "width": 1, "height": 1, "fill": "#12"})"), AT3 + R"(key "fill": bad colour "#12")"},
    {"BadHexDigit", drawing(R"({"type": "rect", "width": 1, "height": 1, "fill": "#12345g"})"),
     AT3 + R"(key "fill": bad colour "#12345g")"},
    {"BadStrokeColour", drawing(R"({"type": "circle", "r": 1, "stroke": {"color": "#abcd"}})"),
     AT3 + R"(key "stroke.color": bad colour "#abcd")"},
    {"MisspeltStrokeKey", drawing(R"({"type": "circle", "r": 1, "stroke": {"widht": 2}})"),
     AT3 + R"(unknown key "stroke.widht" (did you mean "stroke.width"?))"},
    {"FillNotAColour", drawing(R"({"type": "circle", "r": 1, "fill": 255})"),
     AT3 + R"(key "fill": expected a colour or a gradient, got a number)"},
    {"GradientStopBadColour", drawing(R"({"type": "circle", "r": 1, "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "#fff"], [1, "blue"]]}})"),
     AT3 + R"(key "fill.stops": bad colour "blue")"},
    {"GradientWithoutGeometry", drawing(R"({"type": "circle", "r": 1, "fill": {"stops": [[0, "#fff"]]}})"),
     AT3 + R"(key "fill": a gradient needs one of "linear" or "radial")"},
    {"GradientWithoutStops", drawing(R"({"type": "circle", "r": 1, "fill": {"radial": [0, 0, 5]}})"),
     AT3 + R"(key "fill.stops": a gradient needs at least one stop [offset, colour])"},
    {"UnknownPrimitive", drawing(R"({"type": "star"})"),
     AT3 + R"(key "type": unknown primitive type "star" (rect, roundRect, circle, ellipse, polygon, path, line, text, image))"},
    {"MissingType", drawing(R"({"width": 3})"), AT3 + R"(missing key "type")"},
    {"MisspeltType", drawing(R"({"tpye": "rect", "width": 3})"), AT3 + R"(unknown key "tpye" (did you mean "type"?))"},
    {"MissingSize", drawing(R"({"type": "rect", "x": 1, "width": 3})"), AT3 + R"(missing key "height")"},
    {"NegativeRadius", drawing(R"({"type": "circle", "r": -1})"), AT3 + R"(key "r": must not be negative, got -1)"},
    {"KeyOfAnotherPrimitive", drawing(R"({"type": "circle", "r": 1, "width": 3})"), AT3 + R"(unknown key "width")"},
    {"PolygonOfTwoPoints", drawing(R"({"type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#000"})"),
     AT3 + R"(key "points": a polygon needs at least 3 points, got 2)"},
    {"PolygonPointNotAPair", drawing(R"({"type": "polygon", "points": [[0, 0], [1], [2, 2]]})"),
     AT3 + R"(key "points": expected [x, y], got [1])"},
    {"PathDataThatDoesNotParse", drawing(R"({"type": "path", "d": "M 0 0 L 10", "fill": "#000"})"),
     AT3 + R"(key "d": bad path data: expected a number at character 11)"},
    {"PathWithoutMove", drawing(R"({"type": "path", "d": "L 10 10"})"),
     AT3 + R"(key "d": bad path data: path data must start with a move (M or m) at character 1)"},
    {"LineWithoutStroke", drawing(R"({"type": "line", "x1": 0, "y1": 0, "x2": 1, "y2": 1})"), AT3 + R"(missing key "stroke")"},
    {"LineWithFill", drawing(R"({"type": "line", "x1": 0, "y1": 0, "x2": 1, "y2": 1, "fill": "#000"})"),
     AT3 + R"(unknown key "fill")"},
    {"TextAlign", drawing(R"({"type": "text", "width": 1, "height": 1, "text": "x", "align": "middle"})"),
     AT3 + R"(key "align": unknown alignment "middle" (left, center, right))"},
    {"TextWithoutText", drawing(R"({"type": "text", "width": 1, "height": 1})"), AT3 + R"(missing key "text")"},
    {"FillAlphaWithoutFill", drawing(R"({"type": "circle", "r": 1, "fillAlpha": 0.5})"),
     AT3 + R"(key "fillAlpha": there is no fill to apply it to)"},
    {"MissingImage", {{"/nonexistent-dir/hub.json", artDoc(R"("Hub": {"layers": [{"keyframes": [{"frame": 1, "drawing": [{"type": "image", "src": "images/x.png"}]}]}]})")}},
     R"(/nonexistent-dir/hub.json: symbol "Hub", layer 1, frame 1: key "src": missing image "images/x.png")"},
    {"AbsoluteImagePath", drawing(R"({"type": "image", "src": "/etc/passwd"})"),
     AT3 + R"(key "src": expected a path relative to the library directory, got "/etc/passwd")"},
};

// Empty because the fixture needs no shared state. Being parameterized, it turns each row of CASES
// into a test of its own, so one wrong message does not hide the rows after it and a single row
// can be run with a filter.
class BrokenArtTest : public ::testing::TestWithParam<BrokenArt> {};

// Feeds one row to the loader and checks three things together: the load fails, the error is
// exactly the expected text, and the library is left without symbols.
TEST_P(BrokenArtTest, GivesOneMessageNamingThePlace) {
    const BrokenArt& c = GetParam();
    // Starts empty for each row, which is what gives the last expectation its meaning.
    ArtLibrary lib;
    // The documents come from memory, so the names in docs need not exist on disk. MissingImage
    // depends on that: its document sits in a directory that does not exist, so the image it
    // refers to cannot be found.
    ArtLoadResult r = loadArtDocuments(c.docs, lib, c.knownClasses);
    // EXPECT rather than ASSERT, so that when a broken document loads after all, the comparison of
    // the messages is still made and printed.
    EXPECT_FALSE(r.ok);
    // Equality, not a search: a second fault added to the text, a lost "did you mean" or a
    // different number format makes the row fail.
    EXPECT_EQ(r.error, c.message);
    // A failed load must not leave half a library behind. In SymbolTwiceAcrossFiles a.json is
    // fault-free and comes first, yet its "Hub" must not be there once b.json has failed; the same
    // goes for the valid "Button" beside a broken "Hub".
    EXPECT_TRUE(lib.symbols().empty());
}

// Without the naming function gtest would number the tests, and inserting a row would rename those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenArtTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BrokenArt>& i) { return std::string(i.param.name); });

// Parses the same bad text twice, once through the loader and once directly, and pins both to the
// same place. The second of the two commas is the fault: it is character 34 of the third line,
// counting from 1 and including the three leading spaces.
TEST(BrokenArt, MalformedJsonPositionMatchesTheParser) {
    // The line and column come from nlohmann's byte offset; they must agree with its own count.
    const std::string text = "{\n\"format\": \"posyvale-art/1\",\n   \"symbols\": {\"A\": {\"frames\": 1,,}}}";
    ArtLibrary lib;
    ArtLoadResult r = loadArtText("x.json", text, lib);
    // Set on both paths below. If the parser ever accepted the text, this would hold the dumped
    // document, and the first expectation would fail and print it.
    std::string parserSays;
    try {
        // With its default arguments parse throws on bad input, so the next line is reached only
        // if the text is accepted.
        nlohmann::json parsed = nlohmann::json::parse(text);
        parserSays = parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
        parserSays = e.what();
    }
    // Checks the parser's own wording first. If this one fails, the library words or counts
    // positions differently, and the loader is not necessarily at fault.
    EXPECT_NE(parserSays.find("line 3, column 34"), std::string::npos) << parserSays;
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test. The parser's explanation after the prefix is left open.
    EXPECT_EQ(r.error.rfind("x.json:3:34: malformed JSON: ", 0), 0u) << r.error;
}

// Two ways for an image to exist and still be unusable: a file whose content is no image, and a
// directory where a file is expected. The messages must differ, "cannot decode" for the first and
// "cannot read" for the second.
TEST(BrokenArt, UnreadableImagesAreNamed) {
    arttest::ScratchDir dir;
    // The name ends in .png but the content is plain text, so reading succeeds and decoding is
    // what fails.
    arttest::writeText(dir.file("images/broken.png"), "not a png at all");
    // A directory with an image's name. Its path exists, so the fault is not reported as a missing
    // image.
    std::filesystem::create_directories(dir.file("images/folder.png"));
    arttest::writeText(dir.file("art.json"), artDoc(R"("A": {"layers": [{"keyframes": [{"frame": 1, "drawing": [
        {"type": "image", "src": "images/broken.png"}]}]}]})"));
    ArtLibrary lib;
    // Loads from disk this time, since the image files have to be real. The "src" paths are
    // relative to this directory, and the expected messages name the document as plain art.json,
    // without the directory in front.
    ArtLoadResult r = loadArtDirectory(dir.path().string(), lib);
    // Compares the start only: the reason that follows the last colon is not fixed by this test.
    EXPECT_EQ(r.error.rfind(R"(art.json: symbol "A", layer 1, frame 1: key "src": cannot decode image "images/broken.png": )", 0), 0u)
        << r.error;
    // Written under the same file name, so the directory still holds one document and "A" is not
    // defined twice.
    arttest::writeText(dir.file("art.json"), artDoc(R"("A": {"layers": [{"keyframes": [{"frame": 1, "drawing": [
        {"type": "image", "src": "images/folder.png"}]}]}]})"));
    r = loadArtDirectory(dir.path().string(), lib);
    // Here the reason is part of the contract too, so the whole message is compared.
    EXPECT_EQ(r.error, R"(art.json: symbol "A", layer 1, frame 1: key "src": cannot read image "images/folder.png": )"
                       "a directory, not a regular file");
}

// Runs three images through the same document: a good one as the control, one cut short and one
// with a huge size in its header. The last carries no pixel data at all, so the size message can
// come only from reading the header.
TEST(BrokenArt, ADamagedPngIsCalledDamagedAndAnOversizedOneIsRefusedUndecoded) {
    // A valid 1 x 1 PNG whose pixel data is cut off, and a header claiming 100000 x 100000.
    const std::string png1x1 = std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
                                           "\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00"
                                           "\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 70);
    // 33 bytes are the 8-byte PNG signature plus the complete header chunk: 4 for the length, 4
    // for the type, 13 of data and 4 of checksum. The cut at 45 in the table below keeps this
    // header whole, so that image fails on its pixel data and not on its size.
    std::string huge = png1x1.substr(0, 33);
    // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes with the
    // highest first: 0x000186a0 is 100000. The explicit length 4 is needed because the first byte
    // is zero, and a string built from the bare literal would end there and be empty.
    for (int at : {16, 20}) huge.replace(at, 4, std::string("\x00\x01\x86\xa0", 4));  // 100000
    struct Case {
        std::string bytes;
        // The text expected after the image name, or null when the image has to load.
        const char* reason;
    } cases[] = {{png1x1, nullptr},
                 {png1x1.substr(0, 45), "damaged PNG data (it does not decode)"},
                 {huge, "100000 x 100000 pixels (at most 8192 x 8192)"}};
    for (const Case& c : cases) {
        // A new directory and a new library for each image, so nothing from the previous round can
        // affect the result.
        arttest::ScratchDir dir;
        arttest::writeText(dir.file("images/p.png"), c.bytes);
        arttest::writeText(dir.file("art.json"), artDoc(R"("A": {"layers": [{"keyframes": [{"frame": 1, "drawing": [
            {"type": "image", "src": "images/p.png"}]}]}]})"));
        ArtLibrary lib;
        ArtLoadResult r = loadArtDirectory(dir.path().string(), lib);
        // The good image proves that the document and the paths are right, which leaves the image
        // bytes as the cause in the other two rounds. It has no error text to compare, so the
        // round ends here.
        if (!c.reason) {
            EXPECT_TRUE(r.ok) << r.error;
            continue;
        }
        EXPECT_EQ(r.error, std::string(R"(art.json: symbol "A", layer 1, frame 1: key "src": cannot decode image )") +
                               "\"images/p.png\": " + c.reason);
    }
}

}  // namespace
}  // namespace pv
