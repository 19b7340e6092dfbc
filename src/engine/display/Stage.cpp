// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pv {

namespace {

struct Hit {
    bool hit = false;                // something drawn lies under the point
    DisplayObject* target = nullptr;  // the object that takes the pointer, if any
};

// Own content of o under a stage point. A transform that flattens the object (a scale of 0)
// leaves nothing on the stage to hit: its inverse would send every point to the origin.
bool contentUnder(const DisplayObject& o, Point sp, const Matrix& concat) {
    if (concat.determinant() == 0) return false;
    return o.hitContent(concat.inverted().apply(sp));
}

// Whether o shows at a stage point at all: visible, no mask itself, and inside its mask.
bool shownAt(const DisplayObject& o, Point sp) {
    return o.visible() && !o.isMask() && (!o.mask() || o.mask()->hitsDrawn(sp));
}

bool drawnUnder(const DisplayObject& o, Point sp, const Matrix& concat) {
    if (!shownAt(o, sp)) return false;
    if (contentUnder(o, sp, concat)) return true;
    if (!o.isContainer()) return false;
    for (auto& c : static_cast<const Container&>(o).children())
        if (drawnUnder(*c, sp, concat * c->localMatrix())) return true;
    return false;
}

// The pointer target within o. A hit on a shape or bitmap is a hit on its container; an
// object that is hit but does not take the pointer lets it through to what lies beneath.
Hit hitIn(const DisplayObject& o, Point sp, const Matrix& concat) {
    if (!shownAt(o, sp)) return {};
    auto* self = const_cast<DisplayObject*>(&o);
    if (!o.isContainer()) {
        if (!contentUnder(o, sp, concat)) return {};
        return {true, o.interactive() && o.mouseEnabled() ? self : nullptr};
    }
    const auto& c = static_cast<const Container&>(o);
    if (!c.mouseChildren()) {
        bool any = drawnUnder(o, sp, concat);
        return {any, any && c.mouseEnabled() ? self : nullptr};
    }
    const auto& kids = c.children();
    for (std::size_t i = kids.size(); i-- > 0;) {
        const DisplayObject& ch = *kids[i];
        Hit r = hitIn(ch, sp, concat * ch.localMatrix());
        if (!r.hit) continue;
        if (r.target) return r;
        if (!ch.interactive()) return {true, c.mouseEnabled() ? self : nullptr};
        // An object that ignores the pointer: look beneath it.
    }
    if (contentUnder(o, sp, concat)) return {true, c.mouseEnabled() ? self : nullptr};
    return {};
}

// The stage shows nothing beyond its own area (the window's letterbox bars, a point a script
// gives outside 0..1280 x 0..800): nothing there can be hit, whatever hangs over the edge.
bool onStage(double x, double y) { return x >= 0 && y >= 0 && x <= Stage::Width && y <= Stage::Height; }

DisplayObjectPtr drawnAt(const DisplayObject& o, Point sp, const Matrix& concat, const DisplayObject* exclude) {
    if (&o == exclude || !shownAt(o, sp)) return nullptr;
    if (o.isContainer()) {
        const auto& kids = static_cast<const Container&>(o).children();
        for (std::size_t i = kids.size(); i-- > 0;)
            if (auto r = drawnAt(*kids[i], sp, concat * kids[i]->localMatrix(), exclude)) return r;
    }
    if (contentUnder(o, sp, concat)) return const_cast<DisplayObject&>(o).weak_from_this().lock();
    return nullptr;
}

double distanceTo(const Rect& b, Point p) {
    double dx = std::max({b.x - p.x, 0.0, p.x - b.right()});
    double dy = std::max({b.y - p.y, 0.0, p.y - b.bottom()});
    return std::hypot(dx, dy);
}

bool isWithin(const DisplayObject* o, const DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// An object that asks for the pointer and lies within the margin of a press.
struct Reachable {
    DisplayObject* object;
    double distance;  // from the press to its drawn bounds (0 inside them)
    long order;       // paint order: later ones are drawn above earlier ones
};

// Walks the shown objects in paint order, noting the order of `exact` and every object within
// `margin` of the point that asks for the pointer and can take it (mouse-enabled, under no
// container that answers for its children).
void collectReachable(const DisplayObject& o, Point p, double margin, const DisplayObject* exact, long& order,
                      long& exactOrder, std::vector<Reachable>& out) {
    if (!o.visible() || o.isMask()) return;
    long mine = ++order;
    if (&o == exact) exactOrder = mine;
    if (o.mouseEnabled() && o.interactive() && Stage::asksForPointer(o)) {
        double d = distanceTo(o.boundsInStage(), p);
        if (d <= margin) out.push_back({const_cast<DisplayObject*>(&o), d, mine});
    }
    if (!o.isContainer()) return;
    const auto& c = static_cast<const Container&>(o);
    if (!c.mouseChildren()) return;
    for (const auto& child : c.children()) collectReachable(*child, p, margin, exact, order, exactOrder, out);
}

}  // namespace

Stage::Stage() { setName("stage"); }

bool Stage::asksForPointer(const DisplayObject& o) {
    return o.buttonMode() || o.hasListener(events::PointerDown) || o.hasListener(events::PointerUp) ||
           o.hasListener(events::Click);
}

DisplayObjectPtr Stage::pointerTarget(double x, double y) const {
    if (!onStage(x, y)) return nullptr;
    DisplayObjectPtr exact = hitObject(x, y);
    std::vector<Reachable> reach;
    long order = 0, exactOrder = 0;
    for (const auto& child : children())
        collectReachable(*child, {x, y}, HitMargin, exact.get(), order, exactOrder, reach);
    // One that holds the press already, or is drawn above what holds it (a sibling's margin
    // reaches over the scenery, never under a panel laid over it).
    auto eligible = [&](const Reachable& r) { return (exact && isWithin(exact.get(), *r.object)) || r.order > exactOrder; };
    std::vector<Reachable> kept;
    for (const Reachable& r : reach)
        if (eligible(r)) kept.push_back(r);
    // A container that asks for presses (a strip, a screen) yields to a target inside it.
    const Reachable* best = nullptr;
    auto holdsExact = [&](const Reachable& r) { return exact && isWithin(exact.get(), *r.object); };
    for (const Reachable& r : kept) {
        bool holdsAnother = std::any_of(kept.begin(), kept.end(), [&](const Reachable& o) {
            return o.object != r.object && isWithin(o.object, *r.object);
        });
        if (holdsAnother) continue;
        // The nearer wins; at the same distance the one under the finger, then the topmost.
        if (!best || r.distance < best->distance ||
            (r.distance == best->distance &&
             (holdsExact(r) > holdsExact(*best) || (holdsExact(r) == holdsExact(*best) && r.order > best->order))))
            best = &r;
    }
    if (!best || holdsExact(*best)) return exact;
    return best->object->weak_from_this().lock();
}

void Stage::setFrameRate(double fps) {
    frameRate_ = std::isfinite(fps) ? std::max(0.0, fps) : 0;
}

void Stage::setQuality(int q) {
    q = std::clamp(q, 1, 3);
    if (q == quality_) return;
    quality_ = q;
    markChanged();
}

void Stage::queuePointer(PointerAction a, double x, double y) { queue_.push_back({a, {x, y}}); }

void Stage::deliverQueuedInput() {
    std::size_t n = queue_.size();
    while (n-- > 0 && !queue_.empty()) {
        auto [a, p] = queue_.front();
        queue_.pop_front();
        pointerAction(a, p.x, p.y);
    }
}

DisplayObjectPtr Stage::hitObject(double x, double y) const {
    if (!onStage(x, y)) return nullptr;
    Matrix m = localMatrix();
    const auto& kids = children();
    for (std::size_t i = kids.size(); i-- > 0;) {
        Hit r = hitIn(*kids[i], {x, y}, m * kids[i]->localMatrix());
        if (r.target) return r.target->weak_from_this().lock();
        if (r.hit && !kids[i]->interactive()) return nullptr;  // a bare shape on the stage
    }
    return nullptr;
}

DisplayObjectPtr Stage::topmostDrawnAt(double x, double y, const DisplayObject* exclude,
                                       const DisplayObject* within) const {
    if (!onStage(x, y)) return nullptr;
    if (within) return within->stage() == this ? drawnAt(*within, {x, y}, within->concatenatedMatrix(), exclude) : nullptr;
    Matrix m = localMatrix();
    const auto& kids = children();
    for (std::size_t i = kids.size(); i-- > 0;)
        if (auto r = drawnAt(*kids[i], {x, y}, m * kids[i]->localMatrix(), exclude)) return r;
    return nullptr;
}

void Stage::pointerAction(PointerAction a, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    pointer_ = {x, y};
    if (a == PointerAction::Move) updateDrag();

    DisplayObjectPtr self = weak_from_this().lock();
    DisplayObjectPtr target = pointerTarget(x, y);
    if (!target) target = self;
    DisplayObject* t = target ? target.get() : this;
    auto send = [&](DisplayObject& to, const char* type) {
        Event ev(type, true);
        ev.stageX = x;
        ev.stageY = y;
        ev.target = &to;
        to.dispatch(ev);
    };

    DisplayObjectPtr previous = over_.lock();
    if (previous.get() != t) {
        over_ = target;
        if (previous && previous->stage() == this) send(*previous, events::PointerOut);
        if (t->stage() == this || t == this) send(*t, events::PointerOver);
    }
    if (t->stage() != this && t != this) return;  // an over/out listener removed it
    switch (a) {
        case PointerAction::Down:
            pressed_ = target;
            clickWithheld_ = false;
            send(*t, events::PointerDown);
            break;
        case PointerAction::Move: send(*t, events::PointerMove); break;
        case PointerAction::Up: {
            DisplayObjectPtr pressed = pressed_.lock();
            pressed_.reset();
            if (std::exchange(clickWithheld_, false)) pressed.reset();
            // A release past the stage's edge (the letterbox bars, beyond the window) ends what
            // the press began exactly as a release on the stage does: it goes to the object that
            // took the press and bubbles through the screen that listens for it. It is no click.
            if (!onStage(x, y) && pressed && pressed.get() != this && pressed->stage() == this) {
                send(*pressed, events::PointerUp);
                break;
            }
            send(*t, events::PointerUp);
            // A release on the pressed object, or on a part of it (a press in a target's margin
            // and its release on its picture), is a click on the pressed object.
            if (pressed && isWithin(t, *pressed) && (pressed->stage() == this || pressed.get() == this))
                send(*pressed, events::Click);
            break;
        }
    }
}

void Stage::beginDrag(DisplayObject* obj, bool keepOffset, std::optional<Rect> bounds) {
    if (!obj) return;
    Drag d;
    d.obj = obj->weak_from_this();
    if (d.obj.expired()) return;
    Point p = obj->parent() ? obj->parent()->globalToLocal(pointer_) : pointer_;
    d.offset = keepOffset ? Point{obj->x() - p.x, obj->y() - p.y} : Point{0, 0};
    if (bounds && (!std::isfinite(bounds->x) || !std::isfinite(bounds->y) || !std::isfinite(bounds->width) ||
                   !std::isfinite(bounds->height)))
        bounds.reset();
    if (bounds) {
        // Normalise: a rectangle given with a negative size still means its area.
        Rect b = *bounds;
        if (b.width < 0) b.x += b.width, b.width = -b.width;
        if (b.height < 0) b.y += b.height, b.height = -b.height;
        b.valid = true;
        d.bounds = b;
    }
    drag_ = d;
    updateDrag();
}

void Stage::endDrag(DisplayObject* obj) {
    (void)obj;  // one drag at a time: stopping ends it, whichever object asks
    drag_.reset();
}

DisplayObject* Stage::dragged() const {
    if (!drag_) return nullptr;
    return drag_->obj.lock().get();
}

void Stage::updateDrag() {
    if (!drag_) return;
    auto o = drag_->obj.lock();
    if (!o || o->stage() != this) {
        drag_.reset();
        return;
    }
    Point p = o->parent() ? o->parent()->globalToLocal(pointer_) : pointer_;
    double nx = p.x + drag_->offset.x, ny = p.y + drag_->offset.y;
    if (drag_->bounds) {
        const Rect& b = *drag_->bounds;
        nx = std::clamp(nx, b.x, b.right());
        ny = std::clamp(ny, b.y, b.bottom());
    }
    o->setPosition(nx, ny);
}

bool Stage::handCursorWanted() const {
    for (DisplayObject* o = over_.lock().get(); o; o = o->parent())
        if (o->buttonMode()) return true;
    return false;
}

}  // namespace pv
