// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The in-memory art library: symbols with layers of keyframes, as loaded and validated
// from the JSON files described in docs/art-format.md.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"
#include "engine/display/Voice.h"

namespace pv {

// A placed instance of another symbol on a keyframe.
struct InstanceDef {
    std::string symbol;  // symbol id
    std::string name;    // instance name ("" = unnamed)
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    // false: the whole subtree answers the pointer as this instance (with mouseEnabled false
    // too, a press passes through it and all its children to what lies beneath).
    bool mouseChildren = true;
    bool buttonMode = false;
    BlendMode blend = BlendMode::Normal;
    bool cacheAsBitmap = false;
    std::vector<Filter> filters;
    // The name of a sibling instance on the same frame used as this one's mask, or "".
    std::string maskName;
};

// A named text field placed on a keyframe (a text primitive with a "name").
struct TextDef {
    std::string name;
    double x = 0, y = 0, width = 100, height = 30;
    std::string text;
    double size = 20;
    std::uint32_t color = 0;
    double alpha = 1;  // from a "#rrggbbaa" colour
    TextAlign align = TextAlign::Left;
    bool bold = false;
    std::optional<VoiceDef> voice;
};

struct KeyframeDef {
    int start = 1;  // first frame (from 1)
    int span = 1;   // frames covered, >= 1
    // Motion: instance transforms are interpolated towards the next keyframe of the layer,
    // matching instances by (name, symbol), over this keyframe's span.
    bool motion = false;
    std::vector<InstanceDef> instances;
    // The unnamed primitives of this keyframe, as one command list (one Shape child).
    std::vector<GraphicsCommand> drawing;
    // Their bounds, found by the first shape made from them that needs them, for all.
    Graphics::SharedBounds drawingBounds = std::make_shared<std::optional<Graphics::BoundsWalk>>();
    std::vector<TextDef> texts;
    // The voices of the spoken prompts in the drawing, in drawing order.
    std::vector<VoiceDef> voices;
    bool empty() const { return instances.empty() && drawing.empty() && texts.empty(); }
};

struct LayerDef {
    std::string name;
    std::vector<KeyframeDef> keyframes;  // sorted by start, non-overlapping
    // The keyframe covering the frame, or nullptr (an empty stretch of the layer).
    const KeyframeDef* keyframeAt(int frame) const;
};

struct SymbolDef {
    std::string id;
    std::string className;  // "" = plain Clip
    std::string file;       // file it came from (for messages)
    // Declared role "overlay": a hint, hand, arrow, sparkle, speech bubble or decoration drawn
    // over a game, whose instances the art places so that they pass the pointer through.
    bool overlay = false;
    // Bottom layer first (stacking order).
    std::vector<LayerDef> layers;
    std::map<std::string, int> labels;  // label -> frame
    int totalFrames = 1;
    // Frames on which the playhead stops when it enters them (the art's stop actions), e.g.
    // {1} for a clip that rests on its first frame until code moves it.
    std::vector<int> stops;
    // Frame of a label, or 0.
    int frameOf(const std::string& label) const;
};

class ArtLibrary {
public:
    // The symbol, or nullptr.
    const SymbolDef* find(const std::string& id) const;
    const std::map<std::string, SymbolDef>& symbols() const { return symbols_; }
    // The directory the library was loaded from (images/ and sounds/ live below it).
    const std::string& baseDir() const { return baseDir_; }

    // Engine internals: filled by the loader.
    std::map<std::string, SymbolDef>& mutableSymbols() { return symbols_; }
    void setBaseDir(std::string d) { baseDir_ = std::move(d); }

private:
    std::map<std::string, SymbolDef> symbols_;
    std::string baseDir_;
};

}  // namespace pv
