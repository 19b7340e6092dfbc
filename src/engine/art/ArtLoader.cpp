#include "engine/art/ArtLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/art/ArtDocumentReader.h"
#include "engine/art/ArtImages.h"
#include "engine/art/ArtJson.h"
#include "engine/art/ArtLibraryCheck.h"

namespace fs = std::filesystem;

namespace pv {
namespace {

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

// Reads, checks and converts all documents; `out` is replaced only when all of it is sound.
ArtLoadResult loadDocuments(const std::vector<Document>& docs, const std::string& libraryDir, ArtLibrary& out,
                            const std::vector<std::string>& knownClasses) {
    try {
        ArtLibrary lib;
        lib.setBaseDir(libraryDir);
        ArtImageCache images;
        for (const Document& d : docs) {
            Json json = parseArtJson(d.shownName, d.text);
            ArtDocumentReader reader(d.shownName, d.baseDir, images);
            reader.read(json, lib.mutableSymbols());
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

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(s).str();
    return true;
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
        const fs::directory_entry& e = *it;
        std::error_code fileEc;
        if (e.path().extension() == ".json" && e.is_regular_file(fileEc)) names.push_back(e.path().filename().string());
    }
    if (names.empty()) return failed(dir + ": no art files (*.json) in the directory");
    std::sort(names.begin(), names.end());
    std::vector<Document> docs;
    for (const std::string& n : names) {
        Document d{n, dir, {}};
        if (!readFile((fs::path(dir) / n).string(), d.text)) return failed(n + ": cannot read the file");
        docs.push_back(std::move(d));
    }
    return loadDocuments(docs, dir, out, knownClasses);
}

ArtLoadResult loadArtFiles(const std::vector<std::string>& paths, ArtLibrary& out,
                           const std::vector<std::string>& knownClasses) {
    std::vector<Document> docs;
    for (const std::string& p : paths) {
        Document d{p, directoryOf(p), {}};
        if (!readFile(p, d.text)) return failed(p + ": cannot read the file");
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
