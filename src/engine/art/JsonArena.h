// Memory for the JSON tree of one art document: taken from large blocks and given back all
// at once. A document's tree is built, read and dropped within one call, and it is made of
// a hundred thousand small values; the ordinary allocator spends more time on them than the
// parser does. Internal to the art loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pv {

// While an arena lives it serves the JSON allocations of its thread (arenas nest). JSON
// values must not outlive the arena they were made in; values made with no arena use the
// ordinary allocator.
class JsonArena {
public:
    JsonArena();
    ~JsonArena();
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    void* allocate(std::size_t bytes, std::size_t align);
    bool owns(const void* p) const;
    // The arena serving this thread, or nullptr.
    static JsonArena* current();

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    JsonArena* previous_;
};

template <class T>
struct JsonArenaAllocator {
    using value_type = T;

    JsonArenaAllocator() = default;
    template <class U>
    JsonArenaAllocator(const JsonArenaAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (JsonArena* a = JsonArena::current()) return static_cast<T*>(a->allocate(n * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        JsonArena* a = JsonArena::current();
        if (a && a->owns(p)) return;  // given back with the arena
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const JsonArenaAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const JsonArenaAllocator<U>&) const { return false; }
};

// nlohmann's JSON with its values in the current arena.
using ArenaJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                       JsonArenaAllocator>;

}  // namespace pv
