// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtDrawing.h"

#include "engine/base/Messages.h"

#include <cmath>
#include <filesystem>

#include "engine/display/SvgPath.h"

namespace pv {

using Kind = GraphicsCommand::Kind;

namespace {

GraphicsCommand command(Kind k) {
    GraphicsCommand c;
    c.kind = k;
    return c;
}

}  // namespace

// The message fetches the value again with require, which is sound only while def itself lies in
// 0..1: a value that fails the test then came from the document.
double unitNumber(const ArtFields& f, std::string_view key, double def) {
    double v = f.number(key, def);
    if (v < 0 || v > 1) f.fail(key, "value " + f.require(key).dump() + " outside 0..1");
    return v;
}

// Zero passes. An absent key throws, as the number overload without a default is used.
double sizeNumber(const ArtFields& f, std::string_view key) {
    double v = f.number(key);
    if (v < 0) f.fail(key, "must not be negative, got " + f.require(key).dump());
    return v;
}

void ArtDrawingReader::read(const ArtValue& drawing, KeyframeDef& kf) {
    for (const ArtValue& p : drawing) primitive(p, kf);
}

// The type is read before any allowOnly because the permitted keys depend on it. "drawing" is the
// key named in the message when the primitive is not an object.
void ArtDrawingReader::primitive(const ArtValue& p, KeyframeDef& kf) {
    ArtFields f(p, place_, "drawing");
    std::string type = f.string("type");
    if (type == "text") {
        // Text gets the whole keyframe, as it may go to kf.texts instead of kf.drawing.
        text(f, kf);
    } else if (type == "image") {
        image(f, kf.drawing);
    } else if (type == "rect" || type == "roundRect" || type == "circle" || type == "ellipse" ||
               type == "polygon" || type == "path" || type == "line") {
        figure(f, type, kf.drawing);
    } else {
        f.fail("type", "unknown primitive type " + inQuotes(type) +
                           " (rect, roundRect, circle, ellipse, polygon, path, line, text, image)");
    }
}

void ArtDrawingReader::figure(const ArtFields& f, const std::string& type, std::vector<GraphicsCommand>& out) {
    GraphicsCommand c;
    if (type == "rect" || type == "roundRect") {
        if (type == "rect")
            f.allowOnly({"type", "fill", "fillAlpha", "stroke", "x", "y", "width", "height"});
        else
            f.allowOnly({"type", "fill", "fillAlpha", "stroke", "x", "y", "width", "height", "radius"});
        c.kind = type == "rect" ? Kind::Rect : Kind::RoundRect;
        c.x = f.number("x", 0);
        c.y = f.number("y", 0);
        c.w = sizeNumber(f, "width");
        c.h = sizeNumber(f, "height");
        if (type == "roundRect") c.r = sizeNumber(f, "radius");
    } else if (type == "circle") {
        f.allowOnly({"type", "fill", "fillAlpha", "stroke", "cx", "cy", "r"});
        c.kind = Kind::Circle;
        c.x = f.number("cx", 0);
        c.y = f.number("cy", 0);
        c.r = sizeNumber(f, "r");
    } else if (type == "ellipse") {
        f.allowOnly({"type", "fill", "fillAlpha", "stroke", "cx", "cy", "rx", "ry"});
        c.kind = Kind::Ellipse;
        c.x = f.number("cx", 0);
        c.y = f.number("cy", 0);
        c.w = sizeNumber(f, "rx");
        c.h = sizeNumber(f, "ry");
    } else if (type == "polygon") {
        f.allowOnly({"type", "fill", "fillAlpha", "stroke", "points"});
        c.kind = Kind::Polygon;
        c.points = points(f);
    } else if (type == "path") {
        f.allowOnly({"type", "fill", "fillAlpha", "stroke", "d"});
        c.kind = Kind::Path;
        c.text = f.string("d");
        std::vector<PathSegment> segments;
        std::string error;
        if (!parseSvgPath(c.text, segments, error)) f.fail("d", "bad path data: " + error);
        // Relative moves add up: the points they reach are bounded like any other number.
        for (const PathSegment& s : segments)
            for (Point p : {s.c1, s.c2, s.to})
                if (std::fabs(p.x) > MaxNumber || std::fabs(p.y) > MaxNumber)
                    f.fail("d", "the path reaches (" + ArtValue::floating(p.x).dump() + ", " +
                                    ArtValue::floating(p.y).dump() + "), out of range (at most " +
                                    std::to_string(MaxInteger) + " in size)");
    } else {  // line: a stroke from (x1, y1) to (x2, y2)
        f.allowOnly({"type", "stroke", "x1", "y1", "x2", "y2"});
        f.require("stroke");
        GraphicsCommand from = command(Kind::MoveTo), to = command(Kind::LineTo);
        from.x = f.number("x1");
        from.y = f.number("y1");
        to.x = f.number("x2");
        to.y = f.number("y2");
        setLine(f, out);
        out.push_back(std::move(from));
        out.push_back(std::move(to));
        return;
    }
    setLine(f, out);
    bool filled = beginFill(f, out);
    if (!filled && !f.find("stroke")) {
        // Invisible, but still there for bounds and hit tests.
        GraphicsCommand clear = command(Kind::BeginFill);
        clear.paint = {0x000000, 0};
        out.push_back(std::move(clear));
        filled = true;
    }
    out.push_back(std::move(c));
    if (filled) out.push_back(command(Kind::EndFill));
}

// NoLine is emitted only if an earlier figure left a line on. A stroked rect followed by two plain
// ones gives LineStyle, NoLine and then nothing. A figure with a stroke emits its LineStyle even
// when it equals the one before.
void ArtDrawingReader::setLine(const ArtFields& f, std::vector<GraphicsCommand>& out) {
    const ArtValue* s = f.object("stroke");
    if (!s) {
        if (lineOn_) out.push_back(command(Kind::NoLine));
        lineOn_ = false;
        return;
    }
    // The prefix makes faults inside the object name the nested key, such as "stroke.width".
    ArtFields stroke(*s, place_, f.keyName("stroke"), f.keyName("stroke") + ".");
    stroke.allowOnly({"width", "color", "alpha"});
    GraphicsCommand c = command(Kind::LineStyle);
    c.width = stroke.number("width", 1);
    if (c.width < 0) stroke.fail("width", "must not be negative, got " + stroke.require("width").dump());
    c.paint = stroke.color("color", Paint{0x000000, 1});
    // The colour's own alpha and the "alpha" key multiply: 0.5 and 0.5 give 0.25.
    c.paint.alpha *= unitNumber(stroke, "alpha", 1);
    out.push_back(std::move(c));
    lineOn_ = true;
}

bool ArtDrawingReader::beginFill(const ArtFields& f, std::vector<GraphicsCommand>& out) {
    const ArtValue* fill = f.find("fill");
    // Read before the fill is looked at, so a value outside 0..1 is reported even where there is
    // no fill.
    double alpha = unitNumber(f, "fillAlpha", 1);
    if (!fill) {
        if (f.find("fillAlpha")) f.fail("fillAlpha", "there is no fill to apply it to");
        return false;
    }
    if (fill->isObject()) {
        ArtFields g(*fill, place_, f.keyName("fill"), f.keyName("fill") + ".");
        GraphicsCommand c = command(Kind::BeginGradientFill);
        // A gradient has no alpha of its own here; fillAlpha is passed down and multiplied into
        // each stop.
        c.gradient = gradient(g, alpha);
        out.push_back(std::move(c));
        return true;
    }
    if (!fill->isString())
        f.fail("fill", "expected a colour or a gradient, got " + jsonKindName(*fill));
    GraphicsCommand c = command(Kind::BeginFill);
    // The empty default is never used, since the fill is known to be a string by now.
    c.paint = f.color("fill", {});
    c.paint.alpha *= alpha;
    out.push_back(std::move(c));
    return true;
}

// Reads the geometry and the stops of a fill object. g must have a prefix ending in a dot, because
// the "one of" message cuts the last character to name the fill itself: "fill." becomes "fill".
Gradient ArtDrawingReader::gradient(const ArtFields& g, double alpha) {
    g.allowOnly({"linear", "radial", "stops"});
    Gradient grad;
    const ArtValue* linear = g.array("linear");
    const ArtValue* radial = g.array("radial");
    // Equal null tests catch both bad cases at once, neither key given and both given. After this
    // exactly one pointer is set, which the choice of geom relies on.
    if ((linear != nullptr) == (radial != nullptr))
        artFail(place_, g.prefix().substr(0, g.prefix().size() - 1), "a gradient needs one of \"linear\" or \"radial\"");
    const ArtValue& geom = linear ? *linear : *radial;
    const char* geomKey = linear ? "linear" : "radial";
    std::size_t wanted = linear ? 4 : 3;
    if (geom.size() != wanted)
        g.fail(geomKey, std::string("expected ") + (linear ? "[x1, y1, x2, y2]" : "[cx, cy, r]"));
    double v[4] = {};
    // The size test above keeps geom[i] in bounds, and wanted is at most 4, the length of v.
    for (std::size_t i = 0; i < wanted; ++i) v[i] = jsonNumber(geom[i], place_, g.at(geomKey));
    if (linear) {
        grad.kind = Gradient::Kind::Linear;
        grad.x1 = v[0], grad.y1 = v[1], grad.x2 = v[2], grad.y2 = v[3];
    } else {
        grad.kind = Gradient::Kind::Radial;
        // A radial gradient reuses x1 and y1 for its centre.
        grad.x1 = v[0], grad.y1 = v[1], grad.r = v[2];
        if (grad.r < 0) g.fail(geomKey, "the radius must not be negative");
    }
    const ArtValue* stops = g.array("stops");
    if (!stops || stops->empty()) g.fail("stops", "a gradient needs at least one stop [offset, colour]");
    // Starts at the lowest offset allowed, so the first stop cannot fail the order test. Equal
    // offsets pass: 0, 0.5, 0.5, 1 is accepted, while 0.5, 0.4 is not.
    double last = 0;
    for (const ArtValue& s : *stops) {
        if (!s.isArray() || s.size() != 2) g.fail("stops", "expected [offset, colour], got " + shownValue(s));
        GradientStop stop;
        stop.offset = jsonNumber(s[0], place_, g.at("stops"));
        if (stop.offset < 0 || stop.offset > 1) g.fail("stops", "offset " + s[0].dump() + " outside 0..1");
        if (stop.offset < last) g.fail("stops", "offsets must not decrease");
        last = stop.offset;
        stop.paint = jsonColor(s[1], place_, g.at("stops"));
        stop.paint.alpha *= alpha;
        grad.stops.push_back(stop);
    }
    return grad;
}

std::vector<Point> ArtDrawingReader::points(const ArtFields& f) {
    const ArtValue* pts = f.array("points");
    // array returns null only for an absent key, and require then throws, so pts is not null
    // below.
    if (!pts) f.require("points");
    std::vector<Point> out;
    out.reserve(pts->size());
    for (const ArtValue& p : *pts) {
        if (!p.isArray() || p.size() != 2) f.fail("points", "expected [x, y], got " + shownValue(p));
        out.push_back({jsonNumber(p[0], place_, f.at("points")), jsonNumber(p[1], place_, f.at("points"))});
    }
    // Counted after the loop, so a malformed point is reported ahead of too few points.
    if (out.size() < 3) f.fail("points", "a polygon needs at least 3 points, got " + std::to_string(out.size()));
    return out;
}

std::string ArtDrawingReader::translatedText(const ArtFields& f) {
    std::string shown = f.string("text");
    // Spaces around a text make room for an icon beside it: they stay around the translation.
    std::size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return shown;
    std::size_t last = shown.find_last_not_of(' ');
    std::string core = shown.substr(first, last - first + 1);
    std::string translated = Messages::text(f.string("context", ""), f.string("message", core));
    if (const ArtValue* args = f.object("args")) {
        for (const ArtMember& a : args->members()) {
            if (!a.value.isString()) f.fail("args", "expected an object of strings");
            std::string field(1, '{');
            field.append(a.key).push_back('}');
            std::string filled;
            std::size_t from = 0;
            for (std::size_t at = translated.find(field); at != std::string::npos; at = translated.find(field, from)) {
                filled.append(translated, from, at - from).append(a.value.asString());
                from = at + field.size();
            }
            translated = filled.append(translated, from, std::string::npos);
        }
    }
    std::string out(first, ' ');
    out.append(translated).append(shown.size() - last - 1, ' ');
    return out;
}

std::optional<VoiceDef> ArtDrawingReader::voiceOf(const ArtFields& f) {
    std::string key = f.string("voice", "");
    if (key.empty()) return std::nullopt;
    // A voice key names a file: lower-case letters, digits and dashes only.
    if (key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos || key.front() == '-')
        f.fail("voice", "not a voice file name " + inQuotes(key));
    std::string speak = f.string("speak", "appear");
    if (speak != "appear" && speak != "hold") f.fail("speak", "expected \"hold\", got " + inQuotes(speak));
    return VoiceDef{key, speak == "hold"};
}

void ArtDrawingReader::text(const ArtFields& f, KeyframeDef& kf) {
    f.allowOnly({"type", "x", "y", "width", "height", "text", "size", "color", "align", "bold", "name",
                 "context", "message", "args", "voice", "speak"});
    double x = f.number("x", 0), y = f.number("y", 0);
    double w = sizeNumber(f, "width"), h = sizeNumber(f, "height");
    std::string content = translatedText(f);
    std::optional<VoiceDef> voice = voiceOf(f);
    double size = f.number("size", 20);
    if (size <= 0) f.fail("size", "must be above 0, got " + f.require("size").dump());
    if (size > MaxTextSize)
        f.fail("size", "at most " + std::to_string(static_cast<int>(MaxTextSize)) + ", got " + f.require("size").dump());
    Paint color = f.color("color", Paint{0x000000, 1});
    std::string alignName = f.string("align", "left");
    TextAlign align = TextAlign::Left;
    if (alignName == "center")
        align = TextAlign::Center;
    else if (alignName == "right")
        align = TextAlign::Right;
    else if (alignName != "left")
        f.fail("align", "unknown alignment " + inQuotes(alignName) + " (left, center, right)");
    bool bold = f.boolean("bold", false);
    std::string name = f.string("name", "");
    if (!name.empty()) {
        TextDef t;
        t.name = name;
        t.x = x, t.y = y, t.width = w, t.height = h;
        t.text = std::move(content);
        t.size = size;
        t.color = color.color;
        t.alpha = color.alpha;
        t.align = align;
        t.bold = bold;
        if (voice) t.voice = *voice;
        kf.texts.push_back(std::move(t));
        return;
    }
    if (voice) kf.voices.push_back(*voice);
    GraphicsCommand c = command(Kind::Text);
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.text = std::move(content);
    c.fontSize = size;
    c.paint = color;
    c.align = align;
    c.bold = bold;
    kf.drawing.push_back(std::move(c));
}

void ArtDrawingReader::image(const ArtFields& f, std::vector<GraphicsCommand>& out) {
    f.allowOnly({"type", "src", "x", "y", "width", "height"});
    std::string src = f.string("src");
    std::filesystem::path rel(src);
    // An absolute path is refused because joining it to baseDir_ with the / operator would discard
    // baseDir_.
    if (src.empty() || rel.is_absolute()) f.fail("src", "expected a path relative to the library directory, got " + inQuotes(src));
    std::string full = (std::filesystem::path(baseDir_) / rel).string();
    std::string error;
    // Messages show the path as written in the document, not the joined one. The picture is shared
    // with the cache and so is const.
    std::shared_ptr<const BitmapData> img = images_.load(full, inQuotes(src), error);
    if (!img) f.fail("src", error);
    GraphicsCommand c = command(Kind::Image);
    c.x = f.number("x", 0);
    c.y = f.number("y", 0);
    // Each side falls back to the picture's own pixels separately, without keeping proportions: a
    // 100 x 50 picture given only width 200 becomes 200 x 50. Both sides must be read before img
    // is moved into the command.
    c.w = f.find("width") ? sizeNumber(f, "width") : img->width();
    c.h = f.find("height") ? sizeNumber(f, "height") : img->height();
    c.image = std::move(img);
    out.push_back(std::move(c));
}

}  // namespace pv
