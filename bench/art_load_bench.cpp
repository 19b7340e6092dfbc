// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Loading a generated art library of 2,000 symbols (ten files, each symbol a few layers
// with instances and primitives, like the shipped art), against the cost of parsing the same
// JSON text with nlohmann alone. Prints the medians and their ratio.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/art/ArtLoader.h"
#include "engine/base/Messages.h"
#include "MedianReporter.h"

namespace {

// Builds a throwaway directory of linked art symbols once, then times two ways of going through
// it: the full art loader, and nlohmann parsing the same JSON files one after another. A third
// benchmark times the loader on the art in POSY_ART_DIR. The generated files outlive every
// repetition, so writing them is never part of a measured loop. The reporter gathers each
// benchmark's median, and main prints a figure only for the benchmarks that produced one.
constexpr int SYMBOLS = 2000;
constexpr int FILES = 10;

// Returns one "S<i>": {...} member without a trailing comma, so the caller must supply the
// separators and the enclosing object.
std::string symbolJson(int i) {
    std::ostringstream s;
    s << "\"S" << i << "\": {";
    if (i % 7 == 0) s << "\"class\": \"Widget\", ";
    s << "\"labels\": {\"start\": 1, \"end\": 12}, \"stops\": [1], \"layers\": [";
    // A drawn background.
    s << R"({"name": "bg", "keyframes": [{"frame": 1, "span": 12, "drawing": [)"
      << R"({"type": "roundRect", "x": -100, "y": -40, "width": 200, "height": 80, "radius": 20, "fill": "#4caf50", "stroke": {"width": 4, "color": "#2e7d32"}},)"
      << R"({"type": "circle", "cx": 0, "cy": -10, "r": 14, "fill": {"radial": [0, -10, 14], "stops": [[0, "#fff"], [1, "#ffd23f"]]}},)"
      << R"({"type": "path", "d": "M -20 0 Q 0 20 20 0 L 20 10 A 10 10 0 0 1 -20 10 Z", "fill": "#ff8800cc"},)"
      << R"({"type": "polygon", "points": [[0,-50],[12,-15],[48,-15],[19,6],[29,40],[0,20],[-29,40],[-19,6],[-48,-15],[-12,-15]], "fill": "#ffd23f"},)"
      << R"({"type": "image", "src": "images/icon.png", "x": -16, "y": -16},)"
      << R"({"type": "text", "x": -100, "y": -22, "width": 200, "height": 44, "text": "Label )" << i
      << R"(", "size": 32, "color": "#ffffff", "align": "center", "bold": true}]}]},)";
    // Children placed from the symbols defined before this one (no cycles), with motion.
    s << R"({"name": "parts", "keyframes": [)";
    // S0 and S1 get an empty keyframe list, since S0 has no earlier symbol to place. From S2 on,
    // each reference has a smaller number, which rules out cycles: S25 places S24 and S12. Its two
    // keyframes cover frames 1 to 6 and 7 to 12, matching the 12-frame span of the other layers.
    if (i >= 2) {
        s << R"({"frame": 1, "span": 6, "motion": true, "instances": [)"
          << R"({"symbol": "S)" << (i - 1) << R"(", "name": "a", "x": 10, "y": 20, "scale": 0.5},)"
          << R"({"symbol": "S)" << (i / 2) << R"(", "name": "b", "x": -10, "alpha": 0.5, "buttonMode": true, "filters": [{"type": "glow", "color": "#ff0", "blurX": 8, "blurY": 8}]}]},)"
          << R"({"frame": 7, "span": 6, "instances": [)"
          << R"({"symbol": "S)" << (i - 1) << R"(", "name": "a", "x": 40, "y": 20, "rotation": 90},)"
          << R"({"symbol": "S)" << (i / 2) << R"(", "name": "b", "x": -10}]})";
    }
    s << "]},";
    // A named text field on the top layer.
    s << R"({"name": "label", "keyframes": [{"frame": 1, "span": 12, "drawing": [)"
      << R"({"type": "text", "name": "label_txt", "x": 0, "y": 50, "width": 120, "height": 30, "text": "0"}]}]})";
    s << "]}";
    return s.str();
}

struct Library {
    std::filesystem::path dir;
    std::vector<std::string> texts;

    Library() {
        // The random suffix keeps runs going on at the same time out of each other's directory,
        // which the destructor deletes whole.
        dir = std::filesystem::temp_directory_path() / ("posy-art-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "images");
        cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
        cairo_surface_write_to_png(icon, (dir / "images" / "icon.png").c_str());
        cairo_surface_destroy(icon);
        for (int f = 0; f < FILES; ++f) {
            std::string text = R"({"format": "posyvale-art/1", "symbols": {)";
            // Deals the symbols out round-robin: part3.json holds S3, S13, up to S1993, 200 in
            // all. A symbol and its predecessor thus always sit in different files, so references
            // cross file boundaries. The first symbol gets no separator, as JSON allows no stray
            // comma.
            for (int i = f; i < SYMBOLS; i += FILES) text += (i == f ? "" : ",\n") + symbolJson(i);
            text += "}}";
            // The temporary stream closes at the end of the statement, so the file is flushed
            // before any benchmark reads it.
            std::ofstream(dir / ("part" + std::to_string(f) + ".json")) << text;
            texts.push_back(std::move(text));
        }
    }
    ~Library() {
        // With an error code, remove_all reports file system failures without throwing; an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Library& library() {
    // Created on the first call and destroyed at program exit, so both benchmarks and all their
    // repetitions read the same files.
    static Library lib;
    return lib;
}

void BM_LoadArtLibrary(benchmark::State& state) {
    Library& lib = library();
    for (auto _ : state) {
        // A new library each iteration keeps a load from building on the previous one; its
        // destruction falls inside the measured time.
        pv::ArtLibrary art;
        pv::ArtLoadResult r = pv::loadArtDirectory(lib.dir.string(), art);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(art);
    }
}

// The reference: reading and parsing the same files with nlohmann, nothing else.
void BM_ParseJsonOnly(benchmark::State& state) {
    Library& lib = library();
    for (auto _ : state) {
        for (int f = 0; f < FILES; ++f) {
            // The name must match the one Library writes: a file that fails to open yields empty
            // text, on which parse throws.
            std::ifstream in(lib.dir / ("part" + std::to_string(f) + ".json"), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            nlohmann::json j = nlohmann::json::parse(s.str());
            benchmark::DoNotOptimize(j);
        }
    }
}

// The placeholder art the app ships, for a real-world figure.
void BM_LoadShippedArt(benchmark::State& state) {
    // Returning before the loop leaves this benchmark without a median, so main prints no line for
    // it.
    if (!std::filesystem::exists(std::string(POSY_ART_DIR) + "/.stamp")) {
        state.SkipWithError("no generated art");
        return;
    }
    for (auto _ : state) {
        pv::ArtLibrary art;
        pv::ArtLoadResult r = pv::loadArtDirectory(POSY_ART_DIR, art);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(art);
    }
}

// The shipped art in each language (argument: the index in Messages::languages(), 0 = English,
// the reference): every text is looked up in the catalogue as the art loads.
void BM_LoadShippedArtInLanguage(benchmark::State& state) {
    const std::string lang = pv::Messages::languages().at(static_cast<std::size_t>(state.range(0)));
    if (!pv::Messages::select(std::string(POSY_ART_DIR) + "/locale", lang)) {
        state.SkipWithError("no catalogue");
        return;
    }
    state.SetLabel(lang);
    for (auto _ : state) {
        pv::ArtLibrary art;
        pv::ArtLoadResult r = pv::loadArtDirectory(POSY_ART_DIR, art);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(art);
    }
    pv::Messages::select(std::string(POSY_ART_DIR) + "/locale", "en");
}

// Documents are read on several threads: the CPU column counts all of them.
BENCHMARK(BM_LoadArtLibrary)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadShippedArtInLanguage)
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadShippedArt)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return pv::bench::runWithMedians(argc, argv, [](const pv::bench::Medians& m) {
        // Medians are keyed by the bare function name, so the suffixes that options such as
        // UseRealTime add to the displayed name don't matter here. A benchmark filtered out on the
        // command line has no entry.
        auto load = m.find("BM_LoadArtLibrary");
        auto parse = m.find("BM_ParseJsonOnly");
        auto shipped = m.find("BM_LoadShippedArt");
        // The ratio needs both medians, and both are in milliseconds because each benchmark sets
        // that unit: 40 ms against 20 ms prints 2.
        if (load != m.end() && parse != m.end()) {
            std::cout << "\nart library of " << SYMBOLS << " symbols: median load " << load->second
                      << " ms (target <= 50 ms), nlohmann parse alone " << parse->second << " ms, ratio load/parse "
                      << load->second / parse->second << "\n";
        }
        if (shipped != m.end()) std::cout << "shipped placeholder art: median load " << shipped->second << " ms\n";
    });
}
