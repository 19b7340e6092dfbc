// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Local stores: round trips, typed reads, unreadable files, atomic and durable writes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <random>

#include "engine/base/Trace.h"
#include "engine/platform/LocalStore.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// Matches a part of a line, so callers depend on a phrase and not on the full wording of the
// trace.
bool traceHas(const Trace& trace, const std::string& part) {
    for (const auto& l : trace.lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line that holds the part twice still adds one. Tests use it to
// show that a problem is reported exactly as often as expected.
int countLinesWith(const Trace& trace, const std::string& part) {
    int n = 0;
    for (const auto& l : trace.lines())
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

TEST(Store, ValuesSurviveARestartAndTheSameNameGivesTheSameStore) {
    test::TempDir dir;
    {
        Trace trace;
        StoreService stores(dir.path() / "data", trace);
        auto store = stores.open("PosyvaleV2");
        // Both calls must yield the same object. Two separate copies of one store would overwrite
        // each other's changes when flushed.
        EXPECT_EQ(store, stores.open("PosyvaleV2"));
        EXPECT_NE(store, stores.open("BrambletonV2"));
        store->set("decoArray", std::vector<int>{0, 1, 1, 3});
        store->set("dress", false);
        store->set("quality", 2.5);
        store->set("title", "Egg \"five\"");
        store->set("ok", std::vector<bool>{true, false});
        EXPECT_TRUE(store->flush());
    }
    Trace trace;
    // The first service went out of scope with its stores, so everything read from here on has to
    // come from the file.
    StoreService stores(dir.path() / "data", trace);
    auto store = stores.open("PosyvaleV2");
    EXPECT_EQ(store->getIntList("decoArray"), (std::vector<int>{0, 1, 1, 3}));
    EXPECT_EQ(store->getBool("dress"), false);
    EXPECT_EQ(store->getNumber("quality"), 2.5);
    EXPECT_EQ(store->getString("title"), "Egg \"five\"");
    EXPECT_EQ(store->getBoolList("ok"), (std::vector<bool>{true, false}));
    EXPECT_FALSE(store->has("missing"));
    EXPECT_EQ(store->getNumber("missing"), std::nullopt);
    // A clean load and a question about a missing key leave no trace line. front() is evaluated
    // only when the expectation fails, so an empty list is never touched.
    EXPECT_TRUE(trace.lines().empty()) << trace.lines().front();
}

TEST(Store, NumbersThatJsonCannotHoldAreRefusedAndTheOldValueKept) {
    test::TempDir dir;
    Trace trace;
    StoreService stores(dir.path(), trace);
    auto s = stores.open("BrambletonV2");
    s->set("musicVolume", 0.25);
    s->set("musicVolume", std::nan(""));
    // One infinite entry refuses the whole list; no shortened list is stored. The count of 2 below
    // is thus one line for each refused call.
    s->set("list", std::vector<double>{1, INFINITY});
    EXPECT_EQ(s->getNumber("musicVolume"), 0.25);
    EXPECT_FALSE(s->has("list"));
    EXPECT_EQ(countLinesWith(trace, "not finite"), 2);
}

TEST(Store, TextThatIsNotUtf8IsRefusedAndTheStoreStillWrites) {
    test::TempDir dir;
    Trace trace;
    StoreService stores(dir.path(), trace);
    auto s = stores.open("S");
    s->set("name", "Pip");
    // The byte 0xff never occurs in UTF-8, and 0xc3 in the next call starts a two-byte character
    // whose second byte is absent. The last call has the fault in the key instead of the value,
    // which makes three refusals.
    s->set("name", "P\xffp");
    s->set("list", std::vector<std::string>{"ok", "\xc3"});
    s->set("bad\xfe", 1);
    EXPECT_EQ(s->getString("name"), "Pip");
    EXPECT_EQ(s->keys(), std::vector<std::string>{"name"});
    EXPECT_EQ(countLinesWith(trace, "not UTF-8"), 3);
    // By default nlohmann's serializer throws on text that is not UTF-8. Since set() turns such
    // text away, one bad value cannot stop the rest of the store from being saved.
    EXPECT_TRUE(s->flush());
}

TEST(Store, FlushAllWritesOnlyChangedStoresAndTheFilesArePrivate) {
    test::TempDir dir;
    Trace trace;
    // Neither level of this path exists yet, so the service has to create both when it first
    // writes.
    fs::path data = dir.path() / "new" / "data";
    StoreService stores(data, trace);
    auto a = stores.open("A");
    auto b = stores.open("B");
    a->set("k", 1);
    EXPECT_TRUE(a->dirty());
    EXPECT_TRUE(stores.flushAll());
    EXPECT_FALSE(a->dirty());
    EXPECT_TRUE(fs::exists(data / "A.json"));
    // Opening B did not mark it as changed, so flushAll passes it over and no file appears.
    EXPECT_FALSE(fs::exists(data / "B.json"));
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 for the folder and 0600
    // for the file, so other users can neither list nor read them.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((data / "A.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Setting the same value again changes nothing.
    a->set("k", 1);
    // set() compares with the stored value before marking a change, so repeated saves of an
    // unchanged setting cost no disk write.
    EXPECT_FALSE(a->dirty());
}

TEST(Store, ReadsOfTheWrongShapeAreAbsentWithOneTraceLineNamingStoreAndKey) {
    test::TempDir dir;
    // The values are near misses: 1 is not a bool, true is not an int, and one wrong entry spoils
    // a whole list. 3000000000 exceeds the int maximum of 2147483647, while 4.0 has no fraction
    // and so passes as an int.
    test::writeFile(dir.path() / "S.json",
               R"({"num": "loud", "flag": 1, "text": 3, "ints": [1, 2.5], "intsBool": [true],
                   "nums": [1, "x"], "bools": [1], "big": 3000000000, "whole": 4.0})");
    Trace trace;
    StoreService stores(dir.path(), trace);
    auto s = stores.open("S");
    struct Case {
        const char* key;
        // The read is kept as a function so that it runs inside the loop, after the trace is
        // cleared. Run while the table is built, all the reads would mix their trace lines.
        std::function<bool()> absent;
    };
    std::vector<Case> cases = {
        {"num", [&] { return !s->getNumber("num"); }},
        {"flag", [&] { return !s->getBool("flag"); }},
        {"text", [&] { return !s->getString("text"); }},
        {"ints", [&] { return !s->getIntList("ints"); }},
        {"intsBool", [&] { return !s->getIntList("intsBool"); }},
        {"nums", [&] { return !s->getNumberList("nums"); }},
        {"bools", [&] { return !s->getBoolList("bools"); }},
        {"big", [&] { return !s->getInt("big"); }},
    };
    for (const auto& c : cases) {
        trace.clear();
        EXPECT_TRUE(c.absent()) << c.key;
        // An assertion, not an expectation, since the next lines index the first entry.
        ASSERT_EQ(trace.lines().size(), 1u) << c.key;
        EXPECT_NE(trace.lines()[0].find("store S"), std::string::npos) << trace.lines()[0];
        EXPECT_NE(trace.lines()[0].find(std::string("\"") + c.key + "\""), std::string::npos) << trace.lines()[0];
    }
    trace.clear();
    EXPECT_EQ(s->getInt("whole"), 4);
    // The key refused as an int above reads well as a number, so a failed read depends on the type
    // asked for and leaves the value in place.
    EXPECT_EQ(s->getNumber("big"), 3e9);
    EXPECT_TRUE(trace.lines().empty());
}

TEST(Store, UnreadableFilesReadAsAbsentWithATraceLineAndAreKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = R"({"musicVolume": 0.5, "quality": 3})";
    // The cases reach different stages: some are not JSON, "a list" and "a number" are valid JSON
    // but not an object, and one has a stray brace after a complete object. The binary case passes
    // its length, 7, because it contains zero bytes. The 100000 nested brackets would strain any
    // code that recurses once per level.
    std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not JSON", "musicVolume=0.5"},
        {"a list", "[0.5, 3]"},
        {"a number", "42"},
        {"binary", std::string("\x89PNG\0\0\xff", 7)},
        {"trailing garbage", good + "}"},
        {"nested too deep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.path() / "BrambletonV2.json", c.bytes);
        Trace trace;
        StoreService stores(dir.path(), trace);
        auto s = stores.open("BrambletonV2");
        EXPECT_TRUE(s->keys().empty()) << c.what;
        EXPECT_EQ(countLinesWith(trace, "store BrambletonV2:"), 1) << c.what;
        EXPECT_TRUE(traceHas(trace, "unreadable")) << c.what;
        // The copy must match byte for byte, so whatever the player had saved can still be
        // recovered by hand.
        EXPECT_EQ(test::readFile(dir.path() / "BrambletonV2.json.bad"), c.bytes) << c.what;
        // The store works on: a new value is written and read back.
        s->set("quality", 1);
        EXPECT_TRUE(s->flush());
        Trace again;
        StoreService reopened(dir.path(), again);
        EXPECT_EQ(reopened.open("BrambletonV2")->getInt("quality"), 1) << c.what;
    }
}

TEST(Store, EveryUnreadableCopyIsKeptAsideUnderItsOwnName) {
    test::TempDir dir;
    fs::path file = dir.path() / "S.json";
    const char* damaged[] = {"first {", "second {", "third {"};
    // Opening the store moves the damaged file away, so each round starts with the name free and
    // writes the next one. Copies are numbered from 2, the first having no number, and none
    // replaces an earlier one.
    for (const char* bytes : damaged) {
        test::writeFile(file, bytes);
        Trace trace;
        StoreService stores(dir.path(), trace);
        EXPECT_TRUE(stores.open("S")->keys().empty());
    }
    EXPECT_EQ(test::readFile(dir.path() / "S.json.bad"), "first {");
    EXPECT_EQ(test::readFile(dir.path() / "S.json.bad.2"), "second {");
    EXPECT_EQ(test::readFile(dir.path() / "S.json.bad.3"), "third {");
}

TEST(Store, OnlyTheNewestDamagedCopiesAreKeptSoSavingAlwaysWorksAgain) {
    struct Case {
        const char* what;
        int copiesBefore;  // "S.json.bad" and "S.json.bad.2" ... up to this many, already there
        int damages;       // damaged stores then found, one start each
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"a thousand copies already", 1000, 1, {997, 998, 999, 1000, 1001}},
        {"damaged again and again", 0, 7, {3, 4, 5, 6, 7}},
        {"a gap left by a removed copy", 3, 1, {1, 3, 4}},
    };
    auto damaged = [](int d) { return std::string("damaged {").append(std::to_string(d)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        auto copy = [&](int n) {
            std::string name = "S.json.bad";
            if (n > 1) name.append(".").append(std::to_string(n));
            return dir.path() / name;
        };
        for (int n = 1; n <= c.copiesBefore; ++n) test::writeFile(copy(n), "old");
        if (c.copiesBefore == 3) fs::remove(copy(2));
        for (int d = 1; d <= c.damages; ++d) {
            test::writeFile(dir.path() / "S.json", damaged(d));
            Trace trace;
            StoreService stores(dir.path(), trace);
            auto s = stores.open("S");
            EXPECT_TRUE(s->keys().empty());
            s->set("quality", d);
            EXPECT_TRUE(s->flush()) << s->lastError();
        }
        std::vector<int> kept;
        for (int n = 1; n <= 1001; ++n)
            if (fs::exists(copy(n))) kept.push_back(n);
        EXPECT_EQ(kept, c.kept);
        // The newest copy holds the last damaged store, and the store saved after it reads back.
        EXPECT_EQ(test::readFile(copy(c.kept.back())), damaged(c.damages));
        Trace trace;
        StoreService reopened(dir.path(), trace);
        EXPECT_EQ(reopened.open("S")->getInt("quality"), c.damages);
    }
}

TEST(Store, AFileThatCannotBeReachedIsNeitherMovedNorWrittenOver) {
    test::TempDir dir;
    // A symlink loop in the store's place, and a data folder that cannot be searched.
    fs::path loopDir = dir.path() / "loop";
    fs::create_directories(loopDir);
    // The link's target is its own name, looked up in the same folder, so following it never ends
    // and the system reports ELOOP.
    fs::create_symlink("S.json", loopDir / "S.json");
    fs::path closed = dir.path() / "closed";
    fs::create_directories(closed);
    test::writeFile(closed / "S.json", R"({"quality": 3})");
    // Mode 0600 takes the search bit from the folder: even its owner can't reach S.json inside,
    // although the file exists and is sound.
    ASSERT_EQ(::chmod(closed.c_str(), 0600), 0);
    bool root = ::geteuid() == 0;  // root searches any folder
    const std::pair<fs::path, const char*> cases[] = {{loopDir, "Too many levels of symbolic links"},
                                                      {closed, "Permission denied"}};
    for (const auto& [where, reason] : cases) {
        if (root && where == closed) continue;
        Trace trace;
        StoreService stores(where, trace);
        auto s = stores.open("S");
        EXPECT_TRUE(traceHas(trace, std::string("cannot read ") + (where / "S.json").string() + " (" + reason + ")"))
            << trace.lines().front();
        // "No saved data" is for a file that is not there. Treating an unreachable file the same
        // way would let the next flush replace good data with an almost empty store.
        EXPECT_FALSE(traceHas(trace, "no saved data"));
        s->set("quality", 1);
        // The value is accepted in memory, but the write is turned down for as long as the old
        // contents are unknown.
        EXPECT_FALSE(s->flush());
        EXPECT_NE(s->lastError().find("is kept as it is"), std::string::npos) << s->lastError();
    }
    ::chmod(closed.c_str(), 0700);
    // The folder's permissions had to be restored first, or this read would fail as well.
    EXPECT_EQ(test::readFile(closed / "S.json"), R"({"quality": 3})");
    EXPECT_TRUE(fs::is_symlink(loopDir / "S.json"));
}

TEST(Store, AStoreIsWrittenCompactAndNeverTooLargeOrDeepToReadBack) {
    test::TempDir dir;
    // An accepted store with a deeply nested key the app does not know: written back compact,
    // it stays as small as it came (indented, such a file grew thirty-fold past the limit).
    std::string nested = std::string(60, '[') + "1" + std::string(60, ']');
    std::string value = "[";
    for (int i = 0; i < 4000; ++i) value += (i ? "," : "") + nested;
    value += "]";
    test::writeFile(dir.path() / "S.json", "{\"extra\": " + value + "}");
    {
        Trace trace;
        StoreService stores(dir.path(), trace);
        auto s = stores.open("S");
        ASSERT_TRUE(s->has("extra")) << trace.lines().front();
        s->set("quality", 3);
        ASSERT_TRUE(s->flush()) << s->lastError();
    }
    EXPECT_LT(fs::file_size(dir.path() / "S.json"), value.size() + 100);
    {
        Trace trace;
        StoreService stores(dir.path(), trace);
        auto s = stores.open("S");
        EXPECT_EQ(s->getInt("quality"), 3);
        EXPECT_TRUE(s->has("extra"));

        // Values that would not read back are refused, and the old value kept.
        nlohmann::json deep = 1;
        for (int i = 0; i < MaxStoreDepth; ++i) deep = nlohmann::json::array({deep});
        s->set("deep", deep);
        EXPECT_FALSE(s->has("deep"));
        EXPECT_TRUE(traceHas(trace, "key \"deep\" not changed: the value nests deeper than 63 levels"));
        nlohmann::json fits = 1;
        for (int i = 0; i < MaxStoreDepth - 1; ++i) fits = nlohmann::json::array({fits});
        s->set("fits", fits);
        EXPECT_TRUE(s->has("fits"));
        s->set("big", std::string(MaxStoreBytes, 'x'));
        EXPECT_FALSE(s->has("big"));
        EXPECT_TRUE(traceHas(trace, "key \"big\" not changed: the store would be larger than 1 MiB"));
        ASSERT_TRUE(s->flush()) << s->lastError();
    }
    Trace trace;
    StoreService stores(dir.path(), trace);
    EXPECT_TRUE(stores.open("S")->has("fits")) << trace.lines().front();
}

TEST(Store, AFileLargerThanAStoreIsKeptAsideUnread) {
    test::TempDir dir;
    test::writeFile(dir.path() / "S.json", "{\"a\": \"" + std::string(MaxStoreBytes, 'x') + "\"}");
    Trace trace;
    StoreService stores(dir.path(), trace);
    EXPECT_TRUE(stores.open("S")->keys().empty());
    EXPECT_TRUE(traceHas(trace, "is unreadable (larger than 1 MiB)"));
    EXPECT_TRUE(fs::exists(dir.path() / "S.json.bad"));
}

TEST(Store, SomethingOtherThanAFileInTheStoresPlaceReadsAsAbsent) {
    // Opening a FIFO for reading normally blocks until a writer turns up. The store has to notice
    // what it is dealing with, or this test would hang instead of failing.
    const std::pair<const char*, int (*)(const char*)> makers[] = {
        {"a FIFO", [](const char* p) { return ::mkfifo(p, 0600); }},
        {"a directory", [](const char* p) { return ::mkdir(p, 0700); }},
    };
    for (const auto& [what, make] : makers) {
        test::TempDir dir;
        ASSERT_EQ(make((dir.path() / "S.json").c_str()), 0) << what;
        Trace trace;
        StoreService stores(dir.path(), trace);
        EXPECT_TRUE(stores.open("S")->keys().empty()) << what;
        EXPECT_TRUE(traceHas(trace, "not a regular file")) << what;
    }
}

TEST(Store, AMissingFileIsAnEmptyStoreWithATraceLine) {
    test::TempDir dir;
    Trace trace;
    StoreService stores(dir.path(), trace);
    EXPECT_TRUE(stores.open("Fresh")->keys().empty());
    // Exactly one line, so a first start can be told in the trace from a store that failed to
    // load.
    EXPECT_EQ(countLinesWith(trace, "store Fresh:"), 1);
}

TEST(Store, InvalidNamesStayInMemoryAndNeverTouchTheDisk) {
    test::TempDir dir;
    fs::path data = dir.path() / "data";
    for (const char* name : {"", "../escape", "a/b", ".hidden", "sp ace", "x\n"}) {
        Trace trace;
        StoreService stores(data, trace);
        auto s = stores.open(name);
        // Even a refused name yields a usable store, so callers need no null check; values can be
        // set and read, but flush() reports failure.
        ASSERT_NE(s, nullptr);
        s->set("k", 1);
        EXPECT_EQ(s->getInt("k"), 1);
        EXPECT_FALSE(s->flush()) << name;
        EXPECT_FALSE(stores.flushAll());
        EXPECT_TRUE(traceHas(trace, "invalid store name")) << name;
    }
    EXPECT_FALSE(fs::exists(data));
    // "../escape" would land here, one level above the data folder, if the name were joined to the
    // path unchecked.
    EXPECT_FALSE(fs::exists(dir.path() / "escape.json"));
    for (const char* name : {"PosyvaleV2", "a-b_c.d", "9"}) EXPECT_TRUE(isValidStoreName(name)) << name;
}

TEST(Store, AFailedWriteIsReportedAndKeepsTheValues) {
    test::TempDir dir;
    test::writeFile(dir.path() / "file", "x");
    Trace trace;
    StoreService stores(dir.path() / "file" / "data", trace);  // a file stands where a dir must be
    auto s = stores.open("S");
    s->set("k", 7);
    EXPECT_FALSE(s->flush());
    // The store stays marked as changed after a failure, so a later flush tries again; flushAll
    // below relies on this.
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->getInt("k"), 7);
    EXPECT_TRUE(traceHas(trace, "store S: write failed"));
    // What the app prints on the way out: the reason itself, not a pointer to the trace.
    std::vector<std::string> failures;
    EXPECT_FALSE(stores.flushAll(&failures));
    ASSERT_EQ(failures.size(), 1u);
    // Compared from the start of the text up to the path that is in the way; what follows is left
    // open.
    EXPECT_EQ(failures[0].rfind("store S: write failed: cannot create " + (dir.path() / "file").string(), 0), 0u)
        << failures[0];
}

TEST(Store, DefaultDataDirFollowsXdgThenHome) {
    // Copies the value, since the pointer from getenv may not survive a later setenv. nullopt
    // keeps "not set" apart from "set but empty", and restore needs that to choose between setenv
    // and unsetenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(defaultDataDir(), fs::path("/x/data/posyvale"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is passed over as if it were unset; used as given, it would make
    // the save folder depend on the current directory.
    EXPECT_EQ(defaultDataDir(), fs::path("/home/kid/.local/share/posyvale"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), fs::path("/home/kid/.local/share/posyvale"));
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // these made-up folders.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// The saved states of the kill test: "n" and a list whose length and entries follow n.
std::vector<int> listFor(int n) { return std::vector<int>(static_cast<std::size_t>(n % 37 + 1), n); }

// Runs in the forked child and never returns to the test. It normally ends by the parent's
// SIGKILL; the 20 second limit is a backstop.
[[noreturn]] void saveForever(const fs::path& data) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Trace trace;
    StoreService stores(data, trace);
    auto s = stores.open("Kill");
    // Carries on from the number on disk, so n keeps rising from round to round and the parent can
    // spot a store that went backwards.
    int n = s->getInt("n").value_or(0);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        ++n;
        s->set("n", n);
        // The list is derived from n: 40 gives 40 % 37 + 1 = 4 entries of 40. The two values are
        // set separately but written by one flush, so a file that mixes two states betrays itself.
        s->set("list", listFor(n));
        s->flush();
    }
    ::_exit(0);
}

TEST(Store, AProcessKilledWhileSavingAlwaysLeavesOneOfItsSavedStates) {
    test::TempDir dir;
    fs::path data = dir.path() / "data";
    {
        Trace trace;
        StoreService stores(data, trace);
        auto s = stores.open("Kill");
        s->set("n", 0);
        s->set("list", listFor(0));
        // State 0 must be on disk before the first child starts, because even a child killed
        // before its first save has to leave a readable store.
        ASSERT_TRUE(s->flush());
    }
    std::mt19937 rng(12345);
    // Waits of 0 to 4 ms spread the kills over start-up, writing and the time between saves. The
    // fixed seed repeats the same waits on each run, though the exact moment of a kill still
    // varies.
    std::uniform_int_distribution<int> waitMicros(0, 4000);
    int lastN = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever(data);
        ::usleep(static_cast<useconds_t>(waitMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before the store is opened, or it could still be writing while
        // the parent reads.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        Trace trace;
        StoreService stores(data, trace);
        auto s = stores.open("Kill");
        auto n = s->getInt("n");
        ASSERT_TRUE(n.has_value()) << "round " << round;
        // A state seen in an earlier round was already saved, so a smaller number would mean that
        // a finished save was lost.
        EXPECT_GE(*n, lastN) << "round " << round;
        EXPECT_EQ(s->getIntList("list"), listFor(*n)) << "round " << round;
        // Any trace line here would mean that the file was missing or unreadable after the kill.
        EXPECT_TRUE(trace.lines().empty()) << "round " << round << ": " << trace.lines().front();
        lastN = *n;
    }
    // Interrupted writes leave no temp files behind once the store is opened again.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename(), "Kill.json") << entry.path();
    // Guards against an empty pass: if no child had managed a save in 200 rounds, all the checks
    // above would hold for state 0 alone.
    EXPECT_GT(lastN, 0);
}

}  // namespace
}  // namespace pv
