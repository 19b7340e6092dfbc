// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/JsonArena.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pv {
namespace {

constexpr std::size_t FirstBlock = 64 * 1024;
constexpr std::size_t LargestBlock = 4 * 1024 * 1024;

}  // namespace

void* JsonArena::allocateInNewBlock(std::size_t bytes, std::size_t align) {
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
    std::size_t size = blocks_.empty() ? FirstBlock : std::min(blocks_.back().size * 2, LargestBlock);
    size = std::max(size, bytes + align);
    // Left unzeroed: every byte is written before it is read.
    blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
    next_ = blocks_.back().memory.get();
    left_ = size;
    std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    std::byte* p = next_ + pad;
    next_ = p + bytes;
    left_ -= pad + bytes;
    return p;
}

bool JsonArena::owns(const void* p) const {
    auto* b = static_cast<const std::byte*>(p);
    for (const Block& block : blocks_) {
        const std::byte* start = block.memory.get();
        if (b >= start && b < start + block.size) return true;
    }
    return false;
}

}  // namespace pv
