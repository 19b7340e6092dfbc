/*
 * Parses SVG path data into a flat list of absolute move, line, cubic and close operations, and
 * replays such a list on a Cairo context. The scanner reads the text from left to right, and the
 * parser keeps the current point, the subpath start and the last control point between commands.
 * Relative coordinates, shorthand curves, quadratics and arcs are all resolved while parsing, so
 * appendPath() has just four kinds to handle. A missing number or flag, or an unknown command
 * letter, discards the whole result.
 */
#include "engine/render/SvgPath.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pv {

namespace {

// Keeps a reference to the text, which must outlive it. The at...() tests skip spaces and commas
// but consume nothing else.
class Scanner {
public:
    explicit Scanner(const std::string& s) : s_(s) {}
    void skipSeparators() {
        while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',')) ++i_;
    }
    bool atEnd() { skipSeparators(); return i_ >= s_.size(); }
    bool atCommand() {
        skipSeparators();
        // The letter e is left out because it belongs to number exponents.
        return i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_])) && s_[i_] != 'e' && s_[i_] != 'E';
    }
    // Does no bounds check, so call it only right after atCommand() has returned true.
    char command() { return s_[i_++]; }
    // Looks at the first character alone: a lone minus sign passes here and is then refused by
    // number().
    bool atNumber() {
        skipSeparators();
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Takes the longest number strtod accepts, so values may touch: "10-5" gives 10 and -5, and
    // "1.5.5" gives 1.5 and 0.5. An overflow such as 1e999 is refused as not finite. On failure
    // the position stays where it was.
    std::optional<double> number() {
        if (!atNumber()) return std::nullopt;
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        double v = std::strtod(begin, &end);
        if (end == begin || !std::isfinite(v)) return std::nullopt;
        i_ += static_cast<std::size_t>(end - begin);
        return v;
    }
    // Arc flags may be written without separators ("a1 1 0 01 5 5").
    std::optional<double> flag() {
        skipSeparators();
        if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) return double(s_[i_++] - '0');
        return std::nullopt;
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

// Endpoint arc parameterisation to cubic curves (the usual SVG implementation notes).
void arcToCubics(std::vector<PathOp>& out, Point p0, double rx, double ry, double angleDeg, bool large,
                 bool sweep, Point p1) {
    if (rx == 0 || ry == 0) {
        out.push_back({PathOp::Kind::Line, {p1}});
        return;
    }
    rx = std::fabs(rx); ry = std::fabs(ry);
    double phi = angleDeg * M_PI / 180, cs = std::cos(phi), sn = std::sin(phi);
    double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    // Half the chord, turned into the ellipse's own axes; the centre is then found with the
    // chord's midpoint as origin.
    double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too short to span the endpoints are enlarged until they just fit. From (0,0) to (10,0)
    // with both radii 2, lambda is 25/4 = 6.25, so both grow by 2.5 to 5 and the centre falls on
    // the midpoint.
    if (lambda > 1) { rx *= std::sqrt(lambda); ry *= std::sqrt(lambda); }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After such scaling the numerator should be zero, but rounding can push it slightly below,
    // which would make the root NaN.
    double k = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    // Two ellipses pass through both endpoints; the sign picks the centre that matches the two
    // flags.
    if (large == sweep) k = -k;
    double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
    double cx = cs * cxp - sn * cyp + (p0.x + p1.x) / 2, cy = sn * cxp + cs * cyp + (p0.y + p1.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double t1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double dt = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // The angle comes back between -pi and pi. A full turn is added or taken away so that its sign
    // follows the sweep flag: a sweep of -90 degrees becomes 270.
    if (!sweep && dt > 0) dt -= 2 * M_PI;
    if (sweep && dt < 0) dt += 2 * M_PI;
    // One cubic covers at most a quarter turn, which keeps the error small. The tiny subtraction
    // stops rounding from turning an exact half circle into three parts instead of two.
    int parts = std::max(1, static_cast<int>(std::ceil(std::fabs(dt) / (M_PI / 2) - 1e-9)));
    // Handle length relative to the derivative; about 0.552 for a quarter turn. It is negative for
    // a negative step, so the handles still point along the travel.
    double step = dt / parts, alpha = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) {
        return Point{cx + rx * std::cos(t) * cs - ry * std::sin(t) * sn, cy + rx * std::cos(t) * sn + ry * std::sin(t) * cs};
    };
    auto deriv = [&](double t) {
        return Point{-rx * std::sin(t) * cs - ry * std::cos(t) * sn, -rx * std::sin(t) * sn + ry * std::cos(t) * cs};
    };
    double t = t1;
    for (int i = 0; i < parts; ++i) {
        Point a = at(t), b = at(t + step), da = deriv(t), db = deriv(t + step);
        PathOp op{PathOp::Kind::Cubic, {{a.x + alpha * da.x, a.y + alpha * da.y}, {b.x - alpha * db.x, b.y - alpha * db.y}, b}};
        // Ends exactly on the requested point, so rounding in the trigonometry leaves no gap
        // before the next segment.
        if (i == parts - 1) op.p[2] = p1;
        out.push_back(op);
        t += step;
    }
}

}  // namespace

std::optional<std::vector<PathOp>> parseSvgPath(const std::string& data) {
    Scanner sc(data);
    std::vector<PathOp> out;
    Point cur{0, 0}, start{0, 0}, lastCtrl{0, 0};
    char prev = 0;
    char cmd = 0;
    while (!sc.atEnd()) {
        // Without a new letter the previous command stays in force, so "L 1 2 3 4" draws two
        // lines.
        if (sc.atCommand()) cmd = sc.command();
        else if (cmd == 0) return std::nullopt;  // numbers before any command
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        auto num = [&]() { return sc.number(); };
        auto pt = [&]() -> std::optional<Point> {
            auto x = num();
            if (!x) return std::nullopt;
            auto y = num();
            if (!y) return std::nullopt;
            // Relative points are measured from the position before the command. Curve cases
            // therefore update cur only after their last point has been read.
            return rel ? Point{cur.x + *x, cur.y + *y} : Point{*x, *y};
        };
        switch (up) {
        case 'M': {
            auto p = pt();
            if (!p) return std::nullopt;
            out.push_back({PathOp::Kind::Move, {*p}});
            cur = start = *p;
            // "m 10 10 5 0" moves to (10,10) and then draws a line to (15,10).
            cmd = rel ? 'l' : 'L';  // further pairs are lines
            break;
        }
        case 'L': {
            auto p = pt();
            if (!p) return std::nullopt;
            out.push_back({PathOp::Kind::Line, {*p}});
            cur = *p;
            break;
        }
        case 'H': case 'V': {
            auto v = num();
            if (!v) return std::nullopt;
            Point p = cur;
            if (up == 'H') p.x = rel ? cur.x + *v : *v;
            else p.y = rel ? cur.y + *v : *v;
            out.push_back({PathOp::Kind::Line, {p}});
            cur = p;
            break;
        }
        case 'C': case 'S': {
            Point c1;
            if (up == 'C') {
                auto p = pt();
                if (!p) return std::nullopt;
                c1 = *p;
            } else {
                bool smooth = prev == 'C' || prev == 'S';
                // Mirrors the last control point through the current one: with cur (10,0) and
                // control (8,3), the result is (12,-3). The check on prev matters because lastCtrl
                // may be left over from a quadratic or from an earlier curve.
                c1 = smooth ? Point{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
            }
            auto c2 = pt();
            if (!c2) return std::nullopt;
            auto e = pt();
            if (!e) return std::nullopt;
            out.push_back({PathOp::Kind::Cubic, {c1, *c2, *e}});
            lastCtrl = *c2;
            cur = *e;
            break;
        }
        case 'Q': case 'T': {
            Point q;
            if (up == 'Q') {
                auto p = pt();
                if (!p) return std::nullopt;
                q = *p;
            } else {
                bool smooth = prev == 'Q' || prev == 'T';
                q = smooth ? Point{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
            }
            auto e = pt();
            if (!e) return std::nullopt;
            // The same curve raised to a cubic, each handle two thirds of the way to q. From (0,0)
            // through q (3,3) to (6,0), the handles are (2,2) and (4,2).
            out.push_back({PathOp::Kind::Cubic,
                           {{cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)},
                            {e->x + 2.0 / 3 * (q.x - e->x), e->y + 2.0 / 3 * (q.y - e->y)},
                            *e}});
            // Stores the quadratic's own control point, not a cubic handle, since a following T
            // mirrors that one.
            lastCtrl = q;
            cur = *e;
            break;
        }
        case 'A': {
            auto rx = num();
            if (!rx) return std::nullopt;
            auto ry = num();
            if (!ry) return std::nullopt;
            auto ang = num();
            if (!ang) return std::nullopt;
            auto large = sc.flag();
            if (!large) return std::nullopt;
            auto sweep = sc.flag();
            if (!sweep) return std::nullopt;
            auto e = pt();
            if (!e) return std::nullopt;
            arcToCubics(out, cur, *rx, *ry, *ang, *large != 0, *sweep != 0, *e);
            cur = *e;
            break;
        }
        case 'Z':
            out.push_back({PathOp::Kind::Close, {}});
            // A relative command after the close starts from the subpath's first point.
            cur = start;
            break;
        default:
            return std::nullopt;
        }
        // Taken from up because the M case has already rewritten cmd.
        prev = up;
        if (up == 'Z' && sc.atNumber()) return std::nullopt;  // Z takes no numbers
    }
    return out;
}

// Adds to the context's current path without starting a new one, and coordinates go through its
// current transform. Filling or stroking is left to the caller.
void appendPath(cairo_t* cr, const std::vector<PathOp>& ops) {
    for (const auto& op : ops) {
        switch (op.kind) {
        case PathOp::Kind::Move: cairo_move_to(cr, op.p[0].x, op.p[0].y); break;
        case PathOp::Kind::Line: cairo_line_to(cr, op.p[0].x, op.p[0].y); break;
        case PathOp::Kind::Cubic:
            cairo_curve_to(cr, op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
            break;
        case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

}  // namespace pv
