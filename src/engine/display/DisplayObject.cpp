// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <type_traits>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/time/Scope.h"

namespace pv {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // Balances the count taken in setMask, so the mask stops counting as one when its last user is
    // gone.
    if (mask_) --mask_->maskUsers_;
    scope_.reset();  // ends everything this object's code subscribed to
}

namespace {
// Returns whether the field changed, which tells the caller whether to call markChanged. A
// rejected value leaves the old one in place.
template <class T>
bool assign(T& field, T v) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return false;  // a NaN or infinite value would poison every bound
    }
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

void DisplayObject::setX(double v) {
    if (assign(x_, v)) markChanged();
}
void DisplayObject::setY(double v) {
    if (assign(y_, v)) markChanged();
}
void DisplayObject::setPosition(double x, double y) {
    // Both are assigned before the test, so a change in x cannot skip y, and the revision rises
    // once for the pair.
    bool a = assign(x_, x), b = assign(y_, y);
    if (a || b) markChanged();
}
void DisplayObject::setScaleX(double v) {
    if (assign(scaleX_, v)) markChanged();
}
void DisplayObject::setScaleY(double v) {
    if (assign(scaleY_, v)) markChanged();
}
void DisplayObject::setScale(double v) {
    bool a = assign(scaleX_, v), b = assign(scaleY_, v);
    if (a || b) markChanged();
}
void DisplayObject::setRotation(double deg) {
    if (assign(rotation_, deg)) markChanged();
}
void DisplayObject::setAlpha(double v) {
    // NaN becomes 0 here, where the other setters ignore it. Other values are clamped, so 1.5
    // gives 1.
    if (std::isnan(v)) v = 0;
    if (assign(alpha_, std::clamp(v, 0.0, 1.0))) markChanged();
}

double DisplayObject::tweenValue(TweenProperty p) const {
    switch (p) {
        case TweenProperty::X: return x();
        case TweenProperty::Y: return y();
        case TweenProperty::ScaleX: return scaleX();
        case TweenProperty::ScaleY: return scaleY();
        case TweenProperty::Rotation: return rotation();
        // Alpha is the default here and in setTweenValue, so a new property without its own case
        // would read and write alpha.
        default: return alpha();
    }
}

void DisplayObject::setTweenValue(TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::X: setX(v); break;
        case TweenProperty::Y: setY(v); break;
        case TweenProperty::ScaleX: setScaleX(v); break;
        case TweenProperty::ScaleY: setScaleY(v); break;
        case TweenProperty::Rotation: setRotation(v); break;
        default: setAlpha(v); break;
    }
}

void DisplayObject::setVisible(bool v) {
    if (assign(visible_, v)) markChanged();
}
void DisplayObject::setBlendMode(BlendMode m) {
    if (assign(blend_, m)) markChanged();
}
void DisplayObject::setCacheAsBitmap(bool v) {
    if (assign(cacheAsBitmap_, v)) markChanged();
}
void DisplayObject::setFilters(std::vector<Filter> f) {
    // Filters are not compared, so setting an equal list still bumps the revision.
    filters_ = std::move(f);
    markChanged();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this || m == mask_) return;
    // The count lets several objects share one mask: with two users, releasing one leaves 1 and
    // isMask stays true. Old and new mask are marked changed because being a mask decides whether
    // they are drawn on their own.
    if (mask_) {
        --mask_->maskUsers_;
        mask_->markChanged();
    }
    mask_ = std::move(m);
    if (mask_) {
        ++mask_->maskUsers_;
        mask_->markChanged();
    }
    markChanged();
}

void DisplayObject::markChanged() {
    for (DisplayObject* o = this; o; o = o->parent_) ++o->revision_;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The cast gives null when the topmost ancestor is not a Stage; a Stage gives itself.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_ && o->parent_->parent_) o = o->parent_;
    if (o->parent_ && !dynamic_cast<Stage*>(o->parent_)) o = o->parent_;
    return o;
}

Matrix DisplayObject::localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // The parent goes on the left so that the inner transform applies first. With x 10 inside a
    // parent at x 100 and scale 2, local x 5 becomes 15, then 130.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Point DisplayObject::pointerLocal() const {
    Stage* st = stage();
    return globalToLocal(st ? st->pointer() : Point{});
}

Rect DisplayObject::boundsWith(const Matrix& toSpace) const { return toSpace.applyBounds(contentBounds()); }

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = concatenatedMatrix();
    // Goes through the top ancestor's space, so both objects must share that ancestor for the
    // result to mean anything.
    if (targetSpace) m = targetSpace->concatenatedMatrix().inverted() * m;
    return boundsWith(m);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return boundsInStage().intersects(other.boundsInStage());
}

bool DisplayObject::hitsDrawn(Point stagePoint) const {
    // A flattened object (scale 0) covers nothing, and neither do its children.
    Matrix toStage = concatenatedMatrix();
    if (toStage.determinant() == 0) return false;
    if (hitContent(toStage.inverted().apply(stagePoint))) return true;
    if (!isContainer()) return false;
    // The point is passed on in stage space, because each child builds its own full matrix.
    for (auto& c : static_cast<const Container*>(this)->children())
        if (c->hitsDrawn(stagePoint)) return true;
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return boundsInStage().contains(stageX, stageY);
    return hitsDrawn({stageX, stageY});
}

bool DisplayObject::hitContent(Point local) const { return contentBounds().contains(local.x, local.y); }

void DisplayObject::startDrag(bool keepOffset, std::optional<Rect> bounds) {
    if (Stage* st = stage()) st->beginDrag(this, keepOffset, bounds);
}

void DisplayObject::stopDrag() {
    if (Stage* st = stage()) st->endDrag(this);
}

std::shared_ptr<DisplayObject> DisplayObject::dropTarget(const DisplayObject* within) const {
    Stage* st = stage();
    if (!st) return nullptr;
    // x_ and y_ are in the parent's space, so the parent converts them, not this object.
    Point reg = parent_ ? parent_->localToGlobal({x_, y_}) : Point{x_, y_};
    return st->topmostDrawnAt(reg.x, reg.y, this, within);
}

void DisplayObject::dispatch(Event& ev) {
    if (!ev.target) ev.target = this;
    // Hold the path: listeners may remove objects from the display list.
    std::vector<std::shared_ptr<DisplayObject>> held;
    std::vector<DisplayObject*> path;
    // The path is fixed before the first listener runs, so re-parenting during the dispatch does
    // not change who hears the event.
    for (DisplayObject* o = this; o; o = o->parent_) {
        held.push_back(o->weak_from_this().lock());
        path.push_back(o);
        if (!ev.bubbles) break;
    }
    for (DisplayObject* o : path) {
        o->dispatchHere(ev);
        // Tested after dispatchHere returns, so stopping propagation only keeps the event from the
        // ancestors.
        if (ev.propagationStopped) break;
    }
}

Scope& DisplayObject::scope() {
    if (!scope_) {
        scope_ = std::make_unique<Scope>(owningRuntime());
        // A scope first asked for after endScopes starts out ended, so late code on a removed
        // object gets no live one.
        if (scopeEnded_) scope_->end();
    }
    return *scope_;
}

void DisplayObject::endScopes() {
    // Set even when no scope exists yet, for scope() to see. Nothing here clears it, so adding the
    // object back does not revive its scope.
    scopeEnded_ = true;
    if (scope_) scope_->end();
}

}  // namespace pv
