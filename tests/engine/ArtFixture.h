// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Small art libraries built in C++ for engine tests: symbols, layers, keyframes, instances.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/art/ArtModel.h"
#include "support/FrameStep.h"

namespace pv::fixture {

inline InstanceDef inst(std::string symbol, std::string name = "", double x = 0, double y = 0) {
    InstanceDef d;
    d.symbol = std::move(symbol);
    d.name = std::move(name);
    d.x = x;
    d.y = y;
    return d;
}

inline KeyframeDef key(int start, int span, std::vector<InstanceDef> instances = {}) {
    KeyframeDef k;
    k.start = start;
    k.span = span;
    k.instances = std::move(instances);
    return k;
}

inline GraphicsCommand rect(double x, double y, double w, double h) {
    GraphicsCommand c;
    c.kind = GraphicsCommand::Kind::Rect;
    c.x = x, c.y = y, c.w = w, c.h = h;
    return c;
}

inline KeyframeDef drawing(int start, int span, std::vector<GraphicsCommand> cmds) {
    KeyframeDef k = key(start, span);
    k.drawing = std::move(cmds);
    return k;
}

inline LayerDef layer(std::vector<KeyframeDef> keyframes, std::string name = "") {
    LayerDef l;
    l.name = std::move(name);
    l.keyframes = std::move(keyframes);
    return l;
}

// Adds a symbol to the runtime's library; total frames default to the last covered frame.
inline SymbolDef& symbol(Runtime& rt, const std::string& id, std::vector<LayerDef> layers = {},
                         std::string className = "", int totalFrames = 0) {
    SymbolDef s;
    s.id = id;
    s.className = std::move(className);
    s.file = "fixture";
    s.layers = std::move(layers);
    int last = 1;
    for (auto& l : s.layers)
        for (auto& k : l.keyframes) last = std::max(last, k.start + k.span - 1);
    s.totalFrames = totalFrames > 0 ? totalFrames : last;
    auto& slot = rt.art().mutableSymbols()[id];
    slot = std::move(s);
    return slot;
}

// A one-frame symbol holding a 10 x 10 square at its origin.
inline SymbolDef& square(Runtime& rt, const std::string& id) {
    return symbol(rt, id, {layer({drawing(1, 1, {rect(0, 0, 10, 10)})})});
}

// Frames of the virtual clock at 30 frames a second.
inline void step(Runtime& rt, int frames = 1) {
    for (int i = 0; i < frames; ++i) test::stepFrame(rt);
}

}  // namespace pv::fixture
