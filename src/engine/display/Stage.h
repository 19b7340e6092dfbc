// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Stage: the top of the display list (1280 x 800 units), the pointer, the frame rate and
// the drawing quality. Pointer input is queued by the host and delivered at the start of
// the next tick (Runtime::tick): down, move, up, click (down and up on the same object),
// over and out. The target is the topmost visible object under the pointer that takes the
// pointer, or one asking for presses within a margin of it (pointerTarget); the event bubbles
// to its ancestors; the stage receives every pointer event (as the target when nothing else
// is hit). Outside the stage's area nothing is hit: the stage is the target there, and a
// release there goes to the object the press went to.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/display/Container.h"

namespace pv {

enum class PointerAction { Down, Move, Up };

class Stage : public Container {
public:
    static constexpr double Width = 1280;
    static constexpr double Height = 800;

    Stage();

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);  // 0 allowed: no ticks arrive
    int quality() const { return quality_; }
    void setQuality(int q);          // 1 low, 2 medium, 3 high (clamped)
    bool pointerVisible() const { return pointerVisible_; }
    void setPointerVisible(bool v) { pointerVisible_ = v; }

    // Last known pointer position in stage units (may lie outside the stage).
    Point pointer() const { return pointer_; }

    // Host side: queue pointer input in stage coordinates.
    void queuePointer(PointerAction a, double x, double y);
    // Runtime side: deliver everything queued, in order.
    void deliverQueuedInput();
    // Delivers one pointer action at once (tests, and the queue above).
    void pointerAction(PointerAction a, double x, double y);

    // The topmost visible object under a stage point that takes the pointer, or nullptr
    // (always outside the stage's area).
    DisplayObjectPtr hitObject(double x, double y) const;
    // Where a press at a stage point goes: the object hit there, unless an object that asks for
    // presses (a listener of its own for presses, releases or clicks, or buttonMode) has its drawn
    // bounds within HitMargin of the point and is not covered there: then the nearest such one
    // (at the same distance the one under the finger, then the topmost). A container that asks
    // for presses yields to one inside it. Small fingers miss painted pixels.
    DisplayObjectPtr pointerTarget(double x, double y) const;
    static constexpr double HitMargin = 16;
    // Whether an object asks for the pointer itself: a listener of its own for presses,
    // releases (a drop target) or clicks, or the hand cursor (tools, items, finds, buttons and
    // drop zones do; the scenery does not).
    static bool asksForPointer(const DisplayObject& o);
    // The topmost drawn object under a stage point, ignoring the pointer flags, skipping
    // `exclude` and its descendants (drop targets); with `within` (an object on this stage),
    // among that object and its descendants only.
    DisplayObjectPtr topmostDrawnAt(double x, double y, const DisplayObject* exclude,
                                    const DisplayObject* within = nullptr) const;

    // Drag state (DisplayObject::startDrag / stopDrag).
    void beginDrag(DisplayObject* obj, bool keepOffset, std::optional<Rect> bounds);
    void endDrag(DisplayObject* obj);
    DisplayObject* dragged() const;

    // The object under the pointer that shows the hand cursor, for the window host.
    bool handCursorWanted() const;

    // The press under way ends in no click: a long press that was already answered (a name
    // said while the finger is held) must not also act as a tap when the finger lifts.
    void withholdClick() { clickWithheld_ = true; }

private:
    struct Drag {
        std::weak_ptr<DisplayObject> obj;
        Point offset;
        std::optional<Rect> bounds;
    };
    void updateDrag();
    double frameRate_ = 30;
    int quality_ = 2;
    bool pointerVisible_ = true;
    Point pointer_{-1, -1};
    std::deque<std::pair<PointerAction, Point>> queue_;
    std::weak_ptr<DisplayObject> pressed_;
    bool clickWithheld_ = false;
    std::weak_ptr<DisplayObject> over_;
    std::optional<Drag> drag_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace pv
