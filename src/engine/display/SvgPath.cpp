// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/SvgPath.h"

#include <charconv>
#include <cmath>

namespace pv {
namespace {

// Serves a single run: position, error and segments are not reset. It refers to the text without
// copying it, so the string must outlive the parser.
class PathParser {
public:
    explicit PathParser(const std::string& d) : d_(d) {}

    bool run(std::vector<PathSegment>& out, std::string& error) {
        skipSpace();
        if (pos_ >= d_.size()) return fail("empty path data", error);
        // Spaces are skipped before the end test, so trailing white space ends the loop instead of
        // being read as a command.
        while (skipSpace(), pos_ < d_.size()) {
            char c = d_[pos_];
            if (!isCommand(c)) {
                if (command_ == 0) return fail("path data must start with a move (M or m)", error);
                // Implicit repetition of the previous command; after a move it is a line.
                if (!startsNumber(c)) return fail(std::string("unexpected '") + c + "'", error);
                // Z reads no arguments, so repeating it would leave the position on the same digit
                // and the loop would not end.
                if (command_ == 'Z' || command_ == 'z') return fail("a number cannot follow Z", error);
            } else {
                if (command_ == 0 && c != 'M' && c != 'm')
                    return fail("path data must start with a move (M or m)", error);
                command_ = c;
                ++pos_;
                if (!runCommand(c)) return fail(error_, error);
                continue;
            }
            // command_ itself stays M, so each further pair is a line too: "M 0 0 10 0 10 10"
            // gives a move and two lines.
            char repeat = command_;
            if (repeat == 'M') repeat = 'L';
            if (repeat == 'm') repeat = 'l';
            if (!runCommand(repeat)) return fail(error_, error);
        }
        // Appends to what the caller already has in the list; it does not replace it.
        out.insert(out.end(), segments_.begin(), segments_.end());
        return true;
    }

private:
    static bool isCommand(char c) {
        switch (c) {
        case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v':
        case 'C': case 'c': case 'Q': case 'q': case 'A': case 'a': case 'Z': case 'z':
            return true;
        default:
            return false;
        }
    }
    static bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

    void skipSpace() {
        while (pos_ < d_.size() && isSpace(d_[pos_])) ++pos_;
    }
    void skipSeparator() {
        skipSpace();
        if (pos_ < d_.size() && d_[pos_] == ',') {
            ++pos_;
            skipSpace();
        }
    }
    // A position recorded by failHere takes precedence over the current one. Positions count from
    // 1, which leaves 0 free to mean that none was recorded.
    bool fail(const std::string& what, std::string& error) {
        error = what + " at character " + std::to_string(failPos_ ? failPos_ : pos_ + 1);
        return false;
    }
    bool failHere(const std::string& what) {
        error_ = what;
        failPos_ = pos_ + 1;
        return false;
    }

    // Scans the extent of the number first, then converts exactly that range. A sign or a second
    // dot ends a number, so "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5. On failure the
    // position stays at the number's start, which is where the error points: "M 0 L 1 1" fails at
    // character 5.
    bool number(double& v) {
        skipSeparator();
        std::size_t start = pos_, i = pos_;
        if (i < d_.size() && (d_[i] == '+' || d_[i] == '-')) ++i;
        std::size_t digits = 0;
        while (i < d_.size() && d_[i] >= '0' && d_[i] <= '9') ++i, ++digits;
        if (i < d_.size() && d_[i] == '.') {
            ++i;
            while (i < d_.size() && d_[i] >= '0' && d_[i] <= '9') ++i, ++digits;
        }
        if (digits == 0) return failHere("expected a number");
        if (i < d_.size() && (d_[i] == 'e' || d_[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < d_.size() && (d_[j] == '+' || d_[j] == '-')) ++j;
            // The exponent counts only if a digit follows; otherwise the "e" is left unread for
            // the main loop, which rejects it.
            if (j < d_.size() && d_[j] >= '0' && d_[j] <= '9') {
                while (j < d_.size() && d_[j] >= '0' && d_[j] <= '9') ++j;
                i = j;
            }
        }
        // from_chars takes no leading '+'.
        std::size_t from = (d_[start] == '+') ? start + 1 : start;
        auto res = std::from_chars(d_.data() + from, d_.data() + i, v);
        if (res.ec != std::errc() || res.ptr != d_.data() + i || !std::isfinite(v))
            return failHere("number out of range");
        pos_ = i;
        return true;
    }
    // Reads a single character, so flags may be written without separators: in "A 5 5 0 0110 0"
    // the flags are 0 and 1 and the end point is 10, 0.
    bool flag(bool& f) {
        skipSeparator();
        if (pos_ < d_.size() && (d_[pos_] == '0' || d_[pos_] == '1')) {
            f = d_[pos_] == '1';
            ++pos_;
            return true;
        }
        return failHere("expected an arc flag (0 or 1)");
    }
    bool point(Point& p, bool relative) {
        if (!number(p.x) || !number(p.y)) return false;
        if (relative) {
            p.x += cur_.x;
            p.y += cur_.y;
        }
        return true;
    }

    void moveTo(Point p) {
        segments_.push_back({PathSegment::Kind::MoveTo, {}, {}, p});
        // The subpath start is kept apart from the current point because Close returns to it.
        cur_ = start_ = p;
        hasCurrent_ = true;
    }
    void lineTo(Point p) {
        segments_.push_back({PathSegment::Kind::LineTo, {}, {}, p});
        cur_ = p;
    }
    void cubicTo(Point c1, Point c2, Point p) {
        segments_.push_back({PathSegment::Kind::CubicTo, c1, c2, p});
        cur_ = p;
    }
    // Raises the quadratic curve to an equal cubic by placing each control point two thirds of the
    // way from an end point to q. From 0,0 with q 3,6 and end 6,0 the control points are 2,4 and
    // 4,4.
    void quadTo(Point q, Point p) {
        Point c1{cur_.x + 2.0 / 3.0 * (q.x - cur_.x), cur_.y + 2.0 / 3.0 * (q.y - cur_.y)};
        Point c2{p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)};
        cubicTo(c1, c2, p);
    }
    void arcTo(double rx, double ry, double rotationDeg, bool large, bool sweep, Point p);

    // One set of arguments of command c.
    bool runCommand(char c) {
        bool rel = c >= 'a' && c <= 'z';
        char k = static_cast<char>(rel ? c - 'a' + 'A' : c);
        Point p, c1, c2;
        double v = 0;
        switch (k) {
        case 'M':
            // A relative move at the very start has no current point to add to, so it is taken as
            // absolute.
            if (!point(p, rel && hasCurrent_)) return false;
            moveTo(p);
            return true;
        case 'Z':
            if (hasCurrent_) {
                segments_.push_back({PathSegment::Kind::Close, {}, {}, start_});
                // A drawing command straight after Z continues from the subpath start, without a
                // new move segment.
                cur_ = start_;
            }
            return true;
        default:
            break;
        }
        if (!hasCurrent_) return failHere("a drawing command needs a move first");
        switch (k) {
        case 'L':
            if (!point(p, rel)) return false;
            lineTo(p);
            break;
        case 'H':
            if (!number(v)) return false;
            lineTo({rel ? cur_.x + v : v, cur_.y});
            break;
        case 'V':
            if (!number(v)) return false;
            lineTo({cur_.x, rel ? cur_.y + v : v});
            break;
        case 'C':
            // The current point changes only in cubicTo, so all three relative points are offsets
            // from the start of the curve.
            if (!point(c1, rel) || !point(c2, rel) || !point(p, rel)) return false;
            cubicTo(c1, c2, p);
            break;
        case 'Q':
            if (!point(c1, rel) || !point(p, rel)) return false;
            quadTo(c1, p);
            break;
        case 'A': {
            double rx = 0, ry = 0, rot = 0;
            bool large = false, sweep = false;
            if (!number(rx) || !number(ry) || !number(rot) || !flag(large) || !flag(sweep) || !point(p, rel))
                return false;
            arcTo(rx, ry, rot, large, sweep, p);
            break;
        }
        default:
            return failHere("unknown command");
        }
        return true;
    }

    const std::string& d_;
    std::size_t pos_ = 0;
    std::size_t failPos_ = 0;
    std::string error_;
    char command_ = 0;
    std::vector<PathSegment> segments_;
    Point cur_, start_;
    bool hasCurrent_ = false;
};

// Elliptical arc from the current point to p, as cubic curves of at most a quarter turn each
// (the endpoint-to-centre conversion of the SVG arc definition).
void PathParser::arcTo(double rx, double ry, double rotationDeg, bool large, bool sweep, Point p) {
    Point p0 = cur_;
    if (p0.x == p.x && p0.y == p.y) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        lineTo(p);
        return;
    }
    double phi = rotationDeg * M_PI / 180.0;
    double cs = std::cos(phi), sn = std::sin(phi);
    double dx = (p0.x - p.x) / 2, dy = (p0.y - p.y) / 2;
    double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    // A value above 1 means the ellipse is too small to reach both points. Both radii then grow by
    // its square root: for points 10 apart and radii of 3 it is 25/9, so the radii become 5.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can push the quotient just below zero when the radii barely fit; the clamp keeps
    // the square root from giving NaN.
    double coef = (den == 0) ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two centres fit the same end points and radii; the sign picks the one that matches the
    // flags.
    if (large == sweep) coef = -coef;
    double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
    double cx = cs * cxp - sn * cyp + (p0.x + p.x) / 2;
    double cy = sn * cxp + cs * cyp + (p0.y + p.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry;
    double vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    double theta = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // atan2 gives the turn between -pi and pi, and the sweep flag fixes its direction. A turn of
    // pi/2 with sweep off becomes -3pi/2, the long way round.
    if (!sweep && delta > 0) delta -= 2 * M_PI;
    if (sweep && delta < 0) delta += 2 * M_PI;

    // The small tolerance stops rounding from adding a piece to an exact multiple of a quarter
    // turn. A half circle from 0,0 to 10,0 with radius 5 gives 2 pieces.
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9)));
    double step = delta / n;
    // Length of the control arms on the unit circle for one piece; it carries the sign of the
    // step, so both directions use the same formulas.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    // Takes a unit circle point to the path by scaling, rotating and shifting it to the centre.
    auto map = [&](double u, double v) {
        return Point{cx + rx * cs * u - ry * sn * v, cy + rx * sn * u + ry * cs * v};
    };
    for (int i = 0; i < n; ++i) {
        double t1 = theta + i * step, t2 = t1 + step;
        double c1u = std::cos(t1) - k * std::sin(t1), c1v = std::sin(t1) + k * std::cos(t1);
        double c2u = std::cos(t2) + k * std::sin(t2), c2v = std::sin(t2) - k * std::cos(t2);
        // The last piece ends on the given point itself, so rounding does not shift the start of
        // the next command.
        Point end = (i == n - 1) ? p : map(std::cos(t2), std::sin(t2));
        cubicTo(map(c1u, c1v), map(c2u, c2v), end);
    }
}

}  // namespace

bool parseSvgPath(const std::string& data, std::vector<PathSegment>& out, std::string& error) {
    PathParser parser(data);
    return parser.run(out, error);
}

}  // namespace pv
