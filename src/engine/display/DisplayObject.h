// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DisplayObject: the base of everything on the display list.
//
// Ownership: objects live in std::shared_ptr; a Container owns its children; a child knows
// its parent without owning it. Every object carries a Scope (time/Scope.h) through which
// its code subscribes to events, ticks, timers, tweens and delayed calls; that scope ends
// when a timeline removes the object (or any ancestor) and when the object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/time/Tween.h"

namespace pv {

class Container;
class Stage;
class Scope;
class Runtime;

enum class BlendMode { Normal, Layer, Erase };

struct Filter {
    enum class Kind { Glow, Blur };
    Kind kind = Kind::Blur;
    std::uint32_t color = 0xFF0000;  // glow colour, 0xRRGGBB
    double alpha = 1;                // glow alpha
    double blurX = 4;
    double blurY = 4;
    double strength = 1;             // glow strength
    int quality = 1;
};

class DisplayObject : public EventDispatcher, public TweenTarget, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);  // both axes
    void setRotation(double deg);
    void setAlpha(double v);
    void setVisible(bool v);

    // Pointer input: mouseEnabled lets this object be a pointer target;
    // Container::mouseChildren false makes the whole subtree answer as the container.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Shows the hand cursor while the pointer is over it (window host).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode m);
    // The object used as this one's mask: this object shows only where the mask has paint.
    // The mask itself is not drawn on its own.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);
    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> f);

    Container* parent() const { return parent_; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    // The topmost ancestor below the stage (the root clip), or the topmost ancestor.
    DisplayObject* root();

    // Transform of this object in its parent's space.
    Matrix localMatrix() const;
    // Transform from this object's space to the stage's (the top ancestor's) space.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Pointer position in this object's coordinates.
    Point pointerLocal() const;

    // Bounds of this object and its descendants in targetSpace's coordinates
    // (nullptr: stage space). Strokes included.
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect boundsInStage() const { return getBounds(nullptr); }
    // Own drawn content in local coordinates, children excluded.
    virtual Rect contentBounds() const { return {}; }

    // Bounding boxes in stage space overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // Stage point inside the bounding box or, with shapeFlag, inside the drawn shape
    // (shape-accurate for Shapes; boxes for text and bitmaps).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Shape-accurate test of a point in local coordinates against own content only.
    virtual bool hitContent(Point local) const;

    // Dragging with the pointer (one object at a time, held by the stage). bounds are in the
    // parent's space; zero width or height allowed.
    void startDrag(bool keepOffset = true, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();
    // The topmost drawn object under this one's registration point while dragged (this
    // object and its descendants excluded), or nullptr. With `within`, only that object and
    // its descendants count: what lies above it (a fanfare, an overlay) does not hide a place.
    std::shared_ptr<DisplayObject> dropTarget(const DisplayObject* within = nullptr) const;

    // Dispatches an event here and then up through the ancestors if it bubbles.
    void dispatch(Event& ev);

    // The object's own scope: what its code subscribes through. Ends when a timeline removes
    // the object or an ancestor, and on destruction.
    Scope& scope();
    // Ends the scopes of this object and all its descendants (timeline removal).
    virtual void endScopes();
    bool scopeEnded() const { return scopeEnded_; }

    // Bumped on every change that affects drawing, of this object or of anything below it
    // (renderer caches compare it; a cached subtree knows when to redraw).
    std::uint64_t revision() const { return revision_; }
    void markChanged();

    virtual bool isContainer() const { return false; }
    // Whether the object itself can be a pointer target. Shapes and bitmaps cannot: a hit on
    // one is a hit on the container holding it (as in classic runtimes).
    virtual bool interactive() const { return true; }
    // Whether some object uses this one as its mask (masks take no pointer input).
    bool isMask() const { return maskUsers_ > 0; }
    // Bounds of this object and its descendants after `toSpace` (this object's space to the
    // wanted one).
    virtual Rect boundsWith(const Matrix& toSpace) const;
    // Shape-accurate test of a stage point against this object and its descendants.
    bool hitsDrawn(Point stagePoint) const;

    // Engine internals: set by Container on add/remove.
    void setParentInternal(Container* p) { parent_ = p; }

protected:
    DisplayObject* asDisplayObject() override { return this; }
    // The Runtime whose scheduler the object's scope uses (nullptr: the current one).
    virtual Runtime* owningRuntime() const { return nullptr; }

private:
    // Tweens drive x, y, scaleX, scaleY, rotation and alpha through the setters.
    double tweenValue(TweenProperty p) const override;
    void setTweenValue(TweenProperty p, double v) override;
    std::shared_ptr<TweenTarget> sharedTweenTarget() override { return weak_from_this().lock(); }
    std::string tweenTargetName() const override { return name_; }

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    BlendMode blend_ = BlendMode::Normal;
    std::shared_ptr<DisplayObject> mask_;
    bool cacheAsBitmap_ = false;
    std::vector<Filter> filters_;
    Container* parent_ = nullptr;
    std::unique_ptr<Scope> scope_;
    bool scopeEnded_ = false;
    int maskUsers_ = 0;
    std::uint64_t revision_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace pv
