// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The store reader, and what a store does with what it read: every value read is set again
// (which refuses what would not read back), read in every shape, and the store's text as it
// would be written reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Trace.h"
#include "engine/platform/LocalStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    if (!pv::parseStoreText(bytes, doc).empty()) return 0;
    pv::Trace trace;
    pv::LocalStore store("Fuzz", "", trace);
    for (auto& [key, value] : doc.items()) store.set(key, value);
    nlohmann::json written = nlohmann::json::object();
    for (const std::string& key : store.keys()) {
        (void)store.getNumber(key), (void)store.getInt(key), (void)store.getBool(key), (void)store.getString(key);
        (void)store.getIntList(key), (void)store.getNumberList(key), (void)store.getBoolList(key);
        written[key] = *store.get(key);
    }
    // Never a store written that would not read back.
    nlohmann::json again;
    if (!pv::parseStoreText(written.dump() + "\n", again).empty()) std::abort();
    return 0;
}
