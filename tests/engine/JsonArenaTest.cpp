// The JSON arena of the art loader: values made in it and values made outside it can be
// mixed in one thread without a value being freed by the wrong allocator.
#include <gtest/gtest.h>

#include "engine/art/JsonArena.h"

namespace pv {
namespace {

TEST(JsonArena, ValuesInsideAndOutsideAnArenaCoexist) {
    ArenaJson outside = ArenaJson::parse(R"({"a": [1, 2, {"b": "a string longer than sixteen"}]})");
    {
        JsonArena arena;
        ArenaJson inside = ArenaJson::parse(R"({"c": [3, 4]})");
        EXPECT_TRUE(arena.owns(&inside["c"]));
        // Growing an outside value while an arena lives takes fresh memory from the arena
        // and gives the old memory back to the ordinary allocator.
        for (int i = 0; i < 100; ++i) outside["a"].push_back(i);
        ArenaJson copy = outside;
        EXPECT_EQ(copy["a"].size(), 103u);
        {
            JsonArena nested;
            ArenaJson deeper = ArenaJson::array({1, 2, 3});
            EXPECT_TRUE(nested.owns(&deeper[0]));
            EXPECT_EQ(JsonArena::current(), &nested);
        }
        EXPECT_EQ(JsonArena::current(), &arena);
        EXPECT_EQ(inside["c"][1], 4);
        // Values that grew into the arena must not outlive it: drop them while it lives.
        outside.erase("a");
    }
    EXPECT_EQ(JsonArena::current(), nullptr);
    outside["a"].push_back(5);  // made with the ordinary allocator again
    EXPECT_EQ(outside.dump(), R"({"a":[5]})");
}

TEST(JsonArena, LargeValuesGetTheirOwnBlock) {
    JsonArena arena;
    void* big = arena.allocate(10 * 1024 * 1024, 16);
    void* small = arena.allocate(8, 8);
    EXPECT_TRUE(arena.owns(big));
    EXPECT_TRUE(arena.owns(small));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % 16, 0u);
    int local = 0;
    EXPECT_FALSE(arena.owns(&local));
}

}  // namespace
}  // namespace pv
