// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtLoader.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/art/ArtDocumentReader.h"
#include "engine/art/ArtImages.h"
#include "engine/art/ArtJson.h"
#include "engine/art/ArtLibraryCheck.h"
#include "engine/base/BoundedFile.h"

namespace fs = std::filesystem;

namespace pv {
namespace {

// Reading documents in parallel pays off up to a few threads; more would only crowd the
// machine.
constexpr unsigned MaxLoadThreads = 8;

struct Document {
    std::string shownName;  // in messages
    std::string baseDir;    // image paths start here
    std::string text;
};

ArtLoadResult failed(std::string message) {
    ArtLoadResult r;
    r.error = std::move(message);
    return r;
}

// One document read on its own: its symbols, and the fault that stopped it, if any.
struct DocumentResult {
    std::vector<SymbolDef> symbols;
    std::string error;
};

DocumentResult readDocument(const Document& d, ArtImageCache& images) {
    DocumentResult r;
    try {
        ArtDocument json = parseArtJson(d.shownName, d.text);
        ArtDocumentReader reader(d.shownName, d.baseDir, images);
        reader.read(json.root(), r.symbols);
    } catch (const ArtFault& f) {
        r.error = f.what();
    } catch (const std::bad_alloc&) {
        r.error = d.shownName + ": out of memory while loading the art";
    } catch (const std::exception& e) {
        // Not expected; but a worker thread must not end the program with it.
        r.error = d.shownName + ": cannot read the art: " + e.what();
    }
    return r;
}

// The cores this process may run on: fewer than the machine has when it is pinned to some.
// More threads than that only take turns on the same cores, each with its own document tree.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Documents are independent until they are merged, so several are read at once.
std::vector<DocumentResult> readDocuments(const std::vector<Document>& docs, ArtImageCache& images) {
    std::vector<DocumentResult> results(docs.size());
    unsigned workers = std::min<unsigned>({usableCores(),
                                           static_cast<unsigned>(docs.size()), MaxLoadThreads});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < docs.size(); i = next++) results[i] = readDocument(docs[i], images);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running (and this one) do the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();
    return results;
}

// Reads, checks and converts all documents; `out` is replaced only when all of it is sound.
// Faults are reported as a load in file order would meet them.
ArtLoadResult loadDocuments(const std::vector<Document>& docs, const std::string& libraryDir, ArtLibrary& out,
                            const std::vector<std::string>& knownClasses) {
    try {
        ArtImageCache images;
        std::vector<DocumentResult> results = readDocuments(docs, images);
        ArtLibrary lib;
        lib.setBaseDir(libraryDir);
        std::map<std::string, SymbolDef>& symbols = lib.mutableSymbols();
        for (DocumentResult& r : results) {
            for (SymbolDef& s : r.symbols) {
                auto existing = symbols.find(s.id);
                if (existing != symbols.end()) {
                    ArtPlace place;
                    place.file = s.file;
                    place.symbol = s.id;
                    artFail(place, "", "defined twice (also in " + existing->second.file + ")");
                }
                std::string id = s.id;
                symbols.emplace(std::move(id), std::move(s));
            }
            if (!r.error.empty()) return failed(std::move(r.error));
        }
        checkArtLibrary(lib.symbols(), knownClasses);
        out = std::move(lib);
        ArtLoadResult ok;
        ok.ok = true;
        return ok;
    } catch (const ArtFault& f) {
        return failed(f.what());
    } catch (const std::bad_alloc&) {
        return failed("out of memory while loading the art");
    }
}

// Reads one art file; the message names it and says why it cannot be read.
std::string readArtFile(const std::string& path, const std::string& shownName, std::string& text) {
    BoundedRead read = readBoundedFile(path, MaxArtFileBytes);
    if (!read.ok) return shownName + ": cannot read the file (" + read.error + ")";
    text = std::move(read.bytes);
    return {};
}

std::string directoryOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

}  // namespace

ArtLoadResult loadArtDirectory(const std::string& dir, ArtLibrary& out, const std::vector<std::string>& knownClasses) {
    std::error_code ec;
    std::vector<std::string> names;
    fs::directory_iterator it(dir, ec);
    if (ec) return failed(dir + ": cannot read the art directory: " + ec.message());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return failed(dir + ": cannot read the art directory: " + ec.message());
        // Every *.json is read: one that is a folder, a FIFO or a broken link is a fault, not
        // a file to pass over without a word.
        if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    }
    if (names.empty()) return failed(dir + ": no art files (*.json) in the directory");
    std::sort(names.begin(), names.end());
    std::vector<Document> docs;
    for (const std::string& n : names) {
        Document d{n, dir, {}};
        if (std::string error = readArtFile((fs::path(dir) / n).string(), n, d.text); !error.empty())
            return failed(error);
        docs.push_back(std::move(d));
    }
    return loadDocuments(docs, dir, out, knownClasses);
}

ArtLoadResult loadArtFiles(const std::vector<std::string>& paths, ArtLibrary& out,
                           const std::vector<std::string>& knownClasses) {
    std::vector<Document> docs;
    for (const std::string& p : paths) {
        Document d{p, directoryOf(p), {}};
        if (std::string error = readArtFile(p, p, d.text); !error.empty()) return failed(error);
        docs.push_back(std::move(d));
    }
    return loadDocuments(docs, paths.empty() ? std::string(".") : directoryOf(paths.front()), out, knownClasses);
}

ArtLoadResult loadArtDocuments(const std::vector<std::pair<std::string, std::string>>& docs, ArtLibrary& out,
                               const std::vector<std::string>& knownClasses) {
    std::vector<Document> all;
    for (const auto& [name, text] : docs) all.push_back({name, directoryOf(name), text});
    return loadDocuments(all, docs.empty() ? std::string(".") : directoryOf(docs.front().first), out, knownClasses);
}

ArtLoadResult loadArtText(const std::string& fileName, const std::string& jsonText, ArtLibrary& out,
                          const std::vector<std::string>& knownClasses) {
    return loadArtDocuments({{fileName, jsonText}}, out, knownClasses);
}

}  // namespace pv
