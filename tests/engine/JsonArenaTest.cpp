// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The arena that holds an art document's JSON tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "engine/art/JsonArena.h"

namespace pv {
namespace {

TEST(JsonArena, LargeValuesGetTheirOwnBlock) {
    JsonArena arena;
    void* big = arena.allocate(10 * 1024 * 1024, 16);
    void* small = arena.allocate(8, 8);
    EXPECT_TRUE(arena.owns(big));
    EXPECT_TRUE(arena.owns(small));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % 16, 0u);
    int local = 0;
    EXPECT_FALSE(arena.owns(&local));
    // A size that would wrap around is refused, not served from a too-small block.
    EXPECT_THROW(arena.allocate(static_cast<std::size_t>(-8), 16), std::bad_alloc);
    EXPECT_THROW(arena.allocateArray<double>(static_cast<std::size_t>(-1) / 4), std::bad_alloc);
}

}  // namespace
}  // namespace pv
