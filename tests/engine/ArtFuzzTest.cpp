// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Damaged art files never crash the loader: every cut of a valid file and random bytes give
// a message (checked under the sanitizers too).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/art/ArtLoader.h"
#include "engine/display/SvgPath.h"

namespace pv {
namespace {

// Reads a file of the art library fixture byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(POSY_SOURCE_DIR) + "/tests/fixtures/art/library/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ArtFuzz, EveryTruncationOfAValidFileIsAnError) {
    const std::string text = fixture("20_parts.json");
    // Also fails when the fixture could not be read, since the loop below would then have no cuts
    // to try.
    ASSERT_GT(text.size(), 500u);
    // Cutting only trailing white space would leave a complete document, so the cuts stop short of
    // the last visible character. The first cut, n = 0, is the empty text.
    std::size_t end = text.find_last_not_of(" \n\r\t") + 1;
    for (std::size_t n = 0; n < end; ++n) {
        ArtLibrary lib;
        ArtLoadResult r = loadArtText("parts.json", text.substr(0, n), lib);
        ASSERT_FALSE(r.ok) << n;
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file name.
        ASSERT_EQ(r.error.rfind("parts.json:", 0), 0u) << n << ": " << r.error;
    }
}

TEST(ArtFuzz, RandomBytesAndMutationsGiveMessages) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    const std::string valid = fixture("20_parts.json");
    const std::string alphabet = "{}[]:,\"0123456789.-eE+ #abcfnrtul\\\n\x01\xff";
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        // One round in three is pure noise of 0 to 199 bytes; the others change one to four bytes
        // of the valid file, which gets the damage past the first few characters.
        if (round % 3 == 0) {
            text.resize(rng() % 200);
            for (char& c : text) c = static_cast<char>(rng() & 0xFF);
        } else {
            text = valid;
            int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) text[rng() % text.size()] = alphabet[rng() % alphabet.size()];
        }
        ArtLibrary lib;
        ArtLoadResult r = loadArtText("fuzz.json", text, lib);
        // An edit can put back the same character or change only a value, so success is allowed; a
        // failure without a message is not.
        EXPECT_TRUE(r.ok || !r.error.empty());
    }
}

TEST(ArtFuzz, DeepNestingAnywhereGivesAShortMessage) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string places[] = {
        R"("A": {"layers": [{"keyframes": [{"frame": 1, "drawing": [{"type": "polygon", "points": [@]}]}]}]})",
        R"("A": {"layers": [{"keyframes": [{"frame": 1, "drawing": [{"type": "rect", "width": 1, "height": 1, "fill": {"linear": [0, 0, 1, 1], "stops": [@]}}]}]}]})",
        R"("A": {"layers": [@]})",
        R"("A": {"labels": {"x": @}})",
        R"("A": {"layers": [{"keyframes": [{"frame": 1, "instances": [{"symbol": @}]}]}]})",
    };
    // The 200000 brackets take the place of the @, so the nesting starts at a different part of
    // the format each time. The length limit shows that the message does not quote them.
    for (const std::string& p : places) {
        std::string symbols = p;
        symbols.replace(symbols.find('@'), 1, deep);
        ArtLibrary lib;
        ArtLoadResult r = loadArtText("deep.json", R"({"format": "posyvale-art/1", "symbols": {)" + symbols + "}}", lib);
        EXPECT_FALSE(r.ok);
        EXPECT_LT(r.error.size(), 200u) << r.error.substr(0, 300);
    }
}

TEST(ArtFuzz, RandomPathDataNeverCrashes) {
    std::mt19937 rng(99);
    const std::string alphabet = "MmLlHhVvCcSsQqTtAaZz0123456789.-+eE ,";
    for (int round = 0; round < 3000; ++round) {
        std::string d(rng() % 40, ' ');
        for (char& c : d) c = alphabet[rng() % alphabet.size()];
        std::vector<PathSegment> out;
        std::string error;
        bool ok = parseSvgPath(d, out, error);
        EXPECT_TRUE(ok || !error.empty()) << d;
    }
}

}  // namespace
}  // namespace pv
