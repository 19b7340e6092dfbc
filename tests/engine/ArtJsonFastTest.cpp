// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The fast reader of art documents reads the values nlohmann reads, and reports keys given
// twice and malformed text with the same messages.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/art/ArtJson.h"
#include "engine/art/ArtJsonFast.h"

namespace pv {
namespace {

// Same values of the same kinds: nlohmann's == alone takes 1 and 1.0 for equal.
void expectSameTree(const ArtValue& got, const nlohmann::json& want, const std::string& where) {
    nlohmann::json gotJson = got.toJson();
    ASSERT_EQ(gotJson.type(), want.type()) << where << ": " << got.dump() << " vs " << want.dump();
    if (want.is_object()) {
        ASSERT_EQ(got.size(), want.size()) << where;
        std::size_t i = 0;
        for (auto it = want.begin(); it != want.end(); ++it, ++i) {
            // Members come in the order nlohmann's map keeps, and each is found by its key.
            EXPECT_EQ(got.members()[i].key, it.key()) << where;
            const ArtValue* member = got.find(it.key());
            ASSERT_NE(member, nullptr) << where << "/" << it.key();
            expectSameTree(*member, it.value(), where + "/" + it.key());
        }
        EXPECT_EQ(got.find("no such key"), nullptr) << where;
    } else if (want.is_array()) {
        ASSERT_EQ(got.size(), want.size()) << where;
        for (std::size_t i = 0; i < got.size(); ++i) expectSameTree(got[i], want[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(gotJson, want) << where;
        EXPECT_EQ(got.dump(), want.dump()) << where;
    }
}

TEST(ArtJsonFast, BuildsTheTreeNlohmannBuilds) {
    const char* docs[] = {
        R"({"format": "posyvale-art/1", "symbols": {"B": {"frames": 2}, "A": {"labels": {"end": 12, "start": 1}}}})",
        R"({"n": [0, 7, -3, 2.5, -0.0, 1e2, 1E-3, 9223372036854775807, 18446744073709551615, -9223372036854775808]})",
        R"({"s": ["", "a string longer than sixteen bytes", "\u00e9\n\t\"\\\/", "\ud83d\ude00", "\u0000x"]})",
        R"({"mixed": [true, false, null, {}, [], [[{"deep": [1, {"x": null}]}]]]})",
        "[1, 2, 3]",
        "  \"just a string\"\n",
        // Enough keys to be searched by halves, in an order unlike the map's.
        R"({"m": 1, "b": 2, "ab": 3, "a": 4, "B": 5, "\u00e9": 6, "z": 7, "": 8, "aa": 9, "k1": 10, "k10": 11,
            "k2": 12, "Z": 13, "y": 14, "x": 15, "w": 16, "~": 17, " ": 18})",
    };
    for (const char* text : docs) {
        ArtDocument fast;
        KeyTwice twice;
        ASSERT_TRUE(readArtJsonFast(text, fast, twice)) << text;
        EXPECT_EQ(twice.what, "") << text;
        expectSameTree(fast.root(), nlohmann::json::parse(text), text);
    }
}

// Texts the fast reader rejects are read again by nlohmann: those it accepts still load,
// those it rejects fail with its line, column and reason.
TEST(ArtJsonFast, TextsOnlyNlohmannAcceptsStillLoad) {
    const std::string accepted[] = {
        "\xEF\xBB\xBF{\"a\": 1}",                         // byte order mark
        R"({"big": 18446744073709551616, "low": -9223372036854775809})",  // beyond 64 bits
    };
    for (const std::string& text : accepted) {
        ArtDocument fast;
        KeyTwice twice;
        EXPECT_FALSE(readArtJsonFast(text, fast, twice)) << text;
        // The fallback builds the same tree as the fast reader would.
        expectSameTree(parseArtJson("a.json", text).root(), nlohmann::json::parse(text), text);
    }
    struct Malformed {
        std::string text, message;
    };
    const Malformed malformed[] = {
        {R"({"a": "\ud800"})", "a.json:1:14: malformed JSON: syntax error while parsing value - invalid string: "
                               "surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: "
                               "'\"\\ud800\"'"},
        {R"({"a": [1e400]})", "a.json:1:12: malformed JSON: number overflow parsing '1e400'"},
        {"{\"a\": 1}\n{}", "a.json:2:1: malformed JSON: syntax error while parsing value - unexpected '{'; expected "
                           "end of input"},
    };
    for (const Malformed& m : malformed) {
        try {
            parseArtJson("a.json", m.text);
            ADD_FAILURE() << m.text << " was accepted";
        } catch (const ArtFault& f) {
            EXPECT_EQ(f.what(), m.message) << m.text;
        }
    }
}

// {"symbols": {"S0": {}, ..., "S29": {}, <more>}}
std::string manySymbolsThen(const std::string& more) {
    std::string text = R"({"symbols": {)";
    for (int i = 0; i < 30; ++i) text += "\"S" + std::to_string(i) + "\": {}, ";
    return text + more + "}}";
}

TEST(ArtJsonFast, KeyGivenTwiceNamesItsSymbol) {
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {R"({"format": 1, "format": 2})", R"(a.json: key "format" given twice in one object)"},
        {R"({"symbols": {"A": {}, "B": {}, "A": {}}})", R"(a.json: symbol "A": defined twice in this file)"},
        {R"({"symbols": {"A": {"layers": [{"keyframes": [{"frame": 1, "frame": 2}]}]}}})",
         R"(a.json: symbol "A": key "frame" given twice in one object)"},
        // Only the first of several is told.
        {R"({"symbols": {"A": {"x": [{"k": 1, "k": 2}]}, "A": {}}})",
         R"(a.json: symbol "A": key "k" given twice in one object)"},
        // Outside "symbols" there is no symbol to name.
        {R"({"other": {"A": {"k": 1, "k": 2}}})", R"(a.json: key "k" given twice in one object)"},
        {R"({"symbols": [{"k": 1, "k": 2}]})", R"(a.json: key "k" given twice in one object)"},
        {R"([{"symbols": {"A": {}, "A": {}}}])", R"(a.json: key "A" given twice in one object)"},
        // In a big object too, the first in the text is told, not the first by name.
        {manySymbolsThen(R"("S5": {}, "S2": {})"), R"(a.json: symbol "S5": defined twice in this file)"},
    };
    for (const Case& c : cases) {
        for (const std::string& text : {c.text, "\xEF\xBB\xBF" + c.text}) {  // fast reader, then nlohmann's
            try {
                parseArtJson("a.json", text);
                ADD_FAILURE() << text << " was accepted";
            } catch (const ArtFault& f) {
                EXPECT_EQ(f.what(), c.message) << text;
            }
        }
    }
}

}  // namespace
}  // namespace pv
