#include "engine/platform/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Trace.h"

namespace pv {

namespace fs = std::filesystem;

namespace {

// Stores are small; anything bigger than this is not one of ours.
constexpr std::uintmax_t MAX_STORE_FILE_BYTES = 16 << 20;
// Nor is a file nested deeper than this: copying or writing such a value would recurse
// once per level, deep enough to overflow the stack.
constexpr int MAX_STORE_DEPTH = 64;
constexpr const char* STORE_SUFFIX = ".json";
constexpr const char* TEMP_SUFFIX = ".tmp";
constexpr const char* BAD_SUFFIX = ".bad";

std::string errnoText() { return std::strerror(errno); }

// Creates dir and its missing parents, each new one with mode 0700.
bool makeDirs(const fs::path& dir, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::path parent = dir.parent_path();
    if (!parent.empty() && parent != dir && !makeDirs(parent, error)) return false;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + dir.string() + ": " + errnoText();
        return false;
    }
    return true;
}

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
    std::string tmpl = file.string() + TEMP_SUFFIX + "XXXXXX";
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
    std::string prefix = file.filename().string() + TEMP_SUFFIX;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool readFile(const fs::path& file, std::string& bytes, std::string& error) {
    // Non-blocking, so that a FIFO in the store's place is refused below instead of waiting
    // for a writer; reads of a regular file are not affected.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errnoText();
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > MAX_STORE_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_STORE_FILE_BYTES) + " bytes";
        ::close(fd);
        return false;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > MAX_STORE_FILE_BYTES) {
            error = "larger than " + std::to_string(MAX_STORE_FILE_BYTES) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool isWholeInt(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
               d <= std::numeric_limits<int>::max();
    }
    return false;
}

// JSON has no NaN or infinity: written out they would come back as null.
bool allNumbersFinite(const nlohmann::json& v) {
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
    if (!(v.*Is)()) return std::nullopt;
    return v.get<T>();
}

std::optional<int> intOf(const Json& v) {
    if (!isWholeInt(v)) return std::nullopt;
    return v.is_number_integer() ? static_cast<int>(v.get<std::int64_t>()) : static_cast<int>(v.get<double>());
}

template <typename T, std::optional<T> (*Element)(const Json&)>
std::optional<std::vector<T>> listOf(const Json& v) {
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
    if (xdg && *xdg == '/') return fs::path(xdg) / "posyvale";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".local" / "share" / "posyvale";
    return fs::path("posyvale-data");
}

bool isValidStoreName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name) {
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
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        trace_.line("store " + name_ + ": no saved data, starting empty");
        return;
    }
    std::string bytes, error;
    nlohmann::json doc;
    if (readFile(file_, bytes, error)) {
        // Past the depth limit nothing more is built (the parser itself does not recurse).
        bool tooDeep = false;
        auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            tooDeep = tooDeep || depth > MAX_STORE_DEPTH;
            return !tooDeep;
        };
        doc = nlohmann::json::parse(bytes, depthCheck, /*allow_exceptions=*/false);
        if (tooDeep)
            error = "nested deeper than " + std::to_string(MAX_STORE_DEPTH) + " levels";
        else if (doc.is_discarded())
            error = "not valid JSON";
        else if (!doc.is_object())
            error = "not a JSON object";
    }
    if (!error.empty()) {
        // Keep the unreadable file aside so the next write does not destroy it.
        fs::path aside = file_.string() + BAD_SUFFIX;
        std::error_code renameError;
        fs::rename(file_, aside, renameError);
        trace_.line("store " + name_ + ": " + file_.string() + " is unreadable (" + error +
                    "), starting empty" + (renameError ? "" : "; kept as " + aside.string()));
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
    if (!allNumbersFinite(value)) {
        trace_.line("store " + name_ + ": key \"" + key + "\" not changed: the value holds a number that is not finite");
        return;
    }
    if (!allTextUtf8(key, value)) {
        trace_.line("store " + name_ + ": key \"" + key + "\" not changed: it or its value holds text that is not UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void LocalStore::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

std::vector<std::string> LocalStore::keys() const {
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
    if (!out) trace_.line("store " + name_ + ": key \"" + key + "\" is not " + wanted + ", treated as absent");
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
    if (file_.empty()) {
        trace_.line("store " + name_ + ": not written (invalid store name)");
        return false;
    }
    if (!dirty_) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (!writeFileAtomically(file_, doc.dump(1) + "\n", error)) {
        trace_.line("store " + name_ + ": write failed: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

StoreService::StoreService(fs::path dataDir, Trace& trace) : dataDir_(std::move(dataDir)), trace_(trace) {}

StoreService::~StoreService() = default;

LocalStorePtr StoreService::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return it->second;
    LocalStorePtr store;
    if (isValidStoreName(name)) {
        store = std::make_shared<LocalStore>(name, dataDir_ / (name + STORE_SUFFIX), trace_);
        store->load();
    } else {
        trace_.line("store \"" + name + "\": invalid store name, kept in memory only");
        store = std::make_shared<LocalStore>(name, fs::path(), trace_);
    }
    stores_.emplace(name, store);
    return store;
}

bool StoreService::flushAll() {
    bool ok = true;
    for (auto& [name, store] : stores_)
        if (store->dirty() && !store->flush()) ok = false;
    return ok;
}

}  // namespace pv
