// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Trace.h"
#include "engine/base/BoundedFile.h"
#include "engine/base/MessageText.h"

namespace pv {

namespace fs = std::filesystem;

namespace {

constexpr const char* StoreSuffix = ".json";
constexpr const char* TempSuffix = ".tmp";
constexpr const char* BadSuffix = ".bad";
// Damaged copies kept aside per store: the newest this many. The oldest past them are
// removed, so a store that keeps being damaged can always be moved aside and saved again.
constexpr int KeptBadCopies = 5;
// Tries at a free name when another process takes the next one at the same moment.
constexpr int MoveAsideTries = 100;

// Reads errno at the moment of the call, so it has to run before another system call can overwrite
// the value.
std::string errnoText() { return std::strerror(errno); }

// Creates dir and its missing parents, each new one with mode 0700.
bool makeDirs(const fs::path& dir, std::string& error) {
    // The recursion makes the outermost absent directory first. It stops at a directory that
    // exists, at an empty parent (a relative path such as "a") or at the root, whose parent is
    // itself.
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir && !makeDirs(parent, error)) return false;
    // EEXIST counts as success because another process may create the directory between the check
    // above and this call.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + dir.string() + ": " + errnoText();
        return false;
    }
    return true;
}

// write() may accept only part of the buffer, so the loop resumes at the first unwritten byte. A
// call interrupted by a signal before writing anything is repeated; on other errors errno is left
// for the caller's message.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is a change to the directory, so syncing the file alone does not make its new name
// durable.
bool fsyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes bytes to file atomically: a temp file beside it, fsync, rename, fsync of the dir.
bool writeFileAtomically(const fs::path& file, const std::string& bytes, std::string& error) {
    if (!makeDirs(file.parent_path(), error)) return false;
    std::string tmpl = file.string() + TempSuffix + "XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file in " + file.parent_path().string() + ": " + errnoText();
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = "cannot write " + tmpl + ": " + errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write " + tmpl + ": " + errnoText();
    }
    if (ok && ::rename(tmpl.c_str(), file.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + file.string() + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    if (!fsyncDir(file.parent_path())) {
        error = "cannot sync " + file.parent_path().string() + ": " + errnoText();
        return false;
    }
    return true;
}

// Removes temp files an interrupted write may have left beside the store's file.
void removeStaleTemps(const fs::path& file) {
    std::error_code ec;
    std::string prefix = file.filename().string() + TempSuffix;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

std::string parseStoreText(const std::string& bytes, nlohmann::json& doc) {
    if (bytes.size() > MaxStoreBytes) return "larger than " + byteSizeText(MaxStoreBytes);
    bool tooDeep = false;
    auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > MaxStoreDepth;
        return !tooDeep;
    };
    try {
        doc = nlohmann::json::parse(bytes, depthCheck, /*allow_exceptions=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        if (tooDeep) return "nested deeper than " + std::to_string(MaxStoreDepth) + " levels";
        return "not valid JSON (at " + lineColumn(bytes, e.byte > 0 ? e.byte - 1 : 0) + ")";
    } catch (const nlohmann::json::exception&) {
        return tooDeep ? "nested deeper than " + std::to_string(MaxStoreDepth) + " levels" : "not valid JSON";
    }
    if (tooDeep) return "nested deeper than " + std::to_string(MaxStoreDepth) + " levels";
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "not a JSON object";
    return {};
}

namespace {

// How deeply a value nests lists and objects (a number: 0), counted without recursing.
int nesting(const nlohmann::json& value) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > MaxStoreDepth) return deepest;
        for (const auto& e : *v) todo.emplace_back(&e, depth + 1);
    }
    return deepest;
}

// The copies of `file` kept aside, by number: "<file>.bad" is 1, "<file>.bad.N" is N
// (N of 2 or more, without leading zeros); a higher number is a newer copy.
std::map<std::uint64_t, fs::path> badCopies(const fs::path& file) {
    std::map<std::uint64_t, fs::path> copies;
    const std::string prefix = file.filename().string() + BadSuffix;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (name.size() == prefix.size()) {
            copies[1] = it->path();
            continue;
        }
        const std::string digits = name.substr(prefix.size() + 1);
        if (name[prefix.size()] != '.' || digits.empty() || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::uint64_t n = 0;
        auto [ptr, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (err == std::errc() && ptr == digits.data() + digits.size() && n >= 2) copies[n] = it->path();
    }
    return copies;
}

std::string badCopyName(const fs::path& file, std::uint64_t n) {
    std::string aside = file.string() + BadSuffix;
    if (n > 1) aside.append(1, '.').append(std::to_string(n));
    return aside;
}

// Moves an unreadable file aside under the number after the newest copy, never replacing
// one kept before, then removes the oldest copies past KeptBadCopies. The name it got, or
// "" when it could not be moved.
std::string moveAside(const fs::path& file) {
    auto copies = badCopies(file);
    std::uint64_t n = copies.empty() ? 1 : copies.rbegin()->first + 1;
    std::string aside;
    for (int tries = 0; tries < MoveAsideTries && aside.empty(); ++tries, ++n) {
        std::string name = badCopyName(file, n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            aside = name;
            break;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return "";
        // A file system without the no-replace rename: a new link is never made over another.
        if (::link(file.c_str(), name.c_str()) == 0) {
            if (::unlink(file.c_str()) == 0) {
                aside = name;
                break;
            }
            ::unlink(name.c_str());
            return "";
        }
        if (errno != EEXIST) return "";
    }
    if (aside.empty()) return "";
    copies = badCopies(file);
    while (copies.size() > static_cast<std::size_t>(KeptBadCopies)) {
        ::unlink(copies.begin()->second.c_str());
        copies.erase(copies.begin());
    }
    return aside;
}

bool isWholeInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as a signed 64-bit number,
        // 18446744073709551615 would become -1 and pass the range test.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    if (v.is_number_float()) {
        // A float with no fraction counts as whole, so 3.0 passes and 3.5 does not. The range test
        // comes before any cast because converting an out-of-range double to int is undefined.
        double d = v.get<double>();
        return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
               d <= std::numeric_limits<int>::max();
    }
    return false;
}

// JSON has no NaN or infinity: written out they would come back as null.
bool allNumbersFinite(const nlohmann::json& v) {
    // Recurses once per nesting level, so set() calls it only after nesting() has bounded the
    // depth.
    if (v.is_number_float()) return std::isfinite(v.get<double>());
    if (v.is_structured())
        for (const auto& e : v)
            if (!allNumbersFinite(e)) return false;
    return true;
}

// JSON text is UTF-8: the writer throws on anything else, and would do so out of flush().
// dump() is the library's own check.
bool allTextUtf8(const std::string& key, const nlohmann::json& value) {
    try {
        (void)nlohmann::json(key).dump();
        (void)value.dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

using Json = nlohmann::json;

// Shapes: the value as T, or nullopt when it has another shape.
template <typename T, bool (Json::*Is)() const noexcept>
std::optional<T> scalarOf(const Json& v) {
    // The check is a template argument so that each instance is a plain function typed() can take
    // as a pointer. With is_number, integers pass too and get<double> converts them.
    if (!(v.*Is)()) return std::nullopt;
    return v.get<T>();
}

std::optional<int> intOf(const Json& v) {
    // The check guarantees that both casts below are in range.
    if (!isWholeInt(v)) return std::nullopt;
    return v.is_number_integer() ? static_cast<int>(v.get<std::int64_t>()) : static_cast<int>(v.get<double>());
}

template <typename T, std::optional<T> (*Element)(const Json&)>
std::optional<std::vector<T>> listOf(const Json& v) {
    // One element of the wrong shape rejects the whole list: [1, "a"] read as whole numbers gives
    // nullopt, not [1]. An empty array gives an empty vector, which is distinct from absent.
    if (!v.is_array()) return std::nullopt;
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& e : v) {
        std::optional<T> element = Element(e);
        if (!element) return std::nullopt;
        out.push_back(*element);
    }
    return out;
}

}  // namespace

fs::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is accepted; an unset, empty or relative variable falls through to the
    // next choice.
    if (xdg && *xdg == '/') return fs::path(xdg) / "posyvale";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".local" / "share" / "posyvale";
    return fs::path("posyvale-data");
}

bool isValidStoreName(const std::string& name) {
    // Barring a leading dot rules out "." and "..", and the loop rules out '/', so the name stays
    // a single component inside the data directory.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

LocalStore::LocalStore(std::string name, fs::path file, Trace& trace)
    : name_(std::move(name)), file_(std::move(file)), trace_(trace) {}

void LocalStore::load() {
    if (file_.empty()) return;
    removeStaleTemps(file_);
    BoundedRead read = readBoundedFile(file_, MaxStoreBytes);
    if (read.fault == BoundedRead::Fault::Missing) {
        trace_.line("store " + name_ + ": no saved data, starting empty");
        return;
    }
    if (read.fault == BoundedRead::Fault::Unreachable) {
        // Whatever is there may be the player's data: it is neither moved nor written over.
        keepFile_ = true;
        trace_.line("store " + name_ + ": cannot read " + file_.string() + " (" + read.error +
                    "), starting empty; it will not be written over");
        return;
    }
    nlohmann::json doc;
    std::string error = read.ok ? parseStoreText(read.bytes, doc) : read.error;
    if (error.empty() && doc.dump().size() > MaxStoreBytes) error = "too large to be written back";
    if (!error.empty()) {
        // Keep the unreadable file aside so the next write does not destroy it.
        std::string aside = moveAside(file_);
        keepFile_ = aside.empty();
        trace_.line("store " + name_ + ": " + file_.string() + " is unreadable (" + error + "), starting empty" +
                    (aside.empty() ? "; it could not be moved aside, so it will not be written over"
                                   : "; kept as " + aside));
        return;
    }
    for (auto& [key, value] : doc.items()) values_[key] = value;
}

std::optional<nlohmann::json> LocalStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void LocalStore::set(const std::string& key, nlohmann::json value) {
    // What a store holds must read back: not nested past the reader's limit, not past its size.
    if (nesting(value) >= MaxStoreDepth) {
        trace_.line("store " + name_ + ": key " + shownText(key) + " not changed: the value nests deeper than " +
                    std::to_string(MaxStoreDepth - 1) + " levels");
        return;
    }
    if (!allNumbersFinite(value)) {
        trace_.line("store " + name_ + ": key " + shownText(key) + " not changed: the value holds a number that is not finite");
        return;
    }
    if (!allTextUtf8(key, value)) {
        trace_.line("store " + name_ + ": key " + shownText(key) + " not changed: it or its value holds text that is not UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    std::size_t size = value.dump().size() + nlohmann::json(key).dump().size();
    if (size > MaxStoreBytes - storedBytesWithout(key)) {
        trace_.line("store " + name_ + ": key " + shownText(key) + " not changed: the store would be larger than " +
                    byteSizeText(MaxStoreBytes));
        return;
    }
    values_[key] = std::move(value);
    dirty_ = true;
}

std::size_t LocalStore::storedBytesWithout(const std::string& key) const {
    // "{}", and per value its key, a colon and a comma.
    std::size_t total = 2;
    for (const auto& [k, v] : values_)
        if (k != key) total += nlohmann::json(k).dump().size() + v.dump().size() + 2;
    return std::min(total, MaxStoreBytes);
}

void LocalStore::remove(const std::string& key) {
    // erase() returns 0 for an absent key, so removing nothing leaves the store unchanged.
    if (values_.erase(key)) dirty_ = true;
}

std::vector<std::string> LocalStore::keys() const {
    // The keys come out sorted, in the map's order.
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

template <typename T>
std::optional<T> LocalStore::typed(const std::string& key, const char* wanted,
                                   std::optional<T> (*shape)(const nlohmann::json&)) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    std::optional<T> out = shape(it->second);
    if (!out) trace_.line("store " + name_ + ": key " + shownText(key) + " is not " + wanted + ", treated as absent");
    return out;
}

std::optional<double> LocalStore::getNumber(const std::string& key) const {
    return typed(key, "a number", scalarOf<double, &Json::is_number>);
}

std::optional<int> LocalStore::getInt(const std::string& key) const { return typed(key, "a whole number", intOf); }

std::optional<bool> LocalStore::getBool(const std::string& key) const {
    return typed(key, "a boolean", scalarOf<bool, &Json::is_boolean>);
}

std::optional<std::string> LocalStore::getString(const std::string& key) const {
    return typed(key, "a string", scalarOf<std::string, &Json::is_string>);
}

std::optional<std::vector<int>> LocalStore::getIntList(const std::string& key) const {
    return typed(key, "a list of whole numbers", listOf<int, intOf>);
}

std::optional<std::vector<double>> LocalStore::getNumberList(const std::string& key) const {
    return typed(key, "a list of numbers", listOf<double, scalarOf<double, &Json::is_number>>);
}

std::optional<std::vector<bool>> LocalStore::getBoolList(const std::string& key) const {
    return typed(key, "a list of booleans", listOf<bool, scalarOf<bool, &Json::is_boolean>>);
}

bool LocalStore::flush() {
    auto failed = [this](const std::string& why) {
        lastError_ = "store " + name_ + ": " + why;
        trace_.line(lastError_);
        return false;
    };
    // Tested before dirty_, so a memory-only store fails even when nothing changed, whereas a
    // store with a kept file fails only once it has changes.
    if (file_.empty()) return failed("not written (invalid store name)");
    if (!dirty_) return true;
    if (keepFile_)
        return failed("not written: " + file_.string() + " could not be read or moved aside, and is kept as it is");
    // Starting from an explicit object makes an empty store write "{}"; a default json value would
    // dump as null, which parseStoreText refuses.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    // Compact, and checked as the next start will read it: a store is never written that
    // would not read back.
    std::string bytes = doc.dump() + "\n";
    nlohmann::json check;
    if (std::string problem = parseStoreText(bytes, check); !problem.empty())
        return failed("not written: it would be unreadable (" + problem + ")");
    std::string error;
    if (!writeFileAtomically(file_, bytes, error)) return failed("write failed: " + error);
    // Cleared only after a complete write, so a failed store is tried again by the next
    // flushAll().
    dirty_ = false;
    lastError_.clear();
    return true;
}

StoreService::StoreService(fs::path dataDir, Trace& trace) : dataDir_(std::move(dataDir)), trace_(trace) {}

// Destruction writes nothing; changes that were not flushed are lost when the last pointer to a
// store goes.
StoreService::~StoreService() = default;

LocalStorePtr StoreService::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return it->second;
    LocalStorePtr store;
    if (isValidStoreName(name)) {
        store = std::make_shared<LocalStore>(name, dataDir_ / (name + StoreSuffix), trace_);
        store->load();
    } else {
        trace_.line("store " + shownText(name) + ": invalid store name, kept in memory only");
        store = std::make_shared<LocalStore>(name, fs::path(), trace_);
    }
    stores_.emplace(name, store);
    return store;
}

bool StoreService::flushAll(std::vector<std::string>* failures) {
    bool ok = true;
    for (auto& [name, store] : stores_) {
        // A failure does not stop the loop, so the remaining stores still get written. A changed
        // memory-only store counts as a failure too.
        if (store->dirty() && !store->flush()) {
            ok = false;
            if (failures) failures->push_back(store->lastError());
        }
    }
    return ok;
}

}  // namespace pv
