// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/TreeDump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/art/ArtModel.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "host/ObjectPath.h"

namespace pv {

// The order of the tests decides: specific kinds come before isContainer, so an object that is
// both gets the narrower name.
std::string className(const DisplayObject& obj) {
    if (dynamic_cast<const Stage*>(&obj)) return "Stage";
    if (auto clip = dynamic_cast<const Clip*>(&obj)) {
        if (clip->symbol() && !clip->symbol()->className.empty()) return clip->symbol()->className;
        return "Clip";
    }
    if (dynamic_cast<const TextField*>(&obj)) return "TextField";
    if (dynamic_cast<const Shape*>(&obj)) return "Shape";
    if (dynamic_cast<const Bitmap*>(&obj)) return "Bitmap";
    if (obj.isContainer()) return "Container";
    return "DisplayObject";
}

namespace {

// Rounds away float noise so dumps compare cleanly between runs and machines.
double tidy(double v) {
    // Six decimals are kept: 0.30000000000000004 becomes 0.3.
    double r = std::round(v * 1e6) / 1e6;
    // Negative zero equals 0, so -0.0000001, which rounds to it, is written without a minus sign.
    return r == 0 ? 0 : r;
}

nlohmann::json boundsJson(const Rect& r) {
    // Invalid bounds become JSON null, which keeps the "bounds" key and differs from a rectangle
    // of size 0.
    if (!r.valid) return nullptr;
    return {{"x", tidy(r.x)}, {"y", tidy(r.y)}, {"width", tidy(r.width)}, {"height", tidy(r.height)}};
}

nlohmann::json dumpObject(const DisplayObject& obj) {
    nlohmann::json j;
    j["path"] = pathOf(obj);
    j["name"] = obj.name();
    j["class"] = className(obj);
    if (auto clip = dynamic_cast<const Clip*>(&obj)) {
        if (clip->symbol()) j["symbol"] = clip->symbol()->id;
        j["frame"] = clip->currentFrame();
        j["totalFrames"] = clip->totalFrames();
        j["label"] = clip->currentLabel();
        j["playing"] = clip->isPlaying();
    }
    j["visible"] = obj.visible();
    j["alpha"] = tidy(obj.alpha());
    j["x"] = tidy(obj.x());
    j["y"] = tidy(obj.y());
    j["scaleX"] = tidy(obj.scaleX());
    j["scaleY"] = tidy(obj.scaleY());
    j["rotation"] = tidy(obj.rotation());
    j["bounds"] = boundsJson(obj.boundsInStage());
    if (auto text = dynamic_cast<const TextField*>(&obj)) j["text"] = text->text();
    // A drawing's words, as they show in the chosen language.
    if (auto shape = dynamic_cast<const Shape*>(&obj)) {
        std::vector<std::string> texts;
        for (const GraphicsCommand& c : shape->graphics().commands())
            if (c.kind == GraphicsCommand::Kind::Text && (texts.empty() || texts.back() != c.text)) texts.push_back(c.text);
        if (!texts.empty()) j["texts"] = texts;
    }
    if (obj.isContainer()) {
        auto& kids = static_cast<const Container&>(obj).children();
        if (!kids.empty()) {
            nlohmann::json children = nlohmann::json::array();
            for (auto& kid : kids) children.push_back(dumpObject(*kid));
            j["children"] = std::move(children);
        }
    }
    return j;
}

nlohmann::json dumpStage(const Stage& stage) {
    nlohmann::json j = dumpObject(stage);
    j["frameRate"] = stage.frameRate();
    j["quality"] = stage.quality();
    return j;
}

}  // namespace

bool writeTreeDump(const Stage& stage, const std::string& target, std::string& error) {
    // The text is complete before the file is opened, so an exception while building it leaves an
    // existing file as it was.
    std::string text = dumpStage(stage).dump(2) + "\n";
    if (target == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Flushing here brings out write errors, such as a full disk, that would go unseen if the
    // destructor did it. A failed open ends up here too.
    if (!out || !out.flush()) {
        error = "cannot write the tree dump to " + target;
        return false;
    }
    return true;
}

}  // namespace pv
