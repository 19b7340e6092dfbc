// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Engine figures: building a screen of 300 objects by a goto, and one frame tick over 2,000
// objects with 100 tick subscribers and 50 running tweens. Each is set against a reference
// measured in the same run (making the same objects by hand; a plain walk over the same
// tree) and the medians and ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

#include "engine/Runtime.h"
#include "engine/display/Shape.h"
#include "engine/time/Scope.h"
#include "MedianReporter.h"

namespace {

using namespace pv;

GraphicsCommand rectCommand(double x, double y, double w, double h) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::Rect;
    c.x = x, c.y = y, c.w = w, c.h = h;
    return c;
}

std::vector<GraphicsCommand> buttonDrawing() {
    std::vector<GraphicsCommand> d;
    GraphicsCommand fill;
    fill.kind = GraphicsCommand::Kind::BeginFill;
    fill.paint = {0x4caf50, 1};
    d.push_back(fill);
    d.push_back(rectCommand(0, 0, 40, 40));
    GraphicsCommand end;
    end.kind = GraphicsCommand::Kind::EndFill;
    d.push_back(end);
    return d;
}

SymbolDef& addSymbol(Runtime& rt, const std::string& id, std::vector<LayerDef> layers, int frames = 1) {
    SymbolDef s;
    s.id = id;
    s.layers = std::move(layers);
    s.totalFrames = frames;
    return rt.art().mutableSymbols()[id] = std::move(s);
}

KeyframeDef keyframe(int start, int span) {
    KeyframeDef k;
    k.start = start;
    k.span = span;
    return k;
}

// "Dot": one drawing.
void addDot(Runtime& rt) {
    KeyframeDef dot = keyframe(1, 1);
    dot.drawing = buttonDrawing();
    addSymbol(rt, "Dot", {LayerDef{"art", {dot}}});
}

// `count` instances of a symbol named prefix1, prefix2, ..., in rows of `columns`, `spacing` apart.
void placeGrid(KeyframeDef& k, const std::string& symbol, const std::string& prefix, int count, int columns,
               double spacing) {
    for (int i = 0; i < count; ++i) {
        InstanceDef t;
        t.symbol = symbol;
        t.name = prefix + std::to_string(i + 1);
        t.x = (i % columns) * spacing;
        t.y = (i / columns) * spacing;
        k.instances.push_back(t);
    }
}

// "Tile": a drawing and one nested "Dot" clip with its own drawing (4 objects a tile with
// the tile itself). Root frame 2 places 75 tiles: 300 objects.
void buildScreenArt(Runtime& rt) {
    addDot(rt);
    KeyframeDef tile = keyframe(1, 1);
    tile.drawing = buttonDrawing();
    InstanceDef d;
    d.symbol = "Dot";
    d.name = "dot";
    tile.instances.push_back(d);
    addSymbol(rt, "Tile", {LayerDef{"art", {tile}}});
    KeyframeDef screen = keyframe(2, 1);
    placeGrid(screen, "Tile", "tile_", 75, 15, 80);
    addSymbol(rt, "Root", {LayerDef{"screens", {keyframe(1, 1), screen}}}, 2);
}

void BM_GotoBuildsScreenOf300(benchmark::State& state) {
    Runtime rt;
    buildScreenArt(rt);
    auto root = rt.startDocument("Root");
    root->stop();
    for (auto _ : state) {
        root->gotoAndStop(2);
        benchmark::DoNotOptimize(root->numChildren());
        state.PauseTiming();
        root->gotoAndStop(1);
        state.ResumeTiming();
    }
}

// Reference: the same 300 objects made and added by hand.
void BM_ReferenceMake300ByHand(benchmark::State& state) {
    Runtime rt;
    auto holder = std::make_shared<Clip>();
    rt.stage().addChild(holder);
    auto drawing = buttonDrawing();
    for (auto _ : state) {
        for (int i = 0; i < 75; ++i) {
            auto tile = std::make_shared<Clip>();
            tile->setName("tile_" + std::to_string(i + 1));
            auto s = std::make_shared<Shape>();
            s->graphics().setCommands(drawing);
            tile->addChild(s);
            auto dot = std::make_shared<Clip>();
            auto ds = std::make_shared<Shape>();
            ds->graphics().setCommands(drawing);
            dot->addChild(ds);
            tile->addChild(dot);
            tile->setPosition((i % 15) * 80, (i / 15) * 80);
            holder->addChild(tile);
        }
        benchmark::DoNotOptimize(holder->numChildren());
        state.PauseTiming();
        holder->removeAllChildren();
        state.ResumeTiming();
    }
}

// 200 "Item" clips of two frames (playing, looping), each a drawing and 4 "Dot" clips with
// drawings: 10 objects an item, 2,000 in all.
struct TickScene {
    Runtime rt;
    Scope scope{&rt};
    long counter = 0;
    TickScene() {
        addDot(rt);
        KeyframeDef item = keyframe(1, 2);
        item.drawing = buttonDrawing();
        placeGrid(item, "Dot", "dot_", 4, 4, 10);  // one row
        addSymbol(rt, "Item", {LayerDef{"art", {item}}}, 2);
        KeyframeDef all = keyframe(1, 1);
        placeGrid(all, "Item", "item_", 200, 20, 60);
        addSymbol(rt, "Root", {LayerDef{"items", {all}}});
        auto root = rt.startDocument("Root");
        for (int i = 0; i < 100; ++i) scope.onTick([this] { ++counter; });
        for (int i = 0; i < 50; ++i) {
            TweenProps to;
            to.x = 5000;
            to.alpha = 0.5;
            scope.tween(*root->child("item_" + std::to_string(i + 1)), 1e7, to);
        }
        rt.tick();
    }
};

void BM_TickOver2000Objects(benchmark::State& state) {
    TickScene scene;
    for (auto _ : state) {
        scene.rt.advanceTime(1.0 / 30.0);
        scene.rt.tick();
    }
    benchmark::DoNotOptimize(scene.counter);
}

void walk(const DisplayObject& o, double& sum) {
    sum += o.x();
    if (o.isContainer())
        for (auto& c : static_cast<const Container&>(o).children()) walk(*c, sum);
}

// Reference: a plain recursive walk over the same 2,000 objects.
void BM_ReferenceWalk2000Objects(benchmark::State& state) {
    TickScene scene;
    for (auto _ : state) {
        double sum = 0;
        walk(scene.rt.stage(), sum);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_GotoBuildsScreenOf300)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenceMake300ByHand)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickOver2000Objects)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReferenceWalk2000Objects)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return pv::bench::runWithMedians(argc, argv, [](pv::bench::Medians& m) {
        auto show = [&](const char* what, const char* a, const char* ref, const char* target) {
            if (!m.count(a) || !m.count(ref)) return;
            std::cout << what << ": median " << m[a] << " ms (target " << target << "), reference " << m[ref]
                      << " ms, ratio " << m[a] / m[ref] << "\n";
        };
        std::cout << "\n";
        show("goto building a screen of 300 objects", "BM_GotoBuildsScreenOf300", "BM_ReferenceMake300ByHand",
             "<= 3 ms");
        show("tick over 2,000 objects, 100 subscribers, 50 tweens", "BM_TickOver2000Objects",
             "BM_ReferenceWalk2000Objects", "<= 0.3 ms");
    });
}
