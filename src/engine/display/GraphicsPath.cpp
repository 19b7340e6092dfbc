#include "engine/display/GraphicsPath.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace pv {

namespace {

class PathLexer {
public:
    explicit PathLexer(const std::string& s) : s_(s) {}
    void skipSpace() {
        while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ',')) ++i_;
    }
    bool atEnd() {
        skipSpace();
        return i_ >= s_.size();
    }
    bool atCommand() {
        skipSpace();
        return i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_])) && s_[i_] != 'e' &&
               s_[i_] != 'E';
    }
    char command() { return s_[i_++]; }
    bool number(double& out) {
        skipSpace();
        std::size_t start = i_;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
        bool digits = false;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, digits = true;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, digits = true;
        }
        if (!digits) {
            i_ = start;
            return false;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            std::size_t save = i_++;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            bool expDigits = false;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, expDigits = true;
            if (!expDigits) i_ = save;
        }
        out = std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
        return std::isfinite(out);
    }
    // Arc flags are single digits and may be written without separators ("011").
    bool flag(bool& out) {
        skipSpace();
        if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) {
            out = s_[i_++] == '1';
            return true;
        }
        return false;
    }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

// Endpoint arc (SVG notation) to cubic curves.
void arcToCubics(double x0, double y0, double rx, double ry, double phiDeg, bool large, bool sweep, double x,
                 double y, std::vector<PathOp>& out) {
    if (x0 == x && y0 == y) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, x, y});
        return;
    }
    double phi = phiDeg * M_PI / 180.0;
    double cs = std::cos(phi), sn = std::sin(phi);
    double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
    double x1p = cs * dx + sn * dy, y1p = -sn * dx + cs * dy;
    double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        double k = std::sqrt(lambda);
        rx *= k;
        ry *= k;
    }
    double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
    if (large == sweep) coef = -coef;
    double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    double cx = cs * cxp - sn * cyp + (x0 + x) / 2, cy = sn * cxp + cs * cyp + (y0 + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double th1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
    double dth = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
    if (!sweep && dth > 0) dth -= 2 * M_PI;
    if (sweep && dth < 0) dth += 2 * M_PI;
    int segs = std::max(1, static_cast<int>(std::ceil(std::fabs(dth) / (M_PI / 2) - 1e-9)));
    double step = dth / segs;
    double t = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double a, double& px, double& py, double& tx, double& ty) {
        double ca = std::cos(a), sa = std::sin(a);
        px = cx + rx * ca * cs - ry * sa * sn;
        py = cy + rx * ca * sn + ry * sa * cs;
        tx = -rx * sa * cs - ry * ca * sn;
        ty = -rx * sa * sn + ry * ca * cs;
    };
    double a = th1;
    for (int i = 0; i < segs; ++i) {
        double px0, py0, tx0, ty0, px1, py1, tx1, ty1;
        pointAt(a, px0, py0, tx0, ty0);
        pointAt(a + step, px1, py1, tx1, ty1);
        PathOp op{PathOp::Kind::Cubic, px0 + t * tx0, py0 + t * ty0, px1 - t * tx1, py1 - t * ty1, px1, py1};
        if (i == segs - 1) op.x = x, op.y = y;
        out.push_back(op);
        a += step;
    }
}

}  // namespace

bool parseSvgPath(const std::string& d, std::vector<PathOp>& out) {
    out.clear();
    PathLexer lx(d);
    double cx = 0, cy = 0;          // current point
    double sx = 0, sy = 0;          // start of the subpath
    char cmd = 0;
    bool any = false;
    while (!lx.atEnd()) {
        if (lx.atCommand()) {
            cmd = lx.command();
        } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
            return false;  // numbers without a command
        }
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        if (!any && up != 'M') return false;  // path data starts with a moveto
        any = true;
        switch (up) {
            case 'M': {
                double x, y;
                if (!lx.number(x) || !lx.number(y)) return false;
                cx = ox + x, cy = oy + y, sx = cx, sy = cy;
                out.push_back({PathOp::Kind::Move, 0, 0, 0, 0, cx, cy});
                cmd = rel ? 'l' : 'L';  // further pairs are line-tos
                break;
            }
            case 'L': {
                double x, y;
                if (!lx.number(x) || !lx.number(y)) return false;
                cx = ox + x, cy = oy + y;
                out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
                break;
            }
            case 'H': {
                double x;
                if (!lx.number(x)) return false;
                cx = ox + x;
                out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
                break;
            }
            case 'V': {
                double y;
                if (!lx.number(y)) return false;
                cy = oy + y;
                out.push_back({PathOp::Kind::Line, 0, 0, 0, 0, cx, cy});
                break;
            }
            case 'C': {
                double v[6];
                for (double& n : v)
                    if (!lx.number(n)) return false;
                out.push_back({PathOp::Kind::Cubic, ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]});
                cx = ox + v[4], cy = oy + v[5];
                break;
            }
            case 'Q': {
                double v[4];
                for (double& n : v)
                    if (!lx.number(n)) return false;
                double qx = ox + v[0], qy = oy + v[1], ex = ox + v[2], ey = oy + v[3];
                out.push_back({PathOp::Kind::Cubic, cx + 2.0 / 3.0 * (qx - cx), cy + 2.0 / 3.0 * (qy - cy),
                               ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex, ey});
                cx = ex, cy = ey;
                break;
            }
            case 'A': {
                double rx, ry, rot, x, y;
                bool large, sweep;
                if (!lx.number(rx) || !lx.number(ry) || !lx.number(rot) || !lx.flag(large) || !lx.flag(sweep) ||
                    !lx.number(x) || !lx.number(y))
                    return false;
                arcToCubics(cx, cy, rx, ry, rot, large, sweep, ox + x, oy + y, out);
                cx = ox + x, cy = oy + y;
                break;
            }
            case 'Z':
                out.push_back({PathOp::Kind::Close, 0, 0, 0, 0, sx, sy});
                cx = sx, cy = sy;
                break;
            default:
                return false;
        }
    }
    return any;
}

void appendPathOps(cairo_t* cr, const std::vector<PathOp>& ops) {
    for (const auto& op : ops) {
        switch (op.kind) {
            case PathOp::Kind::Move: cairo_move_to(cr, op.x, op.y); break;
            case PathOp::Kind::Line: cairo_line_to(cr, op.x, op.y); break;
            case PathOp::Kind::Cubic: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
            case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

bool isFigure(const GraphicsCommand& c) {
    using K = GraphicsCommand::Kind;
    return c.kind == K::Rect || c.kind == K::RoundRect || c.kind == K::Circle || c.kind == K::Ellipse ||
           c.kind == K::Polygon || c.kind == K::Path;
}

void appendFigure(cairo_t* cr, const GraphicsCommand& c) {
    using K = GraphicsCommand::Kind;
    switch (c.kind) {
        case K::Rect: cairo_rectangle(cr, c.x, c.y, c.w, c.h); break;
        case K::RoundRect: {
            double r = std::max(0.0, std::min(c.r, std::min(std::fabs(c.w), std::fabs(c.h)) / 2));
            if (r == 0) {
                cairo_rectangle(cr, c.x, c.y, c.w, c.h);
                break;
            }
            double x = c.x, y = c.y, w = c.w, h = c.h;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
            cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case K::Circle:
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, std::fabs(c.r), 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case K::Ellipse: {
            if (c.w == 0 || c.h == 0) break;
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_scale(cr, std::fabs(c.w), std::fabs(c.h));
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
            break;
        }
        case K::Polygon:
            if (c.points.empty()) break;
            cairo_move_to(cr, c.points[0].x, c.points[0].y);
            for (std::size_t i = 1; i < c.points.size(); ++i) cairo_line_to(cr, c.points[i].x, c.points[i].y);
            cairo_close_path(cr);
            break;
        case K::Path: {
            std::vector<PathOp> ops;
            if (parseSvgPath(c.text, ops)) appendPathOps(cr, ops);
            break;
        }
        default: break;
    }
}

}  // namespace pv
