// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtDocumentReader.h"

#include <algorithm>
#include <cmath>

#include "engine/art/ArtDrawing.h"

namespace pv {

void ArtDocumentReader::read(const ArtValue& doc, std::vector<SymbolDef>& symbols) {
    ArtPlace place;
    place.file = file_;
    if (!doc.isObject()) artFail(place, "", "expected a JSON object at the top, got " + jsonKindName(doc));
    ArtFields f(doc, place, "");
    f.allowOnly({"format", "symbols"});
    std::string format = f.string("format");
    if (format != ArtFormat)
        f.fail("format", "expected " + inQuotes(ArtFormat) + ", got " + inQuotes(format));
    f.require("symbols");
    const ArtValue* syms = f.object("symbols");
    symbols.reserve(symbols.size() + syms->size());
    for (const ArtMember& m : syms->members()) {
        if (m.key.empty()) artFail(place, "symbols", "a symbol id must not be empty");
        symbols.push_back(symbol(std::string(m.key), m.value));
    }
}

SymbolDef ArtDocumentReader::symbol(const std::string& id, const ArtValue& v) {
    ArtPlace place;
    place.file = file_;
    place.symbol = id;
    ArtFields f(v, place, "");
    f.allowOnly({"class", "role", "layers", "labels", "stops", "frames"});
    SymbolDef s;
    s.id = id;
    s.file = file_;
    s.className = f.string("class", "");
    std::string role = f.string("role", "");
    if (!role.empty() && role != "overlay") f.fail("role", "unknown role " + inQuotes(role) + " (overlay)");
    s.overlay = role == "overlay";
    if (const ArtValue* layers = f.array("layers")) {
        int index = 0;
        for (const ArtValue& l : *layers) {
            ArtPlace lp = place;
            lp.layerIndex = ++index;
            s.layers.push_back(layer(l, lp));
        }
    }
    int lastCovered = 1;
    for (const LayerDef& l : s.layers)
        for (const KeyframeDef& k : l.keyframes) lastCovered = std::max(lastCovered, k.start + k.span - 1);
    s.totalFrames = lastCovered;
    if (f.find("frames")) {
        s.totalFrames = f.integer("frames");
        if (s.totalFrames < 1) f.fail("frames", "a symbol has at least 1 frame, got " + std::to_string(s.totalFrames));
        if (s.totalFrames < lastCovered)
            f.fail("frames", std::to_string(s.totalFrames) + " frames, but keyframes cover frames up to " +
                                 std::to_string(lastCovered));
    }
    readLabels(f, s, place);
    readStops(f, s);
    return s;
}

void ArtDocumentReader::readLabels(const ArtFields& f, SymbolDef& s, const ArtPlace& place) {
    const ArtValue* labels = f.object("labels");
    if (!labels) return;
    // The reverse map, from frame to label, exists only to find two labels on one frame.
    std::map<int, std::string> byFrame;
    for (const ArtMember& m : labels->members()) {
        std::string label(m.key);
        if (label.empty()) f.fail("labels", "a label must not be empty");
        int frame = jsonInteger(m.value, place, "labels");
        if (frame < 1) f.fail("labels", "label " + inQuotes(label) + " on frame " + std::to_string(frame) + ", before frame 1");
        if (frame > s.totalFrames)
            f.fail("labels", "label " + inQuotes(label) + " on frame " + std::to_string(frame) +
                                 ", past the last frame " + std::to_string(s.totalFrames));
        // On a clash emplace keeps the first entry, so `other` holds the earlier label for the
        // message.
        auto [other, fresh] = byFrame.emplace(frame, label);
        if (!fresh)
            f.fail("labels", "two labels on frame " + std::to_string(frame) + ": " + inQuotes(other->second) + " and " +
                                 inQuotes(label));
        s.labels.emplace(label, frame);
    }
}

void ArtDocumentReader::readStops(const ArtFields& f, SymbolDef& s) {
    const ArtValue* stops = f.array("stops");
    if (!stops) return;
    for (const ArtValue& v : *stops) {
        int frame = jsonInteger(v, f.place(), "stops");
        if (frame < 1 || frame > s.totalFrames)
            f.fail("stops", "stop on frame " + std::to_string(frame) + ", outside frames 1 to " +
                                std::to_string(s.totalFrames));
        s.stops.push_back(frame);
    }
    // Sorted first because unique() drops only adjacent repeats: 9, 3, 3 becomes 3, 9.
    std::sort(s.stops.begin(), s.stops.end());
    s.stops.erase(std::unique(s.stops.begin(), s.stops.end()), s.stops.end());
}

LayerDef ArtDocumentReader::layer(const ArtValue& v, ArtPlace place) {
    ArtFields f(v, place, "layers");
    f.allowOnly({"name", "keyframes"});
    LayerDef l;
    l.name = f.string("name", "");
    place.layerName = l.name;  // f names the layer from here on
    if (const ArtValue* kfs = f.array("keyframes")) {
        int index = 0;
        for (const ArtValue& k : *kfs) {
            ArtPlace kp = place;
            kp.keyframeIndex = ++index;
            l.keyframes.push_back(keyframe(k, kp));
        }
    }
    // Keyframes may be written in any order; this call sorts them as well as checking them.
    checkKeyframeOrder(l.keyframes, place);
    return l;
}

KeyframeDef ArtDocumentReader::keyframe(const ArtValue& v, ArtPlace& place) {
    // The frame comes first, so that every later message can name it.
    ArtFields at(v, place, "keyframes");
    KeyframeDef k;
    if (at.find("frame")) {
        k.start = at.integer("frame");
        if (k.start < 1) at.fail("frame", "keyframe on frame " + std::to_string(k.start) + ", before frame 1");
        place.frame = k.start;
    }
    at.allowOnly({"frame", "span", "motion", "instances", "drawing"});
    at.require("frame");
    k.span = at.integer("span", 1);
    if (k.span < 1) at.fail("span", "span " + std::to_string(k.span) + " is below 1");
    if (k.start + k.span - 1 > MaxInteger)
        at.fail("span", "the keyframe ends past frame " + std::to_string(MaxInteger));
    k.motion = at.boolean("motion", false);
    if (const ArtValue* insts = at.array("instances"))
        for (const ArtValue& i : *insts) k.instances.push_back(instance(i, place));
    for (const InstanceDef& i : k.instances) {
        if (i.maskName.empty()) continue;
        if (i.maskName == i.name)
            artFail(place, "mask", "instance " + inQuotes(i.name) + " cannot be its own mask");
        bool found = std::any_of(k.instances.begin(), k.instances.end(),
                                 [&](const InstanceDef& o) { return &o != &i && o.name == i.maskName; });
        if (!found) artFail(place, "mask", "no sibling instance named " + inQuotes(i.maskName) + " on this keyframe");
    }
    if (const ArtValue* drawing = at.array("drawing")) {
        ArtDrawingReader reader(place, baseDir_, images_);
        reader.read(*drawing, k);
    }
    return k;
}

InstanceDef ArtDocumentReader::instance(const ArtValue& v, const ArtPlace& place) {
    ArtFields f(v, place, "instances");
    f.allowOnly({"symbol", "name", "x", "y", "scaleX", "scaleY", "scale", "rotation", "alpha", "visible",
                 "mouseEnabled", "mouseChildren", "buttonMode", "blend", "cacheAsBitmap", "mask", "filters"});
    InstanceDef i;
    i.symbol = f.string("symbol");
    if (i.symbol.empty()) f.fail("symbol", "a symbol id must not be empty");
    i.name = f.string("name", "");
    i.x = f.number("x", 0);
    i.y = f.number("y", 0);
    auto scaleNumber = [&f](std::string_view key, double def) {
        double v = f.number(key, def);
        if (std::fabs(v) > MaxScale)
            f.fail(key, f.require(key).dump() + " is out of range (at most " +
                            std::to_string(static_cast<int>(MaxScale)) + " in size)");
        return v;
    };
    double scale = scaleNumber("scale", 1);
    i.scaleX = scaleNumber("scaleX", scale);
    i.scaleY = scaleNumber("scaleY", scale);
    i.rotation = f.number("rotation", 0);
    i.alpha = unitNumber(f, "alpha", 1);
    i.visible = f.boolean("visible", true);
    i.mouseEnabled = f.boolean("mouseEnabled", true);
    i.mouseChildren = f.boolean("mouseChildren", true);
    i.buttonMode = f.boolean("buttonMode", false);
    std::string blend = f.string("blend", "normal");
    if (blend == "normal")
        i.blend = BlendMode::Normal;
    else if (blend == "layer")
        i.blend = BlendMode::Layer;
    else if (blend == "erase")
        i.blend = BlendMode::Erase;
    else
        f.fail("blend", "unknown blend " + inQuotes(blend) + " (normal, layer, erase)");
    i.cacheAsBitmap = f.boolean("cacheAsBitmap", false);
    i.maskName = f.string("mask", "");
    if (const ArtValue* filters = f.array("filters"))
        for (const ArtValue& fl : *filters) i.filters.push_back(filter(fl, place));
    return i;
}

// The type is read first because it decides which keys are allowed: "strength" is accepted on a
// glow and refused on a blur. Fields left out keep the defaults of a new Filter.
Filter ArtDocumentReader::filter(const ArtValue& v, const ArtPlace& place) {
    ArtFields f(v, place, "filters", "filters.");
    std::string type = f.string("type");
    Filter out;
    if (type == "glow") {
        f.allowOnly({"type", "color", "alpha", "blurX", "blurY", "strength", "quality"});
        out.kind = Filter::Kind::Glow;
        // The colour's own alpha and the "alpha" field multiply: "#ff000080" with alpha 0.5 gives
        // about 0.25.
        Paint p = f.color("color", Paint{out.color, 1});
        out.color = p.color;
        out.alpha = p.alpha * unitNumber(f, "alpha", 1);
        out.strength = f.number("strength", out.strength);
        if (out.strength < 0) f.fail("strength", "must not be negative");
    } else if (type == "blur") {
        f.allowOnly({"type", "blurX", "blurY", "quality"});
        out.kind = Filter::Kind::Blur;
    } else {
        f.fail("type", "unknown filter type " + inQuotes(type) + " (glow, blur)");
    }
    // Shared by both types, whose key lists each include these fields.
    out.blurX = f.number("blurX", out.blurX);
    out.blurY = f.number("blurY", out.blurY);
    if (out.blurX < 0) f.fail("blurX", "must not be negative");
    if (out.blurY < 0) f.fail("blurY", "must not be negative");
    out.quality = f.integer("quality", out.quality);
    if (out.quality < 1 || out.quality > 3) f.fail("quality", "expected 1, 2 or 3");
    return out;
}

// Sorts the layer's keyframes by start frame, then compares each with the one after it. Gaps
// between keyframes are accepted unless the earlier one has motion.
void ArtDocumentReader::checkKeyframeOrder(std::vector<KeyframeDef>& keyframes, ArtPlace place) {
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const KeyframeDef& a, const KeyframeDef& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        const KeyframeDef& k = keyframes[i];
        int end = k.start + k.span - 1;
        place.frame = k.start;
        // After sorting, i no longer tells the position in the document, so the index is cleared
        // and the frame locates the error.
        place.keyframeIndex = 0;
        // A keyframe on frame 1 with span 5 ends on frame 5, so the next may start on 6 but not on
        // 5. Two keyframes on one frame fail here too.
        if (i + 1 < keyframes.size() && keyframes[i + 1].start <= end) {
            ArtPlace next = place;
            next.frame = keyframes[i + 1].start;
            artFail(next, "frame", "overlaps the keyframe on frames " + std::to_string(k.start) + " to " +
                                       std::to_string(end));
        }
        if (!k.motion) continue;
        // Motion runs towards the following keyframe, which must start right after this one ends.
        // The last keyframe is refused first, because the test below reads keyframes[i + 1].
        if (i + 1 == keyframes.size())
            artFail(place, "motion", "motion needs a keyframe on frame " + std::to_string(end + 1) +
                                         ", and none follows on this layer");
        if (keyframes[i + 1].start != end + 1)
            artFail(place, "motion", "motion needs the next keyframe on frame " + std::to_string(end + 1) +
                                         ", it is on frame " + std::to_string(keyframes[i + 1].start));
    }
}

}  // namespace pv
