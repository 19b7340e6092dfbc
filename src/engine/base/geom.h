// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Plain geometry used throughout the engine: points, rectangles, 2D affine matrices.
#pragma once

#include <algorithm>
#include <cmath>

namespace pv {

struct Point {
    double x = 0;
    double y = 0;
};

// Axis-aligned rectangle. width/height < 0 never occur; an "empty" rect has no area
// and, when `valid` is false, no position either (the bounds of nothing).
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool valid = false;

    static Rect of(double x, double y, double w, double h) { return {x, y, w, h, true}; }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const {
        return valid && px >= x && px <= x + width && py >= y && py <= y + height;
    }
    bool intersects(const Rect& o) const {
        return valid && o.valid && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    Rect united(const Rect& o) const {
        if (!valid) return o;
        if (!o.valid) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return of(l, t, r - l, b - t);
    }
    Rect intersected(const Rect& o) const {
        if (!intersects(o)) return {};
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return of(l, t, r - l, b - t);
    }
};

// Affine matrix mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty), as in classic 2D runtimes.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // x, y, scale and rotation in degrees, applied as scale, then rotate, then translate.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: first o, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Bounding box of a rectangle after this transform.
    Rect applyBounds(const Rect& r) const {
        if (!r.valid) return {};
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return Rect::of(l, t, rr - l, bb - t);
    }
};

}  // namespace pv
