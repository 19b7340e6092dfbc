// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Local stores: small key/value documents that survive restarts, one file per store in the
// data directory. Values are JSON-shaped (numbers, booleans, strings, lists).
//
// Reading: a store's file is read when the store is first opened. A missing, truncated or
// corrupt file reads as an empty store, with one trace line naming the store (a corrupt file
// is kept aside as "<name>.json.bad", then ".bad.2", ".bad.3" ..., each numbered after the
// newest copy; the newest five copies are kept and older ones removed, so a store that keeps
// being damaged is still saved again). A file that cannot be reached (permissions, a symlink loop) or moved aside is
// left as it is and never written over.
// Limits: a store is at most MaxStoreBytes of JSON, nesting at most MaxStoreDepth levels;
// set() refuses a value past them, so a store is never written that would not read back.
// Writing: set() changes the store in memory; flush() writes the whole store atomically and
// durably (temp file in the same directory, fsync, rename, fsync of the directory), so a
// crash leaves either the old or the new contents. flushAll() writes every changed store
// (the hosts call it on the way out).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pv {

class Trace;

// Stores hold a few kilobytes; a file past this is not one of ours (nor worth the memory
// and time that parsing it would take at start).
constexpr std::size_t MaxStoreBytes = 1 << 20;
// Nor is one nested deeper than this: copying or writing such a value recurses once a level.
constexpr int MaxStoreDepth = 64;

// A store file's text as the JSON object it holds; what is wrong with it otherwise ("not
// valid JSON (at line 2, column 5)", "nested deeper than 64 levels", ...). Past the depth
// limit nothing more is built (the parser itself does not recurse).
std::string parseStoreText(const std::string& bytes, nlohmann::json& doc);

// $XDG_DATA_HOME/posyvale, or ~/.local/share/posyvale; "./posyvale-data" without a home.
std::filesystem::path defaultDataDir();

// Store names become file names: letters, digits, '_', '-' and '.', not starting with '.',
// at most 64 characters.
bool isValidStoreName(const std::string& name);

// Used on the main thread only.
class LocalStore {
public:
    const std::string& name() const { return name_; }
    // Where the store is written; empty for a store that cannot be written (invalid name).
    const std::filesystem::path& file() const { return file_; }

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The raw value, or nullopt when absent.
    std::optional<nlohmann::json> get(const std::string& key) const;
    // A value holding NaN or an infinity, or a key or value holding text that is not UTF-8,
    // nesting MaxStoreDepth levels or more, or making the store larger than MaxStoreBytes,
    // is refused (trace line; the old value stays).
    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);
    std::vector<std::string> keys() const;

    // Typed reads. Absent: nullopt. Present with another shape: nullopt and one trace line
    // naming the store and the key.
    std::optional<double> getNumber(const std::string& key) const;
    std::optional<int> getInt(const std::string& key) const;  // a whole number in int range
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<std::string> getString(const std::string& key) const;
    std::optional<std::vector<int>> getIntList(const std::string& key) const;
    std::optional<std::vector<double>> getNumberList(const std::string& key) const;
    std::optional<std::vector<bool>> getBoolList(const std::string& key) const;

    // True when set()/remove() changed something not yet written.
    bool dirty() const { return dirty_; }
    // Writes the whole store now. True when it is on the device (also when nothing changed);
    // false (and a trace line) when the write failed: the values stay in memory.
    bool flush();
    // Why the last flush failed ("store S: write failed: ..."); "" after a good one.
    const std::string& lastError() const { return lastError_; }

    // Use StoreService::open.
    LocalStore(std::string name, std::filesystem::path file, Trace& trace);

private:
    friend class StoreService;
    void load();
    // The bytes the store's other values take when written.
    std::size_t storedBytesWithout(const std::string& key) const;
    // The value at key in the shape `shape` reads; absent when missing, or when it has
    // another shape (with the trace line saying it is not `wanted`).
    template <typename T>
    std::optional<T> typed(const std::string& key, const char* wanted,
                           std::optional<T> (*shape)(const nlohmann::json&)) const;

    std::string name_;
    std::filesystem::path file_;
    Trace& trace_;
    std::map<std::string, nlohmann::json> values_;
    bool dirty_ = false;
    bool keepFile_ = false;  // its file could not be read or moved aside: never written over
    std::string lastError_;
};

using LocalStorePtr = std::shared_ptr<LocalStore>;

class StoreService {
public:
    // dataDir is created (mode 0700) when a store is first written.
    StoreService(std::filesystem::path dataDir, Trace& trace);
    ~StoreService();
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The store of that name, read from its file on the first open; the same object for
    // the same name afterwards. An invalid name gives a store that lives in memory only
    // (flush fails), with a trace line.
    LocalStorePtr open(const std::string& name);
    // Writes every changed store; true when all writes succeeded. The reasons of those that
    // failed are added to `failures`.
    bool flushAll(std::vector<std::string>* failures = nullptr);

private:
    std::filesystem::path dataDir_;
    Trace& trace_;
    std::map<std::string, LocalStorePtr> stores_;
};

}  // namespace pv
