// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "kit/ToolCursor.h"

#include <utility>

#include "engine/display/Stage.h"
#include "engine/time/Scope.h"

namespace pv {

ToolCursor::ToolCursor(Clip& screen, bool hidesPointer, std::function<void(Point)> moved)
    : screen_(screen), hidesPointer_(hidesPointer), moved_(std::move(moved)) {}

void ToolCursor::show(int frame) {
    if (cursor_) cursor_->gotoAndStop(frame);
    start(screen_.stage());
}

void ToolCursor::show(const std::string& label) {
    if (cursor_) cursor_->gotoAndStop(label);
    start(screen_.stage());
}

void ToolCursor::start(Stage* stage) {
    if (hidesPointer_ && stage) stage->setPointerVisible(false);
    if (cursor_) {
        cursor_->setMouseEnabled(false);
        cursor_->setMouseChildren(false);
        cursor_->setVisible(true);
        Point p = screen_.pointerLocal();
        cursor_->setPosition(p.x, p.y);
    }
    moves_.cancel();
    if (stage) moves_ = screen_.scope().listen(*stage, events::PointerMove, [this](Event&) { follow(); });
}

void ToolCursor::release() {
    moves_.cancel();
    if (hidesPointer_) {
        if (Stage* stage = screen_.stage()) stage->setPointerVisible(true);
    }
}

void ToolCursor::hide() {
    release();
    if (cursor_) {
        cursor_->setVisible(false);
        cursor_->gotoAndStop(1);
        cursor_->setPosition(0, 0);
    }
    moves_.cancel();
}

void ToolCursor::follow() {
    Point p = screen_.pointerLocal();
    if (cursor_) cursor_->setPosition(p.x, p.y);
    if (moved_) moved_(p);
}

}  // namespace pv
