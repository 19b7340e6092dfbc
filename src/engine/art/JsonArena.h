// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Memory for the JSON tree of one art document: taken from large blocks and given back all
// at once. A document's tree is built, read and dropped within one call, and it is made of
// a hundred thousand small values; the ordinary allocator would spend more time on them than
// the parser does. Internal to the art loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace pv {

class JsonArena {
public:
    JsonArena() = default;
    JsonArena(JsonArena&&) noexcept = default;
    JsonArena& operator=(JsonArena&&) noexcept = default;

    void* allocate(std::size_t bytes, std::size_t align) {
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
        if (next_ == nullptr || bytes > left_ || pad > left_ - bytes) return allocateInNewBlock(bytes, align);
        std::byte* p = next_ + pad;
        next_ = p + bytes;
        left_ -= pad + bytes;
        return p;
    }
    bool owns(const void* p) const;

    // Room for n values of a type that needs no destructor, left unmade.
    template <class T>
    T* allocateArray(std::size_t n) {
        static_assert(std::is_trivially_destructible_v<T>, "an arena runs no destructors");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocate(n * sizeof(T), alignof(T)));
    }

private:
    void* allocateInNewBlock(std::size_t bytes, std::size_t align);

    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace pv
