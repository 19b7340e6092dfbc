// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Graphics: the drawing command list of a Shape, in order.
//
// Lines: each lineTo (and curveTo) segment is drawn on its own, in order, over what the
// shape drew before, with the line style in force. So appending a segment changes only
// the pixels under it, which lets the renderer update a cached drawing with the new
// segment alone (the painting screens append one at every pointer move).
// Fills: beginFill ... endFill encloses filled figures (rect, circle, path, ...). A figure
// drawn while a line style is set is also outlined.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geom.h"

namespace pv {

class BitmapData;

// 0xRRGGBB colour with a separate alpha in [0, 1].
struct Paint {
    std::uint32_t color = 0x000000;
    double alpha = 1;
};

struct GradientStop {
    double offset = 0;  // 0..1
    Paint paint;
};

struct Gradient {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    // Linear: from (x1, y1) to (x2, y2). Radial: centre (x1, y1), radius r.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    std::vector<GradientStop> stops;
};

enum class TextAlign { Left, Center, Right };

struct GraphicsCommand {
    enum class Kind {
        LineStyle,   // width, paint; width 0 = no line ("none")
        NoLine,
        BeginFill,   // paint
        BeginGradientFill,  // gradient
        EndFill,
        MoveTo,      // x, y
        LineTo,      // x, y
        CurveTo,     // quadratic: cx, cy (control) then x, y
        Rect,        // x, y, w, h
        RoundRect,   // x, y, w, h, r (corner radius)
        Circle,      // x, y (centre), r
        Ellipse,     // x, y (centre), w = rx, h = ry
        Polygon,     // points
        Path,        // svg path data in text
        Text,        // x, y, w, h box; text, fontSize, paint, align, bold
        Image        // x, y, w, h; image (drawn scaled into the box)
    };
    Kind kind;
    double x = 0, y = 0, w = 0, h = 0, r = 0, cx = 0, cy = 0;
    double width = 0;  // line width
    Paint paint;
    Gradient gradient;
    std::vector<Point> points;
    std::string text;  // path data or text
    double fontSize = 20;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    std::shared_ptr<const BitmapData> image;
};

class Graphics {
public:
    // Round caps and joins always (the runtime's only line style).
    void lineStyle(double width, std::uint32_t color, double alpha = 1);
    void noLine();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginGradientFill(Gradient g);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double cx, double cy, double rx, double ry);
    void drawPolygon(std::vector<Point> pts);
    // SVG path data (M, L, H, V, C, Q, A, Z and their relative forms). Returns false, and
    // draws nothing, when the data does not parse.
    bool drawPath(const std::string& svgPathData);
    void drawText(double x, double y, double w, double h, std::string text, double fontSize,
                  std::uint32_t color, TextAlign align = TextAlign::Left, bool bold = false);
    void drawImage(std::shared_ptr<const BitmapData> image, double x, double y, double w, double h);
    void clear();
    // Replaces the whole list (art drawings); counts as a clear for renderer caches.
    void setCommands(std::vector<GraphicsCommand> commands);
    // The bounds walk over the list: the area covered so far and the line width and pen in
    // force at its end, so that appended lines extend a cached walk in place (the painting
    // screens).
    struct BoundsWalk {
        Rect area;
        double lineWidth = 0;
        Point pen;
        // Takes a line style, move or line; false, changing nothing, for any other command.
        bool line(const GraphicsCommand& c);
    };
    // Bounds found once for every list made from one piece of art.
    using SharedBounds = std::shared_ptr<std::optional<BoundsWalk>>;
    // The same, for a list that many shapes show (the shapes made from one art keyframe): the
    // first of them that needs the bounds finds them for all (a stroked curve's are dear).
    // Any later change to this list leaves the shared bounds alone.
    void setCommands(std::vector<GraphicsCommand> commands, SharedBounds shared);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Bumped by clear(): a renderer cache knows the list was not merely appended to.
    std::uint64_t generation() const { return generation_; }
    // Bounds in local space, strokes included (half the line width around lines).
    Rect bounds() const;
    // Point inside a filled figure, or within half the line width of a drawn line.
    bool hitTest(Point p) const;

    // Called on every change (the owning Shape bumps its revision).
    void setOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

private:
    void push(GraphicsCommand c);
    void changed();
    std::vector<GraphicsCommand> commands_;
    std::uint64_t generation_ = 1;
    std::function<void()> onChange_;
    mutable bool boundsValid_ = false;
    mutable BoundsWalk bounds_;
    SharedBounds sharedBounds_;
};

}  // namespace pv
