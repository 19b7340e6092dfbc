// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// TextField: a box of text (Pango layout in the renderer).
#pragma once

#include <cstdint>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"
#include "engine/display/Voice.h"

namespace pv {

class TextField : public DisplayObject {
public:
    TextField();
    const std::string& text() const { return text_; }
    void setText(std::string t);
    double fontSize() const { return fontSize_; }
    void setFontSize(double s);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a);
    bool bold() const { return bold_; }
    void setBold(bool b);
    // The layout box in local coordinates (text is laid out within width, top-aligned).
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }
    void setBox(double w, double h);

    // The field's voice when its art text is a spoken prompt.
    const Voices& voices() const { return voices_; }
    void setVoices(Voices v) { voices_ = std::move(v); }

    Rect contentBounds() const override { return Rect::of(0, 0, w_, h_); }

private:
    std::string text_;
    double fontSize_ = 20;
    std::uint32_t color_ = 0x000000;
    TextAlign align_ = TextAlign::Left;
    bool bold_ = false;
    double w_ = 100, h_ = 30;
    Voices voices_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace pv
